#pragma once
#include "Components/Enemies/Enemy.h"
#include "Logic/StateMachine.h"
#include "QZMath.h"

namespace QEZ {
class GameObject;
class OnAnimEnded;
}  // namespace QEZ

// Shared by the states of different bosses; they survive level changes and are never reset.
extern int bossAttackSelector;       // the next attack of the running boss
extern int spiderAttackCount;        // the spider's shooting attacks since its pair last changed
extern bool darknessFirstWavesDone;  // the darkness's enemy-wave attacks were started once
extern bool darknessSecondWavesDone;

// The enemy that runs a boss: BossType picks the state set built at start (0 little dog, 1 big
// dog, 2 spider, 3 darkness). It steps its machine every frame, keeps the animation-ended flag
// for its states and shows the boss's health bar. Damage and death stay with the enemy base,
// which requests the state "Dead" when the health runs out.
//
// The four builders live in BossBehaviour.cpp and make the states of the headers under
// Components/Enemies/Bosses/ (one folder a boss, and WinCinematic_BG.h that three of them end
// with) with `new StateClass()`: every boss state is default-constructible and passes its
// registered name to State (Dead_LD as "Dead").
class BossBehaviour : public Enemy {
    QEZ_TYPE_DECL()
public:
    BossBehaviour() = default;
    // Takes the enemy fields and BossType; the machine starts empty, the rest at its defaults.
    BossBehaviour(const BossBehaviour& other);
    ~BossBehaviour() override;

    QEZ::IComp* Clone() const override;
    void OnInitialize() override;
    void OnUpdate() override;
    void OnShutdown() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    void OnAnimEnded(const QEZ::OnAnimEnded& event);

    // Shows the bar with its left end at origin, its frame and the boss's face; activates the
    // boss. Does nothing while a bar is shown.
    void CreateHealthBar(const QZVec2& origin);

    void CreateLittleDogStates();
    void CreateBigDogStates();
    void CreateSpiderStates();
    void CreateDarknessStates();

    StateMachine machine;
    int BossType = 0;
    bool animEnded = false;  // true for exactly one machine step after the animation ended
    QEZ::GameObject* healthBar = nullptr;  // owned by the scene
    QEZ::GameObject* barSquare = nullptr;  // owned by the scene
    QZVec2 barOrigin;
    QEZ::GameObject* spiderButt = nullptr;  // the spider's parts, owned by the scene
    QEZ::GameObject* spiderHands = nullptr;
    QEZ::GameObject* spiderKnittingHands = nullptr;
    bool down = false;  // a dog's death state sets it; the other dog reads it

private:
    void UpdateHealthBar();
};
