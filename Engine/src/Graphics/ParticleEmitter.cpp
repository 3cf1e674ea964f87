/*
 * Simulates and draws a fixed pool of particles. Two pointer lists divide the pool: Emit moves
 * particles from freeList to active, giving them random start and end values and a position in the
 * emit shape, and Age moves expired ones back. Step runs one emission followed by one ageing pass,
 * and both drawing paths call it through Update, so an emitter advances when it is drawn.
 * RenderBatched adds the particles to a sprite batch where it can; Render issues one draw per
 * particle. Reading, writing and editing the properties share the key tables at the top.
 */
#include "Graphics/ParticleEmitter.h"

#include <climits>
#include <cmath>

#include <GL/glew.h>
#include <imgui.h>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/CheckGLError.h"
#include "Graphics/GLContext.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"
#include "Graphics/QEZTextureSampler.h"
#include "Graphics/SpriteBatch.h"
#include "Resources/ResourceManager.h"
#include "Utilities/ISerializer.h"
#include "Utilities/CheckedNumber.h"

QEZ_TYPE_DEF(ParticleEmitter, QEZ::Renderable, "class ParticleEmitter");

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.295776f;

// Not clamped: a t above 1 runs past b.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
QZVec2 Lerp(QZVec2 a, QZVec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }

// One factor for all four channels.
void DrawColor(const float min[4], const float max[4], float out[4]) {
    // A shared factor keeps the result on the straight line between the two colours. From (0, 0,
    // 0, 1) to (1, 0.5, 0, 1) a factor of 0.5 gives (0.5, 0.25, 0, 1); separate factors would mix
    // in hues that neither end has.
    const float f = RandFloat01();
    for (int i = 0; i < 4; ++i) out[i] = min[i] + f * (max[i] - min[i]);
}

// The sixteen colour channels as files name them, in file order: group 0 start min, 1 start
// max, 2 end min, 3 end max.
struct ColorKey {
    const char* key;
    int group;
    int channel;
};
using P = ParticleEmitter::Properties;
// Group and channel together pick one float: mColorRangeBEnd_Min is group 2, channel 2, which is
// mColorRangeEndMin[2]. StreamRead and StreamWrite both walk this table, so a key changed here
// changes for both.
const ColorKey kColorKeys[16] = {
    {"mColorRangeRStart_Min", 0, 0}, {"mColorRangeGStart_Min", 0, 1}, {"mColorRangeBStart_Min", 0, 2},
    {"mColorRangeAStart_Min", 0, 3}, {"mColorRangeRStart_Max", 1, 0}, {"mColorRangeGStart_Max", 1, 1},
    {"mColorRangeBStart_Max", 1, 2}, {"mColorRangeAStart_Max", 1, 3}, {"mColorRangeREnd_Min", 2, 0},
    {"mColorRangeGEnd_Min", 2, 1},   {"mColorRangeBEnd_Min", 2, 2},   {"mColorRangeAEnd_Min", 2, 3},
    {"mColorRangeREnd_Max", 3, 0},   {"mColorRangeGEnd_Max", 3, 1},   {"mColorRangeBEnd_Max", 3, 2},
    {"mColorRangeAEnd_Max", 3, 3},
};

// Points into the given properties, so callers can write through it. Group 3 is handled by the
// default case.
float* ColorRange(P& p, int group) {
    switch (group) {
        case 0: return p.mColorRangeStartMin;
        case 1: return p.mColorRangeStartMax;
        case 2: return p.mColorRangeEndMin;
        default: return p.mColorRangeEndMax;
    }
}

