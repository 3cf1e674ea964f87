#pragma once
#include <vector>

#include "Composition/QEZComponent.h"
#include "Utilities/ISerializer.h"

namespace QEZ {
class Renderable;
class TransformComp;
}  // namespace QEZ

// Shows a timed sequence of pictures on its object, each with its own scale, once, and rests on
// the last one.
class Transition : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    bool AddDependencies() override;
    void Update() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    QEZ::Renderable* renderable = nullptr;
    QEZ::TransformComp* transform = nullptr;
    std::vector<QEZ::TransitionFrame> frames;
    float timer = 0.0f;  // seconds in the current frame
    int frameIndex = 0;
};
