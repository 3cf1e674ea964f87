#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Graphics/QEZRenderable.h"
#include "Scene/BackgroundSystem.h"
#include "Support/GraphicsStage.h"

namespace {

// Tiles drawn as tinted quads of the stage: layer speed decides how far each band moves.
class StageTiles : public QEZ::BackgroundTileSource {
public:
    using MakeObject = std::function<QEZ::GameObject*(const QEZ::BackgroundTile&)>;
    explicit StageTiles(MakeObject make) : make_(std::move(make)) {}

    float TextureWidth(const QEZ::BackgroundTile& d) override { return d.image == "far" ? 1000.0f : 1100.0f; }
    QEZ::GameObject* CreateTileObject(const QEZ::BackgroundTile& d, QZVec2* size) override {
        *size = QZVec2(TextureWidth(d), 100.0f);
        return make_(d);
    }
    void DestroyTileObject(QEZ::GameObject*) override {}

private:
    MakeObject make_;
};

class BackgroundDraw : public testing_support::GraphicsStage {
protected:
    // Column of the right edge of the band around row y: the first column from the left that
    // no longer shows the band's colour channel.
    int RightEdge(int y, int channel) {
        for (int x = 0; x < testing_support::GLTestContext::kWidth; ++x)
            if (Pixel(x, y)[channel] < 128) return x;
        return testing_support::GLTestContext::kWidth;
    }
};

}  // namespace

TEST_F(BackgroundDraw, NearLayerScrollsFasterThanFarLayer) {
    AddCamera(0, 0, testing_support::GLTestContext::kWidth, testing_support::GLTestContext::kHeight);
    QEZ::BackgroundSystem background;
    background.SetTileSource(std::make_unique<StageTiles>([this](const QEZ::BackgroundTile& d) {
        QEZ::GameObject* object = Object(0, 0);
        auto* sprite = new QEZ::Renderable();
        const bool far = d.image == "far";
        sprite->modulationColor[0] = far ? 1.0f : 0.0f;
        sprite->modulationColor[1] = far ? 0.0f : 1.0f;
        sprite->modulationColor[2] = 0.0f;
        object->AttachComp(sprite);
        object->Initialize();
        return object;
    }));
    auto layer = [](const char* image, float speed, float y, float z) {
        QEZ::BackgroundLayer l;
        l.speed = speed;
        l.Z = z;
        QEZ::BackgroundTile d;
        d.image = image;
        d.yOffset = y;
        l.definitions.push_back(d);
        return l;
    };
    background.levels = {{layer("far", 1.0f, 60.0f, -10.0f), layer("near", 2.0f, -60.0f, -5.0f)}};
    background.active = true;
    QEZ::FRC::Instance()->levelTime = 0.0;
    background.SetLevel(1);
    background.levels[0][0].length = 1e9f;  // strips shorter than the screen would stop at once
    // Layers start at the screen's left edge (-960): the far strip ends at x = 40, the near at 140;
    // with one unit per pixel and the origin at column 160 those are columns 200 and 300.
    const int farRow = 120 + 60, nearRow = 120 - 60;
    Draw();
    EXPECT_NEAR(RightEdge(farRow, 0), 200, 1);
    EXPECT_NEAR(RightEdge(nearRow, 1), 300, 1);

    const int frames = 20;
    for (int i = 0; i < frames; ++i) background.Update();
    Draw();
    EXPECT_NEAR(RightEdge(farRow, 0), 200 - 1.75 * frames, 1);
    EXPECT_NEAR(RightEdge(nearRow, 1), 300 - 3.5 * frames, 1);
}
