/*
 * Makes an active enemy fire volleys of bullets on a timer. Update counts time in attackTimer,
 * starts the attack animation once RateofFire is reached, and after a further AttackOffset plays
 * the sound and calls Volley. Volley clones the bullet archetype in a pattern chosen by
 * AttackType. With Boleana set, OnAnimEnded also restarts the timer, so the end of an animation
 * takes part in the rhythm.
 */
#include "Components/Enemies/Basic_Attack.h"

#include <imgui.h>

#include <cmath>

#include "Audio/Sound.h"
#include "Audio/SoundEmitter.h"
#include "Components/Enemies/Enemy_That_Spawns.h"
#include "Components/Enemies/PathEnemy.h"
#include "Components/Enemies/ResourceFields.h"
#include "Components/Enemies/SimpleEnemy.h"
#include "Components/Enemies/SpawnCycle.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Player/BulletBase.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Logic/Logic.h"
#include "Physics/RigidBody.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Basic_Attack, QEZ::LogicComp, "class Basic_Attack");

using QEZ::TransformComp;

QEZ::IComp* Basic_Attack::Clone() const { return QEZ::Factory::Instance()->Clone<Basic_Attack>(this); }

void Basic_Attack::Initialize() {
    QEZ::LogicComp::Initialize();
    if (!owner) return;
    owner->Subscribe(this, &Basic_Attack::OnAnimEnded);
    SoundEmitter* emitter = owner->GetComp<SoundEmitter>();
    if (emitter && AttackSound) {
        // The sound has to be in the emitter's list first, because SelectSound searches that list.
        emitter->sounds.push_back(AttackSound);
        emitter->SelectSound(AttackSound->GetName());
    }
}

// SimpleEnemy is asked before PathEnemy. An owner with neither counts as inactive and so does not
// attack.
bool Basic_Attack::EnemyActive() const {
    if (!owner) return false;
    if (const SimpleEnemy* simple = owner->GetComp<SimpleEnemy>()) return simple->active;
    if (const PathEnemy* path = owner->GetComp<PathEnemy>()) return path->active;
    return false;
}

void Basic_Attack::Update() {
    // This also covers a missing owner, so the code below can use it freely. While the enemy is
    // inactive the timer stands still but keeps its value.
    if (!EnemyActive()) return;
    attackTimer += static_cast<float>(QEZ::FRC::Instance()->dt);
    // With RateofFire 2 and AttackOffset 0.5, the animation starts at 2 s and the volley follows
    // at 2.5 s.
    if (attackTimer < RateofFire) return;
    // The flag limits SetAnim to one call per cycle; otherwise it would be called on each frame of
    // the offset.
    if (AttackAnim && !animationStarted) {
        if (auto* animator = owner->GetComp<QEZ::AnimComp>()) animator->SetAnim(AttackAnim);
        animationStarted = true;
    }
    if (attackTimer < RateofFire + AttackOffset) return;
    if (SoundEmitter* emitter = owner->GetComp<SoundEmitter>()) emitter->PlayOnce();
    // Reset to zero rather than reduced by the period, so time beyond the threshold is dropped.
    // The reset and the sound happen even when Volley spawns nothing.
    attackTimer = 0.0f;
    Volley();
    animationStarted = false;
}

void Basic_Attack::Volley() {
    ::Archetype* source = Archetype ? Archetype->Get() : nullptr;
    // A refused volley is not retried at once: the timer has already been reset, so the next
    // attempt comes a full cycle later.
    if (!source || !QEZ::Scene::Current() || SpawnRunsAway(Archetype)) return;
    const QZVec2 own = TransformComp::PositionOf(owner);
    const RigidBody* ownBody = owner->GetComp<RigidBody>();
    // An attacker without a body adds no velocity of its own.
    const QZVec2 ownVelocity = ownBody ? ownBody->velocity : QZVec2();

    // Places one bullet and sets its velocity and shooter before it enters the scene. A bullet
    // without a RigidBody is still added, with no velocity set.
    auto spawn = [&](const QZVec2& p, auto&& setVelocity) {
        QEZ::GameObject* bullet = source->Clone();
        TransformComp::Place(bullet, p);
        if (RigidBody* body = bullet->GetComp<RigidBody>()) setVelocity(*body);
        if (auto* base = bullet->GetDerivedComp<Bullet::Base>()) base->shooter = owner;
        QEZ::Scene::AddObject(bullet);
    };

    switch (AttackType) {
        case Single:
            // Offset is subtracted here but added in the other patterns: with the owner at (10, 5)
            // and Offset (1, 2), this bullet starts at (9, 3) and the others are based on (11, 7).
            // Only x is set, so y velocity stays as the archetype has it, and the owner's velocity
            // is not added.
            spawn(own - Offset, [&](RigidBody& body) { body.velocity.x = Speed; });
            break;
        case FromPositions:
            // One bullet per entry. Speed goes to both axes, so Speed 3 gives (3, 3) plus the
            // owner's velocity, a diagonal of about 4.24 for an owner at rest.
            for (const QZVec3& p : Positions)
                spawn(own + Offset + QZVec2(p.x, p.y),
                      [&](RigidBody& body) { body.velocity = ownVelocity + QZVec2(Speed, Speed); });
            break;
        case AlongAngles:
            for (float a : Angles)
                spawn(own + Offset, [&](RigidBody& body) {
                    // Angles are in radians: 0 gives (Speed, 0) before the owner's velocity is
                    // added.
                    body.velocity = QZVec2(std::cos(a), std::sin(a)) * Speed + ownVelocity;
                });
            break;
        // The editor accepts any integer, and one that matches no pattern fires nothing.
        default: break;
    }
}

