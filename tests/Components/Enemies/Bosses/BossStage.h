#pragma once
// A stage for the boss fights: the archetypes, animations and textures the dogs and the spider
// use, and boss objects made in code.
#include <string>

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Others/Animation.h"
#include "Composition/QEZGameObject.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "Support/GameplayStage.h"

namespace dogspider {

class BossStage : public testing_support::GameplayStage {
public:
    BossStage();
    ~BossStage();

    // An initialised boss object named `name` at p with an animation, a renderable, a body and a
    // collider with one shape.
    BossBehaviour* MakeBoss(const char* name, int bossType, QZVec2 p, float health = 100.0f);
    // The boss sees its animation end at the next step.
    void EndAnim(BossBehaviour* boss);
    // Frames until the state's timer passes t seconds (fixed dt of 1/60 s).
    void RunFor(float seconds);

    static std::string StateOf(const BossBehaviour* boss);
    static QZVec2 FirstShape(const QEZ::GameObject* object);
    // The length of the object's velocity.
    static float Speed(const QEZ::GameObject* object);
};

}  // namespace dogspider
