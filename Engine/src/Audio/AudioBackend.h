#pragma once
#include <string>

namespace QEZ {

// A loaded sample as the backend knows it; each backend defines what it points to.
struct BackendSound;

// The audio library as the audio manager uses it. Voice i of the pool always plays on channel i.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // Start the library; false when it cannot start.
    virtual bool Create() = 0;
    // Open the output with this many channels; false when no output opens.
    virtual bool Init(int channelCount) = 0;
    virtual void Update() = 0;
    virtual void Release() = 0;

    // Null when the file cannot be opened or decoded.
    virtual BackendSound* CreateSound(const std::string& path) = 0;
    // Releasing a sound halts every channel that plays it.
    virtual void ReleaseSound(BackendSound* sound) = 0;

    // Starts the sound on the channel, unpaused at full volume; loopCount 0 plays once,
    // -1 loops forever. False when nothing started.
    virtual bool Play(BackendSound* sound, int channel, int loopCount) = 0;
    // True while the channel has a playback, paused or not.
    virtual bool IsPlaying(int channel) = 0;
    virtual void SetPaused(int channel, bool paused) = 0;
    virtual void Stop(int channel) = 0;
    // 0..1
    virtual void SetVolume(int channel, float volume) = 0;
};

}  // namespace QEZ
