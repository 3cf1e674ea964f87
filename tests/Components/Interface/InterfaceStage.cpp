/*
 * Starts the engine systems an interface test needs and drives them one frame at a time. SetUp
 * brings up the window and the input and registers the component types, the tests then build
 * objects and send keys to the fake host, and Frame carries those keys through to the components.
 * Deferred scene work waits for Flush, so a test can look at a request before it is carried out.
 */
#include "InterfaceStage.h"

#include "Components/Interface/CollectiblesLogic.h"
#include "Components/Interface/HUD.h"
#include "Components/Interface/Heart.h"
#include "Components/Interface/MenuPointer.h"
#include "Components/Interface/NavigationButtons.h"
#include "Components/Interface/ScoreDisappear.h"
#include "Components/Interface/TotalScore.h"
#include "Components/Interface/VolumeButtons.h"
#include "Components/Interface/WindowButtons.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Core/WindowManager.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/Logic.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"

void InterfaceStage::SetUp() {
    QEZ::WindowManager::Instance()->Initialize();
    window = QEZ::WindowManager::Instance()->mainWindow;
    QEZ::Input::Instance()->Initialize();
    // Reading a scene from a file creates components by their type name, so a type used in such a
    // file has to be registered first.
    QEZ::Factory* factory = QEZ::Factory::Instance();
    factory->Register<QEZ::Renderable>();
    factory->Register<ColliderComp>();
    factory->Register<Menu::Pointer>();
    factory->Register<Menu::Continue>();
    factory->Register<Menu::GoMenu>();
    factory->Register<Menu::Restart>();
    factory->Register<Menu::Start>();
    factory->Register<Menu::Controls>();
    factory->Register<Menu::GoPause>();
    factory->Register<Menu::GoConfirm>();
    factory->Register<Menu::Exit>();
    factory->Register<Menu::ChangeResolution>();
    factory->Register<Menu::Volume>();
    factory->Register<Menu::VolumeBarMaster>();
    factory->Register<HUD>();
    factory->Register<Heart>();
    factory->Register<ScoreDisappear>();
    factory->Register<QEZ::TotalScore>();
    factory->Register<CollectiblesLogic>();
}

void InterfaceStage::TearDown() {
    // The scene's objects leave while the systems they call are still there.
    stage.Scene().Clear();
}

// The order matters: the window update takes the key messages from the host's queue, the input
// update turns them into this frame's state, and the logic pass reads that state. With logic
// first, a key would act one frame late.
void InterfaceStage::Frame() {
    QEZ::WindowManager::Instance()->Update();
    QEZ::Input::Instance()->Update();
    QEZ::Logic::Instance()->Update();
}

void InterfaceStage::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void InterfaceStage::Flush() { stage.Scene().Update(); }

void InterfaceStage::KeyDown(int vk) { fake.host.KeyDown(window->handle, vk); }

void InterfaceStage::KeyUp(int vk) { fake.host.KeyUp(window->handle, vk); }

// The second frame lets the input system see the release; without it a following Tap of the same
// key would look like one long press.
void InterfaceStage::Tap(int vk) {
    KeyDown(vk);
    Frame();
    KeyUp(vk);
    Frame();
}

QEZ::GameObject* InterfaceStage::Sprite(const char* name, QZVec2 p, QZVec2 scale) {
    QEZ::GameObject* object = stage.Create(name, p, scale);
    object->AttachComp(new QEZ::Renderable());
    return object;
}

QEZ::Resource<QEZ::Level>* InterfaceStage::AddLevel(const std::string& name) {
    return stage.AddResource(name, new QEZ::Level());
}

// A null object, a missing renderable and a missing texture all give an empty string, so a failed
// lookup shows up as a name mismatch instead of a crash.
std::string InterfaceStage::TextureName(const QEZ::GameObject* object) {
    const QEZ::Renderable* renderable = object ? object->GetComp<QEZ::Renderable>() : nullptr;
    return renderable && renderable->texture ? renderable->texture->GetName() : std::string();
}
