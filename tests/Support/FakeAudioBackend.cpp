/*
 * Stands in for an audio device with plain records: a pool of channels sized by Init, and a list
 * of sounds whose addresses serve as handles. Create must succeed before Init can, and CreateSound
 * refuses until Init has succeeded. The playback calls go through Find, which counts an index
 * outside the pool and makes the call do nothing. No time passes here, so a playback runs until a
 * call ends it.
 */
#include "Support/FakeAudioBackend.h"

#include <algorithm>

namespace QEZ {

FakeAudioBackend::~FakeAudioBackend() = default;

bool FakeAudioBackend::Create() {
    created = !failCreate;
    return created;
}

bool FakeAudioBackend::Init(int count) {
    if (!created || failInit || count <= 0) return false;
    initialized = true;
    // Fresh records also wipe the plays and stops counted before.
    channels.assign(static_cast<size_t>(count), Channel{});
    return true;
}

void FakeAudioBackend::Release() {
    ++releases;
    created = initialized = false;
    channels.clear();
}

BackendSound* FakeAudioBackend::CreateSound(const std::string& path) {
    if (!initialized || unloadable.count(path)) return nullptr;
    sounds.push_back(std::make_unique<FakeSound>(FakeSound{path}));
    // The handle is the address of the heap record, so it stays valid when the vector reallocates.
    return reinterpret_cast<BackendSound*>(sounds.back().get());
}

void FakeAudioBackend::ReleaseSound(BackendSound* sound) {
    // Channels using the sound fall idle without a counted stop.
    for (Channel& channel : channels)
        if (channel.sound == sound) channel.playing = channel.paused = false;
    auto it = std::find_if(sounds.begin(), sounds.end(),
                           [sound](const std::unique_ptr<FakeSound>& s) {
                               return reinterpret_cast<BackendSound*>(s.get()) == sound;
                           });
    if (it != sounds.end()) sounds.erase(it);
}

FakeAudioBackend::Channel* FakeAudioBackend::Find(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels.size())) {
        ++badChannelCalls;
        return nullptr;
    }
    return &channels[static_cast<size_t>(channel)];
}

bool FakeAudioBackend::Play(BackendSound* sound, int index, int loopCount) {
    Channel* channel = Find(index);
    if (!channel || !sound) return false;
    channel->sound = sound;
    channel->playing = true;
    channel->paused = false;
    // Each start resets the volume, so a level set before Play is lost.
    channel->volume = 1.0f;
    channel->loopCount = loopCount;
    ++channel->plays;
    return true;
}

bool FakeAudioBackend::IsPlaying(int index) {
    Channel* channel = Find(index);
    return channel && channel->playing;
}

void FakeAudioBackend::SetPaused(int index, bool paused) {
    // An idle channel cannot become paused, and a paused one still reports as playing.
    if (Channel* channel = Find(index)) channel->paused = channel->playing && paused;
}

void FakeAudioBackend::Stop(int index) {
    if (Channel* channel = Find(index)) {
        channel->playing = channel->paused = false;
        ++channel->stops;
    }
}

void FakeAudioBackend::SetVolume(int index, float volume) {
    if (Channel* channel = Find(index)) channel->volume = volume;
}

void FakeAudioBackend::FinishChannel(int index) {
    // Unlike Stop, this leaves the stops count unchanged.
    if (Channel* channel = Find(index)) channel->playing = channel->paused = false;
}

std::string FakeAudioBackend::PathOf(const BackendSound* sound) const {
    for (const auto& s : sounds)
        if (reinterpret_cast<const BackendSound*>(s.get()) == sound) return s->path;
    return "";
}

}  // namespace QEZ