// The scalar ranges in file order: min start, min end, max start, max end.
struct RangeKeys {
    const char* keys[4];
    float P::*fields[4];
};
// Edit names these entries by index in its own groups array, so a reordering here has to be
// repeated there.
const RangeKeys kScalarRanges[] = {
    {{"mAngVelRangeMinStart", "mAngVelRangeMinEnd", "mAngVelRangeMaxStart", "mAngVelRangeMaxEnd"},
     {&P::mAngVelRangeMinStart, &P::mAngVelRangeMinEnd, &P::mAngVelRangeMaxStart, &P::mAngVelRangeMaxEnd}},
    {{"mDragRangeMinStart", "mDragRangeMinEnd", "mDragRangeMaxStart", "mDragRangeMaxEnd"},
     {&P::mDragRangeMinStart, &P::mDragRangeMinEnd, &P::mDragRangeMaxStart, &P::mDragRangeMaxEnd}},
    {{"mAngDragRangeMinStart", "mAngDragRangeMinEnd", "mAngDragRangeMaxStart", "mAngDragRangeMaxEnd"},
     {&P::mAngDragRangeMinStart, &P::mAngDragRangeMinEnd, &P::mAngDragRangeMaxStart, &P::mAngDragRangeMaxEnd}},
};
// Parallel to kScaleFields, index by index. Scale has its own pair of arrays because its values
// are vectors and RangeKeys holds pointers to floats.
const char* const kScaleKeys[4] = {"mScaleRangeMinStart", "mScaleRangeMinEnd", "mScaleRangeMaxStart",
                                   "mScaleRangeMaxEnd"};
QZVec2 P::*const kScaleFields[4] = {&P::mScaleRangeMinStart, &P::mScaleRangeMinEnd, &P::mScaleRangeMaxStart,
                                    &P::mScaleRangeMaxEnd};
const RangeKeys kRotRange = {{"mRotRangeMinStart", "mRotRangeMinEnd", "mRotRangeMaxStart", "mRotRangeMaxEnd"},
                             {&P::mRotRangeMinStart, &P::mRotRangeMinEnd, &P::mRotRangeMaxStart,
                              &P::mRotRangeMaxEnd}};

}  // namespace

// The lists hold pointers into the pool, so copying them as they are would leave the copy driving
// the other emitter's particles. Each pointer is turned into an index and then into an address in
// the new pool.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Renderable(other),
      pool(other.pool),
      activeCount(other.activeCount),
      properties(other.properties),
      transform(other.transform) {
    // Same particles, in the same order, but in this emitter's own pool.
    auto remap = [&](const std::vector<Particle*>& from, std::vector<Particle*>& to) {
        to.reserve(pool.size());
        for (Particle* p : from) {
            // A pointer to the other pool's element 5 gives index 5 and becomes the address of
            // element 5 here. Pointers outside the pool are dropped.
            const auto index = p - other.pool.data();
            if (index >= 0 && static_cast<size_t>(index) < pool.size()) to.push_back(&pool[static_cast<size_t>(index)]);
        }
    };
    remap(other.active, active);
    remap(other.freeList, freeList);
    // Counted again from the rebuilt list, so that it matches even if a pointer was dropped.
    activeCount = static_cast<int>(active.size());
}

QEZ::IComp* ParticleEmitter::Clone() const { return QEZ::Factory::Instance()->Clone<ParticleEmitter>(this); }

// Drops the live particles and puts the whole pool on the free list; the properties are left
// alone. With an empty free list Emit has nothing to hand out.
void ParticleEmitter::Initialize() {
    InitializeRenderable();
    transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    active.clear();
    freeList.clear();
    activeCount = 0;
    // The pool gets its full size before the first address is taken. Resizing it later could move
    // the particles and leave the pointers in both lists dangling.
    pool.assign(kPoolSize, Particle{});
    // Neither list can hold more than the pool does, so with this room reserved emitting and
    // ageing never reallocate.
    active.reserve(kPoolSize);
    freeList.reserve(kPoolSize);
    for (Particle& p : pool) freeList.push_back(&p);
}

// Render and RenderBatched call this themselves; a further call in the same frame would advance
// the particles twice.
void ParticleEmitter::Update() { Step(static_cast<float>(QEZ::FRC::Instance()->dt)); }

// One particle is tried first, and the rate counts on top of it: a rate of 3 emits up to 4 per
// step and a rate of 0 emits one. If that first one finds no room, the rest is skipped.
void ParticleEmitter::Step(float dt) {
    if (Emit(1) > 0) {
        int n = properties.mEmitRate;
        if (n == -1) {
            const int limit = properties.mMaxActiveCount == -1 ? activeCount : properties.mMaxActiveCount;
            // A rate of -1 fills up to the limit. With a limit of 100 and nothing alive, the first
            // Emit leaves one active and this asks for the other 99.
            n = limit - static_cast<int>(active.size());
        }
        Emit(n);
    }
    // Ageing follows emission, so a new particle has already lived one dt when it is first drawn.
    Age(dt);
}

