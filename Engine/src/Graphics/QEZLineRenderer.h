#pragma once
#include "Graphics/QEZRenderable.h"

namespace QEZ {

// Collects coloured segments during a frame in one fixed-size line mesh and draws them with one
// call, emptying itself. Lines past the capacity are dropped.
class LineRenderer : public Renderable {
    QEZ_TYPE_DECL()
public:
    static constexpr int kDefaultMaxLines = 2048;

    LineRenderer();
    // A copy gets a line mesh of its own.
    LineRenderer(const LineRenderer& other);
    LineRenderer& operator=(const LineRenderer&) = delete;
    ~LineRenderer() override;

    void Initialize() override;
    void Edit(GameObject* owner) override {}
    void Render() override;
    // Lines are drawn by Render alone.
    bool RenderBatched(SpriteBatch&) override { return false; }

    void AddLine(QZVec2 from, QZVec2 to, const float color[4]);
    // Counter-clockwise from `from` to `to` (radians) in 24 segments; to < from wraps once.
    void DrawArc(QZVec2 center, float radius, float from, float to, const float color[4]);
    void DrawRect(QZVec2 center, QZVec2 size, const float color[4]);
    void DrawOrientedRect(float x, float y, float width, float height, float angle, const float color[4]);

    Model* lineModel = nullptr;
    int vertexCount = 0;
    int MaxLines = kDefaultMaxLines;

private:
    void BuildLineModel();
};

}  // namespace QEZ
