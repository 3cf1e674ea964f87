// Font resources: the ".ttf" loader and the ".finfo" settings of a font.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "Core/QEZFactory.h"
#include "Graphics/QEZTexture.h"
#include "QEZFont/QEZFont.h"
#include "Resources/FilePath.h"
#include "Resources/ResourceManager.h"
#include "Support/ErrorRecorder.h"
#include "Support/RegisteredAssets.h"
#include "Support/TempFiles.h"
#include "Support/XmlText.h"
#include "QEZFont/FontFixture.h"
#include "Utilities/XMLSerializer.h"

using testing_support::ErrorRecorder;
using text_test::TempDir;

namespace {

class FontFile : public text_test::FontLoaderTest {
protected:
    void SetUp() override {
        // Skips before the base set-up. GTEST_SKIP returns from SetUp, and the test body is then
        // not run.
        if (!text_test::HaveTestFont()) GTEST_SKIP() << "needs " << text_test::kFontPath;
        FontLoaderTest::SetUp();
    }

    // Settings for the ten digits, 48 up to but not including 58, at size 13. The atlas path goes
    // into the XML unescaped, so it must hold no quotes or markup characters.
    std::string Finfo(const std::string& atlas) {
        return std::string("<FontFile value=\"") + text_test::kFontPath + "\"/>\n<FontTexFile value=\"" + atlas +
               "\"/>\n<StartChar value=\"48\"/>\n<EndChar value=\"58\"/>\n<FontSize value=\"13\"/>";
    }

    TempDir dir;
};

TEST_F(FontFile, TtfLoaderBakesBesideTheFontAndAttachesTheAtlas) {
    const std::string ttf = text_test::CopyTestFont(dir, "Menu.ttf");
    ErrorRecorder rec;
    QEZ::IBase* made = FontInfo::LoadFromFile(FilePath(ttf));
    auto* font = dynamic_cast<FontInfo*>(made);
    ASSERT_NE(font, nullptr);
    // The message is built only when the check fails, so boxes[0] is read only if a box exists.
    EXPECT_EQ(rec.Count(), 0u) << rec.boxes[0].text;
    EXPECT_EQ(font->name, "Menu.ttf");
    EXPECT_EQ(font->StartChar, 32);
    EXPECT_EQ(font->EndChar, 197);
    EXPECT_FLOAT_EQ(font->FontSize, 70.0f);
    EXPECT_TRUE(std::filesystem::exists(dir.File("Menu.png")));
    ASSERT_NE(font->atlas, nullptr);
    EXPECT_EQ(font->atlas->name, "Menu.png");
    // The atlas is shared: the font points at the very texture that the resource manager holds
    // under the file's name.
    EXPECT_EQ(QEZ::ResourceManager::Instance()->GetResource("Menu.png"), font->atlas);
    ASSERT_NE(font->atlas->Get(), nullptr);
    EXPECT_EQ(font->atlas->Get()->width, 512u);
    // The loader hands back a raw pointer, and the test deletes the font itself.
    delete font;
}

TEST_F(FontFile, TtfLoaderGivesNothingForAnUnreadableFont) {
    const std::string bad = dir.File("Bad.ttf");
    std::ofstream(bad) << "not a font";
    ErrorRecorder rec;
    EXPECT_EQ(FontInfo::LoadFromFile(FilePath(bad)), nullptr);
    EXPECT_TRUE(rec.Saw("Could not read the font file"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("Bad.png")));
}

TEST_F(FontFile, SettingsBakeTheAtlasWhenItIsNowhere) {
    const std::string atlas = dir.File("digits.png");
    FontInfo font;
    font.StreamRead(testing_support::ReadXmlText(Finfo(atlas)).get());
    EXPECT_EQ(font.FontFile, text_test::kFontPath);
    EXPECT_EQ(font.FontTexFile, atlas);
    EXPECT_EQ(font.StartChar, 48);
    EXPECT_EQ(font.EndChar, 58);
    EXPECT_FLOAT_EQ(font.FontSize, 13.0f);
    EXPECT_TRUE(font.IsLoaded());
    // '5' is 53 and lies within 48 to 57; 'A' is 65 and lies outside, so it gives null.
    EXPECT_NE(font.Glyph('5'), nullptr);
    EXPECT_EQ(font.Glyph('A'), nullptr);
    int w = 0, h = 0;
    std::unique_ptr<unsigned char[]> pixels;
    uint32_t uw = 0, uh = 0;
    ASSERT_TRUE(QEZ::LoadImageFlipped(atlas.c_str(), pixels, uw, uh));
    w = static_cast<int>(uw);
    h = static_cast<int>(uh);
    // The settings name no atlas size. This small range and size gets 256 x 64, not the 512 x 512
    // of the .ttf loader.
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 64);
    // Reading settings does not attach the atlas.
    EXPECT_EQ(font.atlas, nullptr);
}