// Emits up to n and returns how many it managed. It stops early when the pool is used up or the
// active limit is reached, so a limit above the pool size does no harm; a zero or negative n emits
// nothing.
int ParticleEmitter::Emit(int n) {
    const QZVec2 origin = Origin();
    int emitted = 0;
    while (emitted < n && !freeList.empty() && activeCount < properties.mMaxActiveCount) {
        // Taken from the front while Age returns particles at the back, so the one that has been
        // free longest is reused first.
        Particle* p = freeList.front();
        active.push_back(p);
        ++activeCount;
        freeList.erase(freeList.begin());
        // Sets everything but the position, which PlaceParticle handles.
        InitParticle(*p, properties);
        PlaceParticle(*p, properties, origin);
        ++emitted;
    }
    return emitted;
}

void ParticleEmitter::Age(float dt) {
    // Survivors are compacted in place, keeping their order; no allocation.
    size_t kept = 0;
    // `kept` never passes `i`, so a survivor is written to a slot that has already been read. If
    // the second of A, B, C expires, C moves into slot 1 and the list shrinks to two.
    for (size_t i = 0; i < active.size(); ++i) {
        Particle* p = active[i];
        if (UpdateParticle(*p, properties, dt)) {
            freeList.push_back(p);
            --activeCount;
        } else {
            active[kept++] = p;
        }
    }
    active.resize(kept);
}

// The local translation, without worldScale, which ParticleMatrix applies when drawing. Without a
// transform, particles start around zero.
QZVec2 ParticleEmitter::Origin() const { return transform ? transform->Local.translation : QZVec2{}; }

// Draws the start and end values a particle keeps for life, then sets its current values to the
// start ones. Each pair is drawn independently, so an end value may lie below its start.
void ParticleEmitter::InitParticle(Particle& p, const Properties& props) {
    p.lifeTime = RandFloat(props.mLifeTimeRangeMin, props.mLifeTimeRangeMax);
    p.scaleStart = QZVec2::Random(props.mScaleRangeMinStart, props.mScaleRangeMaxStart);
    p.scaleEnd = QZVec2::Random(props.mScaleRangeMinEnd, props.mScaleRangeMaxEnd);
    p.rotStart = RandFloat(props.mRotRangeMinStart, props.mRotRangeMaxStart);
    p.rotEnd = RandFloat(props.mRotRangeMinEnd, props.mRotRangeMaxEnd);
    p.velStart = QZVec2::Random(props.mVelRangeMinStart, props.mVelRangeMaxStart);
    p.velEnd = QZVec2::Random(props.mVelRangeMinEnd, props.mVelRangeMaxEnd);
    p.angVelStart = RandFloat(props.mAngVelRangeMinStart, props.mAngVelRangeMaxStart);
    p.angVelEnd = RandFloat(props.mAngVelRangeMinEnd, props.mAngVelRangeMaxEnd);
    p.dragStart = RandFloat(props.mDragRangeMinStart, props.mDragRangeMaxStart);
    p.dragEnd = RandFloat(props.mDragRangeMinEnd, props.mDragRangeMaxEnd);
    p.angDragStart = RandFloat(props.mAngDragRangeMinStart, props.mAngDragRangeMaxStart);
    p.angDragEnd = RandFloat(props.mAngDragRangeMinEnd, props.mAngDragRangeMaxEnd);
    DrawColor(props.mColorRangeStartMin, props.mColorRangeStartMax, p.colorStart);
    DrawColor(props.mColorRangeEndMin, props.mColorRangeEndMax, p.colorEnd);
    p.age = 0.0f;
    // A pool record is reused, so the current values must be reset here. With animation switched
    // off they are not derived from the start values again, and leftovers of the previous life
    // would show.
    p.vel = p.velStart;
    p.drag = p.dragStart;
    p.angDrag = p.angDragStart;
    p.angVel = p.angVelStart;
    p.scale = p.scaleStart;
    p.rotation = p.rotStart;
    for (int i = 0; i < 4; ++i) p.color[i] = p.colorStart[i];
}

