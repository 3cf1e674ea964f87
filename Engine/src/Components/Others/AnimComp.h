#pragma once
#include <string>

#include "Composition/Events.h"
#include "Composition/QEZComponent.h"

namespace QEZ {

class Animation;
template <class T>
class Resource;

// Plays an animation on its object's renderable, one frame step per logic update, and tells the
// object through OnAnimEnded each time the animation wraps.
class AnimComp : public LogicComp, public Listener {
    QEZ_TYPE_DECL()
public:
    AnimComp() = default;
    AnimComp(const AnimComp& other);
    AnimComp& operator=(const AnimComp&) = delete;

    void StreamRead(ISerializer* serializer) override;
    void StreamWrite(ISerializer* serializer) override;
    IComp* Clone() const override;
    bool AddDependencies() override;
    void Update() override;
    void Edit(GameObject* object) override;
    void HandleEvent(const Event& event) override {}

    // Null or the animation already playing changes nothing; otherwise restarts at frame 0.
    // The texture changes at the next Update.
    void SetAnim(Resource<Animation>* anim);
    // The animation object, or null when none is set or its resource holds none.
    Animation* GetAnimation() const;

    bool paused = false;
    int frameIndex = 0;
    float timer = 0.0f;
    std::string AnimName;
    Resource<Animation>* animation = nullptr;  // not owned
};

}  // namespace QEZ
