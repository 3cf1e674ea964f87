// Emitters drawn by the graphics system: each camera pass advances them, each particle is drawn
// as the renderable's model with its own place, size and colour.
#include <gtest/gtest.h>

#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Graphics/ParticleEmitter.h"
#include "Support/GraphicsStage.h"

namespace {

class ParticleDraw : public testing_support::GraphicsStage {
protected:
    // One red square particle of 20 x 20 at (x, y) that lives long and stays put.
    ParticleEmitter* SquareEmitter(float x, float y) {
        QEZ::GameObject* object = Object(x, y);
        auto* emitter = new ParticleEmitter();
        ParticleEmitter::Properties& p = emitter->properties;
        p.mMaxActiveCount = 1;
        p.mEmitRate = 0;
        p.mEmitShapeType = ParticleEmitter::kPoint;
        p.mbUsePhysics = false;
        p.mbLockedRotation = true;
        p.mLifeTimeRangeMin = p.mLifeTimeRangeMax = 100.0f;
        p.mScaleRangeMinStart = p.mScaleRangeMaxStart = p.mScaleRangeMinEnd = p.mScaleRangeMaxEnd = {20.0f, 20.0f};
        p.mRotRangeMinStart = p.mRotRangeMaxStart = 0.0f;
        for (float* c : {p.mColorRangeStartMin, p.mColorRangeStartMax, p.mColorRangeEndMin, p.mColorRangeEndMax}) {
            c[0] = 1.0f;
            c[1] = c[2] = 0.0f;
            c[3] = 1.0f;
        }
        object->AttachComp(emitter);
        return emitter;
    }
};

TEST_F(ParticleDraw, ParticleShowsAtItsWorldPositionInItsColour) {
    QEZ::FRC::Instance()->dt = 1.0 / 60.0;
    AddCamera(0, 0, 320, 240);
    SquareEmitter(50.0f, 40.0f);
    InitializeAll();
    Draw();
    // World (50, 40) is pixel (210, 160); the square spans 10 pixels each way.
    const auto centre = Pixel(210, 160);
    EXPECT_GT(centre[0], 240);
    EXPECT_LT(centre[1], 15);
    EXPECT_LT(centre[2], 15);
    EXPECT_EQ(CountRed(195, 145, 225, 175), 400);
    EXPECT_EQ(CountRed(0, 0, 320, 240), 400);
}

TEST_F(ParticleDraw, EveryCameraPassAgesTheEmitter) {
    QEZ::FRC::Instance()->dt = 0.125;
    AddCamera(0, 0, 160, 240);
    AddCamera(160, 0, 160, 240);
    ParticleEmitter* drawn = SquareEmitter(0.0f, 0.0f);
    ParticleEmitter* hidden = SquareEmitter(0.0f, 0.0f);
    hidden->Visible = false;
    InitializeAll();
    Draw();
    ASSERT_EQ(drawn->activeCount, 1);
    EXPECT_FLOAT_EQ(drawn->active[0]->age, 0.25f);
    // Not drawn, not advanced: nothing emitted.
    EXPECT_EQ(hidden->activeCount, 0);
}

TEST_F(ParticleDraw, WithoutProgramParticlesAgeButDrawNothing) {
    QEZ::FRC::Instance()->dt = 0.125;
    AddCamera(0, 0, 320, 240);
    ParticleEmitter* emitter = SquareEmitter(0.0f, 0.0f);
    InitializeAll();
    emitter->shader = nullptr;
    Draw();
    EXPECT_EQ(emitter->activeCount, 1);
    EXPECT_EQ(CountRed(0, 0, 320, 240), 0);
}

}  // namespace
