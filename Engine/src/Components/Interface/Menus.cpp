/*
 * Runs the menu screens: buttons register with the scene's pointer, the pointer turns input into a
 * selection, and the selected button gets its Update each frame and its Activate on a press.
 * Button handles the shared part, textures, registration and data, and calls hooks that the kinds
 * fill in. Several kinds change the level, some of them also resetting score, level time or weapon
 * levels; others act on the window or on the audio manager's mute and volumes. Buttons find the
 * pointer by name in the current scene, so the pointer object has to exist when a button
 * initializes.
 */
#include "Components/Interface/Menus.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Audio/AudioManager.h"
#include "Audio/SoundEmitter.h"
#include "Components/Player/Controller.h"
#include "Components/Player/Special_Ability.h"
#include "Components/Player/Weapons.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Core/WindowManager.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZTexture.h"
#include "Logic/Logic.h"
#include "Resources/DataNames.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Utilities/ISerializer.h"
#include "Utilities/XMLSerializer.h"

QEZ_TYPE_DEF(Menu::Pointer, QEZ::IComp, "class Menu::Pointer");
QEZ_TYPE_DEF(Menu::Continue, QEZ::IComp, "struct Menu::Continue");
QEZ_TYPE_DEF(Menu::GoMenu, QEZ::IComp, "struct Menu::GoMenu");
QEZ_TYPE_DEF(Menu::Restart, QEZ::IComp, "struct Menu::Restart");
QEZ_TYPE_DEF(Menu::Start, QEZ::IComp, "struct Menu::Start");
QEZ_TYPE_DEF(Menu::Controls, QEZ::IComp, "struct Menu::Controls");
QEZ_TYPE_DEF(Menu::GoPause, QEZ::IComp, "struct Menu::GoPause");
QEZ_TYPE_DEF(Menu::GoConfirm, QEZ::IComp, "struct Menu::GoConfirm");
QEZ_TYPE_DEF(Menu::Exit, QEZ::IComp, "struct Menu::Exit");
QEZ_TYPE_DEF(Menu::ChangeResolution, QEZ::IComp, "struct Menu::ChangeResolution");
QEZ_TYPE_DEF(Menu::Volume, QEZ::IComp, "struct Menu::Volume");
QEZ_TYPE_DEF(Menu::VolumeBarMaster, QEZ::IComp, "struct Menu::VolumeBarMaster");

using QEZ::GameObject;
using QEZ::Resource;
using QEZ::Texture;

