/*
 * Drives what a level does by itself, mostly by comparing its level number with fixed values.
 * Initialize joins the logic update and picks the music, Update advances two separate clocks and
 * handles the keys, and Shutdown leaves the logic update and undoes the menu mode. Level changes
 * go through the current scene, either by setting its next level directly or by asking it for a
 * level file. Flags for music that must not start twice live in the audio manager, because they
 * have to outlast this component.
 */
#include "Scene/LevelSettings.h"

#include <imgui.h>

#include <string>

#include "Audio/AudioManager.h"
#include "Audio/SoundEmitter.h"
#include "Composition/QEZGameObject.h"
#include "Core/EditorSeam.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Core/WindowManager.h"
#include "Graphics/QEZGfxSystem.h"
#include "Logic/Logic.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(LevelSettings, QEZ::IComp, "struct LevelSettings");

namespace {

// Windows virtual-key codes, used as indexes into the input system's keyStates.
constexpr int kCtrlKey = 17;
constexpr int kFKey = 70;
constexpr int kEscapeKey = 27;
constexpr int kF4Key = 115;
constexpr int kF7Key = 118;
constexpr int kF8Key = 119;
constexpr unsigned short kPadA = 12;
constexpr float kSplashStep = 0.016666668f;

// Any nonzero state counts as held, so a key in state 2 satisfies both helpers, while Pressed
// accepts state 2 alone.
bool Held(int key) { return QEZ::Input::Instance()->keyStates[key] != 0; }
bool Pressed(int key) { return QEZ::Input::Instance()->keyStates[key] == 2; }

void StartPulse() {
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    graphics->pulseTimer = 10.0f;
    graphics->pulseDuration = 10.0f;
    graphics->pulseActive = true;
}

void RequestLevel(const char* levelFile) {
    if (QEZ::Scene* scene = QEZ::SceneManager::currentScene) scene->ChangeLevel(levelFile, true);
}

// The owner's emitter plays the named sound when both exist; returns the emitter that played.
SoundEmitter* PlayMusic(QEZ::GameObject* owner, const char* soundFile, bool loop) {
    // GetTyped gives null for a sound that is unknown or failed to load, so a missing file means a
    // silent level, not a crash.
    SoundEmitter* emitter = owner ? owner->GetComp<SoundEmitter>() : nullptr;
    QEZ::Resource<QEZ::Sound>* sound = QEZ::ResourceManager::Instance()->GetTyped<QEZ::Sound>(soundFile);
    if (!emitter || !sound) return nullptr;
    emitter->sounds.push_back(sound);
    emitter->SelectSound(sound->GetName());
    if (loop)
        emitter->PlayLoop();
    else
        emitter->PlayOnce();
    return emitter;
}

}  // namespace

const char* LevelSettings::MenuTypeName(int menuType) {
    switch (menuType) {
        case NoMenu: return "No Specific menu Selected";
        case MainMenu: return "Main_Menu";
        case ControlsMenu: return "Controls_Menu";
        case GameOverMenu: return "GameOver_Menu";
        case TransitionLevel: return "Transition Level";
        // The inspector lets any integer be typed into Menu_Type, so values outside the enum do
        // arrive here.
        default: return "Out of Bounds";
    }
}

QEZ::IComp* LevelSettings::Clone() const { return QEZ::Factory::Instance()->Clone<LevelSettings>(this); }

