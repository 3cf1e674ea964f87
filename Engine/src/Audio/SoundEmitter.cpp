/*
 * Turns a game object's chosen sound into playback on a voice borrowed from the audio manager. The
 * public play calls go through Play, which takes a voice on the first start, reuses it afterwards
 * and then sets its volume through ApplyVolume. Initialize enters the emitter in the manager's
 * list and Shutdown takes it out, so the two must be paired. The manager's mute flag and volume
 * table are shared state that Play and ApplyVolume read at each call.
 */
#include "Audio/SoundEmitter.h"

#include <imgui.h>

#include <algorithm>

#include "Audio/AudioManager.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Logic/AutoDestroy.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(SoundEmitter, QEZ::IComp, "class SoundEmitter");

namespace {

using QEZ::AudioManager;

QEZ::Sound* SoundOf(QEZ::Resource<QEZ::Sound>* resource) { return resource ? resource->Get() : nullptr; }

// NaN comes out as 0, because std::max keeps its first argument when the comparison fails.
float Clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// Returns 0 for a value outside the enum, which makes StreamWrite leave "Type" out.
char TypeLetter(int type) {
    switch (type) {
        case QEZ::SoundType_Music: return 'M';
        case QEZ::SoundType_Sound: return 'S';
        case QEZ::SoundType_FX: return 'F';
        default: return 0;
    }
}

bool IsSoundFile(const std::string& name) {
    auto endsWith = [&](const char* ext) {
        // The length test must come first: for a name shorter than the extension, the unsigned
        // subtraction would wrap. For "a.wav" it compares from position 1. Case matters.
        const size_t n = std::char_traits<char>::length(ext);
        return name.size() >= n && name.compare(name.size() - n, n, ext) == 0;
    };
    return endsWith(".mp3") || endsWith(".wav");
}

}  // namespace

// The voice must not be copied, or both emitters would stop and free the same one.
SoundEmitter::SoundEmitter(const SoundEmitter& other)
    : QEZ::IComp(), sounds(other.sounds), currentSound(other.currentSound), Volume(other.Volume), type(other.type) {}

QEZ::IComp* SoundEmitter::Clone() const { return QEZ::Factory::Instance()->Clone<SoundEmitter>(this); }

void SoundEmitter::StreamRead(QEZ::ISerializer* node) {
    if (!node) return;
    QEZ::ReadNumber(node, "Volume", &Volume, QEZ::kFraction);
    char letter = 0;
    node->ReadChar("Type", &letter);
    // Any other letter leaves type as it was.
    if (letter == 'M') type = QEZ::SoundType_Music;
    if (letter == 'S') type = QEZ::SoundType_Sound;
    if (letter == 'F') type = QEZ::SoundType_FX;
    // The sounds come only from code; the names in the file are not used.
    std::vector<std::string> names;
    node->ReadStringVector("Sound", &names);
}

void SoundEmitter::StreamWrite(QEZ::ISerializer* node) {
    if (!node) return;
    node->WriteFloat("Volume", &Volume);
    const char letter = TypeLetter(type);
    if (letter) node->WriteChar("Type", &letter);
    std::vector<std::string> names;
    names.reserve(sounds.size());
    for (const QEZ::Resource<QEZ::Sound>* sound : sounds)
        if (sound) names.push_back(sound->GetName());
    node->WriteStringVector("Sound", &names);
}

// The manager stores a bare pointer, so Shutdown must run before this object is destroyed.
void SoundEmitter::Initialize() { AudioManager::Instance()->emitters.push_back(this); }

void SoundEmitter::Shutdown() {
    if (!AudioManager::HasInstance()) {
        voice = nullptr;
        return;
    }
    AudioManager* audio = AudioManager::Instance();
    auto& emitters = audio->emitters;
    // Done before the early return below, so the list drops this emitter even when its voice plays
    // on. Erasing an emitter that was not listed changes nothing.
    emitters.erase(std::remove(emitters.begin(), emitters.end(), this), emitters.end());
    // The menu music and the transition sound play on through the level change; any other
    // voice goes back to the pool.
    if (voice && (voice == audio->menuMusicVoice || voice == audio->transitionVoice)) return;
    audio->FreeVoice(voice);
    voice = nullptr;
}