void Basic_Attack::OnAnimEnded(const QEZ::OnAnimEnded&) {
    if (!owner) return;
    QEZ::AnimComp* animator = owner->GetComp<QEZ::AnimComp>();
    // The event's content is not read; the animator's current animation tells whether it was the
    // attack that ended.
    const bool playingAttack = animator && AttackAnim && animator->animation == AttackAnim;
    if (playingAttack && Boleana) {
        if (const PathEnemy* path = owner->GetComp<PathEnemy>())
            animator->SetAnim(path->IdleAnim);
        else if (const SimpleEnemy* simple = owner->GetComp<SimpleEnemy>())
            animator->SetAnim(simple->IdleAnim);
        // The next wait counts from the end of the animation instead of from the volley. If a 1 s
        // animation starts at 2 s and the volley comes at 2.5 s, the timer has reached 0.5 again
        // and goes back to 0 here.
        attackTimer = 0.0f;
    } else if (!AttackAnim && Boleana) {
        // Without an attack animation, whichever animation ends restarts the wait.
        attackTimer = 0.0f;
    }
}

void Basic_Attack::Edit(QEZ::GameObject*) {
    ImGui::InputFloat("Rate of Fire", &RateofFire);
    ImGui::InputFloat("Attack Offset Time", &AttackOffset);
    ImGui::InputInt("Type of Attack", &AttackType, 1, 100);
    ImGui::InputFloat("Speed", &Speed);
    ImGui::InputFloat2("Offset", &Offset.x);
    ImGui::Checkbox("Animation and Attack are together", &Boleana);
    QEZ::PickResource<::Archetype>("Enemy Bullet Archetype", Archetype);
    if (AttackType == FromPositions || AttackType == AlongAngles) {
        if (ImGui::Button("Add Bullet")) {
            if (AttackType == FromPositions)
                Positions.push_back(QZVec3(0.0f, 0.0f, 0.0f));
            else
                Angles.push_back(0.0f);
        }
        if (ImGui::Button("Remove Bullet (LAST)")) {
            // The empty tests matter, as pop_back on an empty vector is undefined.
            if (AttackType == FromPositions && !Positions.empty()) Positions.pop_back();
            if (AttackType == AlongAngles && !Angles.empty()) Angles.pop_back();
        }
        int i = 0;
        if (AttackType == FromPositions) {
            for (QZVec3& p : Positions) {
                // The nodes all carry the label "Bullet", so the index is needed to give each its
                // own ImGui identity.
                ImGui::PushID(i++);
                if (ImGui::TreeNode("Bullet")) {
                    // Edits x and y, the two parts that Volley uses.
                    ImGui::InputFloat2("Position", &p.x);
                    ImGui::TreePop();
                }
                ImGui::PopID();
            }
        } else {
            for (float& a : Angles) {
                ImGui::PushID(i++);
                if (ImGui::TreeNode("Bullet")) {
                    ImGui::InputFloat("Angle", &a);
                    ImGui::TreePop();
                }
                ImGui::PopID();
            }
        }
    }
    QEZ::PickResource<QEZ::Animation>("AttackAnim", AttackAnim);
    if (ImGui::BeginMenu("Sound Attack")) {
        const QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
        for (const auto& entry : resources->Resources()) {
            if (!QEZ::HasExtension(entry.first, ".wav")) continue;
            auto* sound = resources->GetTyped<QEZ::Sound>(entry.first.c_str());
            // Changes only the field; the emitter is given the sound in Initialize.
            if (sound && ImGui::Selectable(entry.first.c_str())) AttackSound = sound;
        }
        ImGui::EndMenu();
    }
}

// The keys must match those in StreamWrite. The timer and the animation flag are running state and
// are not stored.
void Basic_Attack::StreamRead(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("RateofFire", &RateofFire);
    serializer->ReadInt("AttackType", &AttackType);
    serializer->ReadFloat("AttackOffset", &AttackOffset);
    serializer->ReadFloat("Speed", &Speed);
    serializer->ReadVec2("Offset", &Offset);
    serializer->ReadBool("Boleana", &Boleana);
    serializer->ReadVec3List("Positions", &Positions);
    serializer->ReadFloatList("Angles", &Angles);
    enemy_kinds::ReadArchOrDefault(serializer, "Archetype", &Archetype);
    enemy_kinds::ReadResource(serializer, "AttackAnim", &AttackAnim);
    enemy_kinds::ReadResource(serializer, "AttackSound", &AttackSound);
}

void Basic_Attack::StreamWrite(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("RateofFire", &RateofFire);
    serializer->WriteInt("AttackType", &AttackType);
    serializer->WriteFloat("AttackOffset", &AttackOffset);
    serializer->WriteFloat("Speed", &Speed);
    serializer->WriteVec2("Offset", &Offset);
    serializer->WriteBool("Boleana", &Boleana);
    serializer->WriteVec3List("Positions", &Positions);
    serializer->WriteFloatList("Angles", &Angles);
    enemy_kinds::WriteNameOrVoid(serializer, "Archetype", Archetype);
    enemy_kinds::WriteNameOrVoid(serializer, "AttackAnim", AttackAnim);
    enemy_kinds::WriteNameOrVoid(serializer, "AttackSound", AttackSound);
}
