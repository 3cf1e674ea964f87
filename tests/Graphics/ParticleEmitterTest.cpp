// Particle emitters: emission counts, shapes, ageing, settings files and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/ParticleEmitter.h"
#include "Support/ErrorRecorder.h"
#include "Support/TempFiles.h"
#include "Support/XmlText.h"
#include "Utilities/XMLSerializer.h"

namespace {

using Props = ParticleEmitter::Properties;

// An emitter on an object with a transform at `at`, initialised; shut down at the end.
class Emitter {
public:
    // Attaches the optional transform before the emitter. The position goes into both translation
    // and translationZ so that the two agree, with z at 0.
    explicit Emitter(QZVec2 at = {0.0f, 0.0f}, bool withTransform = true) {
        if (withTransform) {
            auto* transform = new QEZ::TransformComp();
            transform->Local.translation = at;
            transform->Local.translationZ = {at.x, at.y, 0.0f};
            object.AttachComp(transform);
        }
        emitter = new ParticleEmitter();
        object.AttachComp(emitter);
    }
    ~Emitter() { object.Shutdown(); }
    ParticleEmitter* operator->() { return emitter; }
    // Kept apart from the constructor so that a case can set the properties before the emitter
    // initialises.
    void Init() { emitter->Initialize(); }

    QEZ::GameObject object;
    ParticleEmitter* emitter;
};

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed gives every case the same random numbers, so checks on spread, such as the
        // hits per box edge, come out the same in each run.
        QZSeedRandom(1234);
        QEZ::FRC::Instance()->dt = 1.0 / 60.0;
        QEZ::Factory::Instance()->Register<ParticleEmitter>();
    }
};

TEST_F(ParticleTest, InitializeFillsThePoolAllFree) {
    Emitter e;
    e.Init();
    ASSERT_EQ(e->pool.size(), 100u);
    ASSERT_EQ(e->freeList.size(), 100u);
    // The lists hold the addresses of pool elements. The pool must therefore not be resized once
    // they are filled, or the pointers would dangle.
    for (size_t i = 0; i < 100; ++i) EXPECT_EQ(e->freeList[i], &e->pool[i]);
    EXPECT_TRUE(e->active.empty());
    EXPECT_EQ(e->activeCount, 0);
    EXPECT_EQ(e->transform, e.object.GetComp<QEZ::TransformComp>());
}

