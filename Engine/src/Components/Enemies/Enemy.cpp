/*
 * Gives enemies their shared life: registration with Logic, blinking after a hit, activation by
 * contact, damage, death and drops. Derived classes add their part through hooks such as
 * OnInitialize, OnUpdate and StreamReadExtra, which the methods here call at set points. A hit
 * goes from TakeDamage to HandleBossDeath and, if that declines, on to the kill event, the drop,
 * the smoke and the removal. active, health and dead decide how far a hit gets.
 */
#include "Components/Enemies/Enemy.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Enemies/ResourceFields.h"
#include "Components/Others/Animation.h"
#include "Components/Others/TextComp.h"
#include "Components/Player/Controller.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/AutoDestroy.h"
#include "Logic/Logic.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Enemy, QEZ::IComp, "class Enemy");

using QEZ::GameObject;
using QEZ::TransformComp;

namespace {

constexpr int kFragileGroup = 9;
// A contact with this group wakes the enemy up.
constexpr int kActivatingGroup = 0;

constexpr float kGrey[4] = {0.75f, 0.75f, 0.75f, 1.0f};
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

void SetColor(QEZ::Renderable* renderable, const float (&rgba)[4]) {
    if (renderable) std::copy(rgba, rgba + 4, renderable->modulationColor);
}

// The effect's lifetime follows its animation; a missing animation leaves the lifetime as it was.
void LiveForAnimation(GameObject* effect, const char* animName) {
    AutoDestroy* autoDestroy = effect ? effect->GetComp<AutoDestroy>() : nullptr;
    if (!autoDestroy) return;
    auto* anim = QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(animName);
    if (anim) autoDestroy->lifetime = anim->Get()->duration;
}

// An effect archetype placed at p and added; its life lasts one run of the animation.
void SpawnEffect(const char* archName, const char* animName, const QZVec2& p) {
    GameObject* effect = QEZ::CloneArchetype(archName);
    if (!effect) return;
    TransformComp::Place(effect, p);
    if (QEZ::AddToScene(effect)) LiveForAnimation(effect, animName);
}

void DestroyOwner(const QEZ::IComp* comp) {
    QEZ::Scene* scene = QEZ::Scene::Current();
    if (scene && comp->owner) scene->DestroyObject(comp->owner);
}

// -1 for a contact without another body keeps it from counting as group 0, which would wake the
// enemy.
int OtherGroup(const QEZ::CollisionEvent& event) { return event.otherBody ? event.otherBody->group : -1; }

}  // namespace

// Null means no drop. The type comes from data unchecked, so a number without a case lands in
// default.
const char* DropArchetypeName(int powerUpType) {
    switch (static_cast<PowerUpType>(powerUpType)) {
        case PowerUpType::LifeUp: return DataNames::kPowerUpLifeArch;
        case PowerUpType::Upgrade: return DataNames::kPowerUpUpgradeArch;
        case PowerUpType::ManaFull: return DataNames::kPowerUpManaArch;
        case PowerUpType::Score: return DataNames::kStarScoreArch;
        case PowerUpType::Troll: return DataNames::kEnemyTrollArch;
        default: return nullptr;
    }
}

QZVec2 Enemy::Position() const {
    return TransformComp::PositionOf(owner);
}

void Enemy::Initialize() {
    QEZ::Logic::Instance()->AddLogicComp(this);
    // The derived class sets itself up before the collision subscription and before the companion
    // exists.
    OnInitialize();
    if (owner) owner->Subscribe(this, &Enemy::OnCollisionStarted);
    // An owner with a BossBehaviour can be hurt from the start; others with active unset wait for
    // a contact with group 0.
    if (owner && owner->GetComp("BossBehaviour")) active = true;

    companion = nullptr;
    if (!spawnArchetype) return;
    // The flag can be set with no archetype named: then there is no companion.
    companion = QEZ::CloneArchetype(spawnArch);
    if (!companion) return;
    TransformComp::Place(companion, Position() + spawnOffset);
    // Cleared so that Shutdown does not look for an object the scene never took.
    if (!QEZ::AddToScene(companion)) companion = nullptr;
}

