/*
 * Exercises the flying bubbles, the big bubble and the beam on objects built by hand, without the
 * data files. Most tests spawn a shot with chosen numbers, deliver contacts directly through
 * GameplayStage or call Update themselves, then read damage, hits, sounds and spawned objects. A
 * few run whole frames instead, so that movement and the physics pass take part. Removal is
 * deferred, so tests flush the scene's destroy list before they ask whether a shot is gone. The
 * last tests of the bubbles and the beam cover reading, writing and cloning of their fields.
 */
#include <cmath>
#include <string>
#include <vector>

#include "Scene/Spawning.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"
#include "WeaponsWorld.h"

namespace weapons_test {
namespace {

class ShotLogicTest : public WeaponsWorld {
protected:
    // The archetypes that a burst spawns must exist before a bubble does: the two fireworks are
    // looked up by name, and SpawnBubble hands the small bubble's resource to the logic.
    void SetUp() override {
        WeaponsWorld::SetUp();
        for (const char* name : {"Bubble_Fireworks", "Bubble_Fireworks_Small"})
            AddArchetype(name, [&](QEZ::GameObject& object) {
                AddTransform(object);
                Add<AutoDestroy>(object);
            });
        // The 48 here is only the archetype's own size. A burst overrides it with a third of the
        // parent's width, so the two cannot be mistaken for each other in the burst test.
        small = AddArchetype("SmallBubble", [&](QEZ::GameObject& object) {
            AddTransform(object, {}, {48.0f, 48.0f});
            Add<QEZ::Renderable>(object);
            AddBody(object, 1);
            Add<SmallBubbleLogic>(object);
        });
    }

    // Spawns a bubble 96 wide in group 1 that flies along positive x. Each entry in angles is the
    // direction, in radians, of one small bubble released by the burst; an empty list still bursts
    // but releases none. The fields are filled in while the object is being built, before Spawn
    // returns it.
    BubbleLogic* SpawnBubble(QZVec2 position, std::list<float> angles, float damage = 3.0f, float speed = 700.0f) {
        QEZ::GameObject* object = Spawn("Bubble", [&](QEZ::GameObject& o) {
            AddTransform(o, position, {96.0f, 96.0f});
            Add<QEZ::Renderable>(o);
            AddBody(o, 1);
            auto* logic = Add<BubbleLogic>(o);
            logic->Speed = speed;
            logic->Angle = 0.0f;
            logic->Damage = damage;
            logic->splitAngles = std::move(angles);
            logic->smallBubble = small;
        });
        return object->GetComp<BubbleLogic>();
    }

    // A bare object with a name and a transform is enough for the big shots to follow. Tests that
    // need more, such as the special ability's settings, attach it themselves.
    QEZ::GameObject* SpawnPlayer(QZVec2 position) {
        return Spawn("Player", [&](QEZ::GameObject& object) { AddTransform(object, position); });
    }

    // T has to be named by the caller, since a lambda cannot be used to deduce it through
    // std::function. The set callback runs on the new component while the object is still being
    // built, so its values are in place before Spawn returns.
    template <class T>
    T* SpawnBeamLike(const std::string& name, QZVec2 position, QZVec2 scale, const std::function<void(T&)>& set) {
        QEZ::GameObject* object = Spawn(name, [&](QEZ::GameObject& o) {
            AddTransform(o, position, scale);
            Add<QEZ::Renderable>(o);
            Add<ParticleEmitter>(o);
            AddBody(o, 1);
            set(*Add<T>(o));
        });
        return object->GetComp<T>();
    }

