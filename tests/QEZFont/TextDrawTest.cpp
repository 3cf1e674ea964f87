// The game's font baked and a text drawn with it, read back from the frame.
#include <gtest/gtest.h>

#include "Components/Others/TextComp.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZTexture.h"
#include "QEZFont/QEZFont.h"
#include "Scene/LevelSettings.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"
#include "Support/GraphicsStage.h"
#include "QEZFont/FontFixture.h"

using testing_support::RegisterAsset;

namespace {

constexpr const char* kGameFont = "./data/Fonts/Pacifico.ttf";

TEST(GameFont, BakesEveryGlyphOfTheDefaultRange) {
    text_test::TempDir dir;
    testing_support::ErrorRecorder rec;
    FontInfo font;
    ASSERT_TRUE(LoadFont(kGameFont, 32, 197, 512, 512, 70.0f, &font, true, dir.File("game.png").c_str()));
    EXPECT_EQ(rec.Count(), 0u) << rec.boxes[0].text;
    EXPECT_TRUE(font.IsLoaded());
    EXPECT_GT(font.lineHeight, 0.0f);
    for (char c : std::string("Score : 0123456789")) {
        const GlyphInfo* g = font.Glyph(static_cast<unsigned char>(c));
        ASSERT_NE(g, nullptr);
        EXPECT_GT(g->advance, 0.0f) << c;
        if (c != ' ') {
            EXPECT_GT(g->x1, g->x0) << c;
        }
    }
}

class TextDraw : public testing_support::GraphicsStage {
protected:
    void SetUp() override {
        GraphicsStage::SetUp();
        if (IsSkipped()) return;
        QEZ::Factory::Instance()->Register<QEZ::TextComp>();
        font = new FontInfo();
        ASSERT_TRUE(LoadFont(kGameFont, 32, 197, 512, 512, 70.0f, font, true, dir.File("Pacifico.png").c_str()));
        auto* atlas = new QEZ::Texture();
        atlas->LoadFile(dir.File("Pacifico.png"));
        atlas->SetLinearFiltering();
        font->atlas = RegisterAsset("Pacifico.png", atlas);
        RegisterAsset("Pacifico.ttf", font);
    }

    // A text component on an object whose baseline starts at (x, y), initialised.
    QEZ::TextComp* Text(float x, float y) {
        QEZ::GameObject* object = Object(x, y);
        object->AttachComp(new QEZ::Renderable());
        auto* text = new QEZ::TextComp();
        object->AttachComp(text);
        InitializeAll();
        return text;
    }

    // The pixels inside an 'H' whose baseline starts at pixel (x, y), one pixel in from its edges.
    struct Box {
        int x0, y0, x1, y1;
        int Area() const { return (x1 - x0) * (y1 - y0); }
    };
    Box InsideH(int x, int y) const {
        const GlyphInfo& h = *font->Glyph('H');
        return {x + static_cast<int>(h.x0) + 1, y + static_cast<int>(h.y0) + 1, x + static_cast<int>(h.x1) - 1,
                y + static_cast<int>(h.y1) - 1};
    }
    int CountRed(const Box& box) const { return GraphicsStage::CountRed(box.x0, box.y0, box.x1, box.y1); }
    using GraphicsStage::CountRed;

    text_test::TempDir dir;
    FontInfo* font = nullptr;
};

TEST_F(TextDraw, TextCoversItsGlyphBoxesAndNothingPastIt) {
    AddCamera(0, 0, 320, 240);
    QEZ::TextComp* text = Text(-100.0f, -20.0f);
    text->SetText("HI");
    text->Update();  // no level settings: white
    Draw();

    // The origin is the left end of the baseline: (-100, -20) is pixel (60, 100).
    const Box h = InsideH(60, 100);
    const int area = h.Area();
    ASSERT_GT(area, 100);
    const int lit = CountRed(h);
    EXPECT_GT(lit, area / 10) << "H drew " << lit << " of " << area;
    EXPECT_LT(lit, area);  // a letter, not a filled box
    // Past the end of the line, and above the line's height, the clear colour stays.
    const float end = font->Glyph('H')->advance + font->Kerning('H', 'I') + font->Glyph('I')->advance;
    EXPECT_EQ(CountRed(60 + static_cast<int>(end) + 8, 0, 320, 240), 0);
    EXPECT_EQ(CountRed(0, 100 + static_cast<int>(font->lineHeight) + 2, 320, 240), 0);
}

TEST_F(TextDraw, TextPastSixteenBitIndicesStillDrawsItsLastGlyph) {
    AddCamera(0, 0, 320, 240);
    QEZ::TextComp* text = Text(-100.0f, 60.0f);
    // 11,000 spaces (empty quads far to the right), then an H at the start of the next line: its
    // vertices are numbered past 65,535.
    text->SetText(std::string(11000, ' ') + "\nH");
    text->Update();
    ASSERT_EQ(text->mesh->Get()->vertices.size(), 11001u * 6);
    Draw();
    const Box h = InsideH(60, 120 + 60 - static_cast<int>(font->lineHeight));
    EXPECT_GT(CountRed(h), h.Area() / 10);
}

TEST_F(TextDraw, LevelOneTextIsBlackOnWhite) {
    QEZ::Factory::Instance()->Register<QEZ::GameObject>();
    QEZ::Scene scene("TextDraw");
    QEZ::Scene* previous = QEZ::SceneManager::currentScene;
    QEZ::SceneManager::currentScene = &scene;
    QEZ::GameObject* settingsObject = scene.CreateObject();
    settingsObject->name = "LevelSettings";
    auto* settings = new LevelSettings();
    settings->LevelNumber = 1;
    settingsObject->AttachComp(settings);

    AddCamera(0, 0, 320, 240, {1, 1, 1, 1});
    QEZ::TextComp* text = Text(-100.0f, -20.0f);
    text->SetText("HI");
    text->Update();
    Draw();
    const Box h = InsideH(60, 100);
    // Dark strokes on the white clear colour.
    EXPECT_LT(CountRed(h), h.Area() - h.Area() / 10);
    EXPECT_EQ(CountRed(200, 0, 320, 240), 120 * 240);

    scene.Clear();
    QEZ::SceneManager::currentScene = previous;
}

}  // namespace