// Alternates grey for dimTime with white for brightTime. Grey phases are counted as they end, and
// the blink stops when the count exceeds the limit: with blinkCountLimit 3, at the end of the
// fourth. It stops in white with brightPhase set, so the next blink starts with a white wait.
void Enemy::UpdateBlink(float dt) {
    QEZ::Renderable* renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr;
    if (brightPhase) {
        brightTimer += dt;
        if (brightTimer > brightTime) {
            brightPhase = false;
            brightTimer = 0.0f;
        }
        return;
    }
    dimTimer += dt;
    SetColor(renderable, kGrey);
    if (dimTimer <= dimTime) return;
    ++blinkCount;
    dimTimer = 0.0f;
    brightPhase = true;
    SetColor(renderable, kWhite);
    if (blinkCount > blinkCountLimit) {
        blinking = false;
        blinkCount = 0;
    }
}

void Enemy::Update() {
    // Runs first, so a colour set in OnUpdate overrides the blink.
    if (blinking) UpdateBlink(static_cast<float>(QEZ::FRC::Instance()->dt));
    OnUpdate();
}

void Enemy::Shutdown() {
    // The companion may be gone already (destroyed by its own rules or by a level change).
    if (companion && QEZ::Scene::HasObject(companion)) QEZ::Scene::Current()->DestroyObject(companion);
    companion = nullptr;
    OnShutdown();
    QEZ::Logic::Instance()->RemoveLogicComp(this);
}

void Enemy::OnCollisionStarted(const QEZ::OnCollisionStarted& event) {
    const int g = OtherGroup(event);
    const RigidBody* own = owner ? owner->GetComp<RigidBody>() : nullptr;
    // In group 9 the enemy goes on contact with kRemovingGroup even while inactive; otherwise it
    // must be active. Neither way passes through TakeDamage, so there is no kill event and no
    // drop.
    if (own && own->group == kFragileGroup && g == kRemovingGroup) DestroyOwner(this);
    if (g == kRemovingGroup && active) DestroyOwner(this);
    if (g == kActivatingGroup) active = true;
}

// Inactive enemies ignore hits. A hit during a blink lets it run on rather than restarting it.
void Enemy::TakeDamage(float amount) {
    if (!active) return;
    if (!blinking) blinking = true;
    health -= amount;
    // dead lets a kill count once: with health 10 and two hits of 10 before the object is gone,
    // the second stops here at -10.
    if (health > 0.0f || dead) return;

    if (HandleBossDeath()) return;

    EnemyKilled killed;
    killed.enemy = this;
    // The event carries a pointer to an enemy that is destroyed below, so a listener must not keep
    // it.
    EventDispatcher::Instance()->Trigger(killed);
    DropPowerUp();
    SpawnEffect(DataNames::kSmokeAnimationArch, DataNames::kSmokeAnimAnim, Position());
    dead = true;
    DestroyOwner(this);
}

// Returns true when the death is dealt with here: the boss's machine is sent to Dead and
// TakeDamage does not remove the object. Without a BossBehaviour or a player Controller it returns
// false before changing anything, and TakeDamage goes on with an ordinary death.
bool Enemy::HandleBossDeath() {
    if (!owner || !owner->GetComp("BossBehaviour")) return false;
    RigidBody* playerBody = QEZ::PhySys::Instance()->FindPlayerBody();
    Controller* player = playerBody && playerBody->owner ? playerBody->owner->GetComp<Controller>() : nullptr;
    if (!player) return false;
    if (auto* boss = owner->GetComp<BossBehaviour>()) boss->machine.ChangeState("Dead");
    // Worth 50 pickups: at 10 points each, 500.
    player->score += static_cast<unsigned>(50 * player->scorePerPickup);
    // The score above counts even if the scene has no text to show it.
    if (QEZ::Scene* scene = QEZ::Scene::Current())
        if (GameObject* line = scene->FindObject(DataNames::kScoreObject))
            if (auto* text = line->GetComp<QEZ::TextComp>()) {
                char buffer[64];
                snprintf(buffer, sizeof buffer, "Score : %d", static_cast<int>(player->score));
                text->SetText(buffer);
            }
    // Keeps later hits on the boss from scoring again.
    dead = true;
    return true;
}

