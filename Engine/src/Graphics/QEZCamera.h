#pragma once
#include "Composition/QEZComponent.h"
#include "QZMath.h"

namespace QEZ {

class TransformComp3D;

// A view onto the world: its owner's 3D transform gives the view, the projection and the
// viewport are its own. Drawn by the graphics system from Initialize to Shutdown.
class Camera : public IComp {
    QEZ_TYPE_DECL()
public:
    Camera() = default;
    Camera(const Camera& other) = default;

    void StreamRead(ISerializer* serializer) override;
    void StreamWrite(ISerializer* serializer) override;
    IComp* Clone() const override;
    void Initialize() override;
    void Shutdown() override;
    void Edit(GameObject* owner) override;

    // Identity without a transform; otherwise the inverse of the transform's turn and place.
    QZMtx44 GetViewMatrix() const;
    // Orthographic (0), perspective (1) or identity (anything else).
    QZMtx44 GetProjectionMatrix() const;

    TransformComp3D* transform = nullptr;
    int ProjectionType = 0;
    float FOVy = 1.0471976f;  // radians; degrees in files
    float Near = 0.01f;
    float Far = 1000.0f;
    QZVec2 ViewRect{1920.0f, 1080.0f};
    QZVec2 VPPos{0.0f, 0.0f};
    QZVec2 VPRect{0.0f, 0.0f};
    float VPColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool ClearBG = false;
};

}  // namespace QEZ
