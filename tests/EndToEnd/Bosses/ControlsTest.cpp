// The README's keys in level 1 as shipped: each acts on a tap that goes down and up between two
// frames, and a weapon switch made while fire is held takes at whatever moment of the cooldown
// it falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "Audio/AudioManager.h"
#include "EndToEnd/Bosses/ShippedGame.h"
#include "Components/Player/Controller.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Weapon_Logic.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/WindowManager.h"

namespace {

using shipped::ShippedGame;

constexpr int kSpace = 32, kEscape = 27, kLeft = 37, kRight = 39, kDown = 40, kCtrl = 17;
constexpr int kF4 = 115, kF7 = 118, kF8 = 119;

platform::WindowHandle MainWindow() {
    const QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow;
    return window ? window->handle : platform::kNoWindow;
}

// Down and up again before the next frame looks.
void Tap(ShippedGame& game, int vk) {
    game.host.KeyDown(MainWindow(), vk);
    game.host.KeyUp(MainWindow(), vk);
}

Weapon_Logic* Weapons() {
    QEZ::GameObject* player = ShippedGame::Find("Player");
    return player ? player->GetComp<Weapon_Logic>() : nullptr;
}

QZVec2 PlayerAt() { return ShippedGame::Position(ShippedGame::Find("Player")); }

float VolumeSum() {
    const QEZ::AudioManager* audio = QEZ::AudioManager::Instance();
    return std::accumulate(std::begin(audio->volumes), std::end(audio->volumes), 0.0f);
}

TEST(ControlsShipped, EveryKeyActsOnATapBetweenTwoFrames) {
    ShippedGame game;
    ASSERT_TRUE(game.Enter("Level_1.lvl"));
    ShippedGame::HoldWaves();
    ASSERT_NE(Weapons(), nullptr);
    Ultimate_Logic* special = ShippedGame::Find("Player")->GetComp<Ultimate_Logic>();
    ASSERT_NE(special, nullptr);

    bool paused = false;
    int pausedPolls = 0;
    game.host.onPoll = [&] {
        if (!QEZ::FRC::Instance()->inPauseLoop) return;
        paused = true;
        // A few polls into the pause, a tap ends it.
        if (++pausedPolls == 4) Tap(game, kEscape);
    };

    struct Case {
        const char* name;
        std::function<void()> tap;
        std::function<bool()> acted;  // given what was before the tap
    };
    QZVec2 at;
    int shots = 0, weapon = 0;
    float volume = 0.0f;
    bool muted = false;
    auto before = [&] {
        QEZ::TransformComp::Place(ShippedGame::Find("Player"), QZVec2(0.0f, 0.0f));
        game.Steps(30);  // the cooldown is over
        at = PlayerAt();
        shots = game.Released("BasicBullet.arch");
        weapon = Weapons()->currentWeapon;
        volume = VolumeSum();
        muted = QEZ::AudioManager::Instance()->muted;
    };
    auto key = [&](int vk) { return [&game, vk] { Tap(game, vk); }; };
    const Case cases[] = {
        {"A", key('A'), [&] { return PlayerAt().x < at.x; }},
        {"D", key('D'), [&] { return PlayerAt().x > at.x; }},
        {"W", key('W'), [&] { return PlayerAt().y > at.y; }},
        {"S", key('S'), [&] { return PlayerAt().y < at.y; }},
        {"Space", key(kSpace), [&] { return game.Released("BasicBullet.arch") > shots; }},
        {"Right", key(kRight), [&] { return Weapons()->currentWeapon == (weapon + 1) % kWeaponCount; }},
        {"Left", key(kLeft), [&] { return Weapons()->currentWeapon == (weapon + 2) % kWeaponCount; }},
        {"Down with a charge", [&] { special->ChangeUses(1); Tap(game, kDown); }, [&] { return special->active; }},
        {"Escape", key(kEscape), [&] { return paused && !QEZ::FRC::Instance()->inPauseLoop; }},
        {"F4", key(kF4), [&] { return QEZ::AudioManager::Instance()->muted != muted; }},
        {"F7", key(kF7), [&] { return VolumeSum() < volume; }},
        {"F8", key(kF8), [&] { return VolumeSum() > volume; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        before();
        c.tap();
        // The pause test runs before the frame's input update: it sees the tap a frame later.
        game.Steps(2);
        EXPECT_TRUE(c.acted());
    }
    game.host.onPoll = nullptr;
    shipped::ExpectClean(game);
}

// A tap of Ctrl+F with Ctrl held around F, all between two frames.
TEST(ControlsShipped, CtrlFTogglesTheFullScreenOnATap) {
    ShippedGame game;
    ASSERT_TRUE(game.Enter("Level_1.lvl"));
    const QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow;
    ASSERT_NE(window, nullptr);
    for (int toggle = 0; toggle < 2; ++toggle) {
        const bool fullscreen = window->fullscreen;
        game.host.KeyDown(MainWindow(), kCtrl);
        Tap(game, 'F');
        game.host.KeyUp(MainWindow(), kCtrl);
        game.Step();
        EXPECT_NE(window->fullscreen, fullscreen);
    }
}

// Fire held: the switch is tapped on each frame of a cooldown in turn, and every one takes by
// the frame the cooldown runs out, whichever weapon is in hand.
TEST(ControlsShipped, EverySwitchWhileFiringTakes) {
    ShippedGame game;
    ASSERT_TRUE(game.Enter("Level_1.lvl"));
    ShippedGame::HoldWaves();
    Weapon_Logic* weapons = Weapons();
    ASSERT_NE(weapons, nullptr);
    game.host.KeyDown(MainWindow(), kSpace);
    const float cooldowns[kWeaponCount] = {weapons->BasicCD, weapons->BubbleCD, weapons->LaserCD};
    // A switch waits at most for the longest cooldown: the weapon switched to fires at once.
    const int longest = static_cast<int>(*std::max_element(std::begin(cooldowns), std::end(cooldowns)) * 60.0f + 1.5f);
    int taps = 0, taken = 0;
    for (int weapon = 0; weapon < kWeaponCount; ++weapon) {
        const int frames = static_cast<int>(cooldowns[weapon] * 60.0f + 0.5f);
        for (int offset = 0; offset < frames; ++offset) {
            ASSERT_EQ(weapons->currentWeapon, weapon);
            // Just fired: the cooldown has begun.
            for (int i = 0; i < 120 && weapons->cooldownTimer < cooldowns[weapon] - 0.5f / 60.0f; ++i) game.Step();
            game.Steps(offset);
            // Right, then Left straight back: the weapon in hand stays the one being tested.
            for (int vk : {kRight, kLeft}) {
                const int expected = (weapons->currentWeapon + (vk == kRight ? 1 : kWeaponCount - 1)) % kWeaponCount;
                Tap(game, vk);
                ++taps;
                for (int i = 0; i <= longest && weapons->currentWeapon != expected; ++i) game.Step();
                if (weapons->currentWeapon == expected) ++taken;
            }
        }
        Tap(game, kRight);
        for (int i = 0; i <= 60 && weapons->currentWeapon == weapon; ++i) game.Step();
    }
    game.host.KeyUp(MainWindow(), kSpace);
    EXPECT_EQ(taken, taps);
    EXPECT_GT(taps, 0);
}

}  // namespace