void Enemy::DropPowerUp() {
    const char* name = DropArchetypeName(powerUpType);
    if (!name) return;
    QEZ::Resource<Archetype>* arch = QEZ::ResourceManager::Instance()->GetArchetype(name);
    if (!arch || !arch->Get()) return;
    const QZVec2 p = Position();

    if (powerUpType == static_cast<int>(PowerUpType::Score)) {
        // Built from maxHealth, as health is used up by now: 100 gives 6 stars, with s cut from
        // 3.9 to 3; 20 gives 2 stars at 1.3; 0 gives one, with s raised from 0.65 to 1; -20 or
        // less gives none.
        const int n = static_cast<int>(maxHealth) / 20 + 1;
        if (n <= 0) return;
        const float s = std::max(std::min(n * 0.65f, 3.0f), 1.0f);
        for (int i = 0; i < n; ++i) {
            GameObject* star = QEZ::CloneArchetype(arch);
            if (!star) return;
            TransformComp::Place(star, p);
            if (TransformComp* transform = TransformComp::Of(star)) transform->Local.scale = transform->Local.scale * s;
            if (auto* renderable = star->GetComp<QEZ::Renderable>()) renderable->hslOffset[0] = RandFloat01();
            QEZ::AddToScene(star);
        }
        return;
    }

    GameObject* drop = QEZ::CloneArchetype(arch);
    if (!drop) return;
    TransformComp::Place(drop, p);
    SpawnEffect(DataNames::kBoxDestroyAnimArch, DataNames::kFxBoxExplosionAnim, p);
    QEZ::AddToScene(drop);
}

void Enemy::StreamRead(QEZ::ISerializer* serializer) {
    serializer->ReadBool("EnemyActive", &active);
    serializer->ReadFloat("Health", &health);
    serializer->ReadFloat("MaxHealth", &maxHealth);
    serializer->ReadFloat("Speed", &speed);
    serializer->ReadBool("SpawnArch", &spawnArchetype);
    serializer->ReadVec2("ArchOffset", &spawnOffset);
    enemy_kinds::ReadArch(serializer, "ArchSpawn", &spawnArch);
    serializer->ReadInt("EnemyType", &enemyType);
    // Kept within 0 to 3: 7 becomes 3 and -2 becomes 0.
    if (enemyType > 3) enemyType = 3;
    if (enemyType < 1) enemyType = 0;
    serializer->ReadInt("PowerUpType", &powerUpType);
    // Common fields come first, then those of the derived class; StreamWrite keeps the same order
    // and keys.
    StreamReadExtra(serializer);
}

void Enemy::StreamWrite(QEZ::ISerializer* serializer) {
    serializer->WriteBool("EnemyActive", &active);
    serializer->WriteFloat("Health", &health);
    serializer->WriteFloat("MaxHealth", &maxHealth);
    serializer->WriteFloat("Speed", &speed);
    serializer->WriteBool("SpawnArch", &spawnArchetype);
    serializer->WriteVec2("ArchOffset", &spawnOffset);
    enemy_kinds::WriteName(serializer, "ArchSpawn", spawnArch);
    serializer->WriteInt("EnemyType", &enemyType);
    serializer->WriteInt("PowerUpType", &powerUpType);
    StreamWriteExtra(serializer);
}

void Enemy::Edit(GameObject*) {
    if (ImGui::TreeNode("Common")) {
        ImGui::Checkbox("Active", &active);
        ImGui::InputFloat("Health", &health);
        ImGui::InputFloat("MaxHealth", &maxHealth);
        ImGui::InputFloat("Damage", &damage);
        ImGui::InputFloat("Speed", &speed);
        ImGui::Checkbox("Spawn an Archetype", &spawnArchetype);
        if (spawnArchetype) {
            QEZ::PickResource<Archetype>("Archetype", spawnArch);
            // ImGui writes two floats from this address, so y must directly follow x in QZVec2.
            ImGui::InputFloat2("Offset", &spawnOffset.x);
        }
        // Any number can be typed here; the clamp keeps the range StreamRead allows.
        if (ImGui::InputInt("EnemyType", &enemyType, 1, 100)) enemyType = std::clamp(enemyType, 0, 3);
        ImGui::InputInt("PowerUpType", &powerUpType, 1, 100);
        // Refers to the item drawn just before, so it must stay right after the PowerUpType input.
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("NULL = 0\nLifeUp = 1\nUpgrade = 2\nManaFull = 3\nScore = 4");
        ImGui::TreePop();
    }
    if (ImGui::TreeNode("Custom")) {
        EditExtra(ImGui::GetCurrentContext());
        ImGui::TreePop();
    }
}
