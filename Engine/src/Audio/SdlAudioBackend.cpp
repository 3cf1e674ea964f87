#include "Audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace QEZ {

namespace {

Mix_Chunk* ToChunk(BackendSound* sound) { return reinterpret_cast<Mix_Chunk*>(sound); }

// Later opens pick this driver, overriding SDL_AUDIODRIVER from the environment.
void UseDummyDriver() { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE); }

bool OnDummyDriver() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && SDL_strcmp(driver, "dummy") == 0;
}

bool OpenMixer() { return Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0; }

}  // namespace

SdlAudioBackend::~SdlAudioBackend() { Release(); }

bool SdlAudioBackend::Create() {
    if (subsystemUp) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // No audio driver at all (or an unknown one was asked for): fall back to the dummy.
        UseDummyDriver();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    }
    subsystemUp = true;
    // MP3 decoding is optional: without it ".mp3" files fail to load and are reported there.
    Mix_Init(MIX_INIT_MP3);
    return true;
}

bool SdlAudioBackend::Init(int count) {
    if (!subsystemUp || count <= 0) return false;
    if (!deviceOpen && !OpenMixer()) {
        if (OnDummyDriver()) return false;
        // No device opens: reopen the audio subsystem on the dummy driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        UseDummyDriver();
        subsystemUp = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!subsystemUp || !OpenMixer()) return false;
    }
    deviceOpen = true;
    channelCount = Mix_AllocateChannels(count);
    return channelCount == count;
}

// SDL_mixer mixes on its own audio thread; nothing to pump here.
void SdlAudioBackend::Update() {}

void SdlAudioBackend::Release() {
    if (deviceOpen) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        deviceOpen = false;
        channelCount = 0;
    }
    if (subsystemUp) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp = false;
    }
}

BackendSound* SdlAudioBackend::CreateSound(const std::string& path) {
    if (!deviceOpen) return nullptr;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    // The file is closed here: SDL_mixer does not free it on every failure path.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    return reinterpret_cast<BackendSound*>(chunk);
}

void SdlAudioBackend::ReleaseSound(BackendSound* sound) {
    if (!sound) return;
    // Mix_FreeChunk stops every channel still playing the chunk before freeing it.
    Mix_FreeChunk(ToChunk(sound));
}

bool SdlAudioBackend::Play(BackendSound* sound, int channel, int loopCount) {
    if (!sound || !ValidChannel(channel)) return false;
    // A new playback starts at full volume, whatever the channel's last playback was given.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    return Mix_PlayChannel(channel, ToChunk(sound), loopCount) == channel;
}

bool SdlAudioBackend::IsPlaying(int channel) { return ValidChannel(channel) && Mix_Playing(channel) != 0; }

void SdlAudioBackend::SetPaused(int channel, bool paused) {
    if (!ValidChannel(channel)) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void SdlAudioBackend::Stop(int channel) {
    if (ValidChannel(channel)) Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVolume(int channel, float volume) {
    if (ValidChannel(channel)) Mix_Volume(channel, MixerVolume(volume));
}

int SdlAudioBackend::MixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    if (volume >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace QEZ
