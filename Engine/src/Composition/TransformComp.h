#pragma once
#include "Composition/QEZComponent.h"
#include "QZMath.h"

namespace QEZ {

// An object's place, size and turn in 2D. The position is held twice: `translation` (read by
// physics and gameplay) and the x and y of `translationZ` (with the depth, read when drawing);
// every writer sets both.
class TransformComp : public IComp {
    QEZ_TYPE_DECL()
public:
    void StreamRead(ISerializer* node) override;
    void StreamWrite(ISerializer* node) override;
    IComp* Clone() const override;
    void Edit(GameObject* object) override;

    // Scale, then turn, then move; positions and scales times the draw scale, depth unscaled.
    QZMtx44 GetModelMatrix() const;

    // For code that moves objects: an object without a transform (or no object) reads as the
    // origin and is not moved; placing writes both copies of the position, keeping the depth.
    static TransformComp* Of(const GameObject* object);
    static QZVec2 PositionOf(const GameObject* object);
    static void Place(GameObject* object, const QZVec2& position);

    Transform Local;
};

// The 3D transform of cameras and of renderables that have one.
class TransformComp3D : public IComp {
    QEZ_TYPE_DECL()
public:
    void StreamRead(ISerializer* node) override;
    void StreamWrite(ISerializer* node) override;
    IComp* Clone() const override;
    void Edit(GameObject* object) override;

    QZMtx44 GetModelMatrix() const;

    Transform3D Local;
};

}  // namespace QEZ
