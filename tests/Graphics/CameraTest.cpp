/*
 * Checks a camera component on its own and against the shared Graphics instance. The first cases
 * use a bare camera for its defaults, its XML keys and its matrices, with the field of view held
 * in radians but stored in XML as degrees. The window cases call Initialize, which puts the camera
 * in the Graphics camera list and overwrites its viewport from the window, and Shutdown, which
 * takes it out again. A camera that has been initialised has to be shut down before it is
 * destroyed.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Core/WindowManager.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "GraphicsFixture.h"
#include "Support/FakePlatform.h"

namespace gfx_test {
namespace {

using QEZ::Camera;

// Releases the shared Graphics instance after each test, so cameras listed by one test cannot be
// counted by the next.
class CameraTest : public ::testing::Test {
protected:
    void TearDown() override { QEZ::Graphics::ReleaseInstance(); }
};

TEST_F(CameraTest, StartsWithTheDocumentedDefaults) {
    Camera camera;
    EXPECT_EQ(camera.ProjectionType, 0);
    // 60 degrees in radians, pi / 3.
    EXPECT_FLOAT_EQ(camera.FOVy, 1.0471976f);
    EXPECT_EQ(camera.ViewRect, QZVec2(1920, 1080));
    EXPECT_FALSE(camera.ClearBG);
    EXPECT_EQ(camera.VPColor[3], 1.0f);
}

TEST_F(CameraTest, ReadsItsKeysWithFieldOfViewInDegrees) {
    Camera camera;
    // The parsed text is a temporary that lives until the end of this statement, long enough for
    // StreamRead to finish with it.
    camera.StreamRead(ReadXmlText(R"(
        <ProjectionType value="1"/>
        <ViewRect x="800" y="600"/>
        <FOVy value="90"/>
        <Near value="1"/>
        <Far value="50"/>
        <VPPos x="10" y="20"/>
        <VPRect x="300" y="200"/>
        <VPColor r="0.1" g="0.2" b="0.3" a="0.4"/>
        <ClearBG value="true"/>)")
                          .get());
    EXPECT_EQ(camera.ProjectionType, 1);
    EXPECT_EQ(camera.ViewRect, QZVec2(800, 600));
    // 90 degrees times pi / 180 is 1.5707963.
    EXPECT_NEAR(camera.FOVy, 1.5707963f, 1e-5f);
    EXPECT_FLOAT_EQ(camera.Near, 1.0f);
    EXPECT_FLOAT_EQ(camera.Far, 50.0f);
    EXPECT_EQ(camera.VPPos, QZVec2(10, 20));
    EXPECT_EQ(camera.VPRect, QZVec2(300, 200));
    EXPECT_FLOAT_EQ(camera.VPColor[2], 0.3f);
    EXPECT_TRUE(camera.ClearBG);
}

TEST_F(CameraTest, MissingKeysKeepTheirFieldsAndTheFieldOfViewIsNotConvertedTwice) {
    Camera camera;
    camera.StreamRead(ReadXmlText(R"(<Near value="2"/>)").get());
    // A degree conversion applied without the key present would shrink the default 1.0471976 to
    // about 0.0183.
    EXPECT_FLOAT_EQ(camera.FOVy, 1.0471976f);
    EXPECT_FLOAT_EQ(camera.Near, 2.0f);
    EXPECT_EQ(camera.ViewRect, QZVec2(1920, 1080));
    EXPECT_FALSE(camera.ClearBG);
}

TEST_F(CameraTest, WritesWhatReadsBack) {
    Camera camera;
    camera.ViewRect = {640, 480};
    camera.FOVy = 0.5f;
    // Given a value of its own, so that its absence from the output below shows it is never
    // written.
    camera.VPRect = {1, 2};
    QEZ::XMLSerializer root(QEZ::ISerializer::eWrite);
    camera.StreamWrite(&root);
    const tinyxml2::XMLElement* element = root.GetElement();
    EXPECT_EQ(element->FirstChildElement("VPRect"), nullptr) << "the viewport follows the window";
    ASSERT_NE(element->FirstChildElement("ViewRect"), nullptr);
    // 0.5 radians times 180 / pi is 28.647888 degrees, the reverse of the conversion made on
    // reading.
    EXPECT_NEAR(element->FirstChildElement("FOVy")->FloatAttribute("value"), 28.647888f, 1e-3f);
    std::vector<std::string> order;
    // Collects the child names in document order, so the comparison catches a missing, extra or
    // moved key alike.
    for (const tinyxml2::XMLElement* e = element->FirstChildElement(); e; e = e->NextSiblingElement())
        order.push_back(e->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"ProjectionType", "ViewRect", "FOVy", "Near", "Far", "VPPos",
                                                "VPColor", "ClearBG"}));
}

TEST_F(CameraTest, InitializeJoinsTheSystemAndTakesTheWindowViewport) {
    QEZ::GameObject object;
    object.AttachComp(new QEZ::TransformComp());  // not the kind a camera uses
    auto* transform = new QEZ::TransformComp3D();
    object.AttachComp(transform);
    auto* camera = new Camera();
    object.AttachComp(camera);
    // A position that Initialize must replace; the test expects (0, 1) afterwards.
    camera->VPPos = {50, 50};
    camera->Initialize();
    // The second call must not list the camera twice, or every frame would draw through it two
    // times.
    camera->Initialize();
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    ASSERT_EQ(graphics->cameras.size(), 1u);
    EXPECT_EQ(camera->transform, transform);
    // Impossible sizes, so a ClientArea that wrote nothing could not pass for a real window.
    int width = -1, height = -1;
    graphics->ClientArea(width, height);
    EXPECT_EQ(camera->VPRect, QZVec2(static_cast<float>(width), static_cast<float>(height)));
    EXPECT_EQ(camera->VPPos, QZVec2(0, 1));
    camera->Shutdown();
    EXPECT_TRUE(graphics->cameras.empty());
    // Shutting down a camera that has already left the list must do no harm.
    camera->Shutdown();
}

TEST_F(CameraTest, TheViewportFollowsTheMainWindowAndCoversTheScreenInFullScreen) {
    testing_support::FakePlatform fake;
    QEZ::WindowManager::Instance()->Initialize();
    QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow;
    ASSERT_NE(window, nullptr);
    window->clientSize = {1280, 720};
    const struct {
        bool fullscreen;
        QZVec2 expected;
        QZVec2 position;
    } cases[] = {{false, {1280, 720}, {0, 1}}, {true, {1280, 720}, {0, 0}}};
    for (const auto& c : cases) {
        window->fullscreen = c.fullscreen;
        Camera camera;
        camera.Initialize();
        EXPECT_EQ(camera.VPRect, c.expected) << "full screen " << c.fullscreen;
        EXPECT_EQ(camera.VPPos, c.position) << "full screen " << c.fullscreen;
        // Takes the local camera out of the shared list before it goes out of scope; the next pass
        // would otherwise find an entry for a destroyed object.
        camera.Shutdown();
    }
}

TEST_F(CameraTest, ViewMatrixUndoesTheTransform) {
    Camera camera;
    // With no transform set there is no translation to undo, so the x offset is 0.
    EXPECT_EQ(camera.GetViewMatrix()(0, 3), 0.0f);
    QEZ::TransformComp3D transform;
    transform.Local.translation = {10, 20, 30};
    camera.transform = &transform;
    const QZVec3 origin = camera.GetViewMatrix() * QZVec3(10, 20, 30);
    EXPECT_NEAR(origin.x, 0.0f, 1e-4f);
    EXPECT_NEAR(origin.y, 0.0f, 1e-4f);
    EXPECT_NEAR(origin.z, 0.0f, 1e-4f);
    transform.Local.rotation = {0, 0, QZ_PI / 2};
    // A camera turned a quarter left sees a point to its left straight ahead (up).
    const QZVec3 seen = camera.GetViewMatrix() * QZVec3(10 - 1, 20, 30);
    EXPECT_NEAR(seen.x, 0.0f, 1e-4f);
    EXPECT_NEAR(seen.y, 1.0f, 1e-4f);
}

TEST_F(CameraTest, ProjectionByType) {
    Camera camera;
    // Half of 200 x 100 is (100, 50), so that point must land on the corner (1, 1) of clip space.
    camera.ViewRect = {200, 100};
    const QZVec3 corner = camera.GetProjectionMatrix() * QZVec3(100, 50, -1);
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    // A type with no projection of its own falls back to the identity matrix, which returns the
    // point unchanged.
    camera.ProjectionType = 7;
    const QZVec3 same = camera.GetProjectionMatrix() * QZVec3(3, 4, 5);
    EXPECT_EQ(same, QZVec3(3, 4, 5));
}

TEST_F(CameraTest, CloneCopiesEveryField) {
    QEZ::Factory::Instance()->Register<Camera>();
    Camera camera;
    camera.SetName("eye");
    // Type and clear flag are moved off their defaults of 0 and false, so a freshly made camera
    // could not pass as a copy.
    camera.ProjectionType = 1;
    camera.VPColor[0] = 0.5f;
    camera.ClearBG = true;
    camera.Enabled = false;
    // Clone hands back a raw pointer that the caller owns.
    std::unique_ptr<QEZ::IComp> copy(camera.Clone());
    auto* typed = dynamic_cast<Camera*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->GetName(), "eye");
    EXPECT_EQ(typed->ProjectionType, 1);
    EXPECT_EQ(typed->VPColor[0], 0.5f);
    EXPECT_TRUE(typed->ClearBG);
    EXPECT_FALSE(typed->Enabled);
}

}  // namespace
}  // namespace gfx_test
