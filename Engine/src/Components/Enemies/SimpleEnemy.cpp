/*
 * Sends an enemy off on a straight course once, at initialization, and needs no update method of
 * its own. Speed and Direction can be edited and are stored with the object.
 */
#include "Components/Enemies/SimpleEnemy.h"

#include <imgui.h>

#include "Components/Enemies/EnemyAnimation.h"
#include "Components/Enemies/EnemyMotion.h"
#include "Components/Enemies/ResourceFields.h"
#include "Components/Others/Animation.h"
#include "Core/QEZFactory.h"
#include "Resources/PickResource.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(SimpleEnemy, Enemy, "class SimpleEnemy");

using namespace enemy_kinds;

QEZ::IComp* SimpleEnemy::Clone() const { return QEZ::Factory::Instance()->Clone<SimpleEnemy>(this); }

void SimpleEnemy::OnInitialize() {
    // Two names differ only in case: Direction is the stored angle, direction the vector handed
    // along with it. This is the only use of Speed and Direction for motion here, so an edit in
    // the inspector counts at the next OnInitialize.
    SetVelocity(owner, Direction, Speed, direction);
    SwitchTo(owner, IdleAnim);
}

void SimpleEnemy::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("Speed", &Speed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Direction", &Direction, 0.0f, 0.0f, "%f");
    QEZ::PickResource<QEZ::Animation>("IdleAnim", IdleAnim);
}

void SimpleEnemy::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("Speed", &Speed);
    serializer->ReadFloat("Direction", &Direction);
    ReadResource(serializer, "IdleAnim", &IdleAnim);
}

// Keys must stay equal to those in StreamReadExtra.
void SimpleEnemy::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("Speed", &Speed);
    serializer->WriteFloat("Direction", &Direction);
    WriteNameOrVoid(serializer, "IdleAnim", IdleAnim);
}