namespace Menu {

namespace {

constexpr const char* kPointerObject = DataNames::kPointerObject;
constexpr const char* kMainScene = "Main";
constexpr const char* kTitleLevel = DataNames::kStartSceneLevel;
constexpr const char* kFirstTransition = DataNames::kTransitionStart1Level;
constexpr const char* kControlsLevel = DataNames::kControlSceneLevel;
constexpr const char* kPauseLevel = DataNames::kPauseLevel;

// Virtual keys and pad buttons of the menus.
constexpr int kKeyEnter = 13;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr unsigned short kPadUp = 0;
constexpr unsigned short kPadDown = 1;
constexpr unsigned short kPadLeft = 2;
constexpr unsigned short kPadRight = 3;
constexpr unsigned short kPadA = 12;

constexpr int kPressed = 2;

// Writes x and y to both translations and leaves translationZ.z alone, so a depth set separately
// survives later moves.
void SetPosition(QEZ::TransformComp* transform, const QZVec2& p) {
    if (!transform) return;
    transform->Local.translation = p;
    transform->Local.translationZ.x = p.x;
    transform->Local.translationZ.y = p.y;
}

// A level change of the scene, done only when the level file is loaded.
void ChangeLevel(QEZ::Scene* scene, const char* level, bool reload) {
    if (scene) scene->ChangeLevel(level, reload);
}

// Both flags are cleared because the same buttons serve the pause and the game-over loop; clearing
// one that is not set changes nothing.
void LeavePauseLoop() {
    QEZ::FRC* frc = QEZ::FRC::Instance();
    frc->inPauseLoop = false;
    frc->gameOver = false;
}

QEZ::Scene* MainScene() { return QEZ::SceneManager::Instance()->GetScene(kMainScene); }

// The player's weapons and special ability store these levels when they shut down with the level.
void ResetPlayerPowers(QEZ::Scene* main) {
    GameObject* player = main ? main->FindObject(DataNames::kPlayerObject) : nullptr;
    if (!player) return;
    if (Basic_Weapon* basic = player->GetComp<Basic_Weapon>()) basic->level = 0;
    if (Bubble_Weapon* bubble = player->GetComp<Bubble_Weapon>()) bubble->level = 0;
    if (Laser_Weapon* laser = player->GetComp<Laser_Weapon>()) laser->level = 0;
    if (Ultimate_Logic* special = player->GetComp<Ultimate_Logic>()) special->uses = 0;
}

Resource<Texture>* DefaultTexture() { return QEZ::ResourceManager::Instance()->GetTexture(""); }

// A texture element: absent leaves the texture as it was; a name that is not loaded gives the
// default texture.
void ReadTexture(QEZ::ISerializer* serializer, const char* key, Resource<Texture>*& texture) {
    std::string name;
    serializer->ReadString(key, &name);
    if (!name.empty()) texture = QEZ::ResourceManager::Instance()->GetTexture(name.c_str());
}

void WriteTexture(QEZ::ISerializer* serializer, const char* key, const Resource<Texture>* texture) {
    // A null texture writes no element, which ReadTexture later takes as a sign to leave the
    // texture as it was.
    if (!texture) return;
    const std::string name = texture->GetName();
    serializer->WriteString(key, &name);
}

bool IsMuted() { return QEZ::AudioManager::Instance()->muted; }

}  // namespace

Pointer* FindPointer() {
    QEZ::Scene* scene = QEZ::Scene::Current();
    GameObject* object = scene ? scene->FindObject(kPointerObject) : nullptr;
    return object ? object->GetComp<Pointer>() : nullptr;
}

// ---------------------------------------------------------------- Button

Button::Button(const Button& other)
    : QEZ::IComp(other),
      IsFirst(other.IsFirst),
      transform(other.transform),
      renderable(other.renderable),
      hoveredTex(other.hoveredTex),
      idleTex(other.idleTex) {}

void Button::Initialize() {
    // A copied button still carries the transform and renderable of its source, so both are looked
    // up again on its own owner before anything uses them.
    transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr;
    // The fallbacks come before registration because AddButton may call OnHover at once, which
    // shows hoveredTex. A button with only a hovered texture uses it for both states.
    if (!hoveredTex) hoveredTex = DefaultTexture();
    if (!idleTex) idleTex = hoveredTex;
    // Without a pointer in the current scene the button stays unregistered until Initialize runs
    // again, and no input reaches it.
    if (Pointer* pointer = FindPointer()) pointer->AddButton(this);
    OnInitialize();
}

void Button::Update() { OnUpdate(); }

void Button::Shutdown() {
    // A mute switch registers again at every mute change; no entry may outlive the button.
    if (Pointer* pointer = FindPointer())
        while (pointer->HasButton(this)) pointer->RemoveButton(this);
    OnShutdown();
}

void Button::OnHover() { ShowTexture(hoveredTex); }

void Button::OnUnhover() { ShowTexture(idleTex); }

void Button::ShowTexture(Resource<Texture>* texture) {
    if (renderable) renderable->texture = texture;
}

QZVec2 Button::Position() const { return transform ? transform->Local.translation : QZVec2(); }

void Button::StreamRead(QEZ::ISerializer* serializer) {
    ReadTexture(serializer, "HoveredTex", hoveredTex);
    ReadTexture(serializer, "IdleTex", idleTex);
    serializer->ReadBool("IsFirst", &IsFirst);
    StreamReadExtra(serializer);
}

void Button::StreamWrite(QEZ::ISerializer* serializer) {
    WriteTexture(serializer, "HoveredTex", hoveredTex);
    WriteTexture(serializer, "IdleTex", idleTex);
    serializer->WriteBool("IsFirst", &IsFirst);
    StreamWriteExtra(serializer);
}

void Button::Edit(GameObject*) {
    QEZ::PickResource<Texture>("Hovered", hoveredTex);
    QEZ::PickResource<Texture>("Idle", idleTex);
    ImGui::Checkbox("IsFirst", &IsFirst);
    EditExtra();
}

// ---------------------------------------------------------------- Pointer

Pointer::Pointer(const Pointer& other) : QEZ::IComp(other), bobTimer(other.bobTimer), bobPeriod(other.bobPeriod) {}

QEZ::IComp* Pointer::Clone() const { return QEZ::Factory::Instance()->Clone<Pointer>(this); }

void Pointer::Initialize() {
    QEZ::Logic::Instance()->AddLogicComp(this);
    transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    if (selected) {
        PlaceBeside(selected);
        bobTimer = 0.0f;
    }
}

void Pointer::Shutdown() { QEZ::Logic::Instance()->RemoveLogicComp(this); }

void Pointer::AddButton(Button* button) {
    if (!button) return;
    buttons.push_back(button);
    // Other buttons only join the list. If none is marked, selected stays null until a move or a
    // press falls back to the front button.
    if (!button->IsFirst) return;
    selected = button;
    button->OnHover();
    if (transform) {
        PlaceBeside(button);
        bobTimer = 0.0f;
    }
}

void Pointer::RemoveButton(Button* button) {
    auto found = std::find(buttons.begin(), buttons.end(), button);
    if (found == buttons.end()) return;
    // One entry goes per call, so a button registered twice needs two calls, as in the loop of
    // Button::Shutdown. The first remaining button then takes the selection, without a hover call
    // or a new placement.
    buttons.erase(found);
    selected = buttons.empty() ? nullptr : buttons.front();
}

bool Pointer::HasButton(const Button* button) const {
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

bool Pointer::EnsureSelection() {
    if (buttons.empty()) return false;
    if (!HasButton(selected)) selected = buttons.front();
    return true;
}

void Pointer::PlaceBeside(const Button* button) {
    if (!transform || !button || !button->transform) return;
    const Transform& target = button->transform->Local;
    const float x = target.translation.x - (target.scale.x / 2.0f + transform->Local.scale.x / 2.0f);
    SetPosition(transform, QZVec2(x, target.translation.y));
}

// One linear pass keeps the best candidate so far and asks the comparator whether the next one
// beats it. A move with no button in that direction changes neither the hover textures nor the
// marker.
void Pointer::MoveSelection(Comparator comparator) {
    if (buttons.empty() || !comparator) return;
    if (!HasButton(selected)) selected = buttons.front();
    const QZVec2 s = selected->Position();
    // Taking the back of the list when the front is selected avoids starting from the selection
    // itself. The start need not lie in the wanted direction, as the comparators test p for that.
    Button* best = buttons.front() == selected ? buttons.back() : buttons.front();
    bool found = false;
    for (Button* candidate : buttons) {
        if (candidate == selected) continue;
        if (comparator(s, best->Position(), candidate->Position())) {
            best = candidate;
            found = true;
        }
    }
    if (!found) return;
    selected->OnUnhover();
    selected = best;
    best->OnHover();
    PlaceBeside(best);
    bobTimer = 0.0f;
}

// Up is the larger y. c wins outright when p is not above s. If both are above, c must be no
// higher than p and no farther sideways: with s (0, 0) and p (40, 100), c (10, 50) wins since 10
// <= 40, while c (60, 50) loses.
bool Pointer::Up(const QZVec2& s, const QZVec2& p, const QZVec2& c) {
    if (!(c.y > s.y)) return false;
    if (p.y <= s.y) return true;
    if (c.y > p.y) return false;
    return std::fabs(s.x - c.x) <= std::fabs(s.x - p.x);
}

bool Pointer::Down(const QZVec2& s, const QZVec2& p, const QZVec2& c) {
    if (!(c.y < s.y)) return false;
    if (p.y >= s.y) return true;
    if (c.y < p.y) return false;
    return std::fabs(s.x - c.x) <= std::fabs(s.x - p.x);
}

bool Pointer::Left(const QZVec2& s, const QZVec2& p, const QZVec2& c) {
    if (!(c.x < s.x)) return false;
    if (p.x >= s.x) return true;
    if (c.x < p.x) return false;
    return std::fabs(s.y - c.y) <= std::fabs(s.y - p.y);
}

// A candidate with the same x as s, or a smaller one, is refused first, so Right never reaches a
// button in the same column.
bool Pointer::Right(const QZVec2& s, const QZVec2& p, const QZVec2& c) {
    if (!(c.x > s.x)) return false;
    if (p.x <= s.x) return true;
    if (c.x > p.x) return false;
    return std::fabs(s.y - c.y) <= std::fabs(s.y - p.y);
}

void Pointer::Update() {
    QEZ::Input* input = QEZ::Input::Instance();
    QZVec2& stick = input->rawLeftStick;
    // stick is a reference, so the dead zone is written back into the input system's raw value and
    // not to a copy.
    if (stick.x > -kStickThreshold && stick.x < kStickThreshold) stick.x = 0.0f;
    if (stick.y > -kStickThreshold && stick.y < kStickThreshold) stick.y = 0.0f;

    bobTimer += static_cast<float>(QEZ::FRC::Instance()->dt);
    if (transform) {
        // The bob moves a fixed distance per frame, while the timer counts seconds: with a period
        // of 0.5 the marker goes left until 0.5 and right until 1.0.
        const float dx = bobTimer <= bobPeriod ? -kBobStep : kBobStep;
        SetPosition(transform, transform->Local.translation + QZVec2(dx, 0.0f));
    }
    if (bobTimer > 2.0f * bobPeriod) {
        if (selected) PlaceBeside(selected);
        bobTimer = 0.0f;
    }

    // Buttons get their per-frame Update through this call. It comes before the input tests, so a
    // button selected in this frame is first updated in the next.
    if (selected) selected->Update();

    // The chain does at most one thing per frame, with vertical moves ahead of horizontal ones and
    // a press last. Key states have to equal kPressed exactly; other nonzero values do not move
    // the selection.
    const uint8_t* keys = input->keyStates;
    // Zeroing the stick value consumes it until the input system polls the pad again.
    if (stick.y > kStickThreshold || input->PadButtonTriggered(kPadUp) || keys[kKeyUp] == kPressed) {
        stick.y = 0.0f;
        MoveSelection(&Pointer::Up);
    } else if (stick.y < -kStickThreshold || input->PadButtonTriggered(kPadDown) || keys[kKeyDown] == kPressed) {
        stick.y = 0.0f;
        MoveSelection(&Pointer::Down);
    } else if (stick.x < -kStickThreshold || input->PadButtonTriggered(kPadLeft) || keys[kKeyLeft] == kPressed) {
        stick.x = 0.0f;
        MoveSelection(&Pointer::Left);
    } else if (stick.x > kStickThreshold || input->PadButtonTriggered(kPadRight) || keys[kKeyRight] == kPressed) {
        stick.x = 0.0f;
        MoveSelection(&Pointer::Right);
    } else if (input->PadButtonTriggered(kPadA) || keys[kKeyEnter] == kPressed) {
        if (EnsureSelection()) selected->Activate();
    }
}

// ---------------------------------------------------------------- kinds

QEZ::IComp* Continue::Clone() const { return QEZ::Factory::Instance()->Clone<Continue>(this); }

void Continue::Activate() { LeavePauseLoop(); }

QEZ::IComp* GoMenu::Clone() const { return QEZ::Factory::Instance()->Clone<GoMenu>(this); }

void GoMenu::Activate() {
    LeavePauseLoop();
    QEZ::Scene* main = MainScene();
    ChangeLevel(main, kTitleLevel, true);
    // The components are reset, not the carried values: at shutdown the components would write
    // their own levels over those.
    ResetPlayerPowers(main);
}

QEZ::IComp* Restart::Clone() const { return QEZ::Factory::Instance()->Clone<Restart>(this); }

void Restart::Activate() {
    LeavePauseLoop();
    QEZ::Scene* main = MainScene();
    if (main && main->currentLevel) {
        const std::string level = main->currentLevel->GetName();
        ChangeLevel(main, level.c_str(), false);
        QEZ::FRC::Instance()->levelTime = 0.0;
    }
    // Score, flag and powers are reset even without a current level; only the level change and the
    // time depend on one.
    CarriedScore = 0;
    RestartFlag = true;
    ResetPlayerPowers(main);
}

QEZ::IComp* Start::Clone() const { return QEZ::Factory::Instance()->Clone<Start>(this); }

// Sets the carried values directly, unlike GoMenu and Restart, which reset the powers through the
// player's components.
void Start::Activate() {
    QEZ::FRC::Instance()->levelTime = 0.0;
    ChangeLevel(QEZ::Scene::Current(), kFirstTransition, true);
    CarriedScore = 0;
    SpecialUses = 0;
    BubbleWeaponLevel = BasicWeaponLevel = LaserWeaponLevel = 0;
}

QEZ::IComp* Controls::Clone() const { return QEZ::Factory::Instance()->Clone<Controls>(this); }

void Controls::Activate() { ChangeLevel(QEZ::Scene::Current(), kControlsLevel, true); }

QEZ::IComp* GoPause::Clone() const { return QEZ::Factory::Instance()->Clone<GoPause>(this); }

void GoPause::Activate() { ChangeLevel(QEZ::Scene::Current(), kPauseLevel, false); }

QEZ::IComp* GoConfirm::Clone() const { return QEZ::Factory::Instance()->Clone<GoConfirm>(this); }

void GoConfirm::Activate() {
    if (!ConfirmLevel) return;
    const std::string level = ConfirmLevel->GetName();
    ChangeLevel(QEZ::Scene::Current(), level.c_str(), LoadResources);
}

void GoConfirm::StreamReadExtra(QEZ::ISerializer* serializer) {
    std::string name;
    serializer->ReadString("ConfirmLevel", &name);
    // The cast gives null when the resource is no level, and Activate then does nothing. An absent
    // name keeps the level set before.
    if (!name.empty())
        ConfirmLevel = dynamic_cast<Resource<QEZ::Level>*>(QEZ::ResourceManager::Instance()->GetResource(name));
    serializer->ReadBool("LoadResources", &LoadResources);
}

void GoConfirm::StreamWriteExtra(QEZ::ISerializer* serializer) {
    if (ConfirmLevel) {
        const std::string name = ConfirmLevel->GetName();
        serializer->WriteString("ConfirmLevel", &name);
    }
    serializer->WriteBool("LoadResources", &LoadResources);
}

void GoConfirm::EditExtra() {
    QEZ::PickResource<QEZ::Level>("ConfirmLevel", ConfirmLevel);
    ImGui::Checkbox("LoadResources", &LoadResources);
}

QEZ::IComp* Exit::Clone() const { return QEZ::Factory::Instance()->Clone<Exit>(this); }

void Exit::Activate() {
    if (QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow) window->open = false;
}

QEZ::IComp* ChangeResolution::Clone() const { return QEZ::Factory::Instance()->Clone<ChangeResolution>(this); }

void ChangeResolution::Activate() {
    QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow;
    if (!window) return;
    // x alone decides: (0, 720) toggles full screen just like (0, 0).
    if (Resolution.x == 0.0f) {
        window->ToggleFullscreen();
        return;
    }
    if (window->fullscreen) return;
    // A size below one pixel (or not a number) has no unsigned value to convert to.
    if (!(Resolution.x >= 1.0f) || !(Resolution.y >= 1.0f)) return;
    window->SetSize(static_cast<unsigned>(Resolution.x), static_cast<unsigned>(Resolution.y));
}

void ChangeResolution::StreamReadExtra(QEZ::ISerializer* serializer) { serializer->ReadVec2("Resolution", &Resolution); }

void ChangeResolution::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteVec2("Resolution", &Resolution);
}

// InputFloat2 writes two floats from the given address, so y must directly follow x in QZVec2.
void ChangeResolution::EditExtra() { ImGui::InputFloat2("Resolution", &Resolution.x); }

// ---------------------------------------------------------------- Volume

QEZ::IComp* Volume::Clone() const { return QEZ::Factory::Instance()->Clone<Volume>(this); }

// Runs from Button::Initialize after hoveredTex and idleTex have their fallbacks, so just the mute
// pair is filled in here. A missing hovered mute texture takes the idle one, the reverse of
// Button's rule.
void Volume::OnInitialize() {
    if (!idleMuteTex) idleMuteTex = DefaultTexture();
    if (!hoveredMuteTex) hoveredMuteTex = idleMuteTex;
    ShowTexture(IsMuted() ? idleMuteTex : idleTex);
}

void Volume::OnHover() { ShowTexture(IsMuted() ? hoveredMuteTex : hoveredTex); }

void Volume::OnUnhover() { ShowTexture(IsMuted() ? idleMuteTex : idleTex); }

void Volume::Activate() {
    QEZ::AudioManager* audio = QEZ::AudioManager::Instance();
    if (audio->muted) {
        // The texture is set after SetMute because a mute change runs Initialize again, and its
        // last step shows an idle texture; the other order would lose the hovered look.
        audio->SetMute(false);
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

// made is null on any failure and can also be null with a valid sprite that has no transform, so
// callers test made and not the returned object.
GameObject* VolumeBarMaster::MakeSprite(Resource<Texture>* texture, QEZ::TransformComp*& made) {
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
    // SoundType indexes the audio manager's volumes on the next line, so a value out of range
    // falls back to music. volume then points into that array, and writing through it changes the
    // manager's own value.
    if (SoundType < QEZ::SoundType_Music || SoundType > QEZ::SoundType_FX) SoundType = QEZ::SoundType_Music;
    volume = &QEZ::AudioManager::Instance()->volumes[SoundType];

    const QZVec2 p = Position();
    bar = MakeSprite(barTex, barTransform);
    if (barTransform) {
        // For a button at x 100 the bar's centre is at 285; with width 250 its left edge is 285 -
        // 125 = 160, which barLeft stores below for PlaceBall.
        SetPosition(barTransform, QZVec2(p.x + kBarOffsetX, p.y));
        barTransform->Local.translationZ.z = kBarDepth;
        barTransform->Local.scale = QZVec2(250.0f, 24.0f);
    }
    ball = MakeSprite(ballTex, ballTransform);
    if (ballTransform) {
        ballTransform->Local.scale = QZVec2(60.0f, 60.0f);
        ballTransform->Local.translationZ.z = kBallDepth;
    }
    barLeft = barTransform ? barTransform->Local.translation.x - barTransform->Local.scale.x / 2.0f : 0.0f;
    PlaceBall();
}

// Maps volume 0 to 1 onto the bar's width: with barLeft 160 and width 250, volume 0.5 puts the
// ball at 0.5 * 250 + 160 = 285.
void VolumeBarMaster::PlaceBall() {
    // The scene is asked about the sprite before its transform is used, since a stored pointer
    // that is not null does not prove that the object still exists.
    if (!volume || !QEZ::Scene::HasObject(ball) || !ballTransform) return;
    const bool haveBar = QEZ::Scene::HasObject(bar) && barTransform;
    const float barWidth = haveBar ? barTransform->Local.scale.x : 0.0f;
    const float y = haveBar ? barTransform->Local.translation.y : ballTransform->Local.translation.y;
    SetPosition(ballTransform, QZVec2(*volume * barWidth + barLeft, y));
}

// The result is clamped: 0.99 + 0.015 gives 1, and 0.01 - 0.015 gives exactly 0, the value
// OnUpdate tests for.
void VolumeBarMaster::ChangeVolume(float delta) {
    if (!volume) return;
    QEZ::AudioManager* audio = QEZ::AudioManager::Instance();
    audio->SetMute(false);
    *volume = std::min(1.0f, std::max(0.0f, *volume + delta));
    for (SoundEmitter* emitter : audio->emitters)
        if (emitter) emitter->ApplyVolume();
    if (QEZ::Scene::HasObject(ball) && ballTransform) {
        const float barWidth = QEZ::Scene::HasObject(bar) && barTransform ? barTransform->Local.scale.x : 0.0f;
        SetPosition(ballTransform, QZVec2(*volume * barWidth + barLeft, ballTransform->Local.translation.y));
    }
}

void VolumeBarMaster::OnUpdate() {
    if (!volume) return;
    QEZ::Input* input = QEZ::Input::Instance();
    // Held input counts here, so any nonzero key state will do, and the stick is read from
    // leftStick, not from the raw value that the pointer zeroes.
    const bool left =
        input->keyStates[kLeftKey] != 0 || input->PadButtonPressed(kPadLeft) || input->leftStick.x < -0.5f;
    if (left) ChangeVolume(-step);
    const bool right =
        input->keyStates[kRightKey] != 0 || input->PadButtonPressed(kPadRight) || input->leftStick.x > 0.5f;
    if (right) ChangeVolume(step);

    QEZ::AudioManager* audio = QEZ::AudioManager::Instance();
    // Comes after the changes because ChangeVolume unmutes: with left held at 0, the mute set here
    // is the one that stands at the end of the method. zeroVolume is assigned each time, so it
    // clears again once the volume rises.
    if (SoundType == QEZ::SoundType_Sound && *volume == 0.0f) audio->SetMute(true);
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
    // Out of range goes to music and not to the nearest type. The volume pointer still belongs to
    // the previous type until OnInitialize runs again.
    if (SoundType > QEZ::SoundType_FX || SoundType < QEZ::SoundType_Music) SoundType = QEZ::SoundType_Music;
    QEZ::PickResource<Texture>("Bar", barTex);
    QEZ::PickResource<Texture>("Ball", ballTex);
    QEZ::PickResource<Texture>("Plus", plusTex);
}

}  // namespace Menu
