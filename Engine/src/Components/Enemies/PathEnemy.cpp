/*
 * Sends an enemy off at a set speed and direction, and optionally redraws the curve it carries
 * about once a second. The launch happens once at initialization, while OnUpdate only runs the
 * timer and edits the points of the owner's CurvePath component.
 */
#include "Components/Enemies/PathEnemy.h"

#include <imgui.h>

#include "Components/Enemies/EnemyAnimation.h"
#include "Components/Enemies/EnemyMotion.h"
#include "Components/Enemies/ResourceFields.h"
#include "Components/Others/Animation.h"
#include "Components/Others/CurvePath.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Resources/PickResource.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(PathEnemy, Enemy, "class PathEnemy");

using namespace enemy_kinds;

QEZ::IComp* PathEnemy::Clone() const { return QEZ::Factory::Instance()->Clone<PathEnemy>(this); }

void PathEnemy::OnInitialize() {
    // OnUpdate does not apply Speed and Direction again, so edits made to them later wait for the
    // next initialization.
    SetVelocity(owner, Direction, Speed, direction);
    reshapeTimer = 0.0f;
    SwitchTo(owner, IdleAnim);
}

void PathEnemy::OnUpdate() {
    CurvePath* path = owner ? owner->GetComp<CurvePath>() : nullptr;
    if (Random && reshapeTimer >= 1.0f) {
        // Restarts from zero even without a path, and drops any time beyond the full second.
        reshapeTimer = 0.0f;
        if (path) {
            int number = 1;
            for (QZVec3& point : path->points) {
                // Counting starts at 1, so the second, fourth, sixth and later even points move in
                // y, while odd points keep the curve anchored. The fourth is mirrored: with limits
                // 50 and 100, point 2 lands between 50 and 100 and point 4 between -100 and -50.
                if (number % 2 == 0) {
                    const float y = RandFloat(minRandom, maxRandom);
                    point.y = number == 4 ? -y : y;
                }
                ++number;
            }
        }
    }
    reshapeTimer += FrameTime();
}

void PathEnemy::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("Speed", &Speed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Direction", &Direction, 0.0f, 0.0f, "%f");
    ImGui::Checkbox("CurvePath_Check", &CurvePath_Check);
    // Only decides which fields are shown. OnUpdate goes by Random and the presence of a
    // CurvePath.
    if (CurvePath_Check) {
        ImGui::Checkbox("Random", &Random);
        if (Random) {
            ImGui::InputFloat("minRandom", &minRandom, 0.0f, 0.0f, "%f");
            ImGui::InputFloat("maxRandom", &maxRandom, 0.0f, 0.0f, "%f");
        }
    }
    QEZ::PickResource<QEZ::Animation>("IdleAnim", IdleAnim);
}

void PathEnemy::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("Speed", &Speed);
    serializer->ReadFloat("Direction", &Direction);
    serializer->ReadBool("CurvePath_Check", &CurvePath_Check);
    serializer->ReadBool("Random", &Random);
    serializer->ReadFloat("minRandom", &minRandom);
    serializer->ReadFloat("maxRandom", &maxRandom);
    // Pairs with WriteNameOrVoid below, so a cleared animation is stored as "VOID" and loads as
    // none.
    ReadResource(serializer, "IdleAnim", &IdleAnim);
}

void PathEnemy::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("Speed", &Speed);
    serializer->WriteFloat("Direction", &Direction);
    serializer->WriteBool("CurvePath_Check", &CurvePath_Check);
    serializer->WriteBool("Random", &Random);
    serializer->WriteFloat("minRandom", &minRandom);
    serializer->WriteFloat("maxRandom", &maxRandom);
    WriteNameOrVoid(serializer, "IdleAnim", IdleAnim);
}
