#pragma once
#include <vector>

#include "Graphics/QEZRenderable.h"
#include "QZMath.h"

namespace QEZ {
class TransformComp;
}

// One pooled particle. Start and end values are drawn at birth; the current ones follow them.
struct Particle {
    float lifeTime = 0.0f;
    float age = 0.0f;
    float color[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    QZVec2 velStart, velEnd;
    QZVec2 scaleStart, scaleEnd;
    float dragStart = 0.0f, dragEnd = 0.0f;
    float angVelStart = 0.0f, angVelEnd = 0.0f;
    float angDragStart = 0.0f, angDragEnd = 0.0f;
    float rotStart = 0.0f, rotEnd = 0.0f;
    float colorStart[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float colorEnd[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    QZVec2 vel;
    float drag = 0.0f;
    float angDrag = 0.0f;
    float angVel = 0.0f;
    QZVec2 scale;
    QZVec2 position;  // world units
    float rotation = 0.0f;
};

// A renderable that emits pooled particles from a shape around its object and draws each one as
// its model. It advances only when drawn: every camera pass runs one update.
class ParticleEmitter : public QEZ::Renderable {
    QEZ_TYPE_DECL()
public:
    enum Shape { kPoint = 0, kBox = 1, kEllipse = 2, kLine = 3, kNone = 4 };
    static constexpr int kPoolSize = 100;

    // Every value is a range a new particle draws from; colours are 0..1 here, 0..255 in files.
    struct Properties {
        int mMaxActiveCount = 90;
        int mEmitRate = 20;  // -1: fill up to the maximum
        bool mbUsePhysics = true;
        bool mbAnimateProperties = true;
        bool mbAnimatePhxProperties = true;
        bool mbLockedRotation = false;
        float mLifeTimeRangeMin = 0.25f;
        float mLifeTimeRangeMax = 1.25f;
        float mColorRangeStartMin[4] = {1.0f, 0.0f, 0.0f, 75.0f / 255.0f};
        float mColorRangeStartMax[4] = {1.0f, 0.0f, 0.0f, 75.0f / 255.0f};
        float mColorRangeEndMin[4] = {1.0f, 150.0f / 255.0f, 0.0f, 15.0f / 255.0f};
        float mColorRangeEndMax[4] = {1.0f, 250.0f / 255.0f, 0.0f, 155.0f / 255.0f};
        QZVec2 mVelRangeMinStart{-10.0f, -10.0f};
        QZVec2 mVelRangeMaxStart{10.0f, 10.0f};
        QZVec2 mVelRangeMinEnd{0.0f, 10.0f};
        QZVec2 mVelRangeMaxEnd{0.0f, 100.0f};
        float mAngVelRangeMinStart = 0.0f, mAngVelRangeMaxStart = 0.0f;
        float mAngVelRangeMinEnd = 0.0f, mAngVelRangeMaxEnd = 0.0f;
        float mDragRangeMinStart = 0.98f, mDragRangeMaxStart = 0.98f;
        float mDragRangeMinEnd = 0.0f, mDragRangeMaxEnd = 0.0f;
        float mAngDragRangeMinStart = 0.98f, mAngDragRangeMaxStart = 0.98f;
        float mAngDragRangeMinEnd = 0.98f, mAngDragRangeMaxEnd = 0.98f;
        QZVec2 mScaleRangeMinStart{5.54118f, 5.87059f};
        QZVec2 mScaleRangeMaxStart{10.83529f, 10.83529f};
        QZVec2 mScaleRangeMinEnd{0.0f, 0.0f};
        QZVec2 mScaleRangeMaxEnd{0.0f, 0.0f};
        float mRotRangeMinStart = 0.0f, mRotRangeMaxStart = 0.013707781f;
        float mRotRangeMinEnd = 0.041123342f, mRotRangeMaxEnd = 0.06853892f;
        int mEmitShapeType = kEllipse;
        bool mEmitShapeFill = false;
        QZVec2 mEmitShapeOffset{0.0f, 0.0f};
        QZVec2 mEmitShapeSize{15.0f, 15.0f};  // box: width, height; ellipse: the two radii
        float mEmitShapeAngleMin = 0.0f;      // radians in memory, degrees in files
        float mEmitShapeAngleMax = 360.0f;
        QZVec2 mEmitShapeLineStart{0.0f, 0.0f};
        QZVec2 mEmitShapeLineEnd{0.0f, 0.0f};
    };

    ParticleEmitter() = default;
    // The copy's lists point into its own pool.
    ParticleEmitter(const ParticleEmitter& other);
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    // One step with the frame-rate controller's frame time.
    void Update() override;
    void Edit(QEZ::GameObject* owner) override;
    void Render() override;
    // Steps, then adds every live particle to the batch in one state, when the batch takes the
    // emitter's mesh and texture.
    bool RenderBatched(QEZ::SpriteBatch& batch) override;
    // Where a particle is drawn: its place, size and turn, scaled by the world scale, at depth -1.
    static QZMtx44 ParticleMatrix(const Particle& p, float worldScale);

    // Emits one particle and, when that worked, the emit rate more; then ages every live one.
    void Step(float dt);
    // Emits up to n particles (bounded by the free pool and the maximum); returns how many.
    int Emit(int n);
    // Ages the live particles; the dead go back to the end of the free list, in order.
    void Age(float dt);
    // The emission origin: the owner transform's position, or the world origin without one.
    QZVec2 Origin() const;

    static void InitParticle(Particle& p, const Properties& props);
    // Places a freshly initialised particle on the emission shape around origin.
    static void PlaceParticle(Particle& p, const Properties& props, QZVec2 origin);
    // Returns true when the particle died in this step.
    static bool UpdateParticle(Particle& p, const Properties& props, float dt);

    std::vector<Particle> pool;
    std::vector<Particle*> active;
    std::vector<Particle*> freeList;
    int activeCount = 0;
    Properties properties;
    QEZ::TransformComp* transform = nullptr;
};
