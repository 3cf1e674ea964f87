/*
 * Lets the player mute the game and set the volume of one sound type. Volume keeps no state about
 * the mute itself: it asks the AudioManager each time and picks a texture to match.
 * VolumeBarMaster points straight into the AudioManager's volumes, so OnInitialize must choose
 * that entry before a slider can move. From then on OnUpdate reads the input, ChangeVolume changes
 * the shared value and tells the emitters, and the ball is moved to match.
 */
#include "Components/Interface/VolumeButtons.h"

#include <imgui.h>

#include <algorithm>

#include "Audio/AudioManager.h"
#include "Audio/SoundEmitter.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZTexture.h"
#include "Resources/PickResource.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"
#include "Utilities/XMLSerializer.h"

QEZ_TYPE_DEF(Menu::Volume, QEZ::IComp, "struct Menu::Volume");
QEZ_TYPE_DEF(Menu::VolumeBarMaster, QEZ::IComp, "struct Menu::VolumeBarMaster");

using QEZ::GameObject;
using QEZ::Resource;
using QEZ::Texture;

namespace Menu {

namespace {

constexpr unsigned short kPadLeft = 2;
constexpr unsigned short kPadRight = 3;

bool IsMuted() { return QEZ::AudioManager::Instance()->muted; }

}  // namespace

QEZ::IComp* Volume::Clone() const { return QEZ::Factory::Instance()->Clone<Volume>(this); }

void Volume::OnInitialize() {
    if (!idleMuteTex) idleMuteTex = DefaultTexture();
    // Must follow the line above, because the hovered texture falls back on the idle one, which
    // may itself have just been filled with the default.
    if (!hoveredMuteTex) hoveredMuteTex = idleMuteTex;
    ShowTexture(IsMuted() ? idleMuteTex : idleTex);
}

void Volume::OnHover() { ShowTexture(IsMuted() ? hoveredMuteTex : hoveredTex); }

void Volume::OnUnhover() { ShowTexture(IsMuted() ? idleMuteTex : idleTex); }

void Volume::Activate() {
    QEZ::AudioManager* audio = QEZ::AudioManager::Instance();
    if (audio->muted) {
        audio->SetMute(false);
        // Shown after SetMute, not before: the mute change re-runs Initialize on the "Volume"
        // object, which picks an idle texture, and the button being pressed should end with the
        // hovered one.
        ShowTexture(hoveredTex);
    } else {
        audio->SetMute(true);
        ShowTexture(hoveredMuteTex);
    }
}

void Volume::StreamReadExtra(QEZ::ISerializer* serializer) {
    ReadTexture(serializer, "HoveredMuteTex", hoveredMuteTex);
    ReadTexture(serializer, "IdleMuteTex", idleMuteTex);
}

void Volume::StreamWriteExtra(QEZ::ISerializer* serializer) {
    WriteTexture(serializer, "HoveredMuteTex", hoveredMuteTex);
    WriteTexture(serializer, "IdleMuteTex", idleMuteTex);
}

void Volume::EditExtra() {
    QEZ::PickResource<Texture>("MuteHovered", hoveredMuteTex);
    QEZ::PickResource<Texture>("MuteIdle", idleMuteTex);
}

// ---------------------------------------------------------------- VolumeBarMaster

QEZ::IComp* VolumeBarMaster::Clone() const { return QEZ::Factory::Instance()->Clone<VolumeBarMaster>(this); }

GameObject* VolumeBarMaster::MakeSprite(Resource<Texture>* texture, QEZ::TransformComp*& made) {
    // Cleared first, so a caller's transform is null on the early returns and callers need to test
    // only that pointer.
    made = nullptr;
    QEZ::Scene* scene = QEZ::Scene::Current();
    if (!scene) return nullptr;
    GameObject* sprite = scene->CreateObject();
    if (!sprite) return nullptr;
    QEZ::LoadObjectFromFile(sprite, kSpriteTemplate);
    sprite->Initialize();
    if (QEZ::Renderable* spriteRenderable = sprite->GetComp<QEZ::Renderable>()) spriteRenderable->texture = texture;
    made = sprite->GetComp<QEZ::TransformComp>();
    return sprite;
}

void VolumeBarMaster::OnInitialize() {
    if (SoundType < QEZ::SoundType_Music || SoundType > QEZ::SoundType_FX) SoundType = QEZ::SoundType_Music;
    // Points at the AudioManager's own entry, so writing through it changes the real volume.
    // SoundType is forced into range just above because it is the index here.
    volume = &QEZ::AudioManager::Instance()->volumes[SoundType];

    const QZVec2 p = Position();
    bar = MakeSprite(barTex, barTransform);
    if (barTransform) {
        QEZ::TransformComp::Place(bar, QZVec2(p.x + kBarOffsetX, p.y));
        barTransform->Local.translationZ.z = kBarDepth;
        barTransform->Local.scale = QZVec2(250.0f, 24.0f);
    }
    ball = MakeSprite(ballTex, ballTransform);
    if (ballTransform) {
        ballTransform->Local.scale = QZVec2(60.0f, 60.0f);
        ballTransform->Local.translationZ.z = kBallDepth;
    }
    // Read after the bar is placed and scaled, since it depends on both. A bar centred on local x
    // 285 with a width of 250 has its left edge at 160, and a volume of 0.5 then puts the ball at
    // 160 + 125 = 285.
    barLeft = barTransform ? barTransform->Local.translation.x - barTransform->Local.scale.x / 2.0f : 0.0f;
    PlaceBall();
}

void VolumeBarMaster::PlaceBall() {
    // The sprites belong to the scene and may be gone before this component, so HasObject is asked
    // before their transforms are read.
    if (!volume || !QEZ::Scene::HasObject(ball) || !ballTransform) return;
    const bool haveBar = QEZ::Scene::HasObject(bar) && barTransform;
    const float barWidth = haveBar ? barTransform->Local.scale.x : 0.0f;
    const float y = haveBar ? barTransform->Local.translation.y : ballTransform->Local.translation.y;
    QEZ::TransformComp::Place(ball, QZVec2(*volume * barWidth + barLeft, y));
}

void VolumeBarMaster::ChangeVolume(float delta) {
    if (!volume) return;
    QEZ::AudioManager* audio = QEZ::AudioManager::Instance();
    // Moving a slider lifts the mute, even when the volume is already at its limit.
    audio->SetMute(false);
    *volume = std::min(1.0f, std::max(0.0f, *volume + delta));
    // The emitters do not watch the shared value, so each is told to take it up; empty entries are
    // skipped.
    for (SoundEmitter* emitter : audio->emitters)
        if (emitter) emitter->ApplyVolume();
    if (QEZ::Scene::HasObject(ball) && ballTransform) {
        // Without a bar the width counts as 0, which leaves the ball at barLeft for any volume.
        const float barWidth = QEZ::Scene::HasObject(bar) && barTransform ? barTransform->Local.scale.x : 0.0f;
        QEZ::TransformComp::Place(ball,
                                  QZVec2(*volume * barWidth + barLeft, ballTransform->Local.translation.y));
    }
}

void VolumeBarMaster::OnUpdate() {
    if (!volume) return;
    QEZ::Input* input = QEZ::Input::Instance();
    const bool left =
        input->keyStates[kLeftKey] != 0 || input->PadButtonPressed(kPadLeft) || input->leftStick.x < -0.5f;
    // The step is per update, not per second: at 0.015, a held key crosses the full range in about
    // 67 updates.
    if (left) ChangeVolume(-step);
    const bool right =
        input->keyStates[kRightKey] != 0 || input->PadButtonPressed(kPadRight) || input->leftStick.x > 0.5f;
    // Not an else branch: with both directions held, the two steps cancel out away from the ends
    // of the range.
    if (right) ChangeVolume(step);

    QEZ::AudioManager* audio = QEZ::AudioManager::Instance();
    // Runs after the changes above, because ChangeVolume has just lifted the mute and a volume of
    // zero must set it again. The exact comparison works since the clamp yields 0.0 itself: 0.01 -
    // 0.015 becomes 0, not -0.005.
    if (SoundType == QEZ::SoundType_Sound && *volume == 0.0f) audio->SetMute(true);
    // Assigned on both outcomes, so the flag also clears once the volume rises again.
    if (SoundType == QEZ::SoundType_FX) audio->zeroVolume = *volume == 0.0f;
}

void VolumeBarMaster::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadInt("SoundType", &SoundType);
    // A type without a volume of its own would index past the volumes.
    if (SoundType < QEZ::SoundType_Music || SoundType > QEZ::SoundType_FX) SoundType = QEZ::SoundType_Music;
    ReadTexture(serializer, "Bar", barTex);
    ReadTexture(serializer, "Ball", ballTex);
    ReadTexture(serializer, "Plus", plusTex);
}

void VolumeBarMaster::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteInt("SoundType", &SoundType);
    WriteTexture(serializer, "Bar", barTex);
    WriteTexture(serializer, "Ball", ballTex);
    WriteTexture(serializer, "Plus", plusTex);
}

void VolumeBarMaster::EditExtra() {
    ImGui::InputInt("MaxActiveCount", &SoundType, 1, 100);
    // A typed number can be anything, so it is brought back into range before it can serve as an
    // index. The volume pointer follows the new type only when OnInitialize runs again.
    if (SoundType > QEZ::SoundType_FX || SoundType < QEZ::SoundType_Music) SoundType = QEZ::SoundType_Music;
    QEZ::PickResource<Texture>("Bar", barTex);
    QEZ::PickResource<Texture>("Ball", ballTex);
    QEZ::PickResource<Texture>("Plus", plusTex);
}

}  // namespace Menu