// Turns the emit shape into a position relative to the origin. Positions are fixed at emission, so
// a moving emitter does not drag its live particles along.
void ParticleEmitter::PlaceParticle(Particle& p, const Properties& props, QZVec2 origin) {
    switch (props.mEmitShapeType) {
        case kPoint:
            p.position = origin;
            break;
        case kBox: {
            const QZVec2 c = props.mEmitShapeOffset;
            // Half extents: a size of (4, 2) reaches 2 to either side of the offset and 1 up and
            // down.
            const QZVec2 h{props.mEmitShapeSize.x * 0.5f, props.mEmitShapeSize.y * 0.5f};
            if (props.mEmitShapeFill) {
                const QZVec2 at = QZVec2::Random({c.x - h.x, c.y - h.y}, {c.x + h.x, c.y + h.y});
                p.position = {origin.x + at.x, origin.y + at.y};
                break;
            }
            // The factor just under 4 keeps the index within 0 to 3 even for a random value of 1.
            // A value of 0.6 gives 2.394 and so edge 2, the bottom. The edge is picked without
            // regard to its length.
            const int edge = static_cast<int>(RandFloat01() * 3.99f);
            const float r = RandFloat01();
            QZVec2 at;
            switch (edge) {
                // With offset (0, 0), size (4, 2) and r = 0.25, the top edge gives x = -2 + 0.25 *
                // 4 = -1 and y = 1.
                case 0: at = {c.x - h.x + r * 2.0f * h.x, c.y + h.y}; break;  // top
                case 1: at = {c.x - h.x, c.y - h.y + r * 2.0f * h.y}; break;  // left
                case 2: at = {c.x - h.x + r * 2.0f * h.x, c.y - h.y}; break;  // bottom
                default: at = {c.x + h.x, c.y - h.y + r * 2.0f * h.y}; break; // right
            }
            p.position = {origin.x + at.x, origin.y + at.y};
            break;
        }
        case kEllipse: {
            // In radians; StreamRead and Edit convert from degrees. A range narrower than a full
            // turn emits from an arc or a sector.
            const float a = props.mEmitShapeAngleMin + RandFloat01() * (props.mEmitShapeAngleMax - props.mEmitShapeAngleMin);
            // Without fill the radius factor stays 1 and particles start on the outline. The size
            // acts as the two radii here, whereas the box uses half of it. The filled factor is
            // uniform along the radius, so particles gather towards the centre.
            const float r = props.mEmitShapeFill ? RandFloat01() : 1.0f;
            p.position = {origin.x + props.mEmitShapeOffset.x + r * std::cos(a) * props.mEmitShapeSize.x,
                          origin.y + props.mEmitShapeOffset.y + r * std::sin(a) * props.mEmitShapeSize.y};
            break;
        }
        case kLine: {
            const float r = RandFloat01();
            const QZVec2 s = props.mEmitShapeLineStart, e = props.mEmitShapeLineEnd;
            // Both end points are relative to the origin; r = 0 gives the start and r = 1 the end.
            p.position = {origin.x + s.x + (e.x - s.x) * r, origin.y + s.y + (e.y - s.y) * r};
            break;
        }
        default:
            break;  // none: the record keeps its last position
    }
}

// Advances one particle by dt and returns true once it has expired, on which Age puts it back on
// the free list.
bool ParticleEmitter::UpdateParticle(Particle& p, const Properties& props, float dt) {
    p.age += dt;
    // Share of the life that has passed. A zero lifetime counts as complete, which avoids the
    // division. In the last step t can exceed 1: with a life of 0.5 and steps of 0.2 it ends at
    // 1.2, but that particle is released before drawing.
    const float t = p.lifeTime != 0.0f ? p.age / p.lifeTime : 1.0f;
    if (props.mbUsePhysics) {
        if (props.mbAnimatePhxProperties) {
            // Velocity follows from the age alone here; nothing accumulates from step to step.
            p.vel = Lerp(p.velStart, p.velEnd, t);
            p.angVel = Lerp(p.angVelStart, p.angVelEnd, t);
            p.angDrag = Lerp(p.angDragStart, p.angDragEnd, t);
            p.drag = Lerp(p.dragStart, p.dragEnd, t);
        } else {
            // Drag is a factor applied once per step, not per second: 1 keeps the speed, and 0.9
            // leaves 81 percent after two steps. It acts before the move, so a velocity of 10
            // moves the particle by 0.9 in a first step of 0.1.
            p.vel = {p.vel.x * p.drag, p.vel.y * p.drag};
            p.angVel *= p.angDrag;
        }
        p.position = {p.position.x + p.vel.x * dt, p.position.y + p.vel.y * dt};
        if (!props.mbLockedRotation) p.rotation += p.angVel * dt;
    }
    // Runs after the physics, so an animated rotation replaces the spin just added. Scale and
    // colour are not touched by the physics.
    if (props.mbAnimateProperties) {
        p.scale = Lerp(p.scaleStart, p.scaleEnd, t);
        for (int i = 0; i < 4; ++i) p.color[i] = Lerp(p.colorStart[i], p.colorEnd[i], t);
        if (!props.mbLockedRotation) p.rotation = Lerp(p.rotStart, p.rotEnd, t);
    }
    // Strictly greater: a particle whose age equals its lifetime lives on, and one with zero
    // lifetime stays until time advances.
    return p.age > p.lifeTime;
}

