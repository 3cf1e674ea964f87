/*
 * Moves the bubble shot and ends it at its first contact with an enemy, a box or the bounds.
 * Initialize turns the angle into a direction, Update writes the matching velocity to the body
 * each frame, and the collision handler chooses between plain removal and Burst, which damages the
 * enemy and releases the small bubbles.
 */
#include "Components/Player/BubbleLogic.h"

#include <string>

#include "Components/Player/Shots.h"
#include "Components/Player/SmallBubbleLogic.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/Spawning.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(BubbleLogic, QEZ::LogicComp, "class BubbleLogic");

// Speed, Angle, Damage and splitAngles are not read here: Bubble_Weapon::Fire fills them in, and
// it replaces smallBubble too.
void BubbleLogic::StreamRead(QEZ::ISerializer* serializer) {
    if (!serializer) return;
    std::string archetypeName;
    serializer->ReadString("Archetype", &archetypeName);
    smallBubble = QEZ::ResourceManager::Instance()->GetArchetype(archetypeName.c_str());
    serializer->ReadFloat("Scale", &Scale);
}

QEZ::IComp* BubbleLogic::Clone() const { return QEZ::Factory::Instance()->Clone<BubbleLogic>(this); }

void BubbleLogic::Initialize() {
    QEZ::LogicComp::Initialize();
    direction = shots::Direction(Angle);
    shots::Colourise(owner);
    shots::PlayEffectSound(kShotSound);
    shots::BindHandlers(this);
}

void BubbleLogic::Update() {
    body = owner ? owner->GetComp<RigidBody>() : nullptr;
    if (body) body->velocity = direction * Speed;
}

// Contacts with groups other than enemy, box and bounds are ignored, and the bubble flies on. An
// inactive enemy removes the bubble without a burst.
void BubbleLogic::OnCollisionStarted(const QEZ::OnCollisionStarted& event) {
    if (hit) return;
    const int group = shots::OtherGroup(event);
    QEZ::GameObject* other = shots::OtherObject(event);
    if (shots::IsEnemyGroup(group)) {
        hit = true;
        if (!shots::IsInactiveEnemy(other)) Burst(other);
        shots::DestroyObject(owner);
    } else if (group == shots::kBoundsGroup || group == shots::kBoxGroup) {
        hit = true;
        shots::DestroyObject(owner);
    }
}

void BubbleLogic::Burst(QEZ::GameObject* other) {
    shots::PlayEffectSound(kHitSound);
    const QZVec2 position = QEZ::TransformComp::PositionOf(owner);
    shots::SpawnFireworks(kFireworks, position);
    shots::TriggerEnemyHitted();
    shots::DamageEnemy(other, Damage);

    // Each small bubble gets a third of the size and damage: with scale 1.5, Damage 9 and three
    // split angles, the enemy takes 9 and three bubbles leave with scale 0.5 and damage 3.
    const QZVec2 smallScale = shots::GetScale(owner) * (1.0f / 3.0f);
    for (float angle : splitAngles) {
        QEZ::GameObject* bubble = QEZ::CloneArchetype(smallBubble);
        if (!bubble) continue;
        QEZ::TransformComp::Place(bubble, position);
        if (RigidBody* smallBody = bubble->GetComp<RigidBody>()) smallBody->velocity = shots::Direction(angle) * Speed;
        shots::SetScale(bubble, smallScale);
        if (SmallBubbleLogic* logic = bubble->GetComp<SmallBubbleLogic>()) logic->Damage = Damage / 3.0f;
        shots::TriggerEnemyHitted();
        QEZ::AddToScene(bubble);
    }
}
