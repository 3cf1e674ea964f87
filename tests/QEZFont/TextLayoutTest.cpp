// Laying a string out into glyph quads.
#include <vector>

#include <gtest/gtest.h>

#include "QEZFont/FontFixture.h"

namespace {

std::vector<TextQuad> Layout(const char* text, const FontInfo& font) {
    std::vector<TextQuad> quads;
    const int n = LayoutText(text, font, [&](const TextQuad& q) { quads.push_back(q); });
    EXPECT_EQ(n, static_cast<int>(quads.size()));
    EXPECT_EQ(CountDrawnGlyphs(text, font), n);
    return quads;
}

TEST(TextLayout, SecondGlyphStartsAfterAdvancePlusKerning) {
    const FontInfo font = text_test::MakeTinyFont();
    const auto quads = Layout("AB", font);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].x0, 1.0f);
    EXPECT_FLOAT_EQ(quads[0].x1, 5.0f);
    EXPECT_FLOAT_EQ(quads[0].y0, -2.0f);
    EXPECT_FLOAT_EQ(quads[0].y1, 7.0f);
    EXPECT_FLOAT_EQ(quads[0].uLeft, 0.1f);
    EXPECT_FLOAT_EQ(quads[0].vTop, 0.4f);
    // pen = advance(A) 6 + kerning[A][B] -1.5 = 4.5; B's box starts 0.5 right of the pen.
    EXPECT_FLOAT_EQ(quads[1].x0, 5.0f);
    EXPECT_FLOAT_EQ(quads[1].x1, 9.0f);
    EXPECT_FLOAT_EQ(quads[1].uLeft, 0.5f);
}

TEST(TextLayout, KerningUsesTheOrderedPair) {
    const FontInfo font = text_test::MakeTinyFont();
    // BA: advance(B) 5 + kerning[B][A] 0.75, then A's x0 of 1.
    const auto quads = Layout("BA", font);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[1].x0, 6.75f);
}

TEST(TextLayout, NewlineReturnsToZeroOneLineLowerWithoutKerning) {
    const FontInfo font = text_test::MakeTinyFont();
    const auto quads = Layout("A\nB", font);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[1].x0, 0.5f);
    EXPECT_FLOAT_EQ(quads[1].y0, -2.0f - 12.0f);
    EXPECT_FLOAT_EQ(quads[1].y1, 7.0f - 12.0f);
}

TEST(TextLayout, CharactersOutsideTheRangeAreSkipped) {
    const FontInfo font = text_test::MakeTinyFont();
    const struct {
        const char* text;
        size_t quads;
        float lastX0;
    } cases[] = {
        {"", 0, 0.0f},
        {"\n\n", 0, 0.0f},
        {"C", 0, 0.0f},                 // one past the end
        {"@", 0, 0.0f},                 // one before the start
        {"\xff", 0, 0.0f},              // negative as a signed char
        {"A\xc3\xa9", 1, 1.0f},         // UTF-8 bytes far outside the range
        {"A\x01" "B", 2, 6.0f + 0.5f},  // no kerning across a skipped character
        {"AB\x80", 2, 5.0f},            // the last glyph before a skipped one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto quads = Layout(c.text, font);
        ASSERT_EQ(quads.size(), c.quads);
        if (!quads.empty()) {
            EXPECT_FLOAT_EQ(quads.back().x0, c.lastX0);
        }
    }
}

TEST(TextLayout, FontWithoutGlyphsDrawsNothing) {
    FontInfo empty;
    EXPECT_TRUE(Layout("Score : 000", empty).empty());
    // A table shorter than its count (a font that failed to load) is never indexed.
    FontInfo broken = text_test::MakeTinyFont();
    broken.glyphs.clear();
    broken.kerning.clear();
    EXPECT_TRUE(Layout("AB", broken).empty());
}

TEST(TextLayout, RealFontLaysOutOnTheBaseline) {
    SKIP_WITHOUT_TEST_FONT();
    text_test::TempDir dir;
    FontInfo font;
    ASSERT_TRUE(LoadFont(text_test::kFontPath, 32, 197, 512, 512, 70.0f, &font, false, dir.File("x.png").c_str()));
    const auto quads = Layout("AV", font);
    ASSERT_EQ(quads.size(), 2u);
    const GlyphInfo& a = *font.Glyph('A');
    const GlyphInfo& v = *font.Glyph('V');
    EXPECT_FLOAT_EQ(quads[1].x0, a.advance + font.Kerning('A', 'V') + v.x0);
}

}  // namespace