// Reads into the existing properties. Colours are stored as 0 to 255 and angles as degrees in the
// file, but held as fractions and radians in memory.
void ParticleEmitter::StreamRead(QEZ::ISerializer* s) {
    Properties& p = properties;
    s->ReadInt("mMaxActiveCount", &p.mMaxActiveCount);
    s->ReadInt("mEmitRate", &p.mEmitRate);
    s->ReadBool("mbUsePhysics", &p.mbUsePhysics);
    s->ReadBool("mbAnimateProperties", &p.mbAnimateProperties);
    s->ReadBool("mbAnimatePhxProperties", &p.mbAnimatePhxProperties);
    s->ReadBool("mbLockedRotation", &p.mbLockedRotation);
    // A particle whose lifetime is no time would never leave the pool.
    QEZ::ReadNumber(s, "mLifeTimeRangeMin", &p.mLifeTimeRangeMin, QEZ::kNotNegative);
    QEZ::ReadNumber(s, "mLifeTimeRangeMax", &p.mLifeTimeRangeMax, QEZ::kNotNegative);
    for (int i = 0; i < 16; ++i) {
        int value = INT_MIN;  // absent keys leave the channel alone
        s->ReadInt(kColorKeys[i].key, &value);
        // 255 becomes 1.0 and 51 becomes 0.2.
        if (value != INT_MIN) ColorRange(p, kColorKeys[i].group)[kColorKeys[i].channel] = static_cast<float>(value) / 255.0f;
    }
    s->ReadVec2("mVelRangeMinStart", &p.mVelRangeMinStart);
    s->ReadVec2("mVelRangeMaxStart", &p.mVelRangeMaxStart);
    s->ReadVec2("mVelRangeMinEnd", &p.mVelRangeMinEnd);
    s->ReadVec2("mVelRangeMaxEnd", &p.mVelRangeMaxEnd);
    for (const RangeKeys& range : kScalarRanges)
        for (int i = 0; i < 4; ++i) s->ReadFloat(range.keys[i], &(p.*range.fields[i]));
    for (int i = 0; i < 4; ++i) s->ReadVec2(kScaleKeys[i], &(p.*kScaleFields[i]));
    for (int i = 0; i < 4; ++i) s->ReadFloat(kRotRange.keys[i], &(p.*kRotRange.fields[i]));
    // The start value lies outside the valid shapes, so a missing key and an unknown shape are
    // turned away by the same test and the current shape stays.
    int shape = INT_MIN;
    s->ReadInt("mEmitShapeType", &shape);
    if (shape >= kPoint && shape <= kNone) p.mEmitShapeType = shape;
    s->ReadBool("mEmitShapeFill", &p.mEmitShapeFill);
    s->ReadVec2("mEmitShapeOffset", &p.mEmitShapeOffset);
    s->ReadVec2("mEmitShapeSize", &p.mEmitShapeSize);
    // Zero and negative angles are valid, so NaN marks a missing key; it has to be tested with
    // isnan because NaN compares unequal even to itself. It is set again before the second read,
    // or the first angle would carry over.
    float angle = NAN;
    s->ReadFloat("mEmitShapeAngleMin", &angle);
    if (!std::isnan(angle)) p.mEmitShapeAngleMin = angle * kDegToRad;
    angle = NAN;
    s->ReadFloat("mEmitShapeAngleMax", &angle);
    if (!std::isnan(angle)) p.mEmitShapeAngleMax = angle * kDegToRad;
    s->ReadVec2("mEmitShapeLineStart", &p.mEmitShapeLineStart);
    s->ReadVec2("mEmitShapeLineEnd", &p.mEmitShapeLineEnd);
    Renderable::StreamRead(s);
}

