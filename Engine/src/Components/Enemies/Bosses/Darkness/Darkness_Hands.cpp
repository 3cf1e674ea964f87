/*
 * Steps the animations of objects made for the darkness's attacks. The end of an animation only
 * raises a flag in the event handler; the next Update sees it, plays what AttackType and step call
 * for, then advances step and lowers the flag. SendOff switches an object to its leave animation
 * and marks it, so that the handler destroys it when an animation next ends.
 */
#include "Components/Enemies/Bosses/Darkness/Darkness_Hands.h"

#include <imgui.h>

#include "Components/Enemies/Bosses/BossSteps.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Resources/DataNames.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Darkness_Hands, QEZ::LogicComp, "class Darkness_Hands");

using boss_steps::Play;

QEZ::IComp* Darkness_Hands::Clone() const { return QEZ::Factory::Instance()->Clone<Darkness_Hands>(this); }

void Darkness_Hands::Initialize() {
    QEZ::LogicComp::Initialize();
    if (owner) owner->Subscribe(this, &Darkness_Hands::OnAnimEnded);
}

void Darkness_Hands::OnAnimEnded(const QEZ::OnAnimEnded&) {
    trigger = true;
    // Destroys the object only after SendOff has marked it; an unmarked object just goes on with
    // its sequence.
    if (remove && owner)
        if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(owner);
}

void Darkness_Hands::Update() {
    if (!trigger) return;
    switch (AttackType) {
        case TentacleHand: {
            static const char* const kSequence[] = {DataNames::kBossHandIdleAnim, DataNames::kBossHandClosingAnim,
                                                    DataNames::kBossHandClosedIdleAnim, DataNames::kBossHandOpeningAnim,
                                                    DataNames::kBossHandIdleAnim};
            // Steps 0 to 4 play one entry each. Later ends still raise step but play nothing, so
            // the hand closes and opens once.
            if (step >= 0 && step < 5) Play(owner, kSequence[step]);
            break;
        }
        case Laser:
            if (step == 0) {
                Play(owner, DataNames::kBossLaserIdleAnim);
                // The beam hurts only once its opening has run.
                boss_steps::SetFirstShapeOffset(owner, QZVec2(0.0f, 0.0f));
            }
            break;
        case Copy:
            if (step == 0) Play(owner, DataNames::kBossDIdleAnim);
            break;
        case BigHand:
            // Has no step check, so the idle animation is started again at each end.
            Play(owner, DataNames::kBossBigHandIdleAnim);
            break;
        default:
            break;
    }
    ++step;
    trigger = false;
}

void Darkness_Hands::SendOff(QEZ::GameObject* object, const char* leaveAnim) {
    if (!QEZ::Alive(object)) return;
    Play(object, leaveAnim);
    if (auto* hands = object->GetComp<Darkness_Hands>()) hands->remove = true;
}

void Darkness_Hands::Edit(QEZ::GameObject*) { ImGui::InputInt("AttackType", &AttackType, 1, 100); }

void Darkness_Hands::StreamRead(QEZ::ISerializer* serializer) { serializer->ReadInt("AttackType", &AttackType); }

void Darkness_Hands::StreamWrite(QEZ::ISerializer* serializer) { serializer->WriteInt("AttackType", &AttackType); }