    // Kept so that tests can clone it and can compare resolved archetype pointers with it.
    QEZ::Resource<Archetype>* small = nullptr;
};

// Bubbles ----------------------------------------------------------------------------------------

TEST_F(ShotLogicTest, ABubbleFliesAtItsSpeedInItsOwnColours) {
    AddSounds({"FX/BubbleShot.mp3"});
    BubbleLogic* bubble = SpawnBubble({0, 0}, {});
    const QEZ::Renderable* renderable = bubble->owner->GetComp<QEZ::Renderable>();
    // The hue may be anything from 0 to 1, so only its range is checked, while the second offset
    // is fixed.
    EXPECT_GE(renderable->hslOffset[0], 0.0f);
    EXPECT_LE(renderable->hslOffset[0], 1.0f);
    EXPECT_FLOAT_EQ(renderable->hslOffset[1], 0.4f);
    EXPECT_EQ(Plays("BubbleShot.mp3"), 1);
    // The velocity is set every frame, so nothing slows it down.
    RigidBody* body = bubble->owner->GetComp<RigidBody>();
    body->drag = 0.5f;
    Frame();
    Frame();
    EXPECT_NEAR(body->velocity.x, 700.0f, 1e-3f);
    EXPECT_GT(PositionOf(bubble->owner).x, 0.0f);
}

TEST_F(ShotLogicTest, ABubbleBurstsOnAnActiveEnemyIntoThirdSizedBubbles) {
    AddSounds({"FX/BubbleHitt.mp3"});
    BubbleLogic* bubble = SpawnBubble({30, 40}, {0.0f, 1.5707964f, 3.1415927f}, 6.0f, 600.0f);
    // Fetched before the contact, because the component should not be read once its object has
    // been flushed away.
    QEZ::GameObject* object = bubble->owner;
    QEZ::GameObject* enemy = SpawnEnemy({0, 0});
    // Made just before the contact, so its count covers this burst alone: one hit for the bubble
    // and three for the small ones.
    HitCounter hits;
    GameplayStage::Touch(object, enemy);

    EXPECT_FLOAT_EQ(DamageTaken(enemy), 6.0f);
    EXPECT_EQ(hits.hits, 4) << "the burst and each small bubble";
    EXPECT_EQ(Plays("BubbleHitt.mp3"), 1);
    ASSERT_EQ(CountNamed("Bubble_Fireworks"), 1u);
    QEZ::GameObject* fireworks = ObjectsNamed("Bubble_Fireworks")[0];
    EXPECT_FLOAT_EQ(PositionOf(fireworks).x, 30.0f);
    EXPECT_FLOAT_EQ(fireworks->GetComp<AutoDestroy>()->lifetime, 0.5f);

    const std::vector<QEZ::GameObject*> smalls = ObjectsNamed("SmallBubble");
    ASSERT_EQ(smalls.size(), 3u);
    // The unit vectors for 0, half a turn's half and half a turn, in the order the angles were
    // given. The float angles are slightly off, so the sine of the last one times 600 is near
    // -0.00005 instead of 0, which is why the velocities are compared with a tolerance.
    const QZVec2 directions[] = {{1, 0}, {0, 1}, {-1, 0}};
    for (size_t i = 0; i < smalls.size(); ++i) {
        const QZVec2 velocity = smalls[i]->GetComp<RigidBody>()->velocity;
        EXPECT_NEAR(velocity.x, directions[i].x * 600.0f, 1e-2f) << i;
        EXPECT_NEAR(velocity.y, directions[i].y * 600.0f, 1e-2f) << i;
        // A third of the parent's width: 96 / 3 = 32. The damage follows the same rule, 6 / 3 = 2,
        // while the speed is passed on whole.
        EXPECT_FLOAT_EQ(smalls[i]->GetComp<QEZ::TransformComp>()->Local.scale.x, 32.0f);
        EXPECT_FLOAT_EQ(smalls[i]->GetComp<SmallBubbleLogic>()->Damage, 2.0f);
        EXPECT_FLOAT_EQ(PositionOf(smalls[i]).y, 40.0f);
    }
    scene()->FlushDestroyList();
    EXPECT_TRUE(Destroyed(object));
}

TEST_F(ShotLogicTest, ABubbleTouchingAnInactiveEnemyIsOnlyRemoved) {
    BubbleLogic* bubble = SpawnBubble({0, 0}, {0.0f, 1.0f});
    QEZ::GameObject* object = bubble->owner;
    // An enemy of the usual group, but switched off. The bubble is used up on it without damage,
    // hits, fireworks or a split.
    QEZ::GameObject* sleeper = SpawnEnemy({0, 0}, 2, false);
    HitCounter hits;
    GameplayStage::Touch(object, sleeper);
    EXPECT_FLOAT_EQ(DamageTaken(sleeper), 0.0f);
    EXPECT_EQ(hits.hits, 0);
    EXPECT_EQ(CountNamed("Bubble_Fireworks"), 0u);
    EXPECT_EQ(CountNamed("SmallBubble"), 0u);
    scene()->FlushDestroyList();
    EXPECT_TRUE(Destroyed(object));
}

TEST_F(ShotLogicTest, WhatABubbleDoesDependsOnTheGroupItTouches) {
    struct Case {
        int group;
        bool enemy;
        bool removed;
        bool bursts;
    };
    // Groups 2 and 10 make the bubble burst, and group 2 does so even when the object is no enemy.
    // Groups 8 and 9 remove it quietly, and an enemy in group 9 takes no damage. Groups 6 and 3
    // leave it flying.
    const Case cases[] = {
        {2, true, true, true}, {10, true, true, true}, {2, false, true, true},
        {8, false, true, false}, {9, false, true, false}, {9, true, true, false},
        {6, false, false, false}, {3, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group));
        BubbleLogic* bubble = SpawnBubble({0, 0}, {});  // no split: still bursts
        QEZ::GameObject* object = bubble->owner;
        QEZ::GameObject* other = c.enemy ? SpawnEnemy({0, 0}, c.group) : SpawnBody("Thing", {0, 0}, c.group);
        GameplayStage::Touch(object, other);
        EXPECT_EQ(CountNamed("Bubble_Fireworks"), c.bursts ? 1u : 0u);
        if (c.enemy) {
            EXPECT_FLOAT_EQ(DamageTaken(other), c.bursts ? 3.0f : 0.0f);
        }
        scene()->FlushDestroyList();
        EXPECT_EQ(Destroyed(object), c.removed);
        // Fireworks from one case would otherwise be counted in the next, which expects exactly
        // one or none.
        scene()->Clear();
    }
}

// Removal waits for the flush, so the spent bubble still receives the second contact and has to
// ignore it. Damage is summed over both enemies: 3 means one burst, 6 would mean two. The single
// split angle must likewise give one small bubble.
TEST_F(ShotLogicTest, ABubbleBurstsOnlyOnceWhenItTouchesTwoEnemiesInOneFrame) {
    BubbleLogic* bubble = SpawnBubble({0, 0}, {0.0f});
    QEZ::GameObject* first = SpawnEnemy({0, 0});
    QEZ::GameObject* second = SpawnEnemy({0, 0});
    GameplayStage::Touch(bubble->owner, first);
    GameplayStage::Touch(bubble->owner, second);
    EXPECT_FLOAT_EQ(DamageTaken(first) + DamageTaken(second), 3.0f);
    EXPECT_EQ(CountNamed("SmallBubble"), 1u);
}

TEST_F(ShotLogicTest, ThroughThePhysicsPassABubbleSplitsOnAnEnemyAndItsSmallBubblesHitToo) {
    QEZ::GameObject* enemy = SpawnEnemy({400, 0});
    // The angles are narrow so that both small bubbles keep going into the enemy: at 0.2 radians a
    // speed of 900 is about 882 forward and 179 sideways.
    SpawnBubble({0, 0}, {-0.2f, 0.2f}, 9.0f, 900.0f);
    Frames(40);
    // The bubble's 9, then each small bubble that flies on into the enemy deals a third of it.
    EXPECT_FLOAT_EQ(DamageTaken(enemy), 9.0f + 3.0f + 3.0f);
    EXPECT_EQ(CountNamed("Bubble"), 0u);
    EXPECT_EQ(CountNamed("SmallBubble"), 0u);
}

TEST_F(ShotLogicTest, ASmallBubbleHurtsAnEnemyOnceAndGoesAtTheBounds) {
    AddSounds({"FX/BubbleHitt.mp3"});
    struct Case {
        int group;
        bool enemy;
        bool removed;
        bool fireworks;
    };
    // Group 10 sets off the fireworks even without an enemy to hurt. Group 8 removes the small
    // bubble quietly, and group 9 lets it pass, although the same group removes a full-sized
    // bubble.
    for (const Case& c : {Case{2, true, true, true}, Case{10, false, true, true}, Case{8, false, true, false},
                          Case{9, false, false, false}}) {
        SCOPED_TRACE("group " + std::to_string(c.group));
        // Cloned straight from the archetype instead of coming out of a burst, so the damage is
        // set by hand before the object joins the scene.
        QEZ::GameObject* bubble = QEZ::CloneArchetype(small);
        bubble->GetComp<SmallBubbleLogic>()->Damage = 1.5f;
        scene()->AddObject(bubble);
        QEZ::GameObject* other = c.enemy ? SpawnEnemy({0, 0}, c.group) : SpawnBody("Thing", {0, 0}, c.group);
        GameplayStage::Touch(bubble, other);
        EXPECT_EQ(CountNamed("Bubble_Fireworks_Small"), c.fireworks ? 1u : 0u);
        if (c.enemy) {
            EXPECT_FLOAT_EQ(DamageTaken(other), 1.5f);
        }
        scene()->FlushDestroyList();
        EXPECT_EQ(Destroyed(bubble), c.removed);
        scene()->Clear();
    }
    // Plays are counted over all four cases, as clearing the scene does not reset them. Only the
    // cases with fireworks, groups 2 and 10, make the sound.
    EXPECT_EQ(Plays("BubbleHitt.mp3"), 2);
}

TEST_F(ShotLogicTest, BubblesReadTheirArchetypeAndScale) {
    // One file serves three components, each of which picks the keys it knows from the same root.
    // The archetype is named with its extension here, yet must resolve to the resource registered
    // as SmallBubble.
    const std::string path = testing_support::WriteTempFile("bubble.xml", R"(<root>
        <Archetype value="SmallBubble.arch"/><Scale value="96"/><Speed value="5"/><Angle value="0.5"/>
        </root>)");
    QEZ::XMLSerializer root(QEZ::ISerializer::eRead);
    ASSERT_TRUE(root.LoadFile(path.c_str()));
    // The component stands alone without an owner, so reading must not depend on being attached to
    // an object.
    BubbleLogic bubble;
    bubble.StreamRead(&root);
    EXPECT_EQ(bubble.smallBubble, small);
    EXPECT_FLOAT_EQ(bubble.Scale, 96.0f);
    SmallBubbleLogic little;
    little.StreamRead(&root);
    EXPECT_FLOAT_EQ(little.Speed, 5.0f);
    EXPECT_FLOAT_EQ(little.Angle, 0.5f);
    EXPECT_FLOAT_EQ(little.Scale, 96.0f);
    BigBubbleLogic big;
    big.StreamRead(&root);
    EXPECT_FLOAT_EQ(big.Speed, 5.0f);
    EXPECT_FLOAT_EQ(big.Scale, 96.0f);
}

// The big bubble ------------------------------------------------------------------------------------

TEST_F(ShotLogicTest, TheBigBubbleStaysOnThePlayerAndCyclesFasterAfterAWhile) {
    // Half-second frames bring the timer to exactly 3.5 s on the seventh update, which still
    // counts as the slow phase. The hue step then doubles from 0.015 to 0.03.
    frc->dt = 0.5;
    QEZ::GameObject* player = SpawnPlayer({-200, 30});
    BigBubbleLogic* big = SpawnBeamLike<BigBubbleLogic>("BigBubble", {0, 0}, {400, 400}, [](BigBubbleLogic&) {});
    const QEZ::Renderable* renderable = big->owner->GetComp<QEZ::Renderable>();
    const float startHue = renderable->hslOffset[0];
    EXPECT_FLOAT_EQ(renderable->hslOffset[1], 0.4f);

    std::vector<float> steps;
    float hue = startHue;
    for (int i = 0; i < 9; ++i) {
        // The player moves before each update, so a bubble that lagged by one update would show
        // the previous position.
        player->GetComp<QEZ::TransformComp>()->Local.translation = QZVec2(-200.0f + i, 30.0f);
        big->Update();
        EXPECT_FLOAT_EQ(PositionOf(big->owner).x, -200.0f + i);
        EXPECT_FLOAT_EQ(big->owner->GetComp<QEZ::TransformComp>()->Local.translationZ.y, 30.0f);
        // Subtracting hues leaves float noise. Rounding to thousandths gives the same floats as
        // the literals below, so the vectors can be compared exactly.
        steps.push_back(std::round((renderable->hslOffset[0] - hue) * 1000.0f) / 1000.0f);
        hue = renderable->hslOffset[0];
    }
    // The timer passes 3.5 s on the eighth update (4.0 s).
    EXPECT_EQ(steps, (std::vector<float>{0.015f, 0.015f, 0.015f, 0.015f, 0.015f, 0.015f, 0.015f, 0.03f, 0.03f}));
}

TEST_F(ShotLogicTest, TheBigBubbleAndTheBeamHurtWhatTheyOverlapEveryFrame) {
    SpawnPlayer({0, 0});
    BigBubbleLogic* big = SpawnBeamLike<BigBubbleLogic>("BigBubble", {0, 0}, {400, 400},
                                                        [](BigBubbleLogic& b) { b.Damage = 0.5f; });
    LaserLogic* beam = SpawnBeamLike<LaserLogic>("BigLaser", {0, 0}, {800, 100}, [](LaserLogic& l) {
        l.Damage = 0.25f;
        l.Time = 100.0f;
    });
    struct Case {
        QEZ::GameObject* shot;
        float damagePerFrame;
        int hitsPerFrame;
    };
    // Against an enemy the beam reports two hits for each step of contact and the big bubble one,
    // so 20 steps give 40 and 20. The damage is applied per step, without regard to frame time.
    for (const Case& c : {Case{big->owner, 0.5f, 1}, Case{beam->owner, 0.25f, 2}}) {
        SCOPED_TRACE(c.shot->name);
        QEZ::GameObject* enemy = SpawnEnemy({0, 0});
        QEZ::GameObject* box = SpawnBody("Box", {0, 0}, 9);
        // A new counter for each case starts at zero, so the expected totals need not include the
        // other shot's hits.
        HitCounter hits;
        GameplayStage::Touch(c.shot, enemy);
        EXPECT_FLOAT_EQ(DamageTaken(enemy), 0.0f) << "the start of a contact does nothing";
        for (int i = 0; i < 20; ++i) GameplayStage::KeepTouching(c.shot, enemy);
        EXPECT_FLOAT_EQ(DamageTaken(enemy), 20 * c.damagePerFrame);
        EXPECT_EQ(hits.hits, 20 * c.hitsPerFrame);
        GameplayStage::KeepTouching(c.shot, box);
        EXPECT_EQ(hits.hits, 20 * c.hitsPerFrame);
        // Without an enemy to damage, the beam too reports just one hit, which brings its total to
        // 41.
        GameplayStage::KeepTouching(c.shot, SpawnBody("Ghost", {0, 0}, 10));
        EXPECT_EQ(hits.hits, 20 * c.hitsPerFrame + 1) << "an enemy group without an enemy";
        EXPECT_FALSE(Destroyed(c.shot));
    }
}

TEST_F(ShotLogicTest, TheBigBubblesSoundLastsAsLongAsTheBubble) {
    AddSounds({"FX/BubbleUltimateSentence.wav", "FX/UltBubbles.mp3"});
    QEZ::GameObject* player = SpawnPlayer({0, 0});
    // The special ability goes onto the player before the bubble is spawned, because the bubble's
    // sound starts at spawn and takes its lifetime from AliveTime.
    auto* special = new Ultimate_Logic();
    special->AliveTime = 7.5f;
    player->AttachComp(special);
    BigBubbleLogic* big = SpawnBeamLike<BigBubbleLogic>("BigBubble", {0, 0}, {400, 400}, [](BigBubbleLogic&) {});
    EXPECT_EQ(Plays("BubbleUltimateSentence.wav"), 1);
    EXPECT_EQ(Plays("UltBubbles.mp3"), 1);
    // The sound sits on an object of its own, whose AutoDestroy ends it after the 7.5 s set above.
    ASSERT_NE(big->soundEmitter, nullptr);
    EXPECT_FLOAT_EQ(big->soundEmitter->owner->GetComp<AutoDestroy>()->lifetime, 7.5f);
}

// The beam -----------------------------------------------------------------------------------------

TEST_F(ShotLogicTest, TheBeamFollowsThePlayerAtItsOffsetAndCyclesItsColours) {
    AddSounds({"FX/LaserUltimateSentence.wav", "FX/UltLaser.mp3"});
    QEZ::GameObject* player = SpawnPlayer({100, -50});
    LaserLogic* beam = SpawnBeamLike<LaserLogic>("BigLaser", {0, 0}, {800, 100}, [](LaserLogic& l) {
        l.offset = QZVec2(600.0f, 20.0f);
        l.HueSpeed = 0.01f;
        l.Time = 100.0f;
    });
    EXPECT_EQ(Plays("LaserUltimateSentence.wav"), 1);
    EXPECT_EQ(Plays("UltLaser.mp3"), 1);
    // Moved after the spawn, so the position must come from the updates: 110 + 600 = 710 across
    // and -40 + 20 = -20 up.
    player->GetComp<QEZ::TransformComp>()->Local.translation = QZVec2(110.0f, -40.0f);
    // HueSpeed is added once per update and not scaled by time: five updates of 0.01 give 0.05.
    // The renderable and the emitter have to stay in step.
    for (int i = 0; i < 5; ++i) beam->Update();
    EXPECT_FLOAT_EQ(PositionOf(beam->owner).x, 710.0f);
    EXPECT_FLOAT_EQ(PositionOf(beam->owner).y, -20.0f);
    EXPECT_FLOAT_EQ(beam->owner->GetComp<QEZ::TransformComp>()->Local.translationZ.x, 710.0f);
    EXPECT_NEAR(beam->owner->GetComp<QEZ::Renderable>()->hslOffset[0], 0.05f, 1e-6f);
    EXPECT_NEAR(beam->owner->GetComp<ParticleEmitter>()->hslOffset[0], 0.05f, 1e-6f);
}

TEST_F(ShotLogicTest, TheBeamKeepsItsHeightUntilTimeThenShrinksToNothingInTwoSeconds) {
    // Quarter seconds are exact in binary, so the heights can be compared without a tolerance.
    // Each update of the shrinking phase takes off 100 / 2 * 0.25 = 12.5.
    frc->dt = 0.25;
    SpawnPlayer({0, 0});
    LaserLogic* beam = SpawnBeamLike<LaserLogic>("BigLaser", {0, 0}, {800, 100}, [](LaserLogic& l) { l.Time = 1.0f; });
    std::vector<float> heights;
    for (int i = 0; i < 16; ++i) {
        beam->Update();
        heights.push_back(beam->owner->GetComp<QEZ::TransformComp>()->Local.scale.y);
        EXPECT_FLOAT_EQ(beam->owner->GetComp<QEZ::TransformComp>()->Local.scale.x, 800.0f);
    }
    // Timer 0.25 .. 4.0 s: full until 1 s, then a straight line to 0 at 3 s, and no lower.
    EXPECT_EQ(heights, (std::vector<float>{100, 100, 100, 100, 87.5f, 75, 62.5f, 50, 37.5f, 25, 12.5f, 0, 0, 0, 0, 0}));
}

TEST_F(ShotLogicTest, WithoutAPlayerTheBigShotsStayWhereTheyAre) {
    BigBubbleLogic* big = SpawnBeamLike<BigBubbleLogic>("BigBubble", {5, 6}, {400, 400}, [](BigBubbleLogic&) {});
    // The offset of 600 would move the beam visibly if it were applied without a player to add it
    // to.
    LaserLogic* beam = SpawnBeamLike<LaserLogic>("BigLaser", {7, 8}, {800, 100}, [](LaserLogic& l) {
        l.offset = QZVec2(600.0f, 0.0f);
    });
    Frames(3);
    EXPECT_FLOAT_EQ(PositionOf(big->owner).x, 5.0f);
    EXPECT_FLOAT_EQ(PositionOf(beam->owner).x, 7.0f);
    EXPECT_EQ(errors.Count(), 0u);
}

TEST_F(ShotLogicTest, TheBeamReadsAndWritesItsFieldsInTheirOrders) {
    // Seven different values, so two swapped fields would show up.
    const std::string path = testing_support::WriteTempFile("beam.xml", R"(<root>
        <Speed value="1"/><Angle value="2"/><Damage value="3"/><Bullet_Type value="4"/>
        <Time value="5"/><Total_Time value="6"/><HueSpeed value="7"/></root>)");
    QEZ::XMLSerializer root(QEZ::ISerializer::eRead);
    ASSERT_TRUE(root.LoadFile(path.c_str()));
    LaserLogic beam;
    beam.StreamRead(&root);
    EXPECT_FLOAT_EQ(beam.Speed, 1.0f);
    EXPECT_FLOAT_EQ(beam.Angle, 2.0f);
    EXPECT_FLOAT_EQ(beam.Damage, 3.0f);
    EXPECT_EQ(beam.Bullet_Type, 4);
    EXPECT_FLOAT_EQ(beam.Time, 5.0f);
    EXPECT_FLOAT_EQ(beam.Total_Time, 6.0f);
    EXPECT_FLOAT_EQ(beam.HueSpeed, 7.0f);

    // Written out and loaded again as plain children, so the order of the keys can be seen. Damage
    // comes before Angle here, unlike in the file read above, and offset is not saved.
    QEZ::XMLSerializer out(QEZ::ISerializer::eWrite);
    beam.StreamWrite(&out);
    const std::string written = testing_support::TempDir() + "/beam_written.xml";
    ASSERT_TRUE(out.WriteToFile(written.c_str()));
    QEZ::XMLSerializer back(QEZ::ISerializer::eRead);
    ASSERT_TRUE(back.LoadFile(written.c_str()));
    std::vector<std::string> keys;
    for (QEZ::XMLSerializer* child : back.Children()) keys.push_back(child->GetName());
    EXPECT_EQ(keys, (std::vector<std::string>{"Speed", "Damage", "Angle", "Bullet_Type", "Time", "Total_Time", "HueSpeed"}));
}

TEST_F(ShotLogicTest, CopiesTakeEveryField) {
    BubbleLogic bubble(300.0f);
    bubble.splitAngles = {1.0f, 2.0f};
    bubble.smallBubble = small;
    bubble.Damage = 4.0f;
    // The clone belongs to the caller, who deletes it. The small bubble's archetype is shared: the
    // copy points to the same resource.
    QEZ::IComp* copy = bubble.Clone();
    auto* clone = dynamic_cast<BubbleLogic*>(copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_FLOAT_EQ(clone->Speed, 300.0f);
    EXPECT_EQ(clone->splitAngles, bubble.splitAngles);
    EXPECT_EQ(clone->smallBubble, small);
    EXPECT_FLOAT_EQ(clone->Damage, 4.0f);
    delete copy;

    LaserLogic beam(0.0f, 0.0f);
    beam.offset = QZVec2(1.0f, 2.0f);
    beam.HueSpeed = 0.5f;
    copy = beam.Clone();
    auto* beamClone = dynamic_cast<LaserLogic*>(copy);
    ASSERT_NE(beamClone, nullptr);
    EXPECT_FLOAT_EQ(beamClone->offset.y, 2.0f);
    EXPECT_FLOAT_EQ(beamClone->HueSpeed, 0.5f);
    delete copy;
}

}  // namespace
}  // namespace weapons_test