// Writes the same keys StreamRead looks up, converting colours and angles back to the units of the
// file.
void ParticleEmitter::StreamWrite(QEZ::ISerializer* s) {
    Properties& p = properties;
    s->WriteInt("mMaxActiveCount", &p.mMaxActiveCount);
    s->WriteInt("mEmitRate", &p.mEmitRate);
    s->WriteBool("mbUsePhysics", &p.mbUsePhysics);
    s->WriteBool("mbAnimateProperties", &p.mbAnimateProperties);
    s->WriteBool("mbAnimatePhxProperties", &p.mbAnimatePhxProperties);
    s->WriteBool("mbLockedRotation", &p.mbLockedRotation);
    s->WriteFloat("mLifeTimeRangeMin", &p.mLifeTimeRangeMin);
    s->WriteFloat("mLifeTimeRangeMax", &p.mLifeTimeRangeMax);
    s->WriteVec2("mVelRangeMinStart", &p.mVelRangeMinStart);
    s->WriteVec2("mVelRangeMinEnd", &p.mVelRangeMinEnd);
    s->WriteVec2("mVelRangeMaxStart", &p.mVelRangeMaxStart);
    s->WriteVec2("mVelRangeMaxEnd", &p.mVelRangeMaxEnd);
    for (const RangeKeys& range : kScalarRanges)
        for (int i = 0; i < 4; ++i) s->WriteFloat(range.keys[i], &(p.*range.fields[i]));
    for (int i = 0; i < 4; ++i) s->WriteVec2(kScaleKeys[i], &(p.*kScaleFields[i]));
    for (int i = 0; i < 4; ++i) s->WriteFloat(kRotRange.keys[i], &(p.*kRotRange.fields[i]));
    for (int i = 0; i < 16; ++i) {
        const int value = static_cast<int>(ColorRange(p, kColorKeys[i].group)[kColorKeys[i].channel] * 255.0f);
        s->WriteInt(kColorKeys[i].key, &value);
    }
    s->WriteInt("mEmitShapeType", &p.mEmitShapeType);
    s->WriteVec2("mEmitShapeOffset", &p.mEmitShapeOffset);
    s->WriteVec2("mEmitShapeSize", &p.mEmitShapeSize);
    s->WriteBool("mEmitShapeFill", &p.mEmitShapeFill);
    // Converted into locals, so that saving leaves the radians in the properties untouched.
    const float angleMin = p.mEmitShapeAngleMin * kRadToDeg;
    const float angleMax = p.mEmitShapeAngleMax * kRadToDeg;
    s->WriteFloat("mEmitShapeAngleMin", &angleMin);
    s->WriteFloat("mEmitShapeAngleMax", &angleMax);
    s->WriteVec2("mEmitShapeLineStart", &p.mEmitShapeLineStart);
    s->WriteVec2("mEmitShapeLineEnd", &p.mEmitShapeLineEnd);
    Renderable::StreamWrite(s);
}

// worldScale multiplies position and size alike: at a scale of 2, a particle at (3, 4) with size
// (1, 1) is placed at (6, 8) with size (2, 2). Both drawing paths use this, which keeps their
// results alike.
QZMtx44 ParticleEmitter::ParticleMatrix(const Particle& p, float worldScale) {
    return QZMtx44::Placed(p.position.x * worldScale, p.position.y * worldScale, -1.0f, p.scale.x * worldScale,
                           p.scale.y * worldScale, p.rotation);
}

