// Baking a TrueType font into its glyph atlas and metrics.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "Support/ErrorRecorder.h"
#include "QEZFont/FontFixture.h"

using testing_support::ErrorRecorder;
using text_test::CopyTestFont;
using text_test::TempDir;

namespace {

// A decoded image for checking atlases, stored row by row from the top.
struct Image {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> pixels;
    // Passing 0 as the last argument keeps the file's own channel count, so channels shows whether
    // the atlas really is grey. The pixels are copied so that stb's buffer can be freed at once.
    // Returns false if the file is missing or cannot be decoded.
    bool Load(const std::string& path) {
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 0);
        if (!data) return false;
        pixels.assign(data, data + static_cast<size_t>(width) * height * channels);
        stbi_image_free(data);
        return true;
    }
    // Coverage summed over a rectangle given in texture coordinates (v up).
    long Sum(float u0, float v0, float u1, float v1) const {
        long sum = 0;
        const int x0 = static_cast<int>(u0 * width), x1 = static_cast<int>(u1 * width);
        // Texture v runs upwards but rows run downwards, so the top edge v1 gives the first row.
        // With height 512, v from 0.25 to 0.5 covers rows 256 to 383. The index below has no
        // channel factor, so Sum fits one-channel images.
        const int y0 = static_cast<int>((1.0f - v1) * height), y1 = static_cast<int>((1.0f - v0) * height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += pixels[static_cast<size_t>(y) * width + x];
        return sum;
    }
};

TEST(FontBake, DefaultRangeFillsMetricsAndWritesGreyAtlasBesideTheFont) {
    SKIP_WITHOUT_TEST_FONT();
    TempDir dir;
    // With no atlas path given, the atlas is written beside the font, so the font is copied into
    // the temporary directory first.
    const std::string ttf = CopyTestFont(dir);
    ErrorRecorder rec;
    FontInfo font;
    ASSERT_TRUE(LoadFont(ttf.c_str(), 32, 197, 512, 512, 70.0f, &font, true, nullptr));
    EXPECT_EQ(rec.Count(), 0u);

    EXPECT_EQ(font.FontFile, ttf);
    EXPECT_EQ(font.FontTexFile, DefaultAtlasPath(ttf));
    EXPECT_EQ(font.StartChar, 32);
    EXPECT_EQ(font.EndChar, 197);
    // The end character is excluded: 197 - 32 = 165, so the last glyph is 196.
    EXPECT_EQ(font.glyphCount, 165);
    EXPECT_FLOAT_EQ(font.FontSize, 70.0f);
    ASSERT_EQ(font.glyphs.size(), 165u);
    // One entry for each ordered pair of glyphs.
    ASSERT_EQ(font.kerning.size(), 165u * 165u);
    // ascent - descent + gap, scaled so that ascent - descent is the pixel height.
    EXPECT_GE(font.lineHeight, 70.0f);
    EXPECT_LT(font.lineHeight, 100.0f);

    // Glyphs are stored from StartChar on, so index 0 is character 32. A space has no ink and an
    // empty box, yet it must still advance the pen.
    const GlyphInfo& space = font.glyphs[0];
    EXPECT_EQ(space.codepoint, 32);
    EXPECT_GT(space.advance, 0.0f);
    EXPECT_FLOAT_EQ(space.x1 - space.x0, 0.0f);

    const GlyphInfo& a = *font.Glyph('A');
    EXPECT_EQ(a.codepoint, 'A');
    EXPECT_NEAR(a.y0, 0.0f, 1.0f);  // sits on the baseline
    EXPECT_GT(a.y1, 40.0f);         // cap height at 70 px
    EXPECT_GT(a.x1, a.x0);
    // One pixel of slack, since the inked box may be slightly wider than the advance.
    EXPECT_GT(a.advance, a.x1 - a.x0 - 1.0f);
    EXPECT_LT(a.uLeft, a.uRight);
    EXPECT_LT(a.vBottom, a.vTop);
    // The atlas rectangle is as large as the glyph's box, to a pixel.
    EXPECT_NEAR((a.uRight - a.uLeft) * 512.0f, a.x1 - a.x0, 2.0f);
    EXPECT_NEAR((a.vTop - a.vBottom) * 512.0f, a.y1 - a.y0, 2.0f);

    // The atlas path is the stored (backslash) form; on disk it is beside the font.
    const std::string onDisk = dir.File("Test.png");
    ASSERT_TRUE(std::filesystem::exists(onDisk));
    Image atlas;
    ASSERT_TRUE(atlas.Load(onDisk));
    EXPECT_EQ(atlas.width, 512);
    EXPECT_EQ(atlas.height, 512);
    EXPECT_EQ(atlas.channels, 1);
    // At least as much coverage as 100 fully inked pixels, which shows that the rectangle points
    // at a drawn glyph.
    EXPECT_GT(atlas.Sum(a.uLeft, a.vBottom, a.uRight, a.vTop), 255L * 100);
    EXPECT_EQ(atlas.Sum(space.uLeft, space.vBottom, space.uRight, space.vTop), 0L);
}

TEST(FontBake, KerningComesFromTheFontPairs) {
    SKIP_WITHOUT_TEST_FONT();
    TempDir dir;
    FontInfo font;
    ASSERT_TRUE(LoadFont(text_test::kFontPath, 32, 197, 512, 512, 70.0f, &font, false, dir.File("k.png").c_str()));
    // "AV" is kerned tighter in every Latin text face.
    EXPECT_LT(font.Kerning('A', 'V'), -0.5f);
    // The row is the left character and the column the right one, both counted from 32. V then A
    // is 54 * 165 + 33 = 8943; A then V is 33 * 165 + 54 = 5499. Swapping the two would read
    // another pair.
    EXPECT_FLOAT_EQ(font.Kerning('V', 'A'), font.kerning[('V' - 32) * 165 + ('A' - 32)]);
    EXPECT_FLOAT_EQ(font.kerning[('A' - 32) * 165 + ('V' - 32)], font.Kerning('A', 'V'));
    // Without the bake flag no file is written.
    EXPECT_FALSE(std::filesystem::exists(dir.File("k.png")));
}

// A font whose atlas already exists is only measured, so its rectangles must be exactly those of a
// bake with the same range, size and atlas. The comparison therefore allows no tolerance.
TEST(FontBake, RectanglesWithoutBakingMatchTheBakedAtlas) {
    SKIP_WITHOUT_TEST_FONT();
    TempDir dir;
    FontInfo baked, measured;
    ASSERT_TRUE(LoadFont(text_test::kFontPath, 32, 197, 512, 512, 70.0f, &baked, true, dir.File("a.png").c_str()));
    ASSERT_TRUE(LoadFont(text_test::kFontPath, 32, 197, 512, 512, 70.0f, &measured, false, dir.File("b.png").c_str()));
    // Fatal, because the loop indexes both lists by the length of the first.
    ASSERT_EQ(baked.glyphs.size(), measured.glyphs.size());
    for (size_t i = 0; i < baked.glyphs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(baked.glyphs[i].uLeft, measured.glyphs[i].uLeft);
        EXPECT_EQ(baked.glyphs[i].uRight, measured.glyphs[i].uRight);
        EXPECT_EQ(baked.glyphs[i].vBottom, measured.glyphs[i].vBottom);
        EXPECT_EQ(baked.glyphs[i].vTop, measured.glyphs[i].vTop);
    }
}

TEST(FontBake, GivenAtlasPathIsKeptAndRebakingReplacesTheFile) {
    SKIP_WITHOUT_TEST_FONT();
    TempDir dir;
    const std::string atlas = dir.File("given.png");
    {
        // The inner block closes the stream, so the stale text is on disk before the bake.
        // Decoding the file afterwards can succeed only if it was replaced.
        std::ofstream stale(atlas);
        stale << "not a png";
    }
    FontInfo font;
    ASSERT_TRUE(LoadFont(text_test::kFontPath, 65, 91, 256, 256, 20.0f, &font, true, atlas.c_str()));
    EXPECT_EQ(font.FontTexFile, atlas);
    // 65 up to but not including 91 is A to Z.
    EXPECT_EQ(font.glyphCount, 26);
    Image image;
    ASSERT_TRUE(image.Load(atlas));
    EXPECT_EQ(image.width, 256);
}

// Separators come out as backslashes whichever kind went in. In "my.fonts/Font" the dot belongs to
// the directory, so nothing is cut off and .png is simply added.
TEST(FontBake, DefaultAtlasPathTakesDirectoryAndBaseName) {
    const struct {
        const char* font;
        const char* atlas;
    } cases[] = {
        {"./data/Fonts/Pacifico.ttf", ".\\data\\Fonts\\Pacifico.png"},
        {".\\data\\Fonts\\Pacifico.ttf", ".\\data\\Fonts\\Pacifico.png"},
        {"Font.ttf", "Font.png"},
        {"my.fonts/Font", "my.fonts\\Font.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultAtlasPath(c.font), c.atlas) << c.font;
}

TEST(FontBake, ProblemsAreReportedAndNothingIsWritten) {
    SKIP_WITHOUT_TEST_FONT();
    TempDir dir;
    const std::string garbage = dir.File("garbage.ttf");
    {
        std::ofstream out(garbage);
        out << "this is not a TrueType font at all";
    }
    const std::string missingDirAtlas = dir.File("no/such/dir/atlas.png");
    // Here ok covers both the return value and whether an atlas file exists afterwards. An atlas
    // that is too small is the one row that reports a problem and still succeeds.
    const struct {
        const char* name;
        const char* ttf;
        int first, end, width, height;
        bool ok;
        const char* message;
    } cases[] = {
        {"missing file", "/nonexistent/font.ttf", 32, 197, 512, 512, false, "Could not read the font file"},
        {"not a font", garbage.c_str(), 32, 197, 512, 512, false, "Could not read the font file"},
        {"atlas not writable", text_test::kFontPath, 32, 197, 512, 512, false, "Could not write the font atlas"},
        {"atlas too small", text_test::kFontPath, 32, 197, 64, 64, true, "glyphs did not fit the 64 x 64 atlas"},
        {"range reversed", text_test::kFontPath, 100, 50, 512, 512, false, "Bad character range 100 to 50"},
        {"range too large", text_test::kFontPath, 0, 1000000, 512, 512, false, "Bad character range 0 to 1000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorRecorder rec;
        FontInfo font;
        const bool writable = std::string(c.name) != "atlas not writable";
        const std::string atlas = writable ? dir.File("out.png") : missingDirAtlas;
        // Most rows share out.png, and the row with the small atlas does write it. Without this,
        // later rows would find that file. Removing a path that does not exist is not an error.
        std::filesystem::remove(atlas);
        EXPECT_EQ(LoadFont(c.ttf, c.first, c.end, c.width, c.height, 70.0f, &font, true, atlas.c_str()), c.ok);
        EXPECT_EQ(rec.Count(), 1u);
        EXPECT_TRUE(rec.Saw(c.message)) << (rec.Count() ? rec.boxes[0].text : "no box");
        EXPECT_EQ(std::filesystem::exists(atlas), c.ok);
        // The font never indexes past what it holds.
        EXPECT_EQ(font.glyphs.size(), static_cast<size_t>(font.glyphCount));
    }
}

// Needs no test font: x.ttf is never opened with success here, as both calls are refused over a
// null argument.
TEST(FontBake, MissingArgumentsAssert) {
    ErrorRecorder rec;
    FontInfo font;
    EXPECT_FALSE(LoadFont(nullptr, 32, 197, 512, 512, 70.0f, &font, true, nullptr));
    EXPECT_TRUE(rec.Saw("No Font file name provided"));
    EXPECT_FALSE(LoadFont("x.ttf", 32, 197, 512, 512, 70.0f, nullptr, true, nullptr));
    EXPECT_TRUE(rec.Saw("No Font Info provided when loading the font file"));
}

}  // namespace
