#pragma once
#include "Core/IBase.h"

namespace QEZ {

class IAudioBackend;

// One playback slot of the audio manager's pool, bound for life to one backend channel.
class Voice : public IBase {
    QEZ_TYPE_DECL()
public:
    Voice() = default;
    Voice(IAudioBackend* backend, int index) : backend(backend), index(index) {}

    bool HasChannel() const { return channel >= 0; }
    // With a channel: paused = value and the channel is paused or resumed.
    void SetPaused(bool value);
    // With a channel: the playback ends (the voice stays where it is in the pool).
    void Stop();
    // volume = value, given to the channel when there is one.
    void SetVolume(float value);

    IAudioBackend* backend = nullptr;
    int index = -1;      // the backend channel this voice owns
    int channel = -1;    // the channel of the current playback, -1 when there is none
    float volume = 1.0f; // the last value given to the channel
    bool loop = false;
    bool paused = true;
};

}  // namespace QEZ
