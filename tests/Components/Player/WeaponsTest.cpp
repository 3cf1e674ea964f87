/*
 * Exercises the player's three guns, their shared trigger and switching logic, and the files they
 * load, by running a small game world frame by frame. A typical test spawns the player, which
 * reads the shipped files, then overrides patterns, cooldowns or levels on the live components. It
 * either calls a component directly or feeds key and pad input and advances frames. Results are
 * read back from the scene by counting objects by name and inspecting their components. Overrides
 * have to follow the spawn, because initialisation fills in the same fields.
 */
#include <cmath>
#include <string>
#include <vector>

#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"
#include "WeaponsWorld.h"

namespace weapons_test {
namespace {

// Key codes in the same numbering as the settings files, so a loaded ShootKey can be compared with
// kSpace directly.
constexpr int kSpace = 32, kShift = 16, kTab = 9, kLeft = 37, kRight = 39, kTwo = 50;
const QZVec2 kPlayerAt{100.0f, 50.0f};

// Leaves Angles and archetype as BulletInfo sets them up. Laser and bubble tests that need a
// particular archetype or split directions assign them on the result.
BulletInfo Shot(QZVec2 position, float speed, float angle, float damage) {
    BulletInfo info;
    info.Position = position;
    info.Speed = speed;
    info.Angle = angle;
    info.Damage = damage;
    return info;
}

// Fixture whose component pointers belong to the most recently spawned player. Tests that loop
// over cases call scene()->Clear() and then SpawnPlayer() again, which points player, logic and
// the three guns at the new objects; pointers kept from before the Clear() must not be used.
class WeaponsTest : public WeaponsWorld {
protected:
    void SetUp() override {
        WeaponsWorld::SetUp();
        // Named as the shipped weapon files name them, so that those files resolve to them.
        shot = AddShotArchetype<BulletLogic>("BasicBullet");
        AddShotArchetype<BulletLogic>("LaserBullet");
        AddShotArchetype<BulletLogic>("LaserBulletBig");
        AddShotArchetype<BubbleLogic>("Bubble");
        AddShotArchetype<SmallBubbleLogic>("SmallBubble");
    }

    // "Player": a transform at kPlayerAt, the switcher and the three weapons, initialised (so
    // reading the shipped settings and weapon files).
    void SpawnPlayer() {
        player = Spawn("Player", [&](QEZ::GameObject& object) {
            AddTransform(object, kPlayerAt);
            logic = Add<Weapon_Logic>(object);
            basic = Add<Basic_Weapon>(object);
            laser = Add<Laser_Weapon>(object);
            bubble = Add<Bubble_Weapon>(object);
        });
    }
    // A special ability on the player that is running (it is not initialised: only its flag
    // takes part).
    void SpecialRunning(bool running) {
        // The ability is created and attached on the first call, and later calls just flip its
        // flag. SpawnPlayer() has to come first, since player is dereferenced here.
        if (!special) {
            special = new Ultimate_Logic();
            player->AttachComp(special);
        }
        special->active = running;
    }

    // Frames with the keys held; the frame numbers (from 1) on which a shot of that name
    // appeared.
    std::vector<int> ShotFrames(const std::string& name, int frames) {
        std::vector<int> fired;
        // Starting from the current count keeps shots left over from earlier steps out of the
        // result. Frame numbers are therefore relative to this call, not to the start of the test.
        size_t before = CountNamed(name);
        for (int i = 1; i <= frames; ++i) {
            Frame();
            const size_t now = CountNamed(name);
            // A frame is listed once however many shots it adds, so a pattern of several bullets
            // still gives one entry. Counts of 1, 1, 1, 1, 2 after a start of 0 give {1, 5}. A
            // drop in the count would be listed as well, so shots must outlive the frames being
            // measured.
            if (now != before) fired.push_back(i);
            before = now;
        }
        return fired;
    }
    // Takes two frames: one sees the key down, the next sees it up. Without the second, two calls
    // in a row with the same key could look like one long press.
    void PressAndRelease(int key) {
        KeyDown(key);
        Frame();
        KeyUp(key);
        Frame();
    }

