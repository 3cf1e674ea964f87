/*
 * Checks the SDL_mixer backend, both directly and beneath the audio manager, using sounds
 * generated in a temporary folder for each fixture test. Those tests start a fresh manager, create
 * sounds from the files and ask the backend what a mixer channel is doing. Playback ends on the
 * mixer's own thread, so a test that needs the end polls for it before calling Update. The
 * remaining tests use the backend class alone for volume conversion, channel bounds and the
 * fallback driver.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

#include "Audio/AudioManager.h"
#include "Audio/SdlAudioBackend.h"
#include "Core/QEZFactory.h"
#include "Resources/FilePath.h"
#include "Resources/ResourceManager.h"
#include "Support/ErrorRecorder.h"

namespace fs = std::filesystem;
using QEZ::AudioManager;
using QEZ::Sound;
using QEZ::Voice;

namespace {

// A mono 16-bit sine wave.
void WriteWav(const fs::path& path, double seconds, int rate = 22050) {
    // Half a second at 22050 Hz gives 11025 samples and 22050 data bytes; a fraction of a sample
    // is dropped.
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Both writers copy the value's bytes in host order, which matches the little-endian WAV
    // format only on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // The product goes through int16_t first, because converting a negative double straight to an
    // unsigned type is undefined.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
}

// Generated sound files, removed afterwards.
class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("gloom_audio_" + std::to_string(getpid()));
        fs::create_directories(dir);
        wav = dir / "Tone.wav";
        shortWav = dir / "Blip.wav";
        WriteWav(wav, 0.5);
        WriteWav(shortWav, 0.02);
    }
    void TearDown() override {
        AudioManager::ReleaseInstance();
        fs::remove_all(dir);
    }

    // Encodes Tone.wav with lame; empty when lame is not installed.
    fs::path MakeMp3() {
        const fs::path mp3 = dir / "Tone.mp3";
        const std::string command = "lame --quiet " + wav.string() + " " + mp3.string() + " >/dev/null 2>&1";
        // The probe runs first, so no encoding is tried without lame. A failed encoding gives the
        // empty path as well.
        if (std::system("command -v lame >/dev/null 2>&1") != 0 || std::system(command.c_str()) != 0) return {};
        return mp3;
    }

    // Drops any earlier manager so that each test starts with its own. The check is an EXPECT
    // because ASSERT needs a void function, so callers get the pointer even after a failed start.
    AudioManager* StartRealMixer() {
        AudioManager::ReleaseInstance();
        QEZ::Factory::Instance()->Register<Sound>();
        AudioManager* audio = AudioManager::Instance();
        EXPECT_TRUE(audio->Initialize());
        return audio;
    }

    // Load, loop, pause, stop, play once and release one file on the real mixer.
    void Exercise(const fs::path& file) {
        AudioManager* audio = StartRealMixer();
        ASSERT_NE(audio->system, nullptr);
        QEZ::IAudioBackend* mixer = audio->system;
        std::unique_ptr<Sound> sound(audio->CreateSound(FilePath(file.string())));
        ASSERT_NE(sound, nullptr);

        Voice* voice = audio->PlayLoop(sound.get());
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->channel, voice->index);
        EXPECT_TRUE(mixer->IsPlaying(voice->channel));

        voice->SetPaused(true);  // a paused playback still counts as playing
        EXPECT_TRUE(mixer->IsPlaying(voice->channel));
        audio->Update();
        EXPECT_TRUE(voice->paused);
        voice->SetPaused(false);

        // Stopped through the backend, not the manager, so the voice is still held and can be
        // handed to PlayOnce below.
        mixer->Stop(voice->channel);
        EXPECT_FALSE(mixer->IsPlaying(voice->channel));

        audio->PlayOnce(sound.get(), false, voice);
        EXPECT_TRUE(mixer->IsPlaying(voice->channel));
        sound.reset();  // releasing the sound halts its channel
        EXPECT_FALSE(mixer->IsPlaying(voice->channel));
        audio->FreeVoice(voice);
        // One FreeVoice fills the pool again, so PlayOnce must have reused the voice it was given
        // instead of taking a second.
        EXPECT_EQ(audio->freeVoices.size(), 100u);
    }

    // Waits (bounded) for a one-shot to reach its end on the mixer thread.
    static bool WaitUntilStopped(QEZ::IAudioBackend* backend, int channel) {
        // The steady clock ignores changes to the system time. A channel that never ends yields
        // false after five seconds instead of hanging the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (backend->IsPlaying(channel)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    fs::path dir, wav, shortWav;
};

TEST_F(SoundFiles, WavOnTheRealMixer) { Exercise(wav); }

TEST_F(SoundFiles, Mp3OnTheRealMixer) {
    const fs::path mp3 = MakeMp3();
    if (mp3.empty()) GTEST_SKIP() << "lame is not installed";
    Exercise(mp3);
}

TEST_F(SoundFiles, AOneShotEndsWhileALoopKeepsPlaying) {
    AudioManager* audio = StartRealMixer();
    std::unique_ptr<Sound> blip(audio->CreateSound(FilePath(shortWav.string())));
    ASSERT_NE(blip, nullptr);
    Voice* once = audio->PlayOnce(blip.get());
    Voice* loop = audio->PlayLoop(blip.get());
    // The blip lasts 20 ms. Its end must be reached before Update runs, since the paused flag is
    // checked as the result of that update.
    ASSERT_TRUE(WaitUntilStopped(audio->system, once->channel));
    audio->Update();
    EXPECT_TRUE(once->paused);
    EXPECT_FALSE(loop->paused);
    EXPECT_TRUE(audio->system->IsPlaying(loop->channel));
}

TEST_F(SoundFiles, AMissingOrUndecodableFileGivesNoSound) {
    AudioManager* audio = StartRealMixer();
    const fs::path junk = dir / "Junk.wav";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is loaded.
    std::ofstream(junk) << "not a sound";
    EXPECT_EQ(audio->CreateSound(FilePath((dir / "Nothing.wav").string())), nullptr);
    EXPECT_EQ(audio->CreateSound(FilePath(junk.string())), nullptr);
}

// The resource manager's ".wav" and ".mp3" rows load through the audio manager.
TEST_F(SoundFiles, TheResourceManagerLoadsBothKinds) {
    testing_support::ErrorRecorder recorder;
    StartRealMixer();
    QEZ::ResourceManager::ReleaseInstance();
    QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
    resources->Initialize();
    std::vector<fs::path> files = {wav};
    if (const fs::path mp3 = MakeMp3(); !mp3.empty()) files.push_back(mp3);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        QEZ::Resource<Sound>* wrapper = resources->Load<Sound>(file.string().c_str());
        ASSERT_NE(wrapper, nullptr);
        // The resource name keeps the extension and the sound name drops it: "Tone.wav" against
        // "Tone". The WAV and the MP3 share a stem, so only the resource name tells them apart.
        EXPECT_EQ(wrapper->GetName(), file.filename().string());
        ASSERT_NE(wrapper->Get(), nullptr);
        EXPECT_EQ(wrapper->Get()->GetName(), file.stem().string());
        EXPECT_EQ(resources->GetTyped<Sound>(file.filename().string().c_str()), wrapper);
    }
    EXPECT_EQ(recorder.Count(), 0u);
    // Released here so that the resources go before the audio manager, which lasts until TearDown.
    QEZ::ResourceManager::ReleaseInstance();
    QEZ::Factory::ReleaseInstance();
}

TEST(SdlAudioBackend, VolumeMapsOntoTheMixerScale) {
    struct Case {
        float volume;
        int mixer;
    };
    // The scale is 0 to 128, rounded to nearest: 0.35 * 128 = 44.8 becomes 45. Values outside 0 to
    // 1 are clamped, and NaN counts as silence.
    for (const Case& c : {Case{0.0f, 0}, Case{1.0f, 128}, Case{0.5f, 64}, Case{0.35f, 45}, Case{-1.0f, 0},
                          Case{2.0f, 128}, Case{NAN, 0}}) {
        EXPECT_EQ(QEZ::SdlAudioBackend::MixerVolume(c.volume), c.mixer) << c.volume;
    }
}

TEST(SdlAudioBackend, ChannelsOutsideThePoolAreRefused) {
    QEZ::SdlAudioBackend backend;
    ASSERT_TRUE(backend.Create());
    ASSERT_TRUE(backend.Init(4));
    // A pool of four has channels 0 to 3, so 4 is the first index past the end.
    EXPECT_FALSE(backend.IsPlaying(4));
    EXPECT_FALSE(backend.IsPlaying(-1));
    EXPECT_FALSE(backend.Play(nullptr, 0, 0));
    backend.Stop(-1);  // would halt every channel in SDL_mixer
    backend.SetPaused(99, true);
}

// Without a usable driver or device the backend reopens on the dummy driver.
TEST(SdlAudioBackend, FallsBackToTheDummyDriver) {
    struct Case {
        const char* what;
        const char* driver;
    };
    for (const Case& c : {Case{"unknown driver", "no-such-driver"}, Case{"device fails to open", "disk"}}) {
        SCOPED_TRACE(c.what);
        // The disk driver cannot open a file in a folder that does not exist.
        setenv("SDL_DISKAUDIOFILE", "/nonexistent-gloom-dir/out.raw", 1);
        // Override priority is needed for the hint to win over a driver set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, c.driver, SDL_HINT_OVERRIDE);
        QEZ::SdlAudioBackend backend;
        ASSERT_TRUE(backend.Create());
        ASSERT_TRUE(backend.Init(100));
        ASSERT_NE(SDL_GetCurrentAudioDriver(), nullptr);
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
        backend.Release();
    }
    // Hints last for the whole process, so later tests would otherwise inherit the "disk" driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

}  // namespace
