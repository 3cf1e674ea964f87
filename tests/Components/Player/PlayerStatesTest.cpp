/*
 * Drives the player's state machine directly, without controller frames, and checks which state
 * and animation result. Enter puts the machine in a state at once, while ChangeState only asks for
 * a change that the next Step carries out or the state being left redirects to idle. The timing
 * tests either set the frame time or place the state's timer just short of its limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "Components/Others/Animation.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Controller.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/PlayerStates.h"
#include "Components/Player/Weapon_Logic.h"
#include "Core/FRC.h"
#include "PlayerStage.h"

namespace {

class PlayerStatesTest : public PlayerStage {
protected:
    // The component types must be registered before the player is built, and the animations are
    // added first so that the states can find them.
    void SetUp() override {
        PlayerStage::SetUp();
        AddPlayerAnimations();
        MakePlayer();
    }

    StateMachine& Machine() { return controller->stateMachine; }
    void Enter(const char* state) { Machine().SetInitialState(state); }
    void Step() { Machine().Update(); }
    // Sets the other weapons back to level 0, so a state that read the level of a weapon not in
    // hand would show a level 1 animation and fail.
    void SetWeapon(int weapon, int level) {
        weapons->currentWeapon = weapon;
        basic->level = bubble->level = laser->level = 0;
        if (weapon == kBasicWeapon) basic->level = level;
        if (weapon == kBubbleWeapon) bubble->level = level;
        if (weapon == kLaserWeapon) laser->level = level;
    }
};

TEST_F(PlayerStatesTest, EachStateShowsTheAnimationOfTheWeaponInHandAndItsLevel) {
    struct Case {
        const char* state;
        const char* kind;
    };
    const Case cases[] = {{"Idle_Tovi", "idle"},      {"Shoot_Tovi", "attack"}, {"Move_Left_Tovi", "back"},
                          {"Move_Right_Tovi", "idle"}, {"Move_Up_Tovi", "up"},   {"Move_Down_Tovi", "down"}};
    // Indexed by weapon number, so the order must follow it: 0 cannon, 1 bubble, 2 laser.
    const char* const weaponTags[] = {"cannon", "bubble", "laser"};
    for (int weapon = 0; weapon < 3; ++weapon) {
        for (int level = 0; level < 4; ++level) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.state << " weapon " << weapon << " level " << level);
                SetWeapon(weapon, level);
                Enter("Idle_Boss_Level_Tovi");  // something else first, so the change shows
                Enter(c.state);
                // The laser has no down animation and looks up instead.
                const char* kind = weapon == kLaserWeapon && std::string(c.kind) == "down" ? "up" : c.kind;
                EXPECT_EQ(PlayerAnimName(), AnimFile(weaponTags[weapon], level, kind));
            }
        }
    }
}

// Idle picks its animation again on each step, so a new level or weapon shows without leaving the
// state. Level 2 gives "cannon3"; the laser, still at level 0, gives "laser1".
TEST_F(PlayerStatesTest, IdleFollowsUpgradesAndWeaponChanges) {
    Enter("Idle_Tovi");
    basic->level = 2;
    Step();
    EXPECT_EQ(PlayerAnimName(), "P_cannon3_idle.anim");
    weapons->currentWeapon = kLaserWeapon;
    Step();
    EXPECT_EQ(PlayerAnimName(), "P_laser1_idle.anim");
    weapons->currentWeapon = 7;
    Step();
    EXPECT_EQ(PlayerAnimName(), "P_laser1_idle.anim") << "an unknown weapon leaves the animation";
}

TEST_F(PlayerStatesTest, AShotReturnsToIdleOnceItsAnimationHasRun) {
    // At 0.04 s a step, 7 steps make 0.28 s and 8 make 0.32 s, so the 0.3 s shot ends on the
    // eighth.
    QEZ::FRC::Instance()->dt = 0.04;
    Enter("Shoot_Tovi");
    int steps = 0;
    // The cap of 100 turns a shot that never ends into a failed check instead of a hang.
    while (State() == "Shoot_Tovi" && steps < 100) {
        Step();
        ++steps;
    }
    EXPECT_EQ(State(), "Idle_Tovi");
    EXPECT_EQ(steps, 8) << "the first step after " << kAttackLength << " s";

    // Leaving a finished shot for a move state lands in idle instead.
    Enter("Shoot_Tovi");
    // Puts the timer at 0.31 s, past the 0.3 s length, so the shot already counts as finished when
    // the change is asked for.
    Machine().current->timer = kAttackLength + 0.01f;
    Machine().ChangeState("Move_Left_Tovi");
    Step();
    EXPECT_EQ(State(), "Idle_Tovi");

    // An unfinished shot may be left for a move.
    Enter("Shoot_Tovi");
    Machine().ChangeState("Move_Left_Tovi");
    Step();
    EXPECT_EQ(State(), "Move_Left_Tovi");
}

TEST_F(PlayerStatesTest, HurtAndSpecialAbilityStatesLastTheirTimesPerWeapon) {
    struct Case {
        const char* state;
        int weapon;
        const char* anim;
        float time;
    };
    const Case cases[] = {{"Damage_Tovi", 0, "defaultdamage.anim", 0.65f},
                          {"Damage_Tovi", 2, "defaultdamage.anim", 0.65f},
                          {"Ult_Tovi", 0, "P_cannon_ultimate.anim", 1.7f},
                          {"Ult_Tovi", 1, "P_bubble_ultimate.anim", 0.7f},
                          {"Ult_Tovi", 2, "P_laser_ultimate_idle.anim", 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " weapon " << c.weapon);
        SetWeapon(c.weapon, 0);
        Enter(c.state);
        EXPECT_EQ(PlayerAnimName(), c.anim);
        // The first step must stay below the limit and the second must pass it, which needs a
        // frame time between 0.01 and 0.02 s. At 1/60 s, for example, a limit of 0.65 is met as
        // 0.63, 0.647, 0.663.
        Machine().current->timer = c.time - 0.02f;
        Step();
        EXPECT_EQ(State(), c.state);
        Step();
        EXPECT_EQ(State(), "Idle_Tovi");
    }
}

TEST_F(PlayerStatesTest, LeavingMoveDownWithTheStickDownGoesIdle) {
    Enter("Move_Down_Tovi");
    Machine().ChangeState("Move_Left_Tovi");
    Step();
    EXPECT_EQ(State(), "Move_Left_Tovi") << "without a pad";

    // A negative y is the stick pushed down. The same request as above now ends in idle.
    platform.Pad(0, 0.0f, -0.9f);
    Enter("Move_Down_Tovi");
    Machine().ChangeState("Move_Left_Tovi");
    Step();
    EXPECT_EQ(State(), "Idle_Tovi");
}

TEST_F(PlayerStatesTest, TheBossLevelIdleShowsItsOwnAnimation) {
    Enter("Idle_Boss_Level_Tovi");
    EXPECT_EQ(PlayerAnimName(), "canonultimate.anim");
}

// Calls the free function with a kind, weapon and level, not the fixture's member of the same
// name. Weapons 0 to 2 and levels 0 to 3 have names; anything else gives null.
TEST(PlayerAnimNames, OutOfRangeWeaponsAndLevelsHaveNoAnimation) {
    EXPECT_STREQ(PlayerAnimName(PlayerAnim::Down, 2, 3), "P_laser4_up.anim");
    EXPECT_EQ(PlayerAnimName(PlayerAnim::Idle, 3, 0), nullptr);
    EXPECT_EQ(PlayerAnimName(PlayerAnim::Idle, -1, 0), nullptr);
    EXPECT_EQ(PlayerAnimName(PlayerAnim::Idle, 0, 4), nullptr);
    EXPECT_EQ(PlayerAnimName(PlayerAnim::Idle, 0, -1), nullptr);
}

}  // namespace
