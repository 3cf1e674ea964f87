#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Audio/AudioBackend.h"

namespace QEZ {

// In-memory backend for tests: channels are records that the test can inspect and finish.
class FakeAudioBackend : public IAudioBackend {
public:
    struct Channel {
        const BackendSound* sound = nullptr;
        bool playing = false;
        bool paused = false;
        float volume = 1.0f;
        int loopCount = 0;
        int plays = 0;
        int stops = 0;
    };

    ~FakeAudioBackend() override;

    bool Create() override;
    bool Init(int channelCount) override;
    void Update() override { ++updates; }
    void Release() override;
    BackendSound* CreateSound(const std::string& path) override;
    void ReleaseSound(BackendSound* sound) override;
    bool Play(BackendSound* sound, int channel, int loopCount) override;
    bool IsPlaying(int channel) override;
    void SetPaused(int channel, bool paused) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;

    // The playback on the channel ends by itself, as a one-shot does at its last sample.
    void FinishChannel(int channel);
    // The path a live sound was made from ("" for an unknown handle).
    std::string PathOf(const BackendSound* sound) const;
    size_t LiveSounds() const { return sounds.size(); }
    Channel& At(int channel) { return channels.at(static_cast<size_t>(channel)); }

    // Controls.
    bool failCreate = false;
    bool failInit = false;
    std::set<std::string> unloadable;  // paths CreateSound refuses

    // What happened.
    bool created = false;
    bool initialized = false;
    int releases = 0;
    int updates = 0;
    int badChannelCalls = 0;  // calls naming a channel outside the pool
    std::vector<Channel> channels;

private:
    struct FakeSound {
        std::string path;
    };
    Channel* Find(int channel);

    std::vector<std::unique_ptr<FakeSound>> sounds;
};

}  // namespace QEZ
