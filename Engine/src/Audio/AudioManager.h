#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Audio/AudioBackend.h"
#include "Audio/Sound.h"
#include "Audio/Voice.h"
#include "Core/ISystem.h"

class FilePath;
class SoundEmitter;

namespace QEZ {

// Index into AudioManager::volumes, and a sound emitter's type.
enum SoundType : int { SoundType_Music = 0, SoundType_Sound = 1, SoundType_FX = 2, SoundType_Count = 3 };

// Plays music and sound effects through the voice pool.
class AudioManager : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(AudioManager)
public:
    static constexpr int kVoiceCount = 100;

    AudioManager();
    ~AudioManager() override;

    // The SDL2_mixer backend unless replaced here before Initialize (tests install a fake).
    void SetBackend(std::unique_ptr<IAudioBackend> replacement);
    IAudioBackend* Backend() const { return backend.get(); }

    bool Initialize() override;
    void Update() override;

    void AllocateVoices();
    Voice* GetFreeVoice();
    void FreeVoice(Voice* voice);

    // A sound named by the file's base name; null when the file cannot be opened.
    Sound* CreateSound(const FilePath& path);
    // Called by a sound as it is deleted.
    void ReleaseSound(Sound* sound);

    // The second argument is not used. Without a voice a free one is taken.
    Voice* PlayOnce(Sound* sound, bool unused = false, Voice* voice = nullptr);
    Voice* PlayLoop(Sound* sound, bool unused = false, Voice* voice = nullptr);
    void StopAll();

    void SetMute(bool mute);
    void ChangeAllVolumes(float delta);

    float volumes[SoundType_Count] = {1.0f, 1.0f, 0.35f};
    bool menuMusicStarted = false;
    bool transitionStarted = false;
    Voice* menuMusicVoice = nullptr;
    Voice* transitionVoice = nullptr;
    bool zeroVolume = false;  // one-shots are refused while set; only SetMute computes it
    IAudioBackend* system = nullptr;  // the started backend; null when audio failed to start
    int voiceCount = kVoiceCount;
    std::vector<std::unique_ptr<Voice>> voices;
    std::vector<Voice*> freeVoices;
    std::vector<Voice*> usedVoices;
    bool muted = false;
    std::vector<SoundEmitter*> emitters;  // initialised emitters, not owned

private:
    Voice* Play(Sound* sound, Voice* voice, int loopCount);

    std::unique_ptr<IAudioBackend> backend;
    std::vector<Sound*> sounds;  // live sounds holding a sample of this backend
};

// The resource manager's loader for ".wav" and ".mp3" files.
IBase* LoadSoundFile(const FilePath& path);

}  // namespace QEZ