// Adds the particles to the batch as one run. False means nothing was done, not even the
// simulation step, so Render can still take over without advancing the particles twice.
bool ParticleEmitter::RenderBatched(QEZ::SpriteBatch& batch) {
    QEZ::Model* mesh = GetModel();
    QEZ::Texture* image = GetTexture();
    // Every reason to decline is checked ahead of Update; a return of false after it would have
    // used up the step already.
    if (!mesh || sampler || GetProgram() != batch.Replaces() || !QEZ::SpriteBatch::Accepts(*mesh, image)) return false;
    Update();
    float hsl[3];
    CombinedHSL(hsl);
    // One blend state for the whole emitter keeps its particles in one run.
    float minAlpha = 1.0f;
    // The most transparent particle decides for all: alphas of 1 and 0.4 give 0.4. Starting from 1
    // makes an empty emitter count as opaque.
    for (const Particle* p : active) minAlpha = std::fmin(minAlpha, p->color[3]);
    const bool blend = QEZ::SpriteBatch::NeedsBlend(image, minAlpha);
    // Still true: the step has been made, and there is nothing to draw.
    if (active.empty()) return true;
    const float worldScale = QEZ::Graphics::Instance()->worldScale;
    batch.StartRun(*mesh, *image, hsl, blend, false);
    for (const Particle* p : active) batch.AddPlaced(ParticleMatrix(*p, worldScale), p->color);
    return true;
}

// Draws the particles one by one. Also advances them, so it must not follow a RenderBatched that
// returned true in the same frame.
void ParticleEmitter::Render() {
    // Comes before the context check, so particles live and expire even when nothing can be drawn.
    Update();
    if (!QEZ::HasGLContext()) return;
    if (QEZ::Texture* image = GetTexture()) {
        if (image->id) image->Bind();
        if (sampler && sampler->id) sampler->Bind(0);
    }
    QEZ::ShaderProgram* program = GetProgram();
    QEZ::Model* mesh = GetModel();
    if (!program || !mesh) return;
    const QEZ::ShaderProgram::Uniforms& u = program->uniforms;
    // "ts_diffuse" holds unit 0 from the program's link; setting a sampler again costs a flush.
    program->Use();
    float hsl[3];
    CombinedHSL(hsl);
    glUniform3fv(u.hue, 1, hsl);
    const float worldScale = QEZ::Graphics::Instance()->worldScale;
    for (const Particle* p : active) {
        const QZMtx44 matrix = ParticleMatrix(*p, worldScale);
        // GL_TRUE has OpenGL transpose the matrix, as it is stored row by row while OpenGL expects
        // columns.
        glUniformMatrix4fv(u.mtxModel, 1, GL_TRUE, matrix.m);
        glUniform4fv(u.modulationColor, 1, p->color);
        mesh->Draw(-1, -1);
    }
    // The uniform stays with the program, so white is put back; otherwise the last particle's
    // colour would tint whatever is drawn next with this program without setting its own.
    glUniform4f(u.modulationColor, 1.0f, 1.0f, 1.0f, 1.0f);
    QEZ_CHECK_GL_DRAW();
}

