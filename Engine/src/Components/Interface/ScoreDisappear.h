/*
 * Holds the settings and running state of a score pop-up, whose alpha and scale both follow from a
 * single progress value.
 */
#pragma once
#include "Composition/QEZComponent.h"
#include "QZMath.h"

namespace QEZ {
class GameObject;
class ISerializer;
class Renderable;
class TransformComp;
}  // namespace QEZ

// A score pop-up: fades out while it grows, then removes its object.
class ScoreDisappear : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    ScoreDisappear() = default;
    // A copy holds the source's renderable and transform pointers until its own Initialize looks
    // them up again.
    ScoreDisappear(const ScoreDisappear& other) = default;
    ScoreDisappear& operator=(const ScoreDisappear&) = delete;

    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    QEZ::Renderable* renderable = nullptr;
    float TimeForBlend = 0.0f;  // seconds
    float alpha = 1.0f;
    float progress = 0.0f;
    float step = 0.0f;  // progress per frame
    QEZ::TransformComp* transform = nullptr;
    QZVec2 startScale;
    // Growth per axis reached at progress 1; a negative value shrinks the object.
    QZVec2 scaleAdd;
    QZVec2 currentScale;
};