TEST_F(ParticleTest, EmissionCountsPerUpdate) {
    // after1 and after2 are the active counts after the first and the second Step. A rate of n
    // emits n + 1 particles per update, so 20 gives 21 and 0 gives 1, while -1 fills up to the
    // maximum. In the last case a life of 0.001 is shorter than the step of 1/60: Step emits first
    // and ages afterwards, so the new particles are gone again by its end.
    const struct {
        const char* name;
        int maxActive, emitRate;
        float life;
        int after1, after2;
    } cases[] = {
        // 1 + 20, then 21 more while the long-lived ones stay, up to the maximum of 90.
        {"defaults", 90, 20, 100.0f, 21, 42},
        {"fill to the maximum", 90, -1, 100.0f, 90, 90},
        {"maximum -1 emits nothing", -1, 20, 100.0f, 0, 0},
        {"the pool bounds a larger maximum", 500, -1, 100.0f, 100, 100},
        {"rate 0 emits one per update", 90, 0, 100.0f, 1, 2},
        {"short lives are replaced", 90, 20, 0.001f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Emitter e;
        e->properties.mMaxActiveCount = c.maxActive;
        e->properties.mEmitRate = c.emitRate;
        // Equal ends of the range pin the life time, whatever number is drawn.
        e->properties.mLifeTimeRangeMin = e->properties.mLifeTimeRangeMax = c.life;
        e.Init();
        e->Step(1.0f / 60.0f);
        EXPECT_EQ(e->activeCount, c.after1);
        EXPECT_EQ(static_cast<int>(e->active.size()), c.after1);
        e->Step(1.0f / 60.0f);
        EXPECT_EQ(e->activeCount, c.after2);
        // A record is either active or free, so the two lists together hold the whole pool after
        // any number of updates.
        EXPECT_EQ(e->active.size() + e->freeList.size(), 100u);
    }
    Emitter full;
    full->properties.mLifeTimeRangeMin = full->properties.mLifeTimeRangeMax = 100.0f;
    full.Init();
    // Ten updates ask for 210 particles. The counts run 21, 42, 63, 84 and then stop at 90, so the
    // fifth update emits just the 6 that still fit.
    for (int i = 0; i < 10; ++i) full->Step(1.0f / 60.0f);
    EXPECT_EQ(full->activeCount, 90);
}

TEST_F(ParticleTest, DeadParticlesReturnToTheEndOfTheFreeListInOrder) {
    Emitter e;
    e->properties.mEmitRate = 3;
    e.Init();
    // Emit takes its count literally: 4 particles, without the extra one that Step adds to the
    // rate.
    e->Emit(4);
    // The pointers are saved now because ageing takes entries out of the active list. The records
    // themselves stay where they are in the pool.
    Particle* first[4] = {e->active[0], e->active[1], e->active[2], e->active[3]};
    first[0]->lifeTime = 0.25f;
    first[1]->lifeTime = 10.0f;
    first[2]->lifeTime = 0.25f;
    first[3]->lifeTime = 10.0f;
    for (Particle* p : first) p->age = 0.0f;
    // A particle dies in the first update after its age passes its life time.
    e->Age(0.25f);
    // An age of exactly 0.25 equals the life time and does not end the particle yet. The next
    // 0.001 takes it past the limit.
    EXPECT_EQ(e->activeCount, 4);
    e->Age(0.001f);
    EXPECT_EQ(e->activeCount, 2);
    ASSERT_EQ(e->active.size(), 2u);
    // The survivors keep their order; the gaps are not filled by moving the last entry forward.
    EXPECT_EQ(e->active[0], first[1]);
    EXPECT_EQ(e->active[1], first[3]);
    // The first to die is appended first, so the free list works as a queue, and a record just
    // freed is reused after those already waiting.
    EXPECT_EQ(e->freeList[e->freeList.size() - 2], first[0]);
    EXPECT_EQ(e->freeList.back(), first[2]);
    // Reuse starts at the front of the free list.
    Particle* next = e->freeList.front();
    e->Emit(1);
    EXPECT_EQ(e->active.back(), next);
}

// Every shape's particles land where the shape says, around the object's position.
TEST_F(ParticleTest, EmissionShapes) {
    const QZVec2 at{100.0f, -50.0f};
    // Emits 100 particles of one shape and hands check their offsets from the object's position,
    // so the expected ranges below are written around (0, 0).
    auto emitMany = [&](int shape, bool fill, auto configure, auto check) {
        Emitter e(at);
        e->properties.mEmitShapeType = shape;
        e->properties.mEmitShapeFill = fill;
        // The default maximum is 90. Raising it to the pool's 100 keeps it from lying below the
        // number asked for.
        e->properties.mMaxActiveCount = 100;
        // Runs after the common settings, so a shape can override them, and before Init.
        configure(e->properties);
        e.Init();
        e->Emit(100);
        // A failed ASSERT in a lambda returns from the lambda alone, so the remaining shapes are
        // still tried.
        ASSERT_EQ(e->activeCount, 100);
        for (const Particle* p : e->active) check(p->position.x - at.x, p->position.y - at.y);
    };
    const auto none = [](Props&) {};
    {
        SCOPED_TRACE("point");
        emitMany(ParticleEmitter::kPoint, false, none, [](float x, float y) {
            EXPECT_FLOAT_EQ(x, 0.0f);
            EXPECT_FLOAT_EQ(y, 0.0f);
        });
    }
    {
        SCOPED_TRACE("box outline: 7.5 from the centre along x or y");
        // Counts hits by edge in the emitter's own numbering: 0 top, 1 left, 2 bottom, 3 right. A
        // particle on a corner counts for both of its edges.
        int edges[4] = {0, 0, 0, 0};
        emitMany(ParticleEmitter::kBox, false, none, [&](float x, float y) {
            // The default box is 15 wide and high, so its outline lies 7.5 from the centre. The
            // tolerance absorbs the rounding from adding the object's position and subtracting it
            // again.
            const bool onX = std::fabs(std::fabs(x) - 7.5f) < 1e-4f, onY = std::fabs(std::fabs(y) - 7.5f) < 1e-4f;
            EXPECT_TRUE(onX || onY) << x << ", " << y;
            EXPECT_LE(std::fabs(x), 7.5f + 1e-4f);
            EXPECT_LE(std::fabs(y), 7.5f + 1e-4f);
            if (onY) ++edges[y > 0 ? 0 : 2];
            if (onX) ++edges[x < 0 ? 1 : 3];
        });
        // Of 100 particles about 25 fall on each edge; more than 5 shows that no edge is left out.
        for (int edge : edges) EXPECT_GT(edge, 5);
    }
    {
        SCOPED_TRACE("box filled, offset");
        // For a box the size is the full extent around the offset centre: a width of 4 at x = 10
        // gives 8 to 12, and a height of 2 gives -1 to 1.
        emitMany(ParticleEmitter::kBox, true, [](Props& p) { p.mEmitShapeOffset = {10.0f, 0.0f}; p.mEmitShapeSize = {4.0f, 2.0f}; },
                 [](float x, float y) {
                     EXPECT_GE(x, 8.0f);
                     EXPECT_LE(x, 12.0f);
                     EXPECT_GE(y, -1.0f);
                     EXPECT_LE(y, 1.0f);
                 });
    }
    {
        SCOPED_TRACE("ellipse outline with radii 20 and 10 over a quarter turn");
        emitMany(ParticleEmitter::kEllipse, false,
                 [](Props& p) {
                     // For an ellipse the size holds the radii, not the full width as for a box.
                     // The angles are held in radians, so 0 to 1.5707964 is the quarter in which
                     // neither x nor y is negative.
                     p.mEmitShapeSize = {20.0f, 10.0f};
                     p.mEmitShapeAngleMin = 0.0f;
                     p.mEmitShapeAngleMax = 1.5707964f;
                 },
                 [](float x, float y) {
                     EXPECT_NEAR((x / 20.0f) * (x / 20.0f) + (y / 10.0f) * (y / 10.0f), 1.0f, 1e-4f);
                     EXPECT_GE(x, -1e-4f);
                     EXPECT_GE(y, -1e-4f);
                 });
    }
    {
        SCOPED_TRACE("ellipse filled");
        emitMany(ParticleEmitter::kEllipse, true, [](Props& p) { p.mEmitShapeSize = {20.0f, 10.0f}; },
                 [](float x, float y) {
                     // A filled ellipse may place particles anywhere inside, so the ellipse
                     // equation gives an upper limit here and not an exact value.
                     EXPECT_LE((x / 20.0f) * (x / 20.0f) + (y / 10.0f) * (y / 10.0f), 1.0f + 1e-4f);
                 });
    }
    {
        SCOPED_TRACE("line");
        emitMany(ParticleEmitter::kLine, false,
                 [](Props& p) {
                     p.mEmitShapeLineStart = {-10.0f, 0.0f};
                     p.mEmitShapeLineEnd = {10.0f, 20.0f};
                 },
                 [](float x, float y) {
                     // From (-10, 0) to (10, 20) the line rises by 1 for each unit of x, hence y =
                     // x + 10.
                     EXPECT_NEAR(y, x + 10.0f, 1e-3f);
                     EXPECT_GE(x, -10.0f);
                     EXPECT_LE(x, 10.0f);
                 });
    }
}

TEST_F(ParticleTest, ShapeNoneLeavesTheRecordsPosition) {
    Emitter e({300.0f, 300.0f});
    // With kNone no place is written at all: not even the object's position of (300, 300) reaches
    // the particle.
    e->properties.mEmitShapeType = ParticleEmitter::kNone;
    e.Init();
    e->Emit(1);
    EXPECT_FLOAT_EQ(e->active[0]->position.x, 0.0f);  // a fresh record: the world origin
    EXPECT_FLOAT_EQ(e->active[0]->position.y, 0.0f);
}

TEST_F(ParticleTest, EmitterWithoutTransformEmitsAtTheOrigin) {
    Emitter e({0.0f, 0.0f}, false);
    e->properties.mEmitShapeType = ParticleEmitter::kPoint;
    e.Init();
    EXPECT_EQ(e->transform, nullptr);
    // The transform pointer is null here, and Step must still emit its 20 + 1 particles.
    e->Step(0.1f);
    EXPECT_EQ(e->activeCount, 21);
}

// The draws follow one fixed order, so a seeded generator gives the same particle.
TEST_F(ParticleTest, InitialisationDrawsInOrder) {
    Props props;
    props.mLifeTimeRangeMin = 1.0f;
    props.mLifeTimeRangeMax = 2.0f;
    props.mRotRangeMinStart = 0.0f;
    props.mRotRangeMaxStart = 1.0f;
    props.mVelRangeMinStart = {0.0f, 0.0f};
    props.mVelRangeMaxStart = {10.0f, 100.0f};
    // The same seed is used twice: first to record the numbers in r, then for InitParticle to draw
    // them again. r[k] is thus the number behind its draw k, and adding, removing or reordering a
    // draw shifts all later ones. The draws checked here are 0 for the life time, 1 for the start
    // scale in x, 5 for the start rotation, 7 and 8 for the start velocity and 18 for the end
    // colour.
    QZSeedRandom(99);
    float r[20];
    for (float& v : r) v = RandFloat01();
    QZSeedRandom(99);
    Particle p;
    ParticleEmitter::InitParticle(p, props);
    // The life time runs from 1 to 2, so the draw is simply added to 1.
    EXPECT_FLOAT_EQ(p.lifeTime, 1.0f + r[0]);
    EXPECT_FLOAT_EQ(p.scaleStart.x, props.mScaleRangeMinStart.x + r[1] * (props.mScaleRangeMaxStart.x - props.mScaleRangeMinStart.x));
    EXPECT_FLOAT_EQ(p.rotStart, r[5]);
    EXPECT_FLOAT_EQ(p.velStart.x, 10.0f * r[7]);
    EXPECT_FLOAT_EQ(p.velStart.y, 100.0f * r[8]);
    // Colours: one factor for all four channels of each end.
    const float f = r[18];
    EXPECT_FLOAT_EQ(p.colorEnd[1], props.mColorRangeEndMin[1] + f * (props.mColorRangeEndMax[1] - props.mColorRangeEndMin[1]));
    EXPECT_FLOAT_EQ(p.colorEnd[3], props.mColorRangeEndMin[3] + f * (props.mColorRangeEndMax[3] - props.mColorRangeEndMin[3]));
    // The current values start at the start values.
    EXPECT_EQ(p.vel, p.velStart);
    EXPECT_EQ(p.scale, p.scaleStart);
    EXPECT_FLOAT_EQ(p.rotation, p.rotStart);
    EXPECT_FLOAT_EQ(p.color[3], p.colorStart[3]);
    EXPECT_FLOAT_EQ(p.age, 0.0f);

    // The box outline then draws its edge, then the place on it.
    props.mEmitShapeType = ParticleEmitter::kBox;
    // InitParticle used up 19 numbers, so these are the 20th and 21st of the sequence. The two
    // declarators are evaluated from left to right, which keeps edge ahead of along.
    const float edge = RandFloat01(), along = RandFloat01();
    QZSeedRandom(99);
    // Reseeding and skipping 19 numbers brings the generator back to the point where edge and
    // along were drawn, so PlaceParticle receives the same two.
    for (int i = 0; i < 19; ++i) RandFloat01();
    ParticleEmitter::PlaceParticle(p, props, {0.0f, 0.0f});
    // The factor 3.99 keeps the truncated result in 0 to 3 even for a draw of exactly 1. A draw of
    // 0.5 gives 1.995 and so edge 1, the left one.
    const int k = static_cast<int>(edge * 3.99f);
    if (k == 0) {
        EXPECT_FLOAT_EQ(p.position.y, 7.5f);
        EXPECT_FLOAT_EQ(p.position.x, -7.5f + along * 15.0f);
    } else if (k == 1) {
        EXPECT_FLOAT_EQ(p.position.x, -7.5f);
        EXPECT_FLOAT_EQ(p.position.y, -7.5f + along * 15.0f);
    } else if (k == 2) {
        EXPECT_FLOAT_EQ(p.position.y, -7.5f);
    } else {
        EXPECT_FLOAT_EQ(p.position.x, 7.5f);
    }
}

TEST_F(ParticleTest, AgeingFollowsTheStartToEndInterpolation) {
    Props props;
    Particle p;
    p.lifeTime = 1.0f;
    p.velStart = {0.0f, 0.0f};
    p.velEnd = {10.0f, 20.0f};
    p.scaleStart = {10.0f, 10.0f};
    p.scaleEnd = {0.0f, 0.0f};
    p.rotStart = 0.0f;
    p.rotEnd = 2.0f;
    p.colorStart[3] = 1.0f;
    p.colorEnd[3] = 0.0f;
    // Half of the life time has passed, so all values stand midway between start and end. The
    // velocity becomes (5, 10), and 0.5 seconds of it move the particle from the origin to (2.5,
    // 5). The return value tells whether the particle has died.
    EXPECT_FALSE(ParticleEmitter::UpdateParticle(p, props, 0.5f));
    EXPECT_FLOAT_EQ(p.vel.x, 5.0f);
    EXPECT_FLOAT_EQ(p.position.x, 2.5f);  // moved by the new velocity
    EXPECT_FLOAT_EQ(p.position.y, 5.0f);
    EXPECT_FLOAT_EQ(p.scale.x, 5.0f);
    EXPECT_FLOAT_EQ(p.rotation, 1.0f);
    EXPECT_FLOAT_EQ(p.color[3], 0.5f);

    props.mbLockedRotation = true;
    props.mbUsePhysics = false;
    // The age is now 0.75. Scale still follows it, from 10 down to 2.5, while the position stays
    // without physics and the locked rotation keeps 1 instead of going on to 1.5.
    EXPECT_FALSE(ParticleEmitter::UpdateParticle(p, props, 0.25f));
    EXPECT_FLOAT_EQ(p.position.x, 2.5f);
    EXPECT_FLOAT_EQ(p.rotation, 1.0f);
    EXPECT_FLOAT_EQ(p.scale.x, 2.5f);
    // 0.75 + 0.3 = 1.05 passes the life time of 1, so the particle is reported dead.
    EXPECT_TRUE(ParticleEmitter::UpdateParticle(p, props, 0.3f));
}

TEST_F(ParticleTest, DragWithoutAnimatedPhysicsShrinksVelocityPerUpdate) {
    Props props;
    // With this off the velocity is not interpolated between its start and end values. It is
    // multiplied by the drag once in each update.
    props.mbAnimatePhxProperties = false;
    // Two very different step lengths must give the same velocities: 100 becomes 98 and then 96.04
    // either way, because the drag factor does not depend on dt.
    for (float dt : {1.0f / 60.0f, 0.1f}) {
        Particle p;
        p.lifeTime = 100.0f;
        p.vel = {100.0f, -50.0f};
        p.drag = 0.98f;
        p.angVel = 1.0f;
        p.angDrag = 0.5f;
        ParticleEmitter::UpdateParticle(p, props, dt);
        EXPECT_FLOAT_EQ(p.vel.x, 98.0f);
        EXPECT_FLOAT_EQ(p.vel.y, -49.0f);
        EXPECT_FLOAT_EQ(p.angVel, 0.5f);
        ParticleEmitter::UpdateParticle(p, props, dt);
        EXPECT_FLOAT_EQ(p.vel.x, 98.0f * 0.98f);
    }
}

TEST_F(ParticleTest, ParticleMatrixIsTheTransformsMatrixAtDepthMinusOne) {
    // Written out for speed; it must stay the product form bit for bit, turned, mirrored and scaled.
    struct Case {
        QZVec2 position, scale;
        float rotation, worldScale;
    };
    // The cases cover no rotation, an ordinary turn, a mirrored x scale with a world scale, and a
    // zero scale with a rotation of several full turns.
    const Case cases[] = {
        {{12.5f, -7.25f}, {6.0f, 9.0f}, 0.0f, 1.0f},
        {{-300.1f, 41.7f}, {10.83529f, 5.87059f}, 0.6853892f, 1.0f},
        {{3.0f, 4.0f}, {-8.0f, 2.5f}, -2.9f, 1.7f},
        {{0.0f, 0.0f}, {0.0f, 0.0f}, 31.4f, 0.25f},
    };
    for (const Case& c : cases) {
        Particle p;
        p.position = c.position;
        p.scale = c.scale;
        p.rotation = c.rotation;
        // The world scale applies to position and size but not to the rotation.
        const Transform placed({c.position.x * c.worldScale, c.position.y * c.worldScale},
                               {c.scale.x * c.worldScale, c.scale.y * c.worldScale}, c.rotation);
        QZMtx44 expected(placed.GetMatrix());
        // Element 11 is the z translation, in row 2 and column 3, which puts the particle at depth
        // -1.
        expected.m[11] = -1.0f;
        const QZMtx44 actual = ParticleEmitter::ParticleMatrix(p, c.worldScale);
        // EXPECT_EQ allows no tolerance. Adding 0.0f turns a negative zero into a plain one, so
        // the sign of a zero does not count as a difference.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(actual.m[i] + 0.0f, expected.m[i] + 0.0f) << "element " << i;
    }
}

TEST_F(ParticleTest, ReadsItsKeysConvertingColoursAndAngles) {
    ParticleEmitter e;
    // Set to something other than the default, so that the refused value 7 below can be seen to
    // leave the earlier shape in place.
    e.properties.mEmitShapeType = ParticleEmitter::kLine;
    e.StreamRead(testing_support::ReadXmlText(R"(<mMaxActiveCount value="40"/>
        <mEmitRate value="-1"/>
        <mbUsePhysics value="false"/>
        <mLifeTimeRangeMax value="3.5"/>
        <mColorRangeGStart_Min value="51"/>
        <mColorRangeAEnd_Max value="255"/>
        <mVelRangeMaxEnd x="1" y="2"/>
        <mDragRangeMinEnd value="0.5"/>
        <mScaleRangeMaxStart x="7" y="8"/>
        <mRotRangeMaxEnd value="0.25"/>
        <mEmitShapeType value="7"/>
        <mEmitShapeAngleMin value="90"/>
        <mEmitShapeLineEnd x="3" y="4"/>
        <Visible value="false"/>)")
                     .get());
    const Props& p = e.properties;
    const Props defaults;
    EXPECT_EQ(p.mMaxActiveCount, 40);
    EXPECT_EQ(p.mEmitRate, -1);
    EXPECT_FALSE(p.mbUsePhysics);
    EXPECT_TRUE(p.mbAnimateProperties);
    // A key that is absent from the text leaves its property as it was.
    EXPECT_FLOAT_EQ(p.mLifeTimeRangeMin, defaults.mLifeTimeRangeMin);
    EXPECT_FLOAT_EQ(p.mLifeTimeRangeMax, 3.5f);
    // Colours are stored as 0 to 255 and held as 0 to 1: 51 / 255 = 0.2. G is index 1 and A is
    // index 3.
    EXPECT_FLOAT_EQ(p.mColorRangeStartMin[1], 0.2f);
    EXPECT_FLOAT_EQ(p.mColorRangeStartMin[3], defaults.mColorRangeStartMin[3]);
    EXPECT_FLOAT_EQ(p.mColorRangeEndMax[3], 1.0f);
    EXPECT_EQ(p.mVelRangeMaxEnd, (QZVec2{1.0f, 2.0f}));
    EXPECT_FLOAT_EQ(p.mDragRangeMinEnd, 0.5f);
    EXPECT_EQ(p.mScaleRangeMaxStart, (QZVec2{7.0f, 8.0f}));
    // Rotation ranges are taken as written; the conversion from degrees applies to the shape
    // angles, where 90 becomes 1.5707963.
    EXPECT_FLOAT_EQ(p.mRotRangeMaxEnd, 0.25f);
    EXPECT_EQ(p.mEmitShapeType, ParticleEmitter::kLine);  // 7 is not a shape
    EXPECT_NEAR(p.mEmitShapeAngleMin, 1.5707963f, 1e-6f);
    EXPECT_FLOAT_EQ(p.mEmitShapeAngleMax, 360.0f);  // absent: the default as held
    EXPECT_EQ(p.mEmitShapeLineEnd, (QZVec2{3.0f, 4.0f}));
    EXPECT_FALSE(e.Visible);  // the renderable's keys follow
}

TEST_F(ParticleTest, LifetimesThatAreNoTimeAreReportedAndKeepTheDefaults) {
    testing_support::ErrorRecorder rec;
    ParticleEmitter e;
    e.StreamRead(testing_support::ReadXmlText(R"(<mMaxActiveCount value="40"/>
        <mLifeTimeRangeMin value="-1"/>
        <mLifeTimeRangeMax value="nan"/>
        <mEmitRate value="3"/>)")
                     .get());
    // One report for each refused life time; the two valid keys around them cause none.
    ASSERT_EQ(rec.Count(), 2u);
    EXPECT_TRUE(rec.Saw("\"mLifeTimeRangeMin\" is -1"));
    EXPECT_TRUE(rec.Saw("\"mLifeTimeRangeMax\" is nan"));
    EXPECT_EQ(e.properties.mLifeTimeRangeMin, ParticleEmitter::Properties().mLifeTimeRangeMin);
    EXPECT_EQ(e.properties.mLifeTimeRangeMax, ParticleEmitter::Properties().mLifeTimeRangeMax);
    // A refused value does not stop the reading: the keys before and after it still take effect.
    EXPECT_EQ(e.properties.mMaxActiveCount, 40);
    EXPECT_EQ(e.properties.mEmitRate, 3);
}

TEST_F(ParticleTest, WritesItsKeysInOrderAndReadsThemBack) {
    ParticleEmitter e;
    // Both values are picked to show the conversion on writing: 0.5 radians is 28.647888 degrees,
    // and 0.5 * 255 = 127.5 is cut to 127.
    e.properties.mEmitShapeAngleMin = 0.5f;
    e.properties.mColorRangeEndMax[1] = 0.5f;
    QEZ::XMLSerializer root(QEZ::ISerializer::eWrite);
    e.StreamWrite(&root);
    const std::string path = testing_support::TempDir() + "/emitter_out.xml";
    ASSERT_TRUE(root.WriteToFile(path.c_str()));
    const std::string text = testing_support::ReadWholeFile(path);
    const char* order[] = {"mMaxActiveCount", "mEmitRate", "mbUsePhysics", "mbAnimateProperties",
                           "mbAnimatePhxProperties", "mbLockedRotation", "mLifeTimeRangeMin", "mLifeTimeRangeMax",
                           "mVelRangeMinStart", "mVelRangeMinEnd", "mVelRangeMaxStart", "mVelRangeMaxEnd",
                           "mAngVelRangeMinStart", "mAngVelRangeMinEnd", "mAngVelRangeMaxStart",
                           "mAngVelRangeMaxEnd", "mDragRangeMinStart", "mAngDragRangeMaxEnd", "mScaleRangeMinStart",
                           "mScaleRangeMaxEnd", "mRotRangeMinStart", "mRotRangeMaxEnd", "mColorRangeRStart_Min",
                           "mColorRangeAStart_Min", "mColorRangeRStart_Max", "mColorRangeREnd_Min",
                           "mColorRangeAEnd_Max", "mEmitShapeType", "mEmitShapeOffset", "mEmitShapeSize",
                           "mEmitShapeFill", "mEmitShapeAngleMin", "mEmitShapeAngleMax", "mEmitShapeLineStart",
                           "mEmitShapeLineEnd", "Visible", "ShaderName"};
    size_t at = 0;
    for (const char* key : order) {
        // Each search starts where the previous key was found, so a key written too early is not
        // found. The space after the name keeps it from matching a longer key that begins the same
        // way.
        const size_t found = text.find(std::string("<") + key + " ", at);
        ASSERT_NE(found, std::string::npos) << key << " after " << at << "\n" << text;
        at = found;
    }
    // Colours as truncated integers, angles in degrees.
    EXPECT_NE(text.find("<mColorRangeAStart_Min value=\"75\"/>"), std::string::npos);
    EXPECT_NE(text.find("<mColorRangeGEnd_Max value=\"127\"/>"), std::string::npos);
    EXPECT_NE(text.find("<mEmitShapeAngleMin value=\"28.647888\"/>"), std::string::npos) << text;

    ParticleEmitter back;
    QEZ::XMLSerializer reader(QEZ::ISerializer::eRead);
    ASSERT_TRUE(reader.LoadFile(path.c_str()));
    back.StreamRead(&reader);
    EXPECT_NEAR(back.properties.mEmitShapeAngleMin, 0.5f, 1e-5f);
    // The colour comes back as 75 / 255, the truncated integer, so a write and a read can lower a
    // channel by up to one step of 1/255.
    EXPECT_NEAR(back.properties.mColorRangeStartMin[3], 75.0f / 255.0f, 1e-6f);
    // The held 360 goes through the radian to degree conversion on writing and back on reading,
    // hence the wider tolerance.
    EXPECT_NEAR(back.properties.mEmitShapeAngleMax, 360.0f, 1e-3f);
}

TEST_F(ParticleTest, CopyHasItsOwnPool) {
    Emitter e;
    e.Init();
    e->Emit(5);
    e->properties.mEmitRate = 7;
    QEZ::IComp* copy = e->Clone();
    auto* c = dynamic_cast<ParticleEmitter*>(copy);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->properties.mEmitRate, 7);
    ASSERT_EQ(c->pool.size(), 100u);
    ASSERT_EQ(c->active.size(), 5u);
    EXPECT_EQ(c->freeList.size(), 95u);
    EXPECT_EQ(c->activeCount, 5);
    for (size_t i = 0; i < 5; ++i) {
        // The pointers themselves must differ, so the positions within each pool are compared: a
        // copied particle sits at the same index in its own pool.
        EXPECT_EQ(c->active[i] - c->pool.data(), e->active[i] - e->pool.data());
        EXPECT_FLOAT_EQ(c->active[i]->lifeTime, e->active[i]->lifeTime);
    }
    // A pointer copied unchanged would still lead into the source's pool and fail this range
    // check.
    for (Particle* p : c->freeList) EXPECT_TRUE(p >= c->pool.data() && p < c->pool.data() + 100);
    // Ageing the copy leaves the source alone.
    c->Age(100.0f);
    EXPECT_EQ(c->activeCount, 0);
    EXPECT_EQ(e->activeCount, 5);
    // Clone hands the copy to its caller, and no object has taken it over here.
    delete copy;

    // An archetype's emitter, never initialised, copies with empty lists.
    ParticleEmitter fresh;
    // Without Initialize there is no pool, so the copy has no records to map its lists onto and
    // must cope with that.
    ParticleEmitter freshCopy(fresh);
    EXPECT_TRUE(freshCopy.pool.empty());
    EXPECT_TRUE(freshCopy.active.empty());
}

}  // namespace