void SoundEmitter::Play(bool loop) {
    if (!currentSound) return;
    AudioManager* audio = AudioManager::Instance();
    QEZ::Sound* sound = SoundOf(currentSound);
    // A held voice is stopped and restarted in place, so a new play cuts off this emitter's
    // previous one.
    if (voice) {
        voice->Stop();
        if (loop)
            audio->PlayLoop(sound, false, voice);
        else
            audio->PlayOnce(sound, false, voice);
    } else {
        voice = loop ? audio->PlayLoop(sound) : audio->PlayOnce(sound);
    }
    // Takes over a global mute once. With Volume 0.8, savedVolume becomes 0.8 and Volume 0;
    // mutedState keeps a second play from overwriting savedVolume with that 0.
    if (audio->muted && !mutedState) {
        mutedState = true;
        savedVolume = Volume;
        Volume = 0.0f;
        ApplyVolume();
    }
    // The backend starts each playback at full volume, so the emitter's own level has to be set
    // after the start.
    ApplyVolume();
}

void SoundEmitter::PlayOnce() { Play(false); }

void SoundEmitter::PlayLoop() { Play(true); }

// An unknown name keeps the current sound.
void SoundEmitter::SelectSound(const std::string& resourceName) {
    for (QEZ::Resource<QEZ::Sound>* sound : sounds) {
        if (sound && sound->GetName() == resourceName) {
            currentSound = sound;
            return;
        }
    }
}

void SoundEmitter::SelectFirstSound() {
    if (!sounds.empty()) currentSound = sounds.front();
}

void SoundEmitter::ApplyVolume() {
    if (!voice || !voice->HasChannel()) return;
    const AudioManager* audio = AudioManager::Instance();
    // An out-of-range type has no volume of its own; the Sound volume still applies.
    const float typeVolume = type >= 0 && type < QEZ::SoundType_Count ? audio->volumes[type] : 1.0f;
    // With the manager's default volumes, an FX emitter at Volume 0.5 gives 0.5 x 0.35 x 1 =
    // 0.175.
    voice->SetVolume(Clamp01(Volume * typeVolume * audio->volumes[QEZ::SoundType_Sound]));
}

void SoundEmitter::Edit(QEZ::GameObject*) {
    if (ImGui::Button("Play")) PlayOnce();
    ImGui::SameLine();
    if (ImGui::Button("Loop")) PlayLoop();
    if (ImGui::Button("Pause") && voice) voice->SetPaused(true);

    const std::string label = std::string("Sound: ") + (currentSound ? currentSound->GetName() : "");
    if (ImGui::BeginMenu(label.c_str())) {
        // Static, so the filter text is shared by all emitters and survives closing the menu.
        static ImGuiTextFilter filter;
        filter.Draw();
        for (auto& entry : QEZ::ResourceManager::Instance()->resources) {
            if (!IsSoundFile(entry.first) || !filter.PassFilter(entry.first.c_str())) continue;
            // The extension is only a first sieve; the cast confirms that the entry really holds a
            // Sound.
            auto* sound = dynamic_cast<QEZ::Resource<QEZ::Sound>*>(entry.second);
            if (sound && ImGui::MenuItem(entry.first.c_str())) currentSound = sound;
        }
        ImGui::EndMenu();
    }

    if (ImGui::DragFloat("Volume", &Volume, 0.001f, 0.0f, 1.0f, "%.3f")) ApplyVolume();
    ImGui::InputInt("SoundType", &type);
    ImGui::SameLine();
    ImGui::TextDisabled("(?)");
    if (ImGui::IsItemHovered()) {
        ImGui::BeginTooltip();
        ImGui::PushTextWrapPos(450.0f);
        ImGui::TextUnformatted("Music = 0\nSound = 1\nFX = 2");
        ImGui::PopTextWrapPos();
        ImGui::EndTooltip();
    }
    type = std::min(2, std::max(0, type));
}

// Null without a current scene. The emitter starts with no current sound, and playing it in that
// state does nothing.
QEZ::GameObject* CreateFXSoundObject() {
    QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    if (!scene) return nullptr;
    QEZ::GameObject* object = scene->CreateObject();
    if (!object) return nullptr;
    object->AddComp<SoundEmitter>();
    object->AddComp<AutoDestroy>();
    if (SoundEmitter* emitter = object->GetComp<SoundEmitter>()) emitter->type = QEZ::SoundType_FX;
    object->Initialize();
    if (AutoDestroy* autoDestroy = object->GetComp<AutoDestroy>()) autoDestroy->lifetime = 5.0f;
    return object;
}
