/*
 * Checks how a sound emitter plays through the audio manager, follows its volumes and mute, and
 * hands its voice back, plus how it is cloned, stored, edited and deleted with its object. An
 * emitter takes a voice on its first play and keeps it for later ones, while changes of volume or
 * mute travel the other way, from the manager to the emitters listed in it and on to their
 * channels. The fixture supplies the fake backend, scene and two sounds, and shuts its emitters
 * down before the scene systems stop. The last test only reads files and needs none of that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Audio/AudioManager.h"
#include "Audio/SoundEmitter.h"
#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Logic/AutoDestroy.h"
#include "Logic/Logic.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"
#include "Support/FakeAudio.h"
#include "Support/ImGuiFrame.h"
#include "Support/SceneSystems.h"
#include "Support/SoundResources.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using QEZ::AudioManager;
using QEZ::Voice;
using testing_support::AddSoundResource;

namespace {

// The fake audio manager with a scene, a resource manager and two sounds registered.
class EmitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::StartSceneSystems();
        QEZ::Factory::Instance()->Register<QEZ::Sound>();
        QEZ::Factory::Instance()->Register<SoundEmitter>();
        QEZ::Factory::Instance()->Register<AutoDestroy>();
        shot = AddSoundResource("Shot.wav");
        music = AddSoundResource("Music.wav");
        ASSERT_TRUE(shot && music);
    }
    void TearDown() override {
        for (auto& emitter : owned) emitter->Shutdown();
        testing_support::StopSceneSystems();
    }

    // An initialised emitter with both sounds, Shot current.
    SoundEmitter* Emitter(int type = QEZ::SoundType_Sound, float volume = 1.0f) {
        owned.push_back(std::make_unique<SoundEmitter>());
        SoundEmitter* emitter = owned.back().get();
        emitter->type = type;
        // Set before Initialize, so that an emitter made while muted has its real volume to save
        // and bring back.
        emitter->Volume = volume;
        emitter->sounds = {shot, music};
        emitter->SelectFirstSound();
        emitter->Initialize();
        return emitter;
    }
    float ChannelVolume(const SoundEmitter* emitter) { return backend->At(emitter->voice->index).volume; }

    testing_support::FakeAudio fake;
    AudioManager* audio = fake.audio;
    QEZ::FakeAudioBackend* backend = fake.backend;
    QEZ::Resource<QEZ::Sound>* shot = nullptr;
    QEZ::Resource<QEZ::Sound>* music = nullptr;
    // Declared after fake, so the emitters are destroyed before it: members go in reverse order.
    std::vector<std::unique_ptr<SoundEmitter>> owned;
};

TEST_F(EmitterTest, ChannelVolumeIsVolumeTimesTypeTimesTheSoundVolume) {
    struct Case {
        const char* what;
        int type;
        float volume;
        float volumes[3];
        float expected;
    };
    // Each row is the emitter's volume times volumes[type] times volumes[1], where index 0 is
    // music, 1 sound and 2 FX. Music gives 0.5 * 0.8 * 0.5 = 0.2. The Sound type meets its own
    // entry twice, 0.5 * 0.5 = 0.25, and a product of 3 is cut to 1.
    const Case cases[] = {
        {"Sound type counts the Sound volume twice", QEZ::SoundType_Sound, 1.0f, {1.0f, 0.5f, 0.35f}, 0.25f},
        {"FX at the default volumes", QEZ::SoundType_FX, 1.0f, {1.0f, 1.0f, 0.35f}, 0.35f},
        {"Music", QEZ::SoundType_Music, 0.5f, {0.8f, 0.5f, 1.0f}, 0.2f},
        {"clamped to 1", QEZ::SoundType_Music, 3.0f, {1.0f, 1.0f, 1.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::copy(c.volumes, c.volumes + 3, audio->volumes);
        SoundEmitter* emitter = Emitter(c.type, c.volume);
        emitter->PlayOnce();
        ASSERT_NE(emitter->voice, nullptr);
        EXPECT_FLOAT_EQ(emitter->voice->volume, c.expected);
        EXPECT_FLOAT_EQ(ChannelVolume(emitter), c.expected);
    }
}

TEST_F(EmitterTest, VolumeStepsReachPlayingEmitters) {
    SoundEmitter* fx = Emitter(QEZ::SoundType_FX);
    fx->PlayLoop();
    audio->ChangeAllVolumes(+0.1f);
    // FX starts at 0.35 and the Sound volume stays at its limit of 1, so the channel gets 0.45 *
    // 1. The step of -0.5 would give -0.05 for FX and is clamped to 0.
    EXPECT_FLOAT_EQ(ChannelVolume(fx), 0.45f);
    audio->ChangeAllVolumes(-0.5f);
    EXPECT_EQ(ChannelVolume(fx), 0.0f);
}

TEST_F(EmitterTest, MuteThenAOneShotIsRefusedAndTheVolumeComesBackOnUnmute) {
    SoundEmitter* emitter = Emitter(QEZ::SoundType_Sound, 0.8f);
    audio->SetMute(true);
    // Muting moves the volume into savedVolume and leaves 0 behind; unmuting brings it back.
    EXPECT_EQ(emitter->Volume, 0.0f);
    EXPECT_FLOAT_EQ(emitter->savedVolume, 0.8f);

    emitter->PlayOnce();
    EXPECT_EQ(emitter->voice, nullptr);
    EXPECT_EQ(audio->freeVoices.size(), 100u);

    audio->SetMute(false);
    EXPECT_FLOAT_EQ(emitter->Volume, 0.8f);
    emitter->PlayOnce();
    ASSERT_NE(emitter->voice, nullptr);
    EXPECT_FLOAT_EQ(ChannelVolume(emitter), 0.8f);
}

TEST_F(EmitterTest, ALoopStartedWhileMutedPlaysSilentlyUntilUnmuted) {
    // Registered before the mute, or first seen while muted: both take the mute.
    for (bool initializedBeforeMute : {true, false}) {
        SCOPED_TRACE(initializedBeforeMute ? "registered before the mute" : "registered while muted");
        audio->SetMute(false);
        SoundEmitter* emitter = nullptr;
        if (initializedBeforeMute) emitter = Emitter(QEZ::SoundType_Music, 0.6f);
        audio->SetMute(true);
        if (!initializedBeforeMute) emitter = Emitter(QEZ::SoundType_Music, 0.6f);

        emitter->currentSound = music;
        // A loop is not refused while muted: it takes a voice and runs at volume 0, so that
        // unmuting only has to raise the volume of a channel already playing.
        emitter->PlayLoop();
        ASSERT_NE(emitter->voice, nullptr);
        EXPECT_TRUE(backend->At(emitter->voice->index).playing);
        EXPECT_EQ(ChannelVolume(emitter), 0.0f);
        EXPECT_TRUE(emitter->mutedState);

        audio->SetMute(false);
        EXPECT_FLOAT_EQ(ChannelVolume(emitter), 0.6f);
    }
}

TEST_F(EmitterTest, AnEmitterKeepsAndReusesItsOneVoice) {
    SoundEmitter* emitter = Emitter();
    emitter->PlayOnce();
    Voice* voice = emitter->voice;
    ASSERT_NE(voice, nullptr);
    emitter->currentSound = music;
    emitter->PlayLoop();
    // Switching from a one-shot to a loop of another sound keeps the voice: one stop and two plays
    // land on the same channel.
    EXPECT_EQ(emitter->voice, voice);
    EXPECT_EQ(audio->usedVoices.size(), 1u);
    EXPECT_EQ(backend->At(voice->index).stops, 1);  // the old playback was stopped first
    EXPECT_EQ(backend->At(voice->index).plays, 2);
    EXPECT_EQ(backend->PathOf(backend->At(voice->index).sound), "./data/Sounds/Music.wav");
}

TEST_F(EmitterTest, WithoutAFreeVoiceTheEmitterTriesAgainNextTime) {
    Voice* last = nullptr;
    while (Voice* v = audio->GetFreeVoice()) last = v;
    // Creating and initialising an emitter takes no voice; the pool is asked at the play, and a
    // failed request leaves voice null so that the next play asks again.
    SoundEmitter* emitter = Emitter();
    emitter->PlayOnce();
    EXPECT_EQ(emitter->voice, nullptr);
    audio->FreeVoice(last);
    emitter->PlayOnce();
    EXPECT_EQ(emitter->voice, last);
}

TEST_F(EmitterTest, SelectingSounds) {
    SoundEmitter* emitter = Emitter();
    emitter->SelectSound("Music.wav");
    EXPECT_EQ(emitter->currentSound, music);
    // A name that matches nothing leaves the current sound as it was: neither the missing
    // extension nor the lower case m changes it.
    emitter->SelectSound("Music");  // the resource name, extension included, must match exactly
    emitter->SelectSound("music.wav");
    EXPECT_EQ(emitter->currentSound, music);

    SoundEmitter empty;
    empty.SelectFirstSound();
    EXPECT_EQ(empty.currentSound, nullptr);
    empty.PlayOnce();  // nothing current: nothing plays
    EXPECT_EQ(empty.voice, nullptr);
}

// Only the stored menu-music and transition voices survive their emitter; no other voice leaks
// out of the pool, even while those flags are set.
TEST_F(EmitterTest, ShutdownKeepsAVoiceOnlyForTheMusicCarryOver) {
    struct Case {
        const char* what;
        Voice* AudioManager::*stored;
        bool AudioManager::*started;
    };
    for (const Case& c : {Case{"menu music", &AudioManager::menuMusicVoice, &AudioManager::menuMusicStarted},
                          Case{"transition", &AudioManager::transitionVoice, &AudioManager::transitionStarted}}) {
        SCOPED_TRACE(c.what);
        SoundEmitter* carrier = Emitter();
        SoundEmitter* other = Emitter();
        carrier->PlayLoop();
        other->PlayLoop();
        Voice* kept = carrier->voice;
        Voice* returned = other->voice;
        audio->*(c.stored) = kept;
        audio->*(c.started) = true;

        carrier->Shutdown();
        // The flag is set here too, but this emitter's voice is not the stored one, so it is
        // stopped and returned to the pool.
        other->Shutdown();
        EXPECT_TRUE(audio->emitters.empty());
        EXPECT_TRUE(backend->At(kept->index).playing);
        EXPECT_EQ(audio->usedVoices, std::vector<Voice*>{kept});
        EXPECT_FALSE(backend->At(returned->index).playing);
        EXPECT_EQ(other->voice, nullptr);

        // Entering the level that ends the carry-over frees it.
        audio->FreeVoice(kept);
        // Cleared so that the next round, which uses the other pair, starts with no voice carried
        // over.
        audio->*(c.stored) = nullptr;
        audio->*(c.started) = false;
        EXPECT_TRUE(audio->usedVoices.empty());
        // Both emitters are already shut down; dropping them here spares them a second Shutdown in
        // TearDown.
        owned.clear();
    }
}

TEST_F(EmitterTest, ACloneKeepsTheSoundsVolumeAndTypeOnly) {
    SoundEmitter* source = Emitter(QEZ::SoundType_FX, 0.7f);
    source->SetName("named");
    source->PlayLoop();
    audio->SetMute(true);
    // Muting set Volume to 0 and saved 0.7. Putting 0.7 back gives the clone a volume worth
    // copying, while the source keeps a voice, a mute and a saved volume that the clone must not
    // take over.
    source->Volume = 0.7f;

    std::unique_ptr<SoundEmitter> copy(static_cast<SoundEmitter*>(source->Clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), &SoundEmitter::TYPE);
    EXPECT_EQ(copy->sounds, source->sounds);
    EXPECT_EQ(copy->currentSound, source->currentSound);
    EXPECT_FLOAT_EQ(copy->Volume, 0.7f);
    EXPECT_EQ(copy->type, QEZ::SoundType_FX);
    EXPECT_EQ(copy->voice, nullptr);
    EXPECT_FALSE(copy->mutedState);
    EXPECT_EQ(copy->savedVolume, 0.0f);
    EXPECT_TRUE(copy->GetName().empty());
    EXPECT_EQ(copy->owner, nullptr);
}

TEST_F(EmitterTest, ReadingTheTypeLetterAndVolume) {
    struct Case {
        const char* body;
        int type;
        float volume;
    };
    // Only the capital letters M, S and F are recognised. X, the lower case m and a missing Type
    // all end up as Sound, and a missing Volume as 1.
    const Case cases[] = {
        {"<Type value=\"M\"/>", QEZ::SoundType_Music, 1.0f},
        {"<Type value=\"S\"/>", QEZ::SoundType_Sound, 1.0f},
        {"<Type value=\"F\"/><Volume value=\"0.25\"/>", QEZ::SoundType_FX, 0.25f},
        {"<Type value=\"X\"/>", QEZ::SoundType_Sound, 1.0f},
        {"<Type value=\"m\"/>", QEZ::SoundType_Sound, 1.0f},
        {"<Volume value=\"0.5\"/>", QEZ::SoundType_Sound, 0.5f},
        {"<Sound><File value=\"Shot.wav\"/></Sound>", QEZ::SoundType_Sound, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        QEZ::XMLSerializer root(QEZ::ISerializer::eRead);
        ASSERT_TRUE(root.LoadFile(
            testing_support::WriteTempFile("emitter.xml", std::string("<root>") + c.body + "</root>").c_str()));
        SoundEmitter emitter;
        emitter.StreamRead(&root);
        EXPECT_EQ(emitter.type, c.type);
        EXPECT_FLOAT_EQ(emitter.Volume, c.volume);
        EXPECT_TRUE(emitter.sounds.empty());  // the sounds come from code only
    }
}

TEST_F(EmitterTest, WritingAndReadingBack) {
    struct Case {
        int type;
        const char* letter;  // null: no Type element
    };
    // Types 0 to 2 have a letter; 7 has none, so no Type element is written and reading falls back
    // to 1, the Sound type.
    for (const Case& c : {Case{0, "M"}, Case{1, "S"}, Case{2, "F"}, Case{7, nullptr}}) {
        SCOPED_TRACE(c.type);
        SoundEmitter emitter;
        emitter.type = c.type;
        emitter.Volume = 0.375f;
        emitter.sounds = {shot, music};
        QEZ::XMLSerializer out(QEZ::ISerializer::eWrite);
        emitter.StreamWrite(&out);
        const std::string path = testing_support::TempDir() + "/written.xml";
        ASSERT_TRUE(out.WriteToFile(path.c_str()));
        const std::string text = testing_support::ReadWholeFile(path);
        EXPECT_NE(text.find("Shot.wav"), std::string::npos);
        EXPECT_NE(text.find("Music.wav"), std::string::npos);
        EXPECT_EQ(text.find("<Type"), c.letter ? text.find("<Type") : std::string::npos);

        QEZ::XMLSerializer in(QEZ::ISerializer::eRead);
        ASSERT_TRUE(in.LoadFile(path.c_str()));
        SoundEmitter back;
        back.StreamRead(&in);
        EXPECT_FLOAT_EQ(back.Volume, 0.375f);
        EXPECT_EQ(back.type, c.letter ? c.type : 1);
    }
}

TEST_F(EmitterTest, AnEffectObjectIsGoneFiveSecondsAfterItsCreation) {
    QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    QEZ::GameObject* object = CreateFXSoundObject();
    ASSERT_NE(object, nullptr);
    auto* emitter = object->GetComp<SoundEmitter>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->type, QEZ::SoundType_FX);
    ASSERT_NE(object->GetComp<AutoDestroy>(), nullptr);
    EXPECT_EQ(audio->emitters, std::vector<SoundEmitter*>{emitter});

    emitter->sounds.push_back(music);
    emitter->SelectFirstSound();
    emitter->PlayLoop();  // still playing at the end: the object goes anyway
    Voice* voice = emitter->voice;
    ASSERT_NE(voice, nullptr);

    // A fixed step makes the frame count repeatable: 5 s at 1/60 s is 300 updates.
    QEZ::FRC::Instance()->dt = 1.0 / 60.0;
    int frames = 0;
    // The limit of 400 ends the loop if the object is never deleted. Once it is, the pointer may
    // only be looked up, not followed.
    while (QEZ::Scene::HasObject(object) && frames < 400) {
        scene->Update();
        // Runs after the scene's update, so a timer that expires in round 300 has its object
        // deleted by the scene in round 301.
        QEZ::Logic::Instance()->Update();
        ++frames;
    }
    EXPECT_FALSE(QEZ::Scene::HasObject(object));
    // Summed in single precision the timer first exceeds 5 s on the 300th update; the object
    // is deleted at the start of the next frame.
    EXPECT_EQ(frames, 301);
    EXPECT_TRUE(audio->emitters.empty());
    // The voice belongs to the pool, not to the emitter, so it can be read after the object is
    // gone.
    EXPECT_FALSE(backend->At(voice->index).playing);
    EXPECT_TRUE(audio->usedVoices.empty());
}

TEST_F(EmitterTest, TheInspectorDrawsAndKeepsTheTypeInRange) {
    testing_support::ImGuiFrame frame;
    SoundEmitter* emitter = Emitter();
    SoundEmitter bare;  // no sound, no voice
    bare.type = 9;
    for (int i = 0; i < 2; ++i) {
        emitter->Edit(nullptr);
        bare.Edit(nullptr);
        frame.Next();
    }
    // 9 is past the last type, and the inspector brings it down to 2, the highest valid one.
    EXPECT_EQ(bare.type, 2);
}

}  // namespace

TEST(EmitterFile, VolumesOutsideZeroToOneAreReportedAndKeepTheDefault) {
    struct Case {
        const char* text;
        float expected;
        bool reported;
    };
    // The upper end, 1, is still accepted. nan fails every ordered comparison, so a plain test for
    // below 0 or above 1 would let it through; it has to be reported like the others.
    const Case cases[] = {{"0.400000", 0.4f, false}, {"1", 1.0f, false}, {"nan", 1.0f, true},
                          {"1e30", 1.0f, true},      {"-0.5", 1.0f, true}, {"inf", 1.0f, true}};
    for (const Case& c : cases) {
        const std::string path = testing_support::WriteTempFile(
            "emitter.xml", std::string("<root><Volume value=\"") + c.text + "\"/><Type value=\"F\"/></root>");
        QEZ::XMLSerializer root(QEZ::ISerializer::eRead);
        ASSERT_TRUE(root.LoadFile(path.c_str()));
        // Created after the file is loaded and anew for each row, so it counts only what is
        // reported while the emitter is read.
        testing_support::ErrorRecorder rec;
        SoundEmitter emitter;
        emitter.StreamRead(&root);
        EXPECT_FLOAT_EQ(emitter.Volume, c.expected) << c.text;
        EXPECT_EQ(rec.Count(), c.reported ? 1u : 0u) << c.text;
        if (c.reported) {
            EXPECT_TRUE(rec.Saw("\"Volume\" is")) << c.text;
        }
        // Type stands after Volume in the file, so a volume that is refused must not stop the
        // reading.
        EXPECT_EQ(emitter.type, QEZ::SoundType_FX) << "the rest of the component is still read";
    }
}
