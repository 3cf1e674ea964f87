/*
 * Checks how transform components are read, cloned and turned into the matrix an object is drawn
 * with. Tests set Local directly or load it from a small XML file, then compare matrix elements or
 * transformed points with known values. The 2D transform keeps its position twice, in translation
 * and in translationZ. worldScale belongs to the shared Graphics instance, so a test that changes
 * it must set it back to 1.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Graphics/QEZGfxSystem.h"
#include "TestComponents.h"
#include "Utilities/XMLSerializer.h"

using namespace compfixture;

using Transforms = ObjectModel;

TEST_F(Transforms, ReadFromAnObjectFileAndDrawnAtItsDepth) {
    auto object = std::make_unique<QEZ::GameObject>();
    QEZ::LoadObjectFromFile(object.get(),
                            File("t.xml",
                                 "<Components><QEZ::TransformComp><Local><Translate x=\"1\" y=\"2\"/>"
                                 "<TranslateZ x=\"1\" y=\"2\" z=\"5\"/><Scale x=\"3\" y=\"4\"/>"
                                 "<Rotate value=\"90\"/></Local></QEZ::TransformComp></Components>")
                                .c_str());
    auto* t = object->GetComp<QEZ::TransformComp>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Local.translation, QZVec2(1, 2));
    // The file gives degrees and Local holds radians: 90 * 0.017453292 is about 1.5708, a quarter
    // turn.
    EXPECT_FLOAT_EQ(t->Local.rotation, 90 * 0.017453292f);

    const QZMtx44 m = t->GetModelMatrix();
    EXPECT_FLOAT_EQ(m(0, 3), 1);
    EXPECT_FLOAT_EQ(m(1, 3), 2);
    EXPECT_FLOAT_EQ(m(2, 3), 5);
    // Scaled first, then turned a quarter: the unit x axis ends up as (0, 3).
    const QZVec3 x = m * QZVec3(1, 0, 0);
    // Scaling takes (1, 0, 0) to (3, 0, 0), the turn takes that to (0, 3, 0), and the translation
    // (1, 2) moves it to (1, 5).
    EXPECT_NEAR(x.x, 1, 1e-5);
    EXPECT_NEAR(x.y, 5, 1e-5);
    const QZVec3 y = m * QZVec3(0, 1, 0);
    // Likewise (0, 1, 0) becomes (0, 4, 0), then (-4, 0, 0) after the turn, then (-3, 2) after the
    // move.
    EXPECT_NEAR(y.x, -3, 1e-5);
    EXPECT_NEAR(y.y, 2, 1e-5);
}

TEST_F(Transforms, ThreeDimensionalTransformReadsAndBuildsItsMatrix) {
    auto object = std::make_unique<QEZ::GameObject>();
    QEZ::LoadObjectFromFile(object.get(),
                            File("t3.xml",
                                 "<Components><QEZ::TransformComp3D><Local><Translate x=\"1\" y=\"2\" z=\"3\"/>"
                                 "<Scale x=\"2\" y=\"2\" z=\"2\"/></Local></QEZ::TransformComp3D></Components>")
                                .c_str());
    auto* t = object->GetComp<QEZ::TransformComp3D>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Local.translation, QZVec3(1, 2, 3));
    const QZMtx44 m = t->GetModelMatrix();
    const QZMtx44 expected = t->Local.GetMatrix();
    // Holds only while worldScale is 1, because the component applies that factor on top of what
    // Local holds.
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m.m[i], expected.m[i]);
}

TEST_F(Transforms, ClonesKeepTheTransform) {
    QEZ::TransformComp source;
    source.Local = Transform(QZVec2(3, 4), QZVec2(2, 2), 0.5f);
    // Only z is set here; the 3 and 4 expected in translationZ below stem from the constructor's
    // position.
    source.Local.translationZ.z = -2;
    std::unique_ptr<QEZ::IComp> copy(source.Clone());
    auto* typed = dynamic_cast<QEZ::TransformComp*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Local.translationZ, QZVec3(3, 4, -2));
    EXPECT_EQ(typed->Local.rotation, 0.5f);
    EXPECT_EQ(typed->Local.scale, QZVec2(2, 2));

    QEZ::TransformComp3D source3;
    source3.Local.rotation = QZVec3(1, 2, 3);
    std::unique_ptr<QEZ::IComp> copy3(source3.Clone());
    ASSERT_NE(dynamic_cast<QEZ::TransformComp3D*>(copy3.get()), nullptr);
    EXPECT_EQ(static_cast<QEZ::TransformComp3D*>(copy3.get())->Local.rotation, QZVec3(1, 2, 3));
}

TEST_F(Transforms, TheDrawScaleMultipliesPositionAndScaleButNotDepth) {
    QEZ::TransformComp t;
    t.Local.translation = QZVec2(1, 2);
    t.Local.translationZ = QZVec3(1, 2, 5);
    t.Local.scale = QZVec2(3, 4);
    QEZ::TransformComp3D t3;
    t3.Local.translation = QZVec3(1, 2, 5);
    t3.Local.scale = QZVec3(3, 4, 1);
    QEZ::Graphics::Instance()->worldScale = 2;
    const QZMtx44 m = t.GetModelMatrix();
    const QZMtx44 m3 = t3.GetModelMatrix();
    QEZ::Graphics::Instance()->worldScale = 1;
    for (const QZMtx44* matrix : {&m, &m3}) {
        // Position (1, 2) doubles to (2, 4) and scale (3, 4) to (6, 8); with no turn the scale
        // sits alone on the diagonal.
        EXPECT_FLOAT_EQ((*matrix)(0, 3), 2);
        EXPECT_FLOAT_EQ((*matrix)(1, 3), 4);
        EXPECT_FLOAT_EQ((*matrix)(0, 0), 6);
        EXPECT_FLOAT_EQ((*matrix)(1, 1), 8);
    }
    EXPECT_FLOAT_EQ(m(2, 3), 5);
    EXPECT_FLOAT_EQ(m3(2, 3), 10);  // the 3D transform scales its whole translation
}

TEST_F(Transforms, ModelMatrixIsExactlyTranslateTimesTurnTimesScale) {
    // The matrix is written out term by term; any slip would move or skew sprites.
    struct Case {
        QZVec3 at;
        QZVec2 scale;
        float rotation, worldScale;
    };
    // The last case combines nearly half a turn with a draw scale of 1.5: x becomes 640 * 1.5 =
    // 960 and the x scale 128 * 1.5 = 192, while the depth stays 2.
    const Case cases[] = {{{1, 2, 5}, {3, 4}, 0.0f, 1},
                          {{-17.25f, 300.5f, -3}, {64, 64}, 1.2345f, 1},
                          {{0.1f, -0.7f, 19}, {-2, 0.5f}, -2.5f, 1},
                          {{640, -360, 2}, {128, 32}, 3.14159f, 1.5f}};
    for (const Case& c : cases) {
        QEZ::TransformComp t;
        // translation keeps its default, so a match also shows that the matrix takes x and y from
        // translationZ.
        t.Local.translationZ = c.at;
        t.Local.scale = c.scale;
        t.Local.rotation = c.rotation;
        QEZ::Graphics::Instance()->worldScale = c.worldScale;
        const QZMtx44 m = t.GetModelMatrix();
        const float s = c.worldScale;
        const QZMtx44 expected = QZMtx44::Translate(c.at.x * s, c.at.y * s, c.at.z) *
                                 QZMtx44::RotateXYZ(0, 0, c.rotation) * QZMtx44::Scale(c.scale.x * s, c.scale.y * s, 1);
        QEZ::Graphics::Instance()->worldScale = 1;
        // Plain EXPECT_EQ allows no rounding difference, so reordering the arithmetic in
        // GetModelMatrix can fail this even when the result is mathematically the same.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i], expected.m[i]) << "rotation " << c.rotation << ", element " << i;
    }
}

TEST(TransformPlacement, PlaceWritesBothPositionsAndKeepsTheDepth) {
    QEZ::GameObject object;
    auto* transform = new QEZ::TransformComp();
    transform->Local.translationZ = QZVec3(1, 2, -7);
    object.AttachComp(transform);
    // Place has to write x and y to both fields, or the stored position and the drawn one would
    // part; z is left at -7.
    QEZ::TransformComp::Place(&object, QZVec2(30, -40));
    EXPECT_EQ(transform->Local.translation, QZVec2(30, -40));
    EXPECT_EQ(transform->Local.translationZ, QZVec3(30, -40, -7));
    EXPECT_EQ(QEZ::TransformComp::PositionOf(&object), QZVec2(30, -40));
    EXPECT_EQ(QEZ::TransformComp::Of(&object), transform);

    QEZ::GameObject bare;
    // An object without a transform and a null object are both accepted: Place just returns, and
    // PositionOf gives a default QZVec2.
    QEZ::TransformComp::Place(&bare, QZVec2(5, 5));
    QEZ::TransformComp::Place(nullptr, QZVec2(5, 5));
    EXPECT_EQ(QEZ::TransformComp::PositionOf(&bare), QZVec2());
    EXPECT_EQ(QEZ::TransformComp::PositionOf(nullptr), QZVec2());
    EXPECT_EQ(QEZ::TransformComp::Of(nullptr), nullptr);
}