// Changes act on the running emitter. Most ranges are read when a particle is emitted, so
// particles already alive keep the values they drew.
void ParticleEmitter::Edit(QEZ::GameObject* object) {
    Properties& p = properties;
    // Edited in a copy, so an out-of-range number never reaches the properties.
    int shape = p.mEmitShapeType;
    if (ImGui::InputInt("ShapeType", &shape) && shape >= kPoint && shape <= kNone) p.mEmitShapeType = shape;
    if (ImGui::InputInt("MaxActiveCount", &p.mMaxActiveCount) && p.mMaxActiveCount > kPoolSize)
        p.mMaxActiveCount = kPoolSize;
    if (ImGui::InputInt("EmitRate", &p.mEmitRate) && p.mEmitRate != 0) {
        // Rate and lifetime are tied through the active limit: a limit of 240 and a rate of 2 give
        // 240 / (2 * 120) = 1. Both ends of the lifetime range get the result. A rate of 0 is
        // excluded above because it is the divisor.
        const float life = static_cast<float>(p.mMaxActiveCount) / (static_cast<float>(p.mEmitRate) * 120.0f);
        p.mLifeTimeRangeMin = p.mLifeTimeRangeMax = life;
    }
    ImGui::Checkbox("UsePhysics", &p.mbUsePhysics);
    ImGui::Checkbox("AnimateProperties", &p.mbAnimateProperties);
    ImGui::Checkbox("AnimatePhxProperties", &p.mbAnimatePhxProperties);
    ImGui::Checkbox("LockedRotation", &p.mbLockedRotation);
    ImGui::Checkbox("mEmitShapeFill", &p.mEmitShapeFill);
    float life = p.mLifeTimeRangeMin;
    // The field shows the lower end of the range. Both ends are overwritten only on a real change,
    // so a file's wider range survives being displayed.
    if (ImGui::InputFloat("LifeTime", &life) && std::fabs(life - p.mLifeTimeRangeMin) > 0.00001f) {
        p.mLifeTimeRangeMin = p.mLifeTimeRangeMax = life;
        // The inverse of the step above, cut to a whole number: a limit of 240 and a life of 0.5
        // give 4, while a limit of 100 and a life of 1 give 0.
        if (life != 0.0f) p.mEmitRate = static_cast<int>(static_cast<float>(p.mMaxActiveCount) / (life * 120.0f));
    }
    auto vec2Group = [](const char* label, const char* const names[4], QZVec2* values[4]) {
        if (!ImGui::CollapsingHeader(label)) return;
        // InputFloat2 edits two consecutive floats, so this relies on y directly following x in
        // QZVec2.
        for (int i = 0; i < 4; ++i) ImGui::InputFloat2(names[i], &values[i]->x);
    };
    auto floatGroup = [](const char* label, const char* const names[4], float* values[4]) {
        if (!ImGui::CollapsingHeader(label)) return;
        for (int i = 0; i < 4; ++i) ImGui::InputFloat(names[i], values[i]);
    };
    {
        const char* names[4] = {"VelRangeMinStart", "VelRangeMaxStart", "VelRangeMinEnd", "VelRangeMaxEnd"};
        QZVec2* values[4] = {&p.mVelRangeMinStart, &p.mVelRangeMaxStart, &p.mVelRangeMinEnd, &p.mVelRangeMaxEnd};
        vec2Group("VelRange", names, values);
    }
    // Headings for kScalarRanges in the same order, one per entry.
    const char* const groups[3] = {"AngVelRange", "DragRange", "AngDragRange"};
    for (int g = 0; g < 3; ++g) {
        const RangeKeys& range = kScalarRanges[g];
        const char* names[4];
        float* values[4];
        for (int i = 0; i < 4; ++i) {
            names[i] = range.keys[i] + 1;  // labelled like the keys without their leading m
            values[i] = &(p.*range.fields[i]);
        }
        floatGroup(groups[g], names, values);
    }
    {
        const char* names[4];
        QZVec2* values[4];
        for (int i = 0; i < 4; ++i) {
            names[i] = kScaleKeys[i] + 1;
            values[i] = &(p.*kScaleFields[i]);
        }
        vec2Group("ScaleRange", names, values);
        float* rot[4];
        // The names array can be reused because vec2Group has finished with the scale labels by
        // now.
        for (int i = 0; i < 4; ++i) {
            names[i] = kRotRange.keys[i] + 1;
            rot[i] = &(p.*kRotRange.fields[i]);
        }
        floatGroup("RotRange", names, rot);
    }
    if (ImGui::CollapsingHeader("Color")) {
        ImGui::ColorEdit4("ColorStartMin", p.mColorRangeStartMin);
        ImGui::ColorEdit4("ColorStartMax", p.mColorRangeStartMax);
        ImGui::ColorEdit4("ColorEndMin", p.mColorRangeEndMin);
        ImGui::ColorEdit4("ColorEndMax", p.mColorRangeEndMax);
    }
    ImGui::InputFloat2("EmitShapeOffset", &p.mEmitShapeOffset.x);
    ImGui::InputFloat2("EmitShapeSize", &p.mEmitShapeSize.x);
    // Shown in degrees and converted back only after an edit, so an open panel does not wear the
    // angles down by repeated rounding.
    float degrees[2] = {p.mEmitShapeAngleMin * kRadToDeg, p.mEmitShapeAngleMax * kRadToDeg};
    if (ImGui::InputFloat2("EmitShapeAngle", degrees)) {
        p.mEmitShapeAngleMin = degrees[0] * kDegToRad;
        p.mEmitShapeAngleMax = degrees[1] * kDegToRad;
    }
    if (ImGui::CollapsingHeader("EmitShapeLine")) {
        ImGui::InputFloat2("EmitShapeLineStart", &p.mEmitShapeLineStart.x);
        ImGui::InputFloat2("EmitShapeLineEnd", &p.mEmitShapeLineEnd.x);
    }
    Renderable::Edit(object);
}
