/*
 * Hands out a fixed pool of voices to sounds, tracks the loaded samples, and spreads mute and
 * volume changes to the registered emitters. Initialize starts the backend and then builds the
 * pool; until it succeeds, system stays null and the loading, playing and pool calls do nothing. A
 * voice moves from freeVoices to usedVoices when a play takes it, and goes back through FreeVoice
 * or StopAll, not when its playback ends. Samples need the running backend, so the destructor
 * releases them before shutting it down.
 */
#include "Audio/AudioManager.h"

#include <algorithm>

#include "Audio/SdlAudioBackend.h"
#include "Audio/SoundEmitter.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Resources/DataNames.h"
#include "Resources/FilePath.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"

namespace QEZ {

QEZ_TYPE_DEF(AudioManager, ISystem, "class QEZ::AudioManager");
QEZ_SYSTEM_DEF(AudioManager)

namespace {

// NaN comes out as 0, because std::max keeps its first argument when the comparison fails.
float Clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// The volume menu redraws its mute button when the mute changes. Found by its type name: the
// menus are built on top of the audio system.
void RefreshVolumeMenu() {
    Scene* scene = SceneManager::currentScene;
    GameObject* object = scene ? scene->FindObject(DataNames::kVolumeObject) : nullptr;
    if (!object) return;
    for (IComp* comp : object->GetComps()) {
        if (comp->GetType()->Name() == "Menu::Volume") {
            comp->Initialize();
            return;
        }
    }
}

}  // namespace

AudioManager::AudioManager() : backend(std::make_unique<SdlAudioBackend>()) {}

AudioManager::~AudioManager() {
    if (system) {
        StopAll();
        // Sounds may outlive the manager (the resource manager keeps its defaults to the end):
        // their samples go now, with the backend that made them.
        for (Sound* sound : sounds) {
            // Each sample goes back before system->Release() below closes the library that made
            // it.
            system->ReleaseSound(sound->sound);
            sound->sound = nullptr;
            // With no owner, a Sound deleted later does not call into the destroyed manager.
            sound->owner = nullptr;
        }
        sounds.clear();
        system->Release();
        system = nullptr;
    }
    freeVoices.clear();
    usedVoices.clear();
}

void AudioManager::SetBackend(std::unique_ptr<IAudioBackend> replacement) {
    // Voices and sounds hold pointers into the started backend, so swapping it would leave them
    // dangling.
    if (system || !replacement) return;  // a started backend stays
    backend = std::move(replacement);
}

bool AudioManager::Initialize() {
    if (system) return true;
    if (!backend->Create()) return false;
    if (!backend->Init(kVoiceCount)) {
        // Undoes Create. Since system is still null, a later Initialize can try again from the
        // start.
        backend->Release();
        return false;
    }
    // Set before AllocateVoices, which returns at once without it and hands the pointer to each
    // voice.
    system = backend.get();
    AllocateVoices();
    return true;
}

void AudioManager::Update() {
    if (!system) return;
    system->Update();
    // Finished playbacks keep their voice; the voice is only marked paused.
    for (Voice* voice : usedVoices)
        if (voice->HasChannel() && !system->IsPlaying(voice->channel)) voice->SetPaused(true);
}

void AudioManager::AllocateVoices() {
    if (!system) return;
    // The two lists point into voices, so they are emptied before the voices are destroyed.
    freeVoices.clear();
    usedVoices.clear();
    voices.clear();
    voiceCount = kVoiceCount;
    voices.reserve(static_cast<size_t>(voiceCount));
    freeVoices.reserve(static_cast<size_t>(voiceCount));
    usedVoices.reserve(static_cast<size_t>(voiceCount));
    for (int i = 0; i < voiceCount; ++i) {
        voices.push_back(std::make_unique<Voice>(system, i));
        freeVoices.push_back(voices.back().get());
    }
}

Voice* AudioManager::GetFreeVoice() {
    if (!system || freeVoices.empty()) return nullptr;
    // The last voice is taken first: a fresh pool of 100 hands out index 99, then 98. Null means
    // the pool is used up.
    Voice* voice = freeVoices.back();
    freeVoices.pop_back();
    usedVoices.push_back(voice);
    return voice;
}

void AudioManager::FreeVoice(Voice* voice) {
    if (!system || !voice) return;
    // Only a voice in use is freed. A second call for the same voice finds nothing, so it cannot
    // enter freeVoices twice.
    auto it = std::find(usedVoices.begin(), usedVoices.end(), voice);
    if (it == usedVoices.end()) return;
    usedVoices.erase(it);
    // A channel whose playback is already gone is left alone.
    if (voice->HasChannel() && system->IsPlaying(voice->channel)) system->Stop(voice->channel);
    // Cleared after the stop above, which still needs the channel number.
    voice->channel = -1;
    voice->loop = false;
    voice->paused = true;
    freeVoices.push_back(voice);
}

Sound* AudioManager::CreateSound(const FilePath& path) {
    if (!system) return nullptr;
    Sound* sound = Factory::Instance()->Create<Sound>(path.baseName.c_str());
    if (!sound) return nullptr;
    sound->sound = system->CreateSound(path.OpenPath());
    if (!sound->sound) {
        // The owner is not set yet, so the destructor does not call ReleaseSound for a sound that
        // was never listed.
        delete sound;
        return nullptr;
    }
    sound->path = path.fullPath;
    sound->owner = this;
    sounds.push_back(sound);
    return sound;
}

IBase* LoadSoundFile(const FilePath& path) { return AudioManager::Instance()->CreateSound(path); }

void AudioManager::ReleaseSound(Sound* sound) {
    auto it = std::find(sounds.begin(), sounds.end(), sound);
    if (it == sounds.end()) return;
    sounds.erase(it);
    if (system) system->ReleaseSound(sound->sound);
    sound->sound = nullptr;
    sound->owner = nullptr;
}

Voice* AudioManager::Play(Sound* sound, Voice* voice, int loopCount) {
    if (!voice) voice = GetFreeVoice();
    if (!voice) return nullptr;
    // Play uses index, the voice's fixed channel, because channel may be -1 from an earlier failed
    // start or a free.
    const bool started = sound->sound && system->Play(sound->sound, voice->index, loopCount);
    // Set before SetPaused, which ignores a voice without a channel. A failed start still returns
    // the voice, with channel -1.
    voice->channel = started ? voice->index : -1;
    voice->SetPaused(false);
    if (voice->HasChannel()) voice->loop = loopCount != 0;
    return voice;
}

Voice* AudioManager::PlayOnce(Sound* sound, bool, Voice* voice) {
    // A refused one-shot returns null even when the caller passed a voice, and leaves that voice
    // untouched.
    if (!system || !sound || muted || zeroVolume) return nullptr;
    return Play(sound, voice, 0);
}

// Loops are not refused while muted: muted emitters play them at volume 0.
Voice* AudioManager::PlayLoop(Sound* sound, bool, Voice* voice) {
    if (!system || !sound) return nullptr;
    return Play(sound, voice, -1);
}

void AudioManager::StopAll() {
    if (!system) return;
    for (Voice* voice : usedVoices) {
        if (voice->HasChannel()) system->Stop(voice->channel);
        freeVoices.push_back(voice);
    }
    usedVoices.clear();
}

void AudioManager::SetMute(bool mute) {
    if (mute == muted) return;
    muted = mute;
    zeroVolume = volumes[SoundType_FX] == 0.0f;
    RefreshVolumeMenu();
    for (size_t i = 0; i < emitters.size(); ++i) {
        SoundEmitter* emitter = emitters[i];
        // An emitter that played while muted has already taken the mute in SoundEmitter::Play.
        // Muting it again would save 0 over its real volume.
        if (emitter->mutedState == muted) continue;
        emitter->mutedState = muted;
        if (muted) {
            // A Volume of 0.8 is saved here and becomes 0; unmuting puts 0.8 back.
            emitter->savedVolume = emitter->Volume;
            emitter->Volume = 0.0f;
        } else {
            emitter->Volume = emitter->savedVolume;
        }
        emitter->ApplyVolume();
    }
}

void AudioManager::ChangeAllVolumes(float delta) {
    // Each volume is clamped separately: a delta of -0.5 takes 1.0 to 0.5 but 0.35 to 0, so the
    // gaps between them can shrink for good.
    for (float& volume : volumes) volume = Clamp01(volume + delta);
    for (size_t i = 0; i < emitters.size(); ++i) emitters[i]->ApplyVolume();
}

}  // namespace QEZ
