/*
 * Counts down to a burst, then stops its object, lets the animation run and fires volleys of
 * cloned balls. Initialize pauses the animation, and Update runs one timer that first measures the
 * delay and afterwards the gap between volleys. The end of the animation destroys the object,
 * whether or not all volleys have left, so the animation's length limits how many are fired.
 */
#include "Components/Interface/Explosion.h"

#include <imgui.h>

#include "Components/Others/AnimComp.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Explosion, QEZ::LogicComp, "class Explosion");

namespace {
constexpr const char* kBallArchetype = DataNames::kSpiderBallArch;
}

QEZ::IComp* Explosion::Clone() const { return QEZ::Factory::Instance()->Clone<Explosion>(this); }

void Explosion::Initialize() {
    QEZ::LogicComp::Initialize();
    if (!owner) return;
    owner->Subscribe(this, &Explosion::OnAnimEnded);
    // The animation holds until the burst.
    if (auto* anim = owner->GetComp<QEZ::AnimComp>()) anim->paused = true;
}

void Explosion::Update() {
    timer += static_cast<float>(QEZ::FRC::Instance()->dt);
    // The started flag makes this happen once, since FireVolley sets the timer back to zero and it
    // may pass Offset again.
    if (timer >= Offset && !started) {
        if (RigidBody* body = owner ? owner->GetComp<RigidBody>() : nullptr) body->velocity = QZVec2(0.0f, 0.0f);
        started = true;
    }
    if (!started) return;
    // The timer still holds the whole delay at the burst. With the defaults, 0.5 s already exceeds
    // the 0.2 s gap, so the first volley leaves in the same update and the others follow at about
    // 0.7 s and 0.9 s.
    FireVolley();
    // Repeated at every update after the burst, so a pause set elsewhere does not last.
    if (auto* anim = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr) anim->paused = false;
}

void Explosion::FireVolley() {
    if (volleysFired >= BallCounter || timer <= T_B_Balls) return;
    QEZ::Scene* scene = QEZ::Scene::Current();
    const auto* transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    const RigidBody* body = owner ? owner->GetComp<RigidBody>() : nullptr;
    Archetype* arch = nullptr;
    if (auto* wrapper = QEZ::ResourceManager::Instance()->GetArchetype(kBallArchetype)) arch = wrapper->Get();

    for (float angle : Angles) {
        if (!arch || !scene) break;
        QEZ::GameObject* ball = arch->Clone();
        if (!ball) break;
        if (auto* ballTransform = ball->GetComp<QEZ::TransformComp>(); ballTransform && transform) {
            const QZVec2 p = transform->Local.translation;
            ballTransform->Local.translation = p;
            // The second translation follows in x and y only; its remaining part stays as the
            // archetype gave it.
            ballTransform->Local.translationZ.x = p.x;
            ballTransform->Local.translationZ.y = p.y;
        }
        if (RigidBody* ballBody = ball->GetComp<RigidBody>()) {
            QZVec2 direction;
            direction.FromAngle(angle);
            // The object's velocity is added to the ball's own. It was zeroed at the burst, so it
            // counts only if something has moved the object since.
            ballBody->velocity = direction * Speed + (body ? body->velocity : QZVec2());
        }
        // Added last, so the ball enters the scene with its position and velocity already set.
        QEZ::Scene::AddObject(ball);
    }
    // A volley is counted even if no ball could be made, so a missing archetype uses up the
    // volleys without retrying at every update.
    ++volleysFired;
    timer = 0.0f;
}

void Explosion::OnAnimEnded(const QEZ::OnAnimEnded&) {
    QEZ::Scene* scene = QEZ::Scene::Current();
    if (scene && owner) scene->DestroyObject(owner);
}

void Explosion::StreamRead(QEZ::ISerializer* serializer) {
    serializer->ReadFloatList("Angles", &Angles);
    serializer->ReadInt("BallCounter", &BallCounter);
    serializer->ReadFloat("T_B_Balls", &T_B_Balls);
    serializer->ReadFloat("Offset", &Offset);
    serializer->ReadFloat("Speed", &Speed);
}

void Explosion::StreamWrite(QEZ::ISerializer* serializer) {
    serializer->WriteFloatList("Angles", &Angles);
    serializer->WriteInt("BallCounter", &BallCounter);
    serializer->WriteFloat("T_B_Balls", &T_B_Balls);
    serializer->WriteFloat("Offset", &Offset);
    serializer->WriteFloat("Speed", &Speed);
}

void Explosion::Edit(QEZ::GameObject*) {
    ImGui::InputFloat("Speed", &Speed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Explosion Time", &Offset);
    ImGui::InputInt("Number of Bullets", &BallCounter, 1, 100);
    ImGui::InputFloat("Time Between Bullets", &T_B_Balls);
    if (ImGui::Button("Add Bullet")) Angles.push_back(0.0f);
    // The check is needed because pop_back on an empty list is undefined.
    if (ImGui::Button("Remove Bullet (LAST)") && !Angles.empty()) Angles.pop_back();
    for (float& angle : Angles) {
        // The element's address keeps each node's ID while others are added or removed.
        if (ImGui::TreeNode(&angle, "Direction")) {
            ImGui::InputFloat("Angle", &angle, 0.0f, 0.0f, "%f");
            ImGui::TreePop();
        }
    }
}