TEST_F(FontFile, SettingsKeepAnAtlasOnDiskOrAlreadyLoaded) {
    // An atlas file that is there (here a stand-in image) is loaded, not rewritten.
    const std::string atlas = dir.File("kept.png");
    // Four RGBA pixels; the last argument of the write below is the row length, 2 * 4 = 8 bytes.
    // The image is plainly no baked atlas, so rewriting it would change the bytes compared below.
    const unsigned char rgba[16] = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255};
    ASSERT_TRUE(stbi_write_png(atlas.c_str(), 2, 2, 4, rgba, 8));
    const std::string before = testing_support::ReadWholeFile(atlas);
    FontInfo font;
    font.StreamRead(testing_support::ReadXmlText(Finfo(atlas)).get());
    EXPECT_EQ(testing_support::ReadWholeFile(atlas), before);
    EXPECT_NE(QEZ::ResourceManager::Instance()->GetResource("kept.png"), nullptr);
    EXPECT_TRUE(font.IsLoaded());  // the metrics are measured all the same

    // A texture of the atlas's name already loaded: no file is made at all.
    testing_support::RegisteredAssets assets;
    // Registered under the bare file name, while the settings give a full path, so the match must
    // be made on the name without its directory.
    testing_support::RegisterAsset("loaded.png", new QEZ::Texture());
    FontInfo second;
    second.StreamRead(testing_support::ReadXmlText(Finfo(dir.File("loaded.png"))).get());
    EXPECT_FALSE(std::filesystem::exists(dir.File("loaded.png")));
    EXPECT_TRUE(second.IsLoaded());
}

TEST_F(FontFile, SettingsWithoutAtlasNameBakeUnderNameAndSize) {
    const std::string cwd = std::filesystem::current_path().string();
    // The generated name has no directory, so the atlas lands in the current one. The test moves
    // into the temporary directory for the bake, notes whether the file exists, and moves back
    // before the checks. The font is read after the move, so its path must not be relative.
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    FontInfo font;
    font.StreamRead(testing_support::ReadXmlText(Finfo("")).get());
    const bool written = std::filesystem::exists("DejaVuSans_13.000000.png");
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    // The font's base name, an underscore and the size with six decimals.
    EXPECT_EQ(font.FontTexFile, "DejaVuSans_13.000000.png");
    EXPECT_TRUE(written);
}

TEST_F(FontFile, SettingsWithoutFontFileReportAndStop) {
    ErrorRecorder rec;
    FontInfo font;
    font.StreamRead(testing_support::ReadXmlText("<FontTexFile value=\"x.png\"/><StartChar value=\"32\"/>").get());
    EXPECT_TRUE(rec.Saw("FontInfo::StreamRead: Font file empty!"));
    EXPECT_EQ(rec.Count(), 1u);
    EXPECT_FALSE(font.IsLoaded());
    // The atlas name is still taken from the settings; the stop comes before anything is measured
    // or baked.
    EXPECT_EQ(font.FontTexFile, "x.png");
}

TEST_F(FontFile, SettingsWriteTheirFiveKeysInOrder) {
    FontInfo font;
    font.FontFile = "./data/Fonts/Pacifico.ttf";
    // An empty value must still be written as a key, not left out.
    font.FontTexFile = "";
    font.StartChar = 32;
    font.EndChar = 127;
    font.FontSize = 24.5f;
    QEZ::XMLSerializer root(QEZ::ISerializer::eWrite);
    font.StreamWrite(&root);
    const std::string path = dir.File("out.finfo");
    ASSERT_TRUE(root.WriteToFile(path.c_str()));
    const std::string text = testing_support::ReadWholeFile(path);
    const char* expected[] = {"<FontFile value=\"./data/Fonts/Pacifico.ttf\"/>", "<FontTexFile value=\"\"/>",
                              "<StartChar value=\"32\"/>", "<EndChar value=\"127\"/>", "<FontSize value=\"24.500000\"/>"};
    size_t at = 0;
    for (const char* line : expected) {
        // Each search starts where the previous key was found, so a key that is present but out of
        // order is not found.
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        at = found;
    }
}

}  // namespace
