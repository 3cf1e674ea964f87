/*
 * Exercises what an editor needs from the engine: picking the object under a point, dropping
 * colliders whose objects left the scene, drawing shape outlines and dragging a path's control
 * points. The fixture enters its objects both in a PhysicsWorld, which owns them, and in a scene
 * installed as the current one. That scene pointer is global state, so it is put back when a test
 * ends. Input and Graphics are singletons too, released by the tests that use them.
 */
#include <gtest/gtest.h>

#include "Components/Others/CurvePath.h"
#include "Core/Input.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "PhysicsWorld.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"

using namespace physics_test;
using QEZ::GameObject;
using QEZ::PhySys;

namespace {

// The world's objects, listed in a current scene as well.
class SceneWorld : public testing::Test {
protected:
    SceneWorld() : scene("Main"), previous(QEZ::SceneManager::currentScene) {
        QEZ::SceneManager::currentScene = &scene;
    }
    // Members are destroyed in reverse order, the scene before the world, and the world's
    // destructor deletes the objects. Emptying the list first leaves the scene with no pointers to
    // them.
    ~SceneWorld() override {
        scene.objects.clear();
        QEZ::SceneManager::currentScene = previous;
    }
    GameObject* Add(const char* name, const BodySpec& spec, std::initializer_list<ColliderShape> shapes,
                    float depth = 0.0f) {
        GameObject* object = world.Add(name, spec, shapes);
        object->GetComp<QEZ::TransformComp>()->Local.translationZ.z = depth;
        scene.objects.push_back(object);
        return object;
    }