void LevelSettings::Initialize() {
    // Logic is handed this pointer, so Shutdown has to withdraw it before the component goes away.
    QEZ::Logic::Instance()->AddLogicComp(this);

    QEZ::AudioManager* audio = QEZ::AudioManager::Instance();
    static const char* const kLevelMusic[] = {DataNames::kTovisNivel1Sound, DataNames::kTovisCuevaSound, DataNames::kTovisBossSound};
    // The range check also guards the table index: level 2 takes entry 1, the cave sound, and
    // level 4 plays nothing.
    if (LevelNumber >= 1 && LevelNumber <= 3) {
        PlayMusic(owner, kLevelMusic[LevelNumber - 1], true);
    } else if (LevelNumber == 20 && !audio->menuMusicStarted) {
        // The voice is read after playback has begun and is kept in the audio manager, beyond the
        // life of this level's emitter pointer.
        if (SoundEmitter* emitter = PlayMusic(owner, DataNames::kTovisMenuSound, true)) audio->menuMusicVoice = emitter->voice;
        audio->menuMusicStarted = true;
    } else if (LevelNumber == 101 && !audio->transitionStarted) {
        if (SoundEmitter* emitter = PlayMusic(owner, DataNames::kTransitionSound, false)) audio->transitionVoice = emitter->voice;
        audio->transitionStarted = true;
    }

    if (LevelNumber == 5) {
        // The pulse starts at its darkest point and brightens back over 5 s.
        StartPulse();
        // Must follow StartPulse, which sets the timer to the full 10; 5 puts it halfway through
        // the duration.
        QEZ::Graphics::Instance()->pulseTimer = 5.0f;
    }

    if (IsMenu) QEZ::FRC::Instance()->menuMode = true;
}

void LevelSettings::Update() {
    QEZ::FRC* frc = QEZ::FRC::Instance();
    QEZ::Scene* scene = QEZ::SceneManager::currentScene;

    if (EphemeralLevel && QEZ::EditorSeam::EditorPlaying()) {
        ephemeralTimer += static_cast<float>(frc->dt);
        // The timer keeps running without a next level or a scene, but nothing changes then. The
        // comparison is strict: a LevelTime of 0 ends the level on the first update with a
        // positive dt.
        if (ephemeralTimer > LevelTime && NextLevel && scene) {
            scene->nextLevel = NextLevel;
            scene->reload = true;
            frc->levelTime = 0.0;
            frc->menuMode = false;
        }
    }

    if (LevelNumber == 5) {
        // pulseStarted lets this run once. Without it every update past 5 s would set the pulse
        // timer back to 10 and the pulse would never progress.
        if (splashTimer > 5.0f && !pulseStarted) {
            StartPulse();
            pulseStarted = true;
        }
        if (splashTimer > 10.0f) RequestLevel(DataNames::kSceneEditorLevel);
    }

    // F has to be newly pressed, not just held, or the window would switch mode on every update
    // while the keys are down.
    if (Held(kCtrlKey) && Pressed(kFKey))
        if (QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow) window->ToggleFullscreen();
    QEZ::AudioManager* audio = QEZ::AudioManager::Instance();
    if (Pressed(kF4Key)) audio->SetMute(!audio->muted);
    if (Pressed(kF8Key)) audio->ChangeAllVolumes(+0.1f);
    if (Pressed(kF7Key)) audio->ChangeAllVolumes(-0.1f);

    // Skipping only zeroes LevelTime; the timer check above then succeeds on the next update, for
    // instance with 2.5 s elapsed against 0. In a level that is not ephemeral nothing reads the
    // value, so the skip has no effect.
    if (Skippable && (Pressed(kEscapeKey) || QEZ::Input::Instance()->PadButtonTriggered(kPadA))) LevelTime = 0.0f;

    // These screens form a chain, each asking for the next level file once its time is up. For
    // level 101, 2.04 s is 122.4 steps of 1/60, so the request comes after 123 steps and repeats
    // on each update until the level is left.
    if (LevelNumber == 100 && splashTimer > 3.0f) RequestLevel(DataNames::kScreenTeamLevel);
    if (LevelNumber == 101 && splashTimer > 2.04f) RequestLevel(DataNames::kScreenEngineLevel);
    if (LevelNumber == 102 && splashTimer > 2.02f) RequestLevel(DataNames::kInitialComicLevel);

    // A fixed step ties these waits to the number of updates, not to real time: at 30 updates a
    // second, the 3 s wait of level 100 lasts about 6 s.
    splashTimer += kSplashStep;
}

void LevelSettings::Shutdown() {
    QEZ::Logic::Instance()->RemoveLogicComp(this);
    if (ActiveBackground) QEZ::BackgroundSystem::Instance()->ClearTiles();
    if (IsMenu) QEZ::FRC::Instance()->menuMode = false;
}

