#pragma once
#include "Audio/AudioBackend.h"

namespace QEZ {

// SDL2_mixer: one mixer channel per voice. Without a usable device the output is reopened on
// SDL's dummy driver, so the game is silent but every audio path still runs.
class SdlAudioBackend : public IAudioBackend {
public:
    ~SdlAudioBackend() override;

    bool Create() override;
    bool Init(int channelCount) override;
    void Update() override;
    void Release() override;
    BackendSound* CreateSound(const std::string& path) override;
    void ReleaseSound(BackendSound* sound) override;
    bool Play(BackendSound* sound, int channel, int loopCount) override;
    bool IsPlaying(int channel) override;
    void SetPaused(int channel, bool paused) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;

    // Mixer volume (0..128) for a 0..1 volume.
    static int MixerVolume(float volume);

private:
    bool ValidChannel(int channel) const { return deviceOpen && channel >= 0 && channel < channelCount; }

    bool subsystemUp = false;
    bool deviceOpen = false;
    int channelCount = 0;
};

}  // namespace QEZ
