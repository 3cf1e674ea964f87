/*
 * Checks the menu buttons, the volume bars and the pointer that selects them, from a key press to
 * its effect on scenes, window, sound and carried values. Screen puts a pointer and one
 * preselected button into the current scene, and Tap sends Enter through the host, the input
 * system and the logic pass. Many tests work with two scenes, "Main" for the game and "Pause" for
 * the menu over it, because some buttons act on the first and others on the current one. Globals
 * and scene flags are set to values other than the expected ones beforehand, so that only the
 * button can have produced the result.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "Audio/AudioManager.h"
#include "Components/Interface/MenuButton.h"
#include "Components/Interface/MenuPointer.h"
#include "Components/Interface/NavigationButtons.h"
#include "Components/Interface/VolumeButtons.h"
#include "Components/Interface/WindowButtons.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Controller.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/Window.h"
#include "Graphics/QEZRenderable.h"
#include "InterfaceStage.h"
#include "Resources/ResourceManager.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

#include <tinyxml2.h>

namespace {

using QEZ::GameObject;
using testing_support::GameplayStage;

class MenuButtonsTest : public InterfaceStage {
protected:
    void SetUp() override {
        InterfaceStage::SetUp();
        hovered = stage.AddTexture("Hovered.png");
        idle = stage.AddTexture("Idle.png");
        hoveredMute = stage.AddTexture("HoveredMute.png");
        idleMute = stage.AddTexture("IdleMute.png");
        main = QEZ::Scene::Current();
        // The carried values start away from zero and the restart flag starts false, so a button
        // that resets or sets them leaves a visible change.
        CarriedScore = 500;
        RestartFlag = false;
        SpecialUses = 2;
        BasicWeaponLevel = LaserWeaponLevel = BubbleWeaponLevel = 2;
    }

    // The base class clears its scene first, then the pause scene is emptied if a test made one.
    // The current scene is static and would otherwise still point to "Pause" when the next test
    // begins.
    void TearDown() override {
        InterfaceStage::TearDown();
        if (pause) pause->Clear();
        QEZ::SceneManager::currentScene = main;
    }

    // The pause loop's scene made current, as the frame-rate controller does for a pause.
    void EnterPauseScene() {
        // Tests call this once per round, so the scene may still hold the objects of the previous
        // round; they clear it before building a new screen.
        QEZ::SceneManager::Instance()->AddScene("Pause");
        pause = QEZ::SceneManager::Instance()->GetScene("Pause");
        QEZ::SceneManager::currentScene = pause;
        // Both flags are raised together, because leaving the loop has to lower both of them.
        QEZ::FRC::Instance()->inPauseLoop = true;
        QEZ::FRC::Instance()->gameOver = true;
    }

    // The player on "Main" with its weapons two levels up and two charges.
    GameObject* PlayerOnMain() {
        // The player is created in whichever scene is current, so "Main" is made current first.
        // EnterPauseScene must therefore come after this call, not before it.
        QEZ::SceneManager::currentScene = main;
        GameObject* player = stage.MakePlayer({}, GameplayStage::kWeapons | GameplayStage::kOnlyBodyStarts);
        player->GetComp<Basic_Weapon>()->level = 2;
        player->GetComp<Bubble_Weapon>()->level = 2;
        player->GetComp<Laser_Weapon>()->level = 2;
        player->GetComp<Ultimate_Logic>()->uses = 2;
        return player;
    }

    // A pointer and one selected button of the kind in the current scene, initialised.
    template <class T>
    T* Screen(T* button, const char* name = "Button", QZVec2 p = {0.0f, 0.0f}) {
        // Pointer and button go into the scene that is current at this moment, so a test that
        // needs the pause scene has to enter it before calling Screen.
        QEZ::Scene* scene = QEZ::Scene::Current();
        GameObject* pointerObject = scene->CreateObject();
        pointerObject->SetName("Pointer");
        pointerObject->AttachComp(new QEZ::TransformComp());
        pointer = new Menu::Pointer();
        pointerObject->AttachComp(pointer);
        GameObject* object = scene->CreateObject();
        object->SetName(name);
        auto* transform = new QEZ::TransformComp();
        transform->Local = Transform(p, QZVec2(200.0f, 80.0f), 0.0f);
        object->AttachComp(transform);
        object->AttachComp(new QEZ::Renderable());
        // Being first makes the pointer select this button when it registers, so Enter reaches it
        // without any navigation.
        button->IsFirst = true;
        button->hoveredTex = hovered;
        button->idleTex = idle;
        object->AttachComp(button);
        // Both objects are initialised here, after the fields above are filled in. Further fields
        // of a particular kind have to be set before Screen is called.
        scene->StartLevel();
        return button;
    }

    // No scene and no next level both read as an empty name, which is how the tables write "no
    // change requested".
    static std::string LevelName(const QEZ::Scene* scene) {
        return scene && scene->nextLevel ? scene->nextLevel->GetName() : std::string();
    }

    QEZ::Scene* main = nullptr;
    QEZ::Scene* pause = nullptr;
    Menu::Pointer* pointer = nullptr;
    QEZ::Resource<QEZ::Texture>* hovered = nullptr;
    QEZ::Resource<QEZ::Texture>* idle = nullptr;
    QEZ::Resource<QEZ::Texture>* hoveredMute = nullptr;
    QEZ::Resource<QEZ::Texture>* idleMute = nullptr;
};

TEST_F(MenuButtonsTest, EachKindChangesTheLevelOfItsSceneAndLeavesThePauseLoopWhenItShould) {
    struct Case {
        const char* kind;
        // The table holds functions instead of buttons because each button is made only when its
        // round starts and then belongs to that round's scene. The test is passed in for rows that
        // need its helpers.
        std::function<Menu::Button*(MenuButtonsTest&)> make;
        const char* mainLevel;   // next level of "Main" afterwards
        const char* pauseLevel;  // next level of the current scene "Pause"
        bool reload;
        bool leavesLoop;
    };
    const Case cases[] = {
        {"Continue", [](MenuButtonsTest&) { return new Menu::Continue(); }, "", "", false, true},
        {"GoMenu", [](MenuButtonsTest&) { return new Menu::GoMenu(); }, "Start_Scene.lvl", "", true, true},
        {"Restart", [](MenuButtonsTest&) { return new Menu::Restart(); }, "Level_1.lvl", "", false, true},
        {"Start", [](MenuButtonsTest&) { return new Menu::Start(); }, "", "TransitionStart_1.lvl", true, false},
        {"Controls", [](MenuButtonsTest&) { return new Menu::Controls(); }, "", "Control_Scene.lvl", true, false},
        {"GoPause", [](MenuButtonsTest&) { return new Menu::GoPause(); }, "", "Pause.lvl", false, false},
        {"GoConfirm",
         [](MenuButtonsTest& t) {
             // This kind needs data of its own: the level to open, and LoadResources, which ends
             // up as the reload flag of the scene.
             auto* confirm = new Menu::GoConfirm();
             confirm->ConfirmLevel = t.AddLevel("Confirm_Exit.lvl");
             confirm->LoadResources = true;
             return confirm;
         },
         "", "Confirm_Exit.lvl", true, false},
        {"Exit", [](MenuButtonsTest&) { return new Menu::Exit(); }, "", "", false, false},
    };
    for (const char* level :
         {"Start_Scene.lvl", "Level_1.lvl", "TransitionStart_1.lvl", "Control_Scene.lvl", "Pause.lvl"})
        AddLevel(level);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QEZ::SceneManager::currentScene = main;
        main->nextLevel = nullptr;
        // The flag starts as the opposite of what is expected, so a button that forgets to write
        // it fails the check.
        main->reload = !c.reload;
        // Restart asks for the level that "Main" is already in, so this is where the "Level_1.lvl"
        // in its row comes from.
        main->currentLevel = QEZ::ResourceManager::Instance()->GetTyped<QEZ::Level>("Level_1.lvl");
        EnterPauseScene();
        pause->Clear();
        pause->nextLevel = nullptr;
        pause->reload = !c.reload;
        window->open = true;
        Screen(c.make(*this));
        Tap(kEnter);

        EXPECT_EQ(LevelName(main), c.mainLevel);
        EXPECT_EQ(LevelName(pause), c.pauseLevel);
        // The reload flag is compared only where a level change is expected; otherwise it still
        // holds the opposite value set above.
        if (*c.mainLevel) {
            EXPECT_EQ(main->reload, c.reload);
        }
        if (*c.pauseLevel) {
            EXPECT_EQ(pause->reload, c.reload);
        }
        const QEZ::FRC* frc = QEZ::FRC::Instance();
        // Continue, GoMenu and Restart return to the game and lower both flags. The other kinds
        // stay in the menu and must leave them raised.
        EXPECT_EQ(frc->inPauseLoop, !c.leavesLoop);
        EXPECT_EQ(frc->gameOver, !c.leavesLoop);
        EXPECT_EQ(window->open, std::string(c.kind) != "Exit");
    }
    EXPECT_EQ(stage.recorder.Count(), 0u);
}

TEST_F(MenuButtonsTest, LevelsThatAreNotLoadedAreSkippedWithoutAMessage) {
    EnterPauseScene();
    const std::function<Menu::Button*()> makers[] = {
        [] { return new Menu::GoMenu(); }, [] { return new Menu::Start(); }, [] { return new Menu::Controls(); },
        [] { return new Menu::GoPause(); }, [] { return new Menu::GoConfirm(); },  // no confirm level set
    };
    // No level was added to the resources, and GoConfirm has no level set, so each lookup comes
    // back empty. The button must then leave both scenes without a next level and raise no
    // message.
    for (const auto& make : makers) {
        pause->Clear();
        Screen(make());
        Tap(kEnter);
        EXPECT_EQ(main->nextLevel, nullptr);
        EXPECT_EQ(pause->nextLevel, nullptr);
    }
    EXPECT_EQ(stage.recorder.Count(), 0u);
}

TEST_F(MenuButtonsTest, BackToTheMenuAndRestartResetThePlayersWeaponsAndCharges) {
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "Restart" : "GoMenu");
        main->Clear();
        // The player lives in "Main" while the button is pressed in "Pause", so the reset has to
        // look beyond the current scene.
        GameObject* player = PlayerOnMain();
        EnterPauseScene();
        pause->Clear();
        if (restart)
            Screen(new Menu::Restart());
        else
            Screen(new Menu::GoMenu());
        Tap(kEnter);
        // PlayerOnMain set these to 2, so a zero here is the button's work and not a default.
        EXPECT_EQ(player->GetComp<Basic_Weapon>()->level, 0);
        EXPECT_EQ(player->GetComp<Bubble_Weapon>()->level, 0);
        EXPECT_EQ(player->GetComp<Laser_Weapon>()->level, 0);
        EXPECT_EQ(player->GetComp<Ultimate_Logic>()->uses, 0);
    }
}

TEST_F(MenuButtonsTest, RestartDropsTheScoreAndTheLevelTimeEvenWithoutALevelOrAPlayer) {
    AddLevel("Level_1.lvl");
    for (bool hasLevel : {true, false}) {
        SCOPED_TRACE(hasLevel ? "with a current level" : "without a level");
        // The second round has no current level. The score is still dropped and the restart flag
        // still set, but there is nothing to start again: the next level stays null and the level
        // time keeps its 42 seconds.
        main->currentLevel = hasLevel ? QEZ::ResourceManager::Instance()->GetTyped<QEZ::Level>("Level_1.lvl") : nullptr;
        main->nextLevel = nullptr;
        CarriedScore = 700;
        RestartFlag = false;
        QEZ::FRC::Instance()->levelTime = 42.0;
        EnterPauseScene();
        pause->Clear();
        Screen(new Menu::Restart());
        Tap(kEnter);
        EXPECT_EQ(CarriedScore, 0u);
        EXPECT_TRUE(RestartFlag);
        EXPECT_EQ(main->nextLevel, main->currentLevel);
        EXPECT_DOUBLE_EQ(QEZ::FRC::Instance()->levelTime, hasLevel ? 0.0 : 42.0);
    }
}

TEST_F(MenuButtonsTest, StartZeroesEveryCarriedValue) {
    AddLevel("TransitionStart_1.lvl");
    QEZ::FRC::Instance()->levelTime = 12.0;
    Screen(new Menu::Start());
    Tap(kEnter);
    // The pause scene was not entered, so "Main" is the current scene and receives the level; in
    // the table above the same button changes "Pause".
    EXPECT_EQ(LevelName(main), "TransitionStart_1.lvl");
    EXPECT_EQ(CarriedScore, 0u);
    EXPECT_EQ(SpecialUses, 0);
    EXPECT_EQ(BasicWeaponLevel, 0);
    EXPECT_EQ(BubbleWeaponLevel, 0);
    EXPECT_EQ(LaserWeaponLevel, 0);
    EXPECT_DOUBLE_EQ(QEZ::FRC::Instance()->levelTime, 0.0);
}

TEST_F(MenuButtonsTest, ResolutionButtonsToggleFullScreenOrResizeOnlyAWindow) {
    struct Case {
        const char* what;
        QZVec2 resolution;
        bool startFullscreen;
        bool fullscreenAfter;
        unsigned width;  // client width afterwards; 0: unchanged
        unsigned height;
    };
    const Case cases[] = {
        {"(0, 0) in a window", {0.0f, 0.0f}, false, true, 0, 0},
        {"(0, 0) in full screen", {0.0f, 0.0f}, true, false, 0, 0},
        {"1280 x 720 in a window", {1280.0f, 720.0f}, false, false, 1280, 720},
        {"1280 x 720 in full screen", {1280.0f, 720.0f}, true, true, 0, 0},
        {"a negative size", {-1280.0f, 720.0f}, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous round's pointer and button would answer the next Enter as well, so they are
        // removed first.
        stage.Scene().Clear();
        // The window is shared by the rounds and keeps its mode, so it is toggled only when it
        // differs from the state the row starts in.
        if (window->fullscreen != c.startFullscreen) window->ToggleFullscreen();
        // The size is taken after that toggle, because switching the mode may change the size by
        // itself.
        const QEZ::WindowExtent before = window->clientSize;
        auto* button = new Menu::ChangeResolution();
        button->Resolution = c.resolution;
        Screen(button);
        Tap(kEnter);
        EXPECT_EQ(window->fullscreen, c.fullscreenAfter);
        // A row with a width expects exactly that size. A row with 0 expects the old size, but
        // only when the mode stayed the same: for (0, 0) in a window the button goes to full
        // screen, and the size is then left unchecked.
        if (c.width != 0) {
            EXPECT_EQ(window->clientSize.x, c.width);
            EXPECT_EQ(window->clientSize.y, c.height);
        } else if (c.startFullscreen == c.fullscreenAfter) {
            EXPECT_EQ(window->clientSize.x, before.x);
            EXPECT_EQ(window->clientSize.y, before.y);
        }
    }
}

TEST_F(MenuButtonsTest, TheMuteButtonSwitchesTheSoundAndShowsTheMutedPictures) {
    auto* button = new Menu::Volume();
    button->hoveredMuteTex = hoveredMute;
    button->idleMuteTex = idleMute;
    Screen(button, "Volume");
    GameObject* object = stage.Scene().FindObject("Volume");
    // Registering hovered it; its own initialisation then shows the idle picture.
    EXPECT_EQ(TextureName(object), "Idle.png");

    Tap(kEnter);
    EXPECT_TRUE(audio.audio->muted);
    EXPECT_EQ(TextureName(object), "HoveredMute.png");
    // The audio system ran the button's Initialize again: a second entry, selected again.
    EXPECT_EQ(std::count(pointer->buttons.begin(), pointer->buttons.end(), button), 2);
    // The extra entry must not move the selection, or the next Enter would go to something else.
    EXPECT_EQ(pointer->selected, button);

    // With two entries for the same button, one press must still switch the sound once; switching
    // per entry would leave it muted.
    Tap(kEnter);
    EXPECT_FALSE(audio.audio->muted);
    EXPECT_EQ(TextureName(object), "Hovered.png");

    // Leaving the selection shows the idle picture of the current state.
    audio.audio->SetMute(true);
    // The hook is called directly because there is no second button to move to. The picture
    // depends on the sound state at the moment of leaving, so both states are tried.
    button->OnUnhover();
    EXPECT_EQ(TextureName(object), "IdleMute.png");
    audio.audio->SetMute(false);
    button->OnUnhover();
    EXPECT_EQ(TextureName(object), "Idle.png");

    // However often it registered, a destroyed mute button leaves no entry behind.
    stage.Scene().DestroyObject(object);
    Flush();
    // One remaining entry would point to a destroyed button, and the frame below would run the
    // pointer over it. An empty list and a null selection are what that frame has to cope with.
    EXPECT_TRUE(pointer->buttons.empty());
    EXPECT_EQ(pointer->selected, nullptr);
    Frame();
}

TEST_F(MenuButtonsTest, AMuteButtonWithoutMutedPicturesShowsTheDefaultTexture) {
    audio.audio->SetMute(true);
    Screen(new Menu::Volume(), "Volume");
    // The button is the only one on the screen and marked as first, so the selected entry is
    // certain to be of this type and the static cast is valid.
    auto* button = static_cast<Menu::Volume*>(pointer->selected);
    EXPECT_EQ(button->idleMuteTex, QEZ::ResourceManager::Instance()->GetTexture(""));
    EXPECT_EQ(button->hoveredMuteTex, button->idleMuteTex);
}

// ---------------------------------------------------------------- volume bars

class VolumeBarTest : public MenuButtonsTest {
protected:
    Menu::VolumeBarMaster* Bar(int soundType, float volume, QZVec2 p = {-300.0f, 100.0f}) {
        // The volume is written before the bar is initialised, since the ball takes its starting
        // place from it.
        audio.audio->volumes[soundType] = volume;
        auto* bar = new Menu::VolumeBarMaster();
        bar->SoundType = soundType;
        bar->barTex = stage.AddTexture("Bar.png");
        bar->ballTex = stage.AddTexture("Ball.png");
        return Screen(bar, "Bar", p);
    }
    // The volume changes on each frame in which the key is down, so the frame count is also the
    // number of steps. The last frame lets the release arrive, so a later Hold begins from an idle
    // key.
    void Hold(int vk, int frames) {
        KeyDown(vk);
        Frames(frames);
        KeyUp(vk);
        Frame();
    }
    float Volume(int soundType) const { return audio.audio->volumes[soundType]; }
};

TEST_F(VolumeBarTest, TheBarAndBallAreMadeBesideTheButtonWithTheBallAtTheVolume) {
    Menu::VolumeBarMaster* bar = Bar(QEZ::SoundType_Music, 0.4f);
    ASSERT_NE(bar->bar, nullptr);
    ASSERT_NE(bar->ball, nullptr);
    EXPECT_TRUE(QEZ::Scene::HasObject(bar->bar));
    EXPECT_EQ(TextureName(bar->bar), "Bar.png");
    EXPECT_EQ(TextureName(bar->ball), "Ball.png");
    const Transform& barPlace = bar->bar->GetComp<QEZ::TransformComp>()->Local;
    // The bar's centre lies 185 to the right of the button, at -300 + 185 = -115.
    EXPECT_FLOAT_EQ(barPlace.translation.x, -300.0f + 185.0f);
    EXPECT_FLOAT_EQ(barPlace.translation.y, 100.0f);
    EXPECT_FLOAT_EQ(barPlace.translationZ.z, 25.0f);
    EXPECT_EQ(barPlace.scale, QZVec2(250.0f, 24.0f));
    const Transform& ballPlace = bar->ball->GetComp<QEZ::TransformComp>()->Local;
    // Half the bar's width of 250 is taken off its centre, so the left end is at -115 - 125 =
    // -240. A volume of 0.4 then puts the ball at 0.4 * 250 - 240 = -140, and a volume of 1 would
    // put it at the right end, at 10.
    const float left = -115.0f - 125.0f;
    EXPECT_FLOAT_EQ(bar->barLeft, left);
    EXPECT_FLOAT_EQ(ballPlace.translation.x, 0.4f * 250.0f + left);
    // The position is stored twice, in translation and in translationZ, and the two have to agree
    // on x whenever the ball is placed.
    EXPECT_FLOAT_EQ(ballPlace.translationZ.x, ballPlace.translation.x);
    EXPECT_FLOAT_EQ(ballPlace.translation.y, 100.0f);
    EXPECT_FLOAT_EQ(ballPlace.translationZ.z, 26.0f);
    EXPECT_EQ(ballPlace.scale, QZVec2(60.0f, 60.0f));
}

TEST_F(VolumeBarTest, HeldLeftFromKeysPadOrStickLowersTheVolumeEveryFrameAndMovesTheBall) {
    struct Case {
        const char* how;
        std::function<void(VolumeBarTest&)> hold;
        std::function<void(VolumeBarTest&)> release;
    };
    const Case cases[] = {
        {"Left key", [](VolumeBarTest& t) { t.KeyDown(kLeft); }, [](VolumeBarTest& t) { t.KeyUp(kLeft); }},
        {"pad left", [](VolumeBarTest& t) { t.fake.Pad(kPadLeft); }, [](VolumeBarTest& t) { t.fake.Pad(0); }},
        {"stick left", [](VolumeBarTest& t) { t.fake.Pad(0, -0.8f); }, [](VolumeBarTest& t) { t.fake.Pad(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        stage.Scene().Clear();
        Menu::VolumeBarMaster* bar = Bar(QEZ::SoundType_Music, 0.5f);
        c.hold(*this);
        Frames(10);
        c.release(*this);
        // Two frames after the release show that the volume stops as soon as the direction is let
        // go.
        Frames(2);
        // Ten frames of 0.015 take the volume from 0.5 to 0.35. The ball has to follow: 0.35 * 250
        // - 240 = -152.5.
        EXPECT_NEAR(Volume(QEZ::SoundType_Music), 0.5f - 10 * 0.015f, 1e-5f);
        EXPECT_NEAR(testing_support::GameplayStage::Position(bar->ball).x, Volume(QEZ::SoundType_Music) * 250.0f + bar->barLeft, 1e-3f);
    }
}

TEST_F(VolumeBarTest, HeldRightStopsAtOneAndTheFxBarKeepsTheZeroVolumeFlag) {
    Bar(QEZ::SoundType_FX, 0.99f);
    // The first step would give 0.99 + 0.015 = 1.005, so the limit is reached at once and the
    // other four frames must not go past it.
    Hold(kRight, 5);
    EXPECT_FLOAT_EQ(Volume(QEZ::SoundType_FX), 1.0f);
    EXPECT_FALSE(audio.audio->zeroVolume);
    // Written straight into the audio system: the bar keeps a pointer to this value and no copy,
    // so its next step starts from 0.01 and is cut off at 0.
    audio.audio->volumes[QEZ::SoundType_FX] = 0.01f;
    Hold(kLeft, 3);
    EXPECT_FLOAT_EQ(Volume(QEZ::SoundType_FX), 0.0f);
    EXPECT_TRUE(audio.audio->zeroVolume);
    // A single step up to 0.015 is enough to clear the flag, which stands for a volume of exactly
    // zero.
    Hold(kRight, 1);
    EXPECT_FALSE(audio.audio->zeroVolume);
}

TEST_F(VolumeBarTest, TheSoundBarAtZeroMutesAndAnyOtherBarMovedUnmutes) {
    Bar(QEZ::SoundType_Sound, 0.02f);
    // The volume goes 0.02, 0.005, 0; the second step would fall below zero and is cut off, and
    // reaching zero mutes the sound.
    Hold(kLeft, 3);
    EXPECT_FLOAT_EQ(Volume(QEZ::SoundType_Sound), 0.0f);
    EXPECT_TRUE(audio.audio->muted);

    // The mute state belongs to the audio system and survives clearing the scene, so the music bar
    // below starts with the sound still muted.
    stage.Scene().Clear();
    Bar(QEZ::SoundType_Music, 0.5f);
    Hold(kRight, 1);
    EXPECT_FALSE(audio.audio->muted);
}

TEST_F(VolumeBarTest, ADirectionOnTheSoundBarAtZeroUnmutesAndMutesAgainInTheSameFrame) {
    // A mute button on the same screen shows each change: it registers once more per change.
    Menu::VolumeBarMaster* bar = Bar(QEZ::SoundType_Sound, 0.0f);
    GameObject* volumeObject = Sprite("Volume", {0.0f, -200.0f});
    auto* mute = new Menu::Volume();
    volumeObject->AttachComp(mute);
    volumeObject->Initialize();
    // Muting by hand makes the mute button register again, so it is done before the entries are
    // counted.
    audio.audio->SetMute(true);
    // The mute button is not marked as first, so the bar must still be selected or the key would
    // not reach it.
    ASSERT_EQ(pointer->selected, bar);
    const auto entries = [&] { return std::count(pointer->buttons.begin(), pointer->buttons.end(), mute); };
    const auto before = entries();
    KeyDown(kLeft);
    Frame();
    EXPECT_TRUE(audio.audio->muted);
    // The state is muted both before and after the frame, so only the entries show what happened
    // in between: one for unmuting and one for muting again.
    EXPECT_EQ(entries(), before + 2);
    EXPECT_FLOAT_EQ(Volume(QEZ::SoundType_Sound), 0.0f);
}

TEST_F(VolumeBarTest, OnlyTheSelectedBarMovesItsVolume) {
    Bar(QEZ::SoundType_Music, 0.5f);
    GameObject* other = Sprite("Other", {-300.0f, -100.0f});
    auto* fxBar = new Menu::VolumeBarMaster();
    fxBar->SoundType = QEZ::SoundType_FX;
    other->AttachComp(fxBar);
    other->Initialize();
    // Set after initialisation, which works because the bar refers to the audio system's value.
    audio.audio->volumes[QEZ::SoundType_FX] = 0.5f;
    Hold(kRight, 4);
    // Four steps of 0.015 give 0.5 + 0.06 = 0.56 for the selected bar; the other must stay exactly
    // where it was.
    EXPECT_NEAR(Volume(QEZ::SoundType_Music), 0.56f, 1e-5f);
    EXPECT_FLOAT_EQ(Volume(QEZ::SoundType_FX), 0.5f);
}

// ---------------------------------------------------------------- data

TEST_F(MenuButtonsTest, AMenuScreenReadFromItsFileSelectsItsFirstButtonAndKeepsTheKindsFields) {
    // The level has to be among the resources before the file is read, because the button refers
    // to it by name.
    AddLevel("Confirm_Exit.lvl");
    // One button is listed before the pointer and two after it, so registering has to work in
    // either order.
    const std::string path = testing_support::WriteTempFile("menu.scene", R"(<root>
    <Object><Name value="Exit"/><Components>
        <QEZ::TransformComp><Local><Translate x="0" y="-100"/><Scale x="200" y="80"/></Local></QEZ::TransformComp>
        <QEZ::Renderable><TextureName value="Idle.png"/></QEZ::Renderable>
        <Menu::GoConfirm>
            <HoveredTex value="Hovered.png"/><IdleTex value="Idle.png"/><IsFirst value="true"/>
            <ConfirmLevel value="Confirm_Exit.lvl"/><LoadResources value="true"/>
        </Menu::GoConfirm>
    </Components></Object>
    <Object><Name value="Pointer"/><Components>
        <QEZ::TransformComp><Local><Scale x="50" y="50"/></Local></QEZ::TransformComp>
        <Menu::Pointer/>
    </Components></Object>
    <Object><Name value="Window"/><Components>
        <QEZ::TransformComp><Local><Translate x="0" y="100"/><Scale x="200" y="80"/></Local></QEZ::TransformComp>
        <QEZ::Renderable/>
        <Menu::ChangeResolution><HoveredTex value="NotLoaded.png"/><Resolution x="1280" y="720"/></Menu::ChangeResolution>
    </Components></Object>
    <Object><Name value="Bar"/><Components>
        <QEZ::TransformComp><Local><Translate x="0" y="-300"/><Scale x="200" y="80"/></Local></QEZ::TransformComp>
        <QEZ::Renderable/>
        <Menu::VolumeBarMaster><SoundType value="7"/><Bar value="Idle.png"/></Menu::VolumeBarMaster>
    </Components></Object>
</root>)");
    QEZ::LoadObjectFromFile(&stage.Scene(), path.c_str());
    stage.Scene().StartLevel();
    // The text after the check is evaluated only when the check fails, and then there is at least
    // one box, so reading the first one is valid.
    ASSERT_EQ(stage.recorder.Count(), 0u) << stage.recorder.boxes[0].text;

    pointer = stage.Scene().FindObject("Pointer")->GetComp<Menu::Pointer>();
    ASSERT_NE(pointer, nullptr);
    ASSERT_EQ(pointer->buttons.size(), 3u);
    auto* confirm = stage.Scene().FindObject("Exit")->GetComp<Menu::GoConfirm>();
    EXPECT_EQ(pointer->selected, confirm);
    EXPECT_EQ(TextureName(confirm->owner), "Hovered.png");
    EXPECT_TRUE(confirm->LoadResources);
    ASSERT_NE(confirm->ConfirmLevel, nullptr);
    EXPECT_EQ(confirm->ConfirmLevel->GetName(), "Confirm_Exit.lvl");

    // A texture that is not loaded is the default one; a missing idle texture is the hovered one.
    auto* resolution = stage.Scene().FindObject("Window")->GetComp<Menu::ChangeResolution>();
    EXPECT_EQ(resolution->hoveredTex->GetName(), "Default.png");
    // The file gives this button no idle picture. It takes over the hovered one, which is itself
    // the default texture because "NotLoaded.png" does not exist.
    EXPECT_EQ(resolution->idleTex, resolution->hoveredTex);
    EXPECT_EQ(resolution->Resolution, QZVec2(1280.0f, 720.0f));
    // A sound type without a volume reads as music.
    auto* bar = stage.Scene().FindObject("Bar")->GetComp<Menu::VolumeBarMaster>();
    EXPECT_EQ(bar->SoundType, QEZ::SoundType_Music);
    // The addresses are compared, not the values: the bar has to change the audio system's own
    // music volume.
    EXPECT_EQ(bar->volume, &audio.audio->volumes[QEZ::SoundType_Music]);

    // The bar at y -300 lies below the exit button, so going up leaves the button at y 100 as the
    // one to select.
    Tap(kUp);  // Exit (y -100) to Window (y 100)
    EXPECT_EQ(pointer->selected, resolution);
    EXPECT_EQ(TextureName(confirm->owner), "Idle.png");
}

TEST_F(MenuButtonsTest, ButtonsWriteTheirTexturesOnlyWhenSetAndTheirKindsFields) {
    // Neither textures nor a confirm level are set, so those keys must be left out, while the two
    // flags are written even at their default values.
    Menu::GoConfirm bare;
    QEZ::XMLSerializer bareNode(QEZ::ISerializer::eWrite);
    bare.StreamWrite(&bareNode);
    const tinyxml2::XMLElement* bareElement = bareNode.GetElement();
    ASSERT_NE(bareElement, nullptr);
    std::vector<std::string> keys;
    // The walk follows the order of the elements, so the comparison covers the order of the keys
    // as well as their presence.
    for (auto* child = bareElement->FirstChildElement(); child; child = child->NextSiblingElement())
        keys.push_back(child->Name());
    EXPECT_EQ(keys, (std::vector<std::string>{"IsFirst", "LoadResources"}));

    Menu::VolumeBarMaster bar;
    bar.hoveredTex = hovered;
    bar.idleTex = idle;
    bar.SoundType = 2;
    // Only the ball's texture is set; the key for the bar's texture must therefore be missing from
    // the list below.
    bar.ballTex = idle;
    QEZ::XMLSerializer node(QEZ::ISerializer::eWrite);
    bar.StreamWrite(&node);
    keys.clear();
    for (auto* child = node.GetElement()->FirstChildElement(); child; child = child->NextSiblingElement())
        keys.push_back(child->Name());
    EXPECT_EQ(keys, (std::vector<std::string>{"HoveredTex", "IdleTex", "IsFirst", "SoundType", "Ball"}));
    EXPECT_STREQ(node.GetElement()->FirstChildElement("HoveredTex")->Attribute("value"), "Hovered.png");
}

TEST_F(MenuButtonsTest, CopiesKeepTheKindsFieldsAndAPointerCopyStartsWithoutButtons) {
    auto* button = new Menu::ChangeResolution();
    button->Resolution = QZVec2(800.0f, 600.0f);
    Screen(button);
    // The copy is never attached to an object, so nothing else releases it and it is deleted by
    // hand below.
    QEZ::IComp* copy = button->Clone();
    auto* typed = dynamic_cast<Menu::ChangeResolution*>(copy);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Resolution, QZVec2(800.0f, 600.0f));
    EXPECT_TRUE(typed->IsFirst);
    EXPECT_EQ(typed->hoveredTex, hovered);
    EXPECT_EQ(typed->GetType()->Name(), "Menu::ChangeResolution");
    // The registered parent is the component base itself, even though the class derives from the
    // common button class.
    EXPECT_EQ(typed->GetType()->Parent(), &QEZ::IComp::TYPE);
    delete copy;

    QEZ::IComp* pointerCopy = pointer->Clone();
    auto* typedPointer = dynamic_cast<Menu::Pointer*>(pointerCopy);
    ASSERT_NE(typedPointer, nullptr);
    // The original holds the button registered by Screen, so an empty list shows that
    // registrations are not copied. Copied entries would refer to buttons that never registered
    // with the new pointer.
    EXPECT_TRUE(typedPointer->buttons.empty());
    EXPECT_EQ(typedPointer->selected, nullptr);
    EXPECT_FLOAT_EQ(typedPointer->bobPeriod, 0.5f);
    delete pointerCopy;
}

}  // namespace