void LevelSettings::StreamRead(QEZ::ISerializer* node) {
    if (!node) return;
    node->ReadBool("ActiveBackground", &ActiveBackground);
    node->ReadInt("LevelNumber", &LevelNumber);
    node->ReadBool("EphemeralLevel", &EphemeralLevel);
    node->ReadBool("Skippable", &Skippable);
    std::string next;
    node->ReadString("NextLevel", &next);
    // The name resolves only to a level resource that is already loaded; otherwise NextLevel stays
    // null and the timed change never happens.
    NextLevel = next.empty() ? nullptr : QEZ::ResourceManager::Instance()->GetTyped<QEZ::Level>(next.c_str());
    // EphemeralLevel must be read before this line, as it decides whether LevelTime is read at
    // all; IsMenu does the same for Menu_Type.
    if (EphemeralLevel) QEZ::ReadNumber(node, "LevelTime", &LevelTime, QEZ::kNotNegative);
    node->ReadBool("IsMenu", &IsMenu);
    if (IsMenu) node->ReadInt("Menu_Type", &Menu_Type);
}

void LevelSettings::StreamWrite(QEZ::ISerializer* node) {
    if (!node) return;
    node->WriteBool("ActiveBackground", &ActiveBackground);
    node->WriteInt("LevelNumber", &LevelNumber);
    node->WriteBool("EphemeralLevel", &EphemeralLevel);
    node->WriteBool("Skippable", &Skippable);
    if (NextLevel) {
        const std::string next = NextLevel->GetName();
        node->WriteString("NextLevel", &next);
    }
    // Written for every level, although StreamRead takes it back only for ephemeral ones.
    node->WriteFloat("LevelTime", &LevelTime);
    node->WriteBool("IsMenu", &IsMenu);
    if (IsMenu) node->WriteInt("Menu_Type", &Menu_Type);
}

void LevelSettings::Edit(QEZ::GameObject*) {
    ImGui::Checkbox("ActiveBackGround", &ActiveBackground);
    ImGui::Checkbox("IsMenu", &IsMenu);
    if (IsMenu) {
        ImGui::Text("Menu_Type");
        ImGui::PushID("Menu_Type");  // both fields are labelled " "
        ImGui::InputInt(" ", &Menu_Type, 1, 100);
        ImGui::PopID();
        ImGui::Text("%s", MenuTypeName(Menu_Type));
    }
    ImGui::Separator();
    ImGui::Checkbox("EphemeralLevel", &EphemeralLevel);
    if (EphemeralLevel) {
        ImGui::Checkbox("Skippable(ESC)", &Skippable);
        ImGui::Text("LevelTime");
        ImGui::PushID("LevelTime");
        ImGui::InputFloat(" ", &LevelTime, 0.0f, 0.0f, "%f");
        ImGui::PopID();
        const std::string label = std::string("Next Level: ") + (NextLevel ? NextLevel->GetName() : "");
        if (ImGui::BeginMenu(label.c_str())) {
            for (auto& entry : QEZ::ResourceManager::Instance()->resources) {
                const std::string& name = entry.first;
                // The length test comes first because size() is unsigned: for a three-letter name,
                // size() - 4 would wrap to a huge position and compare would throw.
                if (name.size() < 4 || name.compare(name.size() - 4, 4, ".lvl") != 0) continue;
                if (ImGui::MenuItem(name.c_str())) NextLevel = QEZ::ResourceManager::Instance()->GetTyped<QEZ::Level>(name.c_str());
            }
            ImGui::EndMenu();
        }
    }
    // Update compares the number afresh each time, so a new value can start a timed request at
    // once, whereas the music was chosen in Initialize and does not follow the edit.
    ImGui::InputInt("CurrentLevelNumber", &LevelNumber, 1, 100);
    ImGui::SameLine();
    ImGui::TextDisabled("(?)");
    if (ImGui::IsItemHovered()) {
        ImGui::BeginTooltip();
        ImGui::PushTextWrapPos(450.0f);
        ImGui::TextUnformatted("The transition is moving to:\n0=Level1\n1=Level2\n2=Boss");
        ImGui::PopTextWrapPos();
        ImGui::EndTooltip();
    }
}
