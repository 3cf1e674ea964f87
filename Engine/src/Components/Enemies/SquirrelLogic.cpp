/*
 * Drifts an enemy left for a set time, then sends it in a straight dive at the player. The player
 * pointer doubles as the state: null means searching, set means diving. OnUpdate makes the switch
 * and moves the object, while OnAnimEnded freezes the picture once an animation ends during the
 * dive.
 */
#include "Components/Enemies/SquirrelLogic.h"

#include <imgui.h>

#include "Components/Enemies/EnemyAnimation.h"
#include "Components/Enemies/EnemyMotion.h"
#include "Components/Enemies/EnemyShots.h"
#include "Components/Enemies/ResourceFields.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/PickResource.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(SquirrelLogic, Enemy, "class SquirrelLogic");

using namespace enemy_kinds;

QEZ::IComp* SquirrelLogic::Clone() const { return QEZ::Factory::Instance()->Clone<SquirrelLogic>(this); }

void SquirrelLogic::OnInitialize() {
    transform = QEZ::TransformComp::Of(owner);
    animComp = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    SwitchTo(animComp, SearchAnim);
    if (owner) owner->Subscribe(this, &SquirrelLogic::OnAnimEnded);
}

void SquirrelLogic::OnUpdate() {
    const float dt = FrameTime();
    timeAlive += dt;
    // Runs until a player is found or the search is given up. After that player is only tested,
    // never followed, so the dive doesn't depend on the player staying in the scene.
    if (!player && !gaveUp && timeAlive > TimeSearching) {
        SwitchTo(animComp, AttackAnim);
        player = FindPlayer();
        DebugAssert(player != nullptr, "src\\Components\\Enemies\\Level1\\Squirrel", 41, "no player for squirrel");
        if (player) {
            // Fixed once, so the dive doesn't bend when the player moves. It points from the
            // player to the squirrel, hence the subtraction in the move below.
            diveDirection = (PositionOf(transform) - QEZ::TransformComp::PositionOf(player)).Normalize();
            if (transform) transform->Local.rotation = diveDirection.GetAngle() - kQuarterPi;
        } else {
            // One box is enough: the squirrel keeps drifting instead of asking every frame.
            gaveUp = true;
        }
    }
    // Read after the switch, so the frame that finds the player already dives.
    QZVec2 p = PositionOf(transform);
    if (player)
        p = p - diveDirection * (AttackSpeed * dt);
    else
        p.x -= dt * SearchSpeed;
    SetPosition(transform, p);
}

// Ignored while searching, which leaves the search animation alone. In the dive, the last frame's
// texture is put on the renderable and the animation is paused.
void SquirrelLogic::OnAnimEnded(const QEZ::OnAnimEnded&) {
    if (!player || !animComp) return;
    const QEZ::Animation* playing = animComp->GetAnimation();
    QEZ::Renderable* renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr;
    // back() needs at least one frame, hence the test.
    if (renderable && playing && !playing->frames.empty()) renderable->texture = playing->frames.back().texture;
    PauseOnFirstFrame(animComp);
}

void SquirrelLogic::EditExtra(ImGuiContext*) {
    // Shown for information only; the time is neither editable nor stored.
    ImGui::Text("Time Alive: %f", timeAlive);
    ImGui::InputFloat("SearchSpeed", &SearchSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("AttackSpeed", &AttackSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("TimeSearching", &TimeSearching, 0.0f, 0.0f, "%f");
    QEZ::PickResource<QEZ::Animation>("AttackAnim", AttackAnim);
    QEZ::PickResource<QEZ::Animation>("SearchAnim", SearchAnim);
}

void SquirrelLogic::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("SearchSpeed", &SearchSpeed);
    serializer->ReadFloat("AttackSpeed", &AttackSpeed);
    serializer->ReadFloat("TimeSearching", &TimeSearching);
    ReadResource(serializer, "AttackAnim", &AttackAnim);
    ReadResource(serializer, "SearchAnim", &SearchAnim);
}

// Writes the five tuning values under the keys StreamReadExtra looks for; the state of the dive
// isn't stored.
void SquirrelLogic::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("SearchSpeed", &SearchSpeed);
    serializer->WriteFloat("AttackSpeed", &AttackSpeed);
    serializer->WriteFloat("TimeSearching", &TimeSearching);
    WriteName(serializer, "AttackAnim", AttackAnim);
    WriteName(serializer, "SearchAnim", SearchAnim);
}