    PhysicsWorld world;
    QEZ::Scene scene;
    QEZ::Scene* previous;
};

TEST_F(SceneWorld, PickingByTransformOrFirstShapeAndByDepth) {
    // The first shape decides and its factor of 0.1 plays no part: (15, 0) is 15 from the centre,
    // below the scale of 20, though that circle is just 2 across and the box after it ends at 10.
    GameObject* ball = Add("Ball", {{0, 0}, {20, 20}}, {CircleShape(0.1f), BoxShape()});
    GameObject* crate = Add("Crate", {{200, 0}, {100, 50}}, {BoxShape()});
    auto* plain = new GameObject();  // a transform alone
    plain->AttachComp(new QEZ::TransformComp());
    plain->GetComp<QEZ::TransformComp>()->Local = Transform({-200, 0}, {40, 40}, 0.0f);
    world.objects.push_back(plain);
    scene.objects.push_back(plain);
    PhySys* physics = PhySys::Instance();

    EXPECT_EQ(physics->PickObject({15, 0}), ball) << "a circle by the distance below scale x";
    EXPECT_EQ(physics->PickObject({21, 0}), nullptr);
    EXPECT_EQ(physics->PickObject({240, 20}), crate);
    EXPECT_EQ(physics->PickObject({250, 0}), nullptr) << "the edge is outside";
    EXPECT_EQ(physics->PickObject({-181, 0}), plain);

    // Turned a quarter, the crate is 50 wide and 100 tall.
    crate->GetComp<QEZ::TransformComp>()->Local.rotation = QZ_PI / 2;
    // 45 is within the turned half height of 50, while 40 is beyond the half width of 25.
    EXPECT_EQ(physics->PickObject({200, 45}), crate);
    EXPECT_EQ(physics->PickObject({240, 0}), nullptr);

    // Overlapping candidates: the deepest, unless an earlier one is within 1e-5 below it.
    GameObject* back = Add("Back", {{0, 0}, {60, 60}}, {BoxShape()}, 2.0f);
    EXPECT_EQ(physics->PickObject({0, 0}), back);
    // 0.000005 above the ball's depth of 0 is under the margin, so the earlier ball stays picked.
    back->GetComp<QEZ::TransformComp>()->Local.translationZ.z = 0.000005f;
    EXPECT_EQ(physics->PickObject({0, 0}), ball);
}

TEST_F(SceneWorld, CollidersOfObjectsThatLeftTheSceneAreDropped) {
    Add("Kept", {{0, 0}, {20, 20}}, {CircleShape()});
    GameObject* gone = Add("Gone", {{50, 0}, {20, 20}, 6, false}, {CircleShape()});
    Add("Kept too", {{90, 0}, {20, 20}}, {CircleShape()});
    // Out of the scene's list but still in the world's, which deletes it at the end; scene
    // membership alone marks its collider as dead.
    scene.objects.erase(std::find(scene.objects.begin(), scene.objects.end(), gone));
    PhySys::Instance()->RemoveDeadColliders();
    EXPECT_EQ(PhySys::Instance()->DynamicColliders().size(), 2u);
    EXPECT_TRUE(PhySys::Instance()->StaticColliders().empty());
}

TEST_F(SceneWorld, OutlinesWithoutALineRendererShowTheGraphicsBox) {
    GameObject* object = Add("Thing", {{0, 0}, {20, 20}}, {CircleShape(), BoxShape(), BoxShape({1, 1}, 0.5f)});
    object->GetComp<ColliderComp>()->DebugDraw();
    EXPECT_EQ(world.recorder.Count(), 3u) << "one box per shape, nothing drawn";
    EXPECT_TRUE(world.recorder.Saw("no default line renderer"));
    // The world's destructor releases PhySys, Logic and FRC, but not Graphics.
    QEZ::Graphics::ReleaseInstance();
}

TEST_F(SceneWorld, APathPointIsDraggedWithTheMouse) {
    world.Factory().Register<CurvePath>();
    GameObject* object = Add("Walker", {{100, 0}, {10, 10}}, {BoxShape()});
    auto* path = new CurvePath();
    path->points = {{0, 0, 0}, {50, 0, 0.5f}, {100, 0, 1}};
    object->AttachComp(path);
    path->Initialize();
    QEZ::Input* input = QEZ::Input::Instance();

    // No "MainCamera" in the scene: nothing is picked.
    input->keyStates[QEZ::Input::kMouseLeft] = 2;
    input->mousePos = QZVec2(150, 5);
    EXPECT_FALSE(path->PickAndDrag());
    EXPECT_EQ(path->selectedPoint, -1);

    // A camera object without its camera component: the assertion.
    GameObject* camera = Add("MainCamera", {{0, 0}, {1, 1}}, {});
    camera->name = "MainCamera";
    EXPECT_FALSE(path->PickAndDrag());
    EXPECT_TRUE(world.recorder.Saw("Please dont remove the camera component"));

    // With an unplaced camera the mouse maps one to one: the control point lies at (150, 0).
    camera->AttachComp(new QEZ::Camera());
    EXPECT_TRUE(path->PickAndDrag());
    EXPECT_EQ(path->selectedPoint, 1);
    input->keyStates[QEZ::Input::kMouseLeft] = 1;
    // The delta is subtracted: 50 - 4 = 46 and 0 - (-2) = 2, in coordinates relative to the
    // object; z keeps its 0.5.
    input->mouseDelta = QZVec2(4, -2);
    EXPECT_TRUE(path->PickAndDrag());
    EXPECT_EQ(*std::next(path->points.begin()), QZVec3(46, 2, 0.5f)) << "follows the cursor";
    input->keyStates[QEZ::Input::kMouseLeft] = 0;
    // The delta is still (4, -2), so it is the button state that keeps the point from moving.
    EXPECT_TRUE(path->PickAndDrag());
    EXPECT_EQ(*std::next(path->points.begin()), QZVec3(46, 2, 0.5f)) << "released";

    input->keyStates[QEZ::Input::kMouseLeft] = 2;
    input->mousePos = QZVec2(400, 400);
    path->PickAndDrag();
    EXPECT_EQ(path->selectedPoint, -1) << "a click away from every point";
    QEZ::Input::ReleaseInstance();
    QEZ::Graphics::ReleaseInstance();
}

}  // namespace
