/*
 * Checks the audio manager against a fake backend: the fixed pool of voices, playing and stopping,
 * mute and volume state, and the lifetime of sounds. A play call takes a voice from freeVoices to
 * usedVoices and drives the backend channel with that voice's index; FreeVoice and StopAll bring
 * it back. The tests look at both ends, the manager's public fields and what the fake noted per
 * channel. The last test goes without the fixture, because it needs a backend told to fail before
 * Initialize runs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Audio/AudioManager.h"
#include "Support/FakeAudioBackend.h"
#include "Resources/FilePath.h"
#include "Support/FakeAudio.h"

using QEZ::AudioManager;
using QEZ::FakeAudioBackend;
using QEZ::Sound;
using QEZ::Voice;

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    // Has to stay above audio and backend: members are initialised in the order they are declared,
    // and those two are copied out of it.
    testing_support::FakeAudio fake;
    AudioManager* audio = fake.audio;
    FakeAudioBackend* backend = fake.backend;

    std::unique_ptr<Sound> MakeSound(const char* name = "Shot") {
        return std::unique_ptr<Sound>(audio->CreateSound(FilePath(std::string("./data/Sounds/") + name + ".wav")));
    }
};

TEST_F(AudioManagerTest, PoolHandsOutAHundredVoicesLastInFirstOut) {
    ASSERT_EQ(audio->freeVoices.size(), 100u);
    std::vector<Voice*> taken;
    for (int i = 0; i < 100; ++i) taken.push_back(audio->GetFreeVoice());
    EXPECT_EQ(audio->GetFreeVoice(), nullptr);
    EXPECT_EQ(taken.front()->index, 99);  // taken from the end of the free list
    EXPECT_EQ(taken.back()->index, 0);
    EXPECT_EQ(audio->usedVoices.size(), 100u);

    // Freed voices go to the end of the free list: with 10 freed before 20, the next request gets
    // 20 and the one after it 10.
    audio->FreeVoice(taken[10]);
    audio->FreeVoice(taken[20]);
    EXPECT_EQ(audio->GetFreeVoice(), taken[20]);
    EXPECT_EQ(audio->GetFreeVoice(), taken[10]);
}

TEST_F(AudioManagerTest, FreeingAVoiceTwiceOrAnUnknownVoiceChangesNothing) {
    Voice* voice = audio->GetFreeVoice();
    audio->FreeVoice(voice);
    audio->FreeVoice(voice);
    audio->FreeVoice(nullptr);
    // A voice that was never in the pool. Were it put on the free list, the list would hold 101
    // entries and one would point at this local.
    Voice stranger;
    audio->FreeVoice(&stranger);
    EXPECT_EQ(audio->freeVoices.size(), 100u);
    EXPECT_TRUE(audio->usedVoices.empty());
}

TEST_F(AudioManagerTest, PlaysOnTheVoicesOwnChannelWithTheLoopCountGivenAtPlay) {
    auto sound = MakeSound();
    Voice* once = audio->PlayOnce(sound.get());
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->channel, once->index);
    EXPECT_FALSE(once->loop);
    EXPECT_FALSE(once->paused);
    EXPECT_TRUE(backend->At(once->index).playing);
    EXPECT_EQ(backend->At(once->index).loopCount, 0);

    Voice* loop = audio->PlayLoop(sound.get());
    ASSERT_NE(loop, nullptr);
    EXPECT_NE(loop, once);
    EXPECT_TRUE(loop->loop);
    EXPECT_EQ(backend->At(loop->index).loopCount, -1);

    // Playing again on a given voice reuses it instead of taking another.
    EXPECT_EQ(audio->PlayOnce(sound.get(), false, loop), loop);
    // The later call decides the loop flag, so a voice that was looping turns into a one-shot. Two
    // voices are in use after three plays.
    EXPECT_FALSE(loop->loop);
    EXPECT_EQ(audio->usedVoices.size(), 2u);
    EXPECT_EQ(backend->badChannelCalls, 0);
}

TEST_F(AudioManagerTest, NoSoundOrNoFreeVoicePlaysNothing) {
    EXPECT_EQ(audio->PlayOnce(nullptr), nullptr);
    EXPECT_EQ(audio->PlayLoop(nullptr), nullptr);
    EXPECT_TRUE(audio->usedVoices.empty());

    auto sound = MakeSound();
    while (audio->GetFreeVoice()) {
    }
    EXPECT_EQ(audio->PlayOnce(sound.get()), nullptr);
    EXPECT_EQ(audio->PlayLoop(sound.get()), nullptr);
}

TEST_F(AudioManagerTest, MuteRefusesOneShotsButNotLoops) {
    auto sound = MakeSound();
    audio->SetMute(true);
    EXPECT_EQ(audio->PlayOnce(sound.get()), nullptr);
    EXPECT_EQ(audio->freeVoices.size(), 100u);  // no voice was taken
    EXPECT_NE(audio->PlayLoop(sound.get()), nullptr);
    audio->SetMute(false);
    EXPECT_NE(audio->PlayOnce(sound.get()), nullptr);
}

TEST_F(AudioManagerTest, ZeroVolumeIsRecordedOnlyWhenTheMuteChanges) {
    auto sound = MakeSound();
    audio->SetMute(true);
    audio->volumes[QEZ::SoundType_FX] = 0.0f;
    audio->SetMute(false);  // FX at 0 while unmuting: one-shots stay refused
    EXPECT_TRUE(audio->zeroVolume);
    EXPECT_EQ(audio->PlayOnce(sound.get()), nullptr);

    audio->volumes[QEZ::SoundType_FX] = 0.35f;  // a later volume change does not clear it
    EXPECT_EQ(audio->PlayOnce(sound.get()), nullptr);

    audio->SetMute(false);  // unchanged: nothing recomputed
    EXPECT_TRUE(audio->zeroVolume);
    // Only a real change of the mute looks at the volumes again, so it takes a mute and an unmute
    // to see 0.35 and let one-shots through.
    audio->SetMute(true);
    audio->SetMute(false);
    EXPECT_FALSE(audio->zeroVolume);
    EXPECT_NE(audio->PlayOnce(sound.get()), nullptr);
}

TEST_F(AudioManagerTest, ChangeAllVolumesStepsAndClampsAllThree) {
    // The volumes start at 1.0, 1.0 and 0.35, so a step of 0.1 leaves the first two at the limit
    // and moves the third to 0.45.
    audio->ChangeAllVolumes(+0.1f);
    EXPECT_FLOAT_EQ(audio->volumes[0], 1.0f);
    EXPECT_FLOAT_EQ(audio->volumes[1], 1.0f);
    EXPECT_FLOAT_EQ(audio->volumes[2], 0.45f);
    // Twelve steps of 0.1 would take 1.0 to about -0.2. Going past zero makes the clamp set the
    // value, so the comparison can be exact.
    for (int i = 0; i < 12; ++i) audio->ChangeAllVolumes(-0.1f);
    for (float volume : audio->volumes) EXPECT_EQ(volume, 0.0f);
}

TEST_F(AudioManagerTest, UpdateMarksEndedVoicesPausedAndKeepsThemUsed) {
    auto sound = MakeSound();
    Voice* ended = audio->PlayOnce(sound.get());
    Voice* playing = audio->PlayLoop(sound.get());
    backend->FinishChannel(ended->index);
    audio->Update();
    EXPECT_EQ(backend->updates, 1);
    // Ending does not give the voice back: it is only marked paused, and whoever holds it has to
    // free it.
    EXPECT_TRUE(ended->paused);
    EXPECT_FALSE(playing->paused);
    EXPECT_FALSE(backend->At(playing->index).paused);
    EXPECT_EQ(audio->usedVoices.size(), 2u);
}

TEST_F(AudioManagerTest, FreeVoiceStopsALivePlaybackAndLeavesAnEndedOneAlone) {
    auto sound = MakeSound();
    Voice* live = audio->PlayLoop(sound.get());
    Voice* ended = audio->PlayOnce(sound.get());
    backend->FinishChannel(ended->index);

    audio->FreeVoice(live);
    audio->FreeVoice(ended);
    EXPECT_FALSE(backend->At(live->index).playing);
    // A stop is sent only for the channel still playing; the ended voice is freed without one, yet
    // both end in the same reset state.
    EXPECT_EQ(backend->At(live->index).stops, 1);
    EXPECT_EQ(backend->At(ended->index).stops, 0);
    for (Voice* voice : {live, ended}) {
        EXPECT_FALSE(voice->HasChannel());
        EXPECT_FALSE(voice->loop);
        EXPECT_TRUE(voice->paused);
    }
}

TEST_F(AudioManagerTest, StopAllReturnsEveryUsedVoice) {
    auto sound = MakeSound();
    Voice* a = audio->PlayLoop(sound.get());
    Voice* b = audio->PlayLoop(sound.get());
    audio->StopAll();
    EXPECT_TRUE(audio->usedVoices.empty());
    EXPECT_EQ(audio->freeVoices.size(), 100u);
    EXPECT_FALSE(backend->At(a->index).playing);
    EXPECT_FALSE(backend->At(b->index).playing);
}

TEST_F(AudioManagerTest, SoundsOpenTheSlashedPathAndReleaseTheirSample) {
    auto sound = MakeSound("Jump");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetName(), "Jump");
    EXPECT_EQ(sound->path, ".\\data\\Sounds\\Jump.wav");
    EXPECT_EQ(backend->PathOf(sound->sound), "./data/Sounds/Jump.wav");

    Voice* voice = audio->PlayLoop(sound.get());
    sound.reset();
    EXPECT_EQ(backend->LiveSounds(), 0u);
    EXPECT_FALSE(backend->At(voice->index).playing);  // its channel was halted with it
}

TEST_F(AudioManagerTest, AFileTheBackendCannotOpenGivesNoSound) {
    backend->unloadable.insert("./data/Sounds/Broken.wav");
    EXPECT_EQ(audio->CreateSound(FilePath(".\\data\\Sounds\\Broken.wav")), nullptr);
    EXPECT_EQ(backend->LiveSounds(), 0u);
}

TEST_F(AudioManagerTest, ASoundMayOutliveTheManager) {
    auto sound = MakeSound();
    // Clears the sound's sample and owner as well. The fixture's audio and backend pointers must
    // not be used after this.
    AudioManager::ReleaseInstance();
    EXPECT_EQ(sound->sound, nullptr);
    EXPECT_EQ(sound->owner, nullptr);
    sound.reset();  // must not reach the gone backend
}

TEST(AudioManagerStartUp, FailureLeavesEveryOperationInert) {
    struct Case {
        const char* what;
        bool failCreate;
        bool failInit;
        // Expected releases of the backend's system: none if it was never created, one if it was
        // created but failed to initialise.
        int releases;
    };
    for (const Case& c : {Case{"create fails", true, false, 0}, Case{"init fails", false, true, 1}}) {
        SCOPED_TRACE(c.what);
        AudioManager::ReleaseInstance();
        AudioManager* audio = AudioManager::Instance();
        auto fake = std::make_unique<FakeAudioBackend>();
        // Taken before the move below; ownership passes to the manager, so the pointer is good
        // only until ReleaseInstance at the end of the round.
        FakeAudioBackend* backend = fake.get();
        backend->failCreate = c.failCreate;
        backend->failInit = c.failInit;
        audio->SetBackend(std::move(fake));

        EXPECT_FALSE(audio->Initialize());
        EXPECT_EQ(audio->system, nullptr);
        EXPECT_EQ(backend->releases, c.releases);
        EXPECT_TRUE(audio->voices.empty());
        EXPECT_EQ(audio->GetFreeVoice(), nullptr);
        EXPECT_EQ(audio->CreateSound(FilePath("Shot.wav")), nullptr);
        // A sound is passed so that the null result comes from the missing voices, not from a
        // missing sound.
        Sound sound;
        EXPECT_EQ(audio->PlayLoop(&sound), nullptr);
        audio->Update();
        audio->StopAll();
        audio->SetMute(true);
        audio->ChangeAllVolumes(-0.5f);
        EXPECT_EQ(backend->updates, 0);
        AudioManager::ReleaseInstance();
    }
}

}  // namespace