    // The "BasicBullet" archetype registered in SetUp. Tests assign it to a weapon or compare it
    // with what a file resolved to.
    QEZ::Resource<Archetype>* shot = nullptr;
    QEZ::GameObject* player = nullptr;
    Weapon_Logic* logic = nullptr;
    Basic_Weapon* basic = nullptr;
    Laser_Weapon* laser = nullptr;
    Bubble_Weapon* bubble = nullptr;
    Ultimate_Logic* special = nullptr;
};

// The shipped files ------------------------------------------------------------------------------

TEST_F(WeaponsTest, TheShippedFilesGiveFourLevelsOfEachWeaponAndTheSettings) {
    SpawnPlayer();
    EXPECT_EQ(errors.Count(), 0u);
    EXPECT_FLOAT_EQ(logic->BasicCD, 0.2f);
    EXPECT_FLOAT_EQ(logic->LaserCD, 0.25f);
    EXPECT_FLOAT_EQ(logic->BubbleCD, 0.5f);
    EXPECT_EQ(logic->ShootKey, kSpace);
    EXPECT_EQ(logic->ChangeWeaponLeft, kLeft);
    EXPECT_EQ(logic->ChangeWeaponRight, kRight);
    EXPECT_EQ(logic->Cheat, kTwo);

    ASSERT_EQ(basic->upgrades.size(), 4u);
    ASSERT_EQ(laser->upgrades.size(), 4u);
    ASSERT_EQ(bubble->upgrades.size(), 4u);
    ASSERT_NE(basic->bulletArchetype, nullptr);
    // The resource carries the ".arch" suffix, while objects cloned from it are counted under the
    // bare name "BasicBullet".
    EXPECT_EQ(basic->bulletArchetype->GetName(), "BasicBullet.arch");
    ASSERT_NE(bubble->bubbleArchetype, nullptr);
    EXPECT_EQ(bubble->bubbleArchetype->GetName(), "Bubble.arch");
    for (size_t level = 0; level < 4; ++level) {
        // Level 0 needs at least one shot and level 3 at least four.
        EXPECT_GE(basic->upgrades[level].size(), level + 1) << "more shots per level";
        EXPECT_EQ(bubble->upgrades[level].size(), 1u);
        ASSERT_NE(bubble->upgrades[level][0].archetype, nullptr);
        EXPECT_EQ(bubble->upgrades[level][0].archetype->GetName(), "SmallBubble.arch");
        for (const BulletInfo& info : laser->upgrades[level]) {
            ASSERT_NE(info.archetype, nullptr);
            // rfind with position 0 can match only at the start, so this is a prefix test that
            // accepts both LaserBullet and LaserBulletBig.
            EXPECT_EQ(info.archetype->GetName().rfind("LaserBullet", 0), 0u) << info.archetype->GetName();
        }
    }
}

// Firing patterns ------------------------------------------------------------------------------------

TEST_F(WeaponsTest, BasicWeaponFiresThePatternOfItsLevelPlacedAndAimed) {
    SpawnPlayer();
    // Set after the spawn, which has already loaded the shipped pattern; done earlier, there would
    // be no component to set it on.
    basic->bulletArchetype = shot;
    basic->upgrades = {
        {Shot({130, 0}, 1400, 0.0f, 1.0f)},
        {Shot({130, 20}, 1400, 0.0f, 1.0f), Shot({130, -20}, 1400, 0.0f, 2.0f)},
        {Shot({130, 0}, 1400, 0.0f, 1.0f), Shot({130, 60}, 1200, 0.3f, 1.0f), Shot({130, -60}, 1200, -0.3f, 1.0f)},
        {Shot({10, 0}, 100, 1.0f, 4.0f), Shot({20, 0}, 200, 2.0f, 5.0f), Shot({30, 0}, 300, 3.0f, 6.0f),
         Shot({40, 0}, 400, -1.0f, 7.0f)},
    };
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Shots of the previous level have to be gone before the next volley, or the count and the
        // index pairing below would be off. Destruction is queued, so the list is flushed before
        // firing.
        for (QEZ::GameObject* old : ObjectsNamed("BasicBullet")) scene()->DestroyObject(old);
        scene()->FlushDestroyList();
        basic->level = level;
        basic->Fire();

        const std::vector<QEZ::GameObject*> shots = ObjectsNamed("BasicBullet");
        const BulletPattern& pattern = basic->upgrades[level];
        ASSERT_EQ(shots.size(), pattern.size());
        // Pairs shot i with bullet i, which relies on the shots being listed in the order the
        // pattern fires them. The size check above keeps both indexes in range.
        for (size_t i = 0; i < shots.size(); ++i) {
            const BulletInfo& info = pattern[i];
            const Transform& local = shots[i]->GetComp<QEZ::TransformComp>()->Local;
            // Bullet positions are offsets from the player: {130, 20} with the player at {100, 50}
            // gives a shot at {230, 70}.
            EXPECT_FLOAT_EQ(local.translation.x, kPlayerAt.x + info.Position.x);
            EXPECT_FLOAT_EQ(local.translation.y, kPlayerAt.y + info.Position.y);
            EXPECT_FLOAT_EQ(local.translationZ.x, local.translation.x);
            EXPECT_FLOAT_EQ(local.translationZ.y, local.translation.y);
            EXPECT_FLOAT_EQ(local.rotation, info.Angle);
            const BulletLogic* bullet = shots[i]->GetComp<BulletLogic>();
            EXPECT_FLOAT_EQ(bullet->Speed, info.Speed);
            EXPECT_FLOAT_EQ(bullet->Damage, info.Damage);
            EXPECT_FALSE(bullet->Pierce);
            // Initialised at once: flying along its angle.
            const QZVec2 velocity = shots[i]->GetComp<RigidBody>()->velocity;
            // A shot at 1200 with angle 0.3 should fly at about (1146.4, 354.6). The tolerance is
            // absolute because neighbouring floats near 1400 are already about 0.0001 apart.
            EXPECT_NEAR(velocity.x, std::cos(info.Angle) * info.Speed, 1e-3f);
            EXPECT_NEAR(velocity.y, std::sin(info.Angle) * info.Speed, 1e-3f);
        }
    }
}

TEST_F(WeaponsTest, ShotsFarAboveOrBelowThePlayerTurnTheirTrailTowardsIt) {
    // Starts the trail straight behind the shot at {-40, 0}, so an offset that Fire leaves alone
    // can be told from one it rewrites.
    auto trailed = AddArchetype("Trailed", [&](QEZ::GameObject& object) {
        AddTransform(object);
        AddBody(object, 1);
        Add<BulletLogic>(object);
        Add<ParticleEmitter>(object)->properties.mEmitShapeOffset = QZVec2(-40.0f, 0.0f);
    });
    SpawnPlayer();
    basic->bulletArchetype = trailed;
    struct Case {
        float y;
        QZVec2 offset;
    };
    // The limit is 55 units from the player, inclusive, in either direction: 55 changes the trail
    // and 54.9 does not. The vertical part takes the opposite sign to the shot's offset, so a shot
    // above at +55 gets -30 and one below at -55 gets +30. World height plays no part: with the
    // player at y 50, the shot at -55 sits at world y -5.
    for (const Case& c : {Case{55.0f, {-30, -30}}, Case{200.0f, {-30, -30}}, Case{54.9f, {-40, 0}}, Case{0.0f, {-40, 0}},
                          Case{-54.9f, {-40, 0}}, Case{-55.0f, {-30, 30}}}) {
        basic->upgrades = {{Shot({0, c.y}, 0, 0, 1)}};
        basic->Fire();
        const std::vector<QEZ::GameObject*> shots = ObjectsNamed("Trailed");
        ASSERT_FALSE(shots.empty());
        // Shots from earlier cases are still in the scene, so the newest one, at the back, is the
        // one to check.
        const QZVec2 offset = shots.back()->GetComp<ParticleEmitter>()->properties.mEmitShapeOffset;
        EXPECT_EQ(offset.x, c.offset.x) << "y " << c.y;
        EXPECT_EQ(offset.y, c.offset.y) << "y " << c.y;
    }
}

TEST_F(WeaponsTest, LaserShotsCloneTheirOwnArchetypesAndPierce) {
    auto thin = AddShotArchetype<BulletLogic>("Thin");
    auto thick = AddShotArchetype<BulletLogic>("Thick");
    SpawnPlayer();
    laser->upgrades = {{Shot({150, 10}, 2000, 0.1f, 0.2f), Shot({170, -10}, 2000, -0.1f, 0.4f)}};
    // The laser takes an archetype from each bullet, unlike the basic gun, which uses one for the
    // whole weapon. Shot() sets none, so both are assigned here.
    laser->upgrades[0][0].archetype = thin;
    laser->upgrades[0][1].archetype = thick;
    laser->Fire();

    ASSERT_EQ(CountNamed("Thin"), 1u);
    ASSERT_EQ(CountNamed("Thick"), 1u);
    QEZ::GameObject* second = ObjectsNamed("Thick")[0];
    // Piercing separates laser shots from basic ones, whose Pierce flag stays false.
    EXPECT_TRUE(second->GetComp<BulletLogic>()->Pierce);
    EXPECT_FLOAT_EQ(second->GetComp<BulletLogic>()->Damage, 0.4f);
    EXPECT_FLOAT_EQ(second->GetComp<QEZ::TransformComp>()->Local.rotation, -0.1f);
    EXPECT_FLOAT_EQ(PositionOf(second).x, kPlayerAt.x + 170.0f);
    EXPECT_FLOAT_EQ(PositionOf(second).y, kPlayerAt.y - 10.0f);
}

TEST_F(WeaponsTest, ALaserBulletNamedVoidFiresTheDefaultArchetype) {
    // This archetype has a transform and no bullet logic or body, so Fire also has to cope with a
    // clone that has nowhere to put speed or damage.
    AddArchetype("Default", [&](QEZ::GameObject& object) { AddTransform(object); });
    SpawnPlayer();
    const std::string path = testing_support::WriteTempFile("void_laser.info", R"(<root><Upgrades><Upgrade_0>
        <Bullet_0><Position x="1" y="2"/><Speed value="5"/><Angle value="0"/><Damage value="1"/>
        <Angles/><Archetype value="VOID"/></Bullet_0>
        </Upgrade_0></Upgrades></root>)");
    laser->LoadUpgrades(path.c_str());
    laser->Fire();
    EXPECT_EQ(CountNamed("Default"), 1u);
}

TEST_F(WeaponsTest, BubbleGunFiresOneBubbleWithItsSplitDirections) {
    auto small = AddShotArchetype<SmallBubbleLogic>("Tiny");
    SpawnPlayer();
    BulletInfo info = Shot({120, 5}, 700, 0.25f, 3.0f);
    info.Angles = {-0.5f, 0.0f, 0.5f};
    info.archetype = small;
    // The second level is a decoy. At level 0 the bubble must come from the first entry; picking
    // the other would show up as speed 1 instead of 700.
    bubble->upgrades = {{info}, {Shot({1, 1}, 1, 0, 1)}};
    bubble->bubbleArchetype = QEZ::ResourceManager::Instance()->GetArchetype("Bubble.arch");
    bubble->Fire();

    ASSERT_EQ(CountNamed("Bubble"), 1u);
    // From here on, shot and logic are the spawned bubble and its component, hiding the fixture
    // members of the same names.
    QEZ::GameObject* shot = ObjectsNamed("Bubble")[0];
    const BubbleLogic* logic = shot->GetComp<BubbleLogic>();
    EXPECT_FLOAT_EQ(logic->Speed, 700.0f);
    EXPECT_FLOAT_EQ(logic->Angle, 0.25f);
    EXPECT_FLOAT_EQ(logic->Damage, 3.0f);
    EXPECT_EQ(logic->splitAngles, (std::list<float>{-0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(logic->smallBubble, small);
    EXPECT_FLOAT_EQ(PositionOf(shot).x, kPlayerAt.x + 120.0f);
    EXPECT_FLOAT_EQ(PositionOf(shot).y, kPlayerAt.y + 5.0f);
    // The angle of 0.25 is kept in the bubble's logic, while its transform stays unrotated.
    EXPECT_FLOAT_EQ(shot->GetComp<QEZ::TransformComp>()->Local.rotation, 0.0f) << "bubbles are not turned";
    // Its own copy of the directions.
    bubble->upgrades[0][0].Angles.clear();
    EXPECT_EQ(logic->splitAngles.size(), 3u);
}

TEST_F(WeaponsTest, ALevelBeyondTheLoadedPatternsFiresTheHighestOneAndNoPatternFiresNothing) {
    SpawnPlayer();
    basic->bulletArchetype = shot;
    basic->upgrades = {{Shot({0, 0}, 1, 0, 1)}, {Shot({0, 0}, 1, 0, 1), Shot({0, 9}, 1, 0, 1)}};
    // Level 3 with two patterns loaded falls back to index 1, the last one, which holds two
    // bullets.
    basic->level = 3;
    basic->Fire();
    EXPECT_EQ(CountNamed("BasicBullet"), 2u);

    basic->upgrades.clear();
    basic->Fire();
    // The two shots of the first call are still in the scene, so an unchanged count means that
    // firing with no patterns added nothing.
    EXPECT_EQ(CountNamed("BasicBullet"), 2u);
}

// Trigger, cooldowns and switching -------------------------------------------------------------------

TEST_F(WeaponsTest, HoldingFireShootsWhenTheCooldownHasRunOut) {
    frc->dt = 0.0625;  // exact in binary, so the frame counts are too
    struct Case {
        int weapon;
        const char* shot;
    };
    for (const Case& c : {Case{kBasicWeapon, "BasicBullet"}, Case{kBubbleWeapon, "Bubble"}, Case{kLaserWeapon, "LaserBullet"}}) {
        SCOPED_TRACE(c.shot);
        SpawnPlayer();
        // The cooldowns of the two other guns are made far longer than the 14 frames measured. If
        // a gun used the wrong one, it would fire on frame 1 and then stay silent.
        logic->BasicCD = logic->BubbleCD = logic->LaserCD = 10.0f;
        (c.weapon == kBasicWeapon ? logic->BasicCD : c.weapon == kBubbleWeapon ? logic->BubbleCD : logic->LaserCD) = 0.25f;
        logic->currentWeapon = c.weapon;
        basic->bulletArchetype = shot;
        KeyDown(kSpace);
        // 0.25 s at 0.0625 s a frame is 4 frames, so shots fall on 1, 5, 9 and 13.
        EXPECT_EQ(ShotFrames(c.shot, 14), (std::vector<int>{1, 5, 9, 13}));
        KeyUp(kSpace);
        // Released: the timer keeps running down, and the next press shoots at once.
        Frames(8);
        KeyDown(kSpace);
        EXPECT_EQ(ShotFrames(c.shot, 1), (std::vector<int>{1}));
        KeyUp(kSpace);
        Frame();
        // Removes the player and its shots, so the next case counts from zero with new components.
        scene()->Clear();
    }
}

TEST_F(WeaponsTest, AtSixtyFramesASecondTheBasicGunFiresFiveTimesASecond) {
    SpawnPlayer();
    KeyDown(kSpace);
    // With a frame time of 1/60 s, the shipped 0.2 s is 12 frames, giving shots on 1, 13, 25, 37
    // and 49. If rounding stretched each gap to 13 frames there would still be five, the last on
    // 53, so the count is compared and not the exact frames.
    EXPECT_EQ(ShotFrames("BasicBullet", 60).size(), 5u);
}

TEST_F(WeaponsTest, ThePadsAButtonFiresToo) {
    SpawnPlayer();
    fake.Pad(platform::kPadA);
    Frame();
    // Counts of one here and in later tests rely on the shipped level 0 pattern of the basic gun
    // holding a single bullet.
    EXPECT_EQ(CountNamed("BasicBullet"), 1u);
}

TEST_F(WeaponsTest, TheArrowsAndShouldersSwitchWeaponsAndWrap) {
    SpawnPlayer();
    // Going right runs basic, bubble, laser and back to basic; left runs the other way. Nothing is
    // fired in this test, so no cooldown delays the switches.
    PressAndRelease(kRight);
    EXPECT_EQ(logic->currentWeapon, kBubbleWeapon);
    PressAndRelease(kRight);
    EXPECT_EQ(logic->currentWeapon, kLaserWeapon);
    PressAndRelease(kRight);
    EXPECT_EQ(logic->currentWeapon, kBasicWeapon);
    PressAndRelease(kLeft);
    EXPECT_EQ(logic->currentWeapon, kLaserWeapon);

    fake.Pad(platform::kPadLeftShoulder);
    Frame();
    Frame();  // held: one switch only
    EXPECT_EQ(logic->currentWeapon, kBubbleWeapon);
    fake.Pad(0);
    // The released state needs a frame of its own to be noticed before the other shoulder is
    // pressed.
    Frame();
    fake.Pad(platform::kPadRightShoulder);
    Frame();
    EXPECT_EQ(logic->currentWeapon, kLaserWeapon);
}

// While fire is held the cooldown runs almost all the time: a switch pressed and released
// within it waits for the frame the cooldown runs out, and every press counts.
TEST_F(WeaponsTest, ASwitchPressedDuringTheCooldownTakesEffectWhenItRunsOut) {
    frc->dt = 0.0625;  // with BasicCD 0.5: shots on frames 1, 9, 17...
    struct Press {
        int key;       // a key tapped between two frames, or 0
        unsigned pad;  // pad buttons held for one poll, or 0
    };
    // Presses add up instead of overwriting each other: two to the right go from basic past bubble
    // to laser, and a right followed by a left ends where it began.
    const struct {
        const char* name;
        std::vector<Press> presses;
        int weapon;
    } cases[] = {
        {"Right", {{kRight, 0}}, kBubbleWeapon},
        {"Left", {{kLeft, 0}}, kLaserWeapon},
        {"Right twice", {{kRight, 0}, {kRight, 0}}, kLaserWeapon},
        {"Right then Left", {{kRight, 0}, {kLeft, 0}}, kBasicWeapon},
        {"right shoulder", {{0, platform::kPadRightShoulder}}, kBubbleWeapon},
        {"left shoulder", {{0, platform::kPadLeftShoulder}}, kLaserWeapon},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnPlayer();
        logic->BasicCD = 0.5f;
        KeyDown(kSpace);
        EXPECT_EQ(ShotFrames("BasicBullet", 2), (std::vector<int>{1})) << "the cooldown runs";
        for (const Press& press : c.presses) {
            if (press.key) {
                // Down and up both arrive before the next frame, so by then the key is no longer
                // held. The switch has to be remembered from the press itself.
                KeyDown(press.key);
                KeyUp(press.key);
            }
            // Pad buttons are read during the frame, so unlike a key they have to stay down across
            // one Frame() call.
            if (press.pad) fake.Pad(press.pad);
            Frame();
            if (press.pad) fake.Pad(0);
            EXPECT_EQ(logic->currentWeapon, kBasicWeapon) << "switched before the cooldown ran out";
        }
        // Fills up to frame 8: two frames went by in ShotFrames and one for each press. With two
        // presses that leaves 8 - 2 - 2 = 4.
        Frames(8 - 2 - static_cast<int>(c.presses.size()));
        EXPECT_EQ(logic->currentWeapon, kBasicWeapon);
        Frame();  // frame 9: the cooldown is over
        EXPECT_EQ(logic->currentWeapon, c.weapon);
        // Fire is let go, and a frame run, before the scene is cleared, so the next case doesn't
        // start with the key held.
        KeyUp(kSpace);
        Frame();
        scene()->Clear();
    }
}

TEST_F(WeaponsTest, AFireTapDuringTheCooldownShootsOnceWhenItRunsOut) {
    frc->dt = 0.0625;
    SpawnPlayer();
    logic->BasicCD = 0.5f;
    KeyDown(kSpace);
    KeyUp(kSpace);
    Frame();
    EXPECT_EQ(CountNamed("BasicBullet"), 1u);
    // Two taps in the cooldown: one shot at its end, then nothing more without a press.
    for (int tap = 0; tap < 2; ++tap) {
        Frame();
        KeyDown(kSpace);
        KeyUp(kSpace);
    }
    // Three frames have passed since the first shot's frame began, so frame 9, where the 0.5 s
    // cooldown ends, is the sixth counted here. Both taps yield one shot: fire presses are merged,
    // whereas switch presses are counted.
    EXPECT_EQ(ShotFrames("BasicBullet", 12), (std::vector<int>{6}));
    // The second shot restarted the cooldown. Together with the six quiet frames above, these
    // eight let it run out, so the pad press that follows is not delayed.
    Frames(8);
    // The pad's A button the same way, pressed for one poll.
    fake.Pad(platform::kPadA);
    Frame();
    EXPECT_EQ(CountNamed("BasicBullet"), 3u) << "a press after the cooldown shoots at once";
    fake.Pad(0);
    Frame();
    fake.Pad(platform::kPadA);
    Frame();
    fake.Pad(0);
    // Same arithmetic as for the keyboard: the shot, the release and the second press take three
    // frames, so the shot at frame 9 is the sixth from here.
    EXPECT_EQ(ShotFrames("BasicBullet", 8), (std::vector<int>{6}));
}

TEST_F(WeaponsTest, DuringTheSpecialAbilityOnlyThePadSwitchesAndOnlyTheBasicGunFires) {
    SpawnPlayer();
    SpecialRunning(true);
    // Both arrows are ignored while the ability runs, but the pad's shoulder below still switches.
    PressAndRelease(kRight);
    PressAndRelease(kLeft);
    EXPECT_EQ(logic->currentWeapon, kBasicWeapon);
    fake.Pad(platform::kPadRightShoulder);
    Frame();
    EXPECT_EQ(logic->currentWeapon, kBubbleWeapon);
    fake.Pad(0);

    KeyDown(kSpace);
    // At 1/60 s a frame, 40 frames are about 0.67 s, longer than the shipped bubble and laser
    // cooldowns. The missing shots are therefore down to the ability, not to a timer. The shoot
    // key stays held through all three weapons.
    Frames(40);
    EXPECT_EQ(CountNamed("Bubble"), 0u);
    logic->currentWeapon = kLaserWeapon;
    Frames(40);
    EXPECT_EQ(CountNamed("LaserBullet"), 0u);
    logic->currentWeapon = kBasicWeapon;
    Frame();
    EXPECT_EQ(CountNamed("BasicBullet"), 1u);

    SpecialRunning(false);
    KeyUp(kSpace);
    // Lets the basic gun's 0.2 s cooldown, started by the shot above, run out; otherwise the arrow
    // press would be held back.
    Frames(20);
    PressAndRelease(kRight);
    EXPECT_EQ(logic->currentWeapon, kBubbleWeapon);
}

TEST_F(WeaponsTest, PadFireTogetherWithTheShootKeyBlocksSwitching) {
    SpawnPlayer();
    // With no cooldown, a switch that fails to happen can't be explained by waiting for the timer.
    logic->BasicCD = 0.0f;
    KeyDown(kSpace);
    fake.Pad(platform::kPadA | platform::kPadRightShoulder);
    Frame();
    EXPECT_EQ(logic->currentWeapon, kBasicWeapon);
    // Key and pad fire in the same frame still make a single shot.
    EXPECT_EQ(CountNamed("BasicBullet"), 1u);
}

TEST_F(WeaponsTest, ShiftOrTheMenuModeStopFiringAndSwitching) {
    SpawnPlayer();
    // Both passes use the same player, and no shot may appear in either, so the count stays at
    // zero throughout.
    for (bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "menu mode" : "shift");
        if (menu)
            frc->menuMode = true;
        else
            KeyDown(kShift);
        KeyDown(kSpace);
        KeyDown(kRight);
        Frames(3);
        EXPECT_EQ(logic->currentWeapon, kBasicWeapon);
        EXPECT_EQ(CountNamed("BasicBullet"), 0u);
        // Fire and the arrow are released before the block is lifted, so neither is still held in
        // the frame that follows. That frame runs unblocked, and the second pass would notice if
        // input from the first had taken effect late.
        KeyUp(kSpace);
        KeyUp(kRight);
        KeyUp(kShift);
        frc->menuMode = false;
        Frame();
    }
}

TEST_F(WeaponsTest, TheBasicShotPlaysItsSound) {
    // Registered before the spawn, because shotSound is looked up by the time SpawnPlayer()
    // returns.
    AddSounds({"FX/BasicGunShot.wav"});
    SpawnPlayer();
    ASSERT_NE(logic->shotSound, nullptr);
    KeyDown(kSpace);
    Frame();
    EXPECT_EQ(Plays("BasicGunShot.wav"), 1);
    EXPECT_EQ(audio->audio->usedVoices.size(), 1u);
}

// Upgrades ----------------------------------------------------------------------------------------

TEST_F(WeaponsTest, UpgradesRaiseEveryWeaponAndDowngradesOnlyTheOneInHand) {
    struct Case {
        const char* what;
        int basic, laser, bubble, weapon;
        bool upgrade;
        int expectBasic, expectLaser, expectBubble;
    };
    // Columns are the starting levels of basic, laser and bubble, the weapon in hand, the
    // direction, then the expected levels in the same order. Each gun is capped on its own: 3, 2,
    // 3 becomes 3, 3, 3. Level 3 is the last index of four patterns.
    const Case cases[] = {
        {"up from 0", 0, 0, 0, kBasicWeapon, true, 1, 1, 1},
        {"up stops at 3", 3, 2, 3, kBasicWeapon, true, 3, 3, 3},
        {"down the basic gun", 2, 2, 2, kBasicWeapon, false, 1, 2, 2},
        {"down the bubble gun", 2, 2, 2, kBubbleWeapon, false, 2, 2, 1},
        {"down the laser", 2, 2, 2, kLaserWeapon, false, 2, 1, 2},
        {"down stops at 0", 0, 1, 1, kBasicWeapon, false, 0, 1, 1},
    };
    SpawnPlayer();
    // One player serves all cases, since each case sets all three levels and the weapon afresh.
    for (const Case& c : cases) {
        basic->level = c.basic;
        laser->level = c.laser;
        bubble->level = c.bubble;
        logic->currentWeapon = c.weapon;
        if (c.upgrade)
            logic->Upgrade();
        else
            logic->Downgrade();
        EXPECT_EQ(basic->level, c.expectBasic) << c.what;
        EXPECT_EQ(laser->level, c.expectLaser) << c.what;
        EXPECT_EQ(bubble->level, c.expectBubble) << c.what;
    }
}

TEST_F(WeaponsTest, TheUpgradeEventReachesThePlayerUntilItShutsDown) {
    SpawnPlayer();
    EventDispatcher::Instance()->Trigger(OnPowerUpUpgrade());
    EXPECT_EQ(basic->level, 1);
    EXPECT_EQ(bubble->level, 1);
    // Shutdown has to end the subscription. The object still exists here, so its level can be read
    // to show that the second event did not arrive.
    player->Shutdown();
    EventDispatcher::Instance()->Trigger(OnPowerUpUpgrade());
    EXPECT_EQ(basic->level, 1);
}

TEST_F(WeaponsTest, TheCheatKeyUpgradesOnlyWithTabHeld) {
    SpawnPlayer();
    PressAndRelease(kTwo);
    EXPECT_EQ(basic->level, 0);
    KeyDown(kTab);
    PressAndRelease(kTwo);
    EXPECT_EQ(basic->level, 1);
    fake.Pad(platform::kPadBack);
    Frame();
    // The button stays down for a second frame, yet the level rises by one, from 1 to 2: a held
    // button counts once.
    Frame();
    EXPECT_EQ(basic->level, 2);
}

TEST_F(WeaponsTest, LevelsComeFromTheGameWideValuesAndGoBackAtShutdown) {
    struct Case {
        int stored, expected;
    };
    for (const Case& c : {Case{2, 2}, Case{3, 3}, Case{7, 3}, Case{-4, 0}}) {
        // The stored values are set before the spawn because the guns pick them up when
        // initialised. They are clamped to 0..3, so 7 becomes 3 and -4 becomes 0.
        BasicWeaponLevel = LaserWeaponLevel = BubbleWeaponLevel = c.stored;
        SpawnPlayer();
        EXPECT_EQ(basic->level, c.expected) << c.stored;
        EXPECT_EQ(laser->level, c.expected) << c.stored;
        EXPECT_EQ(bubble->level, c.expected) << c.stored;
        // Three different levels, so that a value written back to the wrong gun's global would be
        // noticed.
        basic->level = 1;
        laser->level = 0;
        bubble->level = 2;
        scene()->Clear();
        EXPECT_EQ(BasicWeaponLevel, 1);
        EXPECT_EQ(LaserWeaponLevel, 0);
        EXPECT_EQ(BubbleWeaponLevel, 2);
    }
}

// Files --------------------------------------------------------------------------------------------

TEST_F(WeaponsTest, ReadingStopsAtTheFirstMissingUpgradeOrBullet) {
    SpawnPlayer();
    const std::string path = testing_support::WriteTempFile("gaps.info", R"(<root>
        <Archetype value="BasicBullet.arch"/>
        <Upgrades>
          <Upgrade_0>
            <Bullet_0><Position x="1" y="2"/><Speed value="3"/><Angle value="0.5"/><Damage value="4"/>
              <Angles><t value="0.1"/><t value="0.2"/></Angles><Archetype value="VOID"/></Bullet_0>
            <Bullet_1><Speed value="7"/></Bullet_1>
            <Bullet_3><Speed value="9"/></Bullet_3>
          </Upgrade_0>
          <Upgrade_2><Bullet_0/></Upgrade_2>
        </Upgrades></root>)");
    // Numbering must be unbroken. Upgrade_1 is absent, so Upgrade_2 is not read; Bullet_2 is
    // absent, so Bullet_3 is not read. What remains is one upgrade with two bullets. Loading also
    // replaces the shipped patterns rather than adding to them.
    basic->LoadUpgrades(path.c_str());
    EXPECT_EQ(basic->bulletArchetype, shot);
    ASSERT_EQ(basic->upgrades.size(), 1u);
    ASSERT_EQ(basic->upgrades[0].size(), 2u);
    const BulletInfo& first = basic->upgrades[0][0];
    EXPECT_FLOAT_EQ(first.Position.x, 1.0f);
    EXPECT_FLOAT_EQ(first.Position.y, 2.0f);
    EXPECT_FLOAT_EQ(first.Speed, 3.0f);
    EXPECT_FLOAT_EQ(first.Angle, 0.5f);
    EXPECT_FLOAT_EQ(first.Damage, 4.0f);
    EXPECT_EQ(first.Angles, (std::list<float>{0.1f, 0.2f}));
    EXPECT_FLOAT_EQ(basic->upgrades[0][1].Speed, 7.0f);
}

TEST_F(WeaponsTest, ABubbleFileHoldsOneBulletPerUpgrade) {
    SpawnPlayer();
    const std::string path = testing_support::WriteTempFile("bubbles.info", R"(<root>
        <Archetype value="Bubble.arch"/>
        <Upgrades>
          <Upgrade_0><Speed value="10"/><Angles><t value="1"/></Angles><Archetype value="SmallBubble.arch"/></Upgrade_0>
          <Upgrade_1><Speed value="20"/><Angles><t value="1"/><t value="2"/></Angles></Upgrade_1>
        </Upgrades></root>)");
    // Here the bullet's fields sit directly under Upgrade_N, with no Bullet_N level between. Each
    // upgrade becomes a pattern with one entry, hence the [0] in the checks below.
    bubble->LoadUpgrades(path.c_str());
    ASSERT_EQ(bubble->upgrades.size(), 2u);
    EXPECT_FLOAT_EQ(bubble->upgrades[1][0].Speed, 20.0f);
    EXPECT_EQ(bubble->upgrades[1][0].Angles.size(), 2u);
    EXPECT_EQ(bubble->upgrades[0][0].archetype->GetName(), "SmallBubble.arch");
}

TEST_F(WeaponsTest, AMissingWeaponFileIsReportedAndLeavesTheWeaponEmpty) {
    SpawnPlayer();
    ASSERT_FALSE(basic->upgrades.empty());
    basic->LoadUpgrades("./no/such/Basic_Weapon.info");
    bubble->LoadUpgrades("./no/such/Bubble.info");
    laser->LoadUpgrades("./no/such/Laser_Weapon.info");
    EXPECT_EQ(errors.Count(), 3u);
    EXPECT_TRUE(errors.Saw("Couldn't find weapon file"));
    // A failed load also drops what was loaded before: the patterns are emptied and the archetype
    // is reset to null.
    EXPECT_TRUE(basic->upgrades.empty());
    EXPECT_EQ(basic->bulletArchetype, nullptr);
    EXPECT_EQ(bubble->bubbleArchetype, nullptr);

    KeyDown(kSpace);
    Frame();
    logic->currentWeapon = kBubbleWeapon;
    // Long enough for any shipped cooldown to run out, so each empty gun really gets its turn to
    // fire. Doing so must neither add a shot nor follow the null archetype.
    Frames(40);
    logic->currentWeapon = kLaserWeapon;
    Frames(40);
    EXPECT_EQ(CountNamed("BasicBullet") + CountNamed("Bubble") + CountNamed("LaserBullet"), 0u);
}

TEST_F(WeaponsTest, SavedWeaponFilesReadBackTheSame) {
    SpawnPlayer();
    auto thin = AddShotArchetype<BulletLogic>("Thin");
    // The fractions are exact in binary, so the angle list can be compared for equality after its
    // trip through text.
    BulletInfo info = Shot({1.5f, -2}, 3, 0.75f, 4);
    info.Angles = {0.5f, -0.5f};
    info.archetype = thin;
    BulletInfo noArchetype = Shot({0, 0}, 9, 0, 1);

    basic->bulletArchetype = shot;
    basic->upgrades = {{info, noArchetype}, {info}};
    const std::string basicPath = testing_support::TempDir() + "/saved_basic.info";
    ASSERT_TRUE(basic->SaveUpgrades(basicPath.c_str()));
    // A bullet without an archetype is written with the name VOID.
    EXPECT_NE(testing_support::ReadWholeFile(basicPath).find("\"VOID\""), std::string::npos);

    // A bare component with no owner and no initialisation: loading needs nothing from a game
    // object. Archetypes are resolved by name, so "Thin" had to be registered before this.
    Basic_Weapon readBack;
    readBack.LoadUpgrades(basicPath.c_str());
    EXPECT_EQ(readBack.bulletArchetype, shot);
    ASSERT_EQ(readBack.upgrades.size(), 2u);
    ASSERT_EQ(readBack.upgrades[0].size(), 2u);
    const BulletInfo& again = readBack.upgrades[0][0];
    EXPECT_FLOAT_EQ(again.Position.x, 1.5f);
    EXPECT_FLOAT_EQ(again.Angle, 0.75f);
    EXPECT_EQ(again.Angles, info.Angles);
    EXPECT_EQ(again.archetype, thin);

    bubble->bubbleArchetype = shot;
    bubble->upgrades = {{info}, {noArchetype}};
    const std::string bubblePath = testing_support::TempDir() + "/saved_bubble.info";
    ASSERT_TRUE(bubble->SaveUpgrades(bubblePath.c_str()));
    Bubble_Weapon bubbleBack;
    bubbleBack.LoadUpgrades(bubblePath.c_str());
    ASSERT_EQ(bubbleBack.upgrades.size(), 2u);
    EXPECT_EQ(bubbleBack.upgrades[0][0].Angles, info.Angles);
    EXPECT_FLOAT_EQ(bubbleBack.upgrades[1][0].Speed, 9.0f);

    // A weapon without levels writes nothing.
    laser->upgrades.clear();
    const std::string laserPath = testing_support::TempDir() + "/saved_laser.info";
    EXPECT_FALSE(laser->SaveUpgrades(laserPath.c_str()));
    EXPECT_FALSE(testing_support::FileExists(laserPath));
    // Refusing to save an empty weapon is signalled by the return value alone, and no error is
    // reported for it.
    EXPECT_EQ(errors.Count(), 0u);
}

TEST_F(WeaponsTest, TheSettingsFileIsReadWrittenAndMissingKeepsTheDefaults) {
    SpawnPlayer();
    const std::string path = testing_support::WriteTempFile("weapons.info", R"(<root>
        <BubbleCD value="1.5"/><LaserCD value="2.5"/><BasicCD value="3.5"/>
        <ShootKey value="90"/><ChangeWeaponLeft value="81"/><ChangeWeaponRight value="69"/><Cheat value="67"/>
        </root>)");
    logic->LoadSettings(path.c_str());
    EXPECT_FLOAT_EQ(logic->BubbleCD, 1.5f);
    EXPECT_FLOAT_EQ(logic->LaserCD, 2.5f);
    EXPECT_FLOAT_EQ(logic->BasicCD, 3.5f);
    EXPECT_EQ(logic->ShootKey, 90);
    EXPECT_EQ(logic->ChangeWeaponLeft, 81);
    EXPECT_EQ(logic->ChangeWeaponRight, 69);
    EXPECT_EQ(logic->Cheat, 67);

    const std::string saved = testing_support::TempDir() + "/weapons_saved.info";
    ASSERT_TRUE(logic->SaveSettings(saved.c_str()));
    // A separate instance, so the values checked below can only have come from the saved file or
    // its own defaults, and 3.5 and 67 differ from those.
    Weapon_Logic other;
    other.LoadSettings(saved.c_str());
    EXPECT_FLOAT_EQ(other.BasicCD, 3.5f);
    EXPECT_EQ(other.Cheat, 67);

    Weapon_Logic missing;
    missing.LoadSettings("./no/such/Weapons.info");
    EXPECT_TRUE(errors.Saw("Couldn't find weapon file"));
    // After a failed read the component keeps the values it was constructed with.
    EXPECT_FLOAT_EQ(missing.BasicCD, 0.2f);
    EXPECT_EQ(missing.ShootKey, kSpace);
}

TEST_F(WeaponsTest, AWeaponCopyHasItsOwnPatterns) {
    SpawnPlayer();
    basic->level = 2;
    QEZ::IComp* copy = basic->Clone();
    auto* clone = dynamic_cast<Basic_Weapon*>(copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->level, 2);
    // The archetype pointer is shared between the two, while the patterns are copied, as clearing
    // one level of the clone shows.
    EXPECT_EQ(clone->bulletArchetype, basic->bulletArchetype);
    ASSERT_EQ(clone->upgrades.size(), basic->upgrades.size());
    clone->upgrades[0].clear();
    EXPECT_FALSE(basic->upgrades[0].empty());
    // The clone was not attached to any object, so the test has to delete it itself.
    delete copy;
}

}  // namespace
}  // namespace weapons_test
