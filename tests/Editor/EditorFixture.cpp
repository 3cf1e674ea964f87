/*
 * Gives each editor test its own copy of the game data, a window on the fake host and a started
 * editor, and takes them down afterwards. SetUp moves the process into the copied folder, so
 * "./data" paths resolve there until TearDown moves back. The input helpers either queue host
 * messages or set the fake cursor, and the engine sees the result once Frame has pumped messages,
 * input, editor and scene in that order. EditorDrawTest reuses the sequence and adds a GL context
 * through the PrepareGraphics hook.
 */
#include "EditorFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZEngine.h"
#include "Core/WindowManager.h"
#include "Editor/Editor.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZLineRenderer.h"
#include "Physics/PhySys.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/GLContext.h"
#include "Support/ProbeComp.h"
#include "Support/SceneSystems.h"
#include "Support/TempFiles.h"

namespace editor_test {

namespace fs = std::filesystem;

void EditorTest::SetUp() {
    previousFolder_ = fs::current_path().string();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = testing_support::TempDir() + "/" + info->test_suite_name() + "." + info->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Both copies read below previousFolder_, so the tests must start in the folder holding tests/
    // and data/. The fixture data has to bring data/Objects along but not these three templates,
    // as copy_file neither creates folders nor overwrites by default.
    fs::copy(previousFolder_ + "/tests/Editor/fixtures/data", folder + "/data", fs::copy_options::recursive);
    for (const char* file : {"Transform.xml", "Sprite.xml", "Camera.xml"})
        fs::copy_file(previousFolder_ + "/data/Objects/" + file, folder + "/data/Objects/" + file);
    fs::current_path(folder);

    QEZ::WindowManager::Instance()->Initialize();
    window = QEZ::WindowManager::Instance()->mainWindow;
    // Away from the menu bar and the windows.
    fake.host.cursor = {1500, 1000};
    QEZ::Input::Instance()->Initialize();
    testing_support::StartSceneSystems();
    QEZ::QEZEngine::RegisterTypesWithoutSystems();
    QEZ::FRC::Instance()->dt = 1.0 / 60.0;
    ProbeComp::Log().clear();

    testing_support::LoadDefaultList("./data/Levels/Resources/DefaultResources.reslist");
    QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    ASSERT_TRUE(scene->ChangeLevel("Test.lvl", true));
    QEZ::SceneManager::Instance()->Update();
    ASSERT_NE(scene->currentLevel, nullptr);

    PrepareGraphics();
    QEZ::Editor::ReleaseInstance();
    editor = QEZ::Editor::Instance();
    ASSERT_TRUE(editor->Initialize());
    ASSERT_TRUE(editor->PostInitialize());
    // Windows take the focus when they first appear, which closes open menus: let them appear.
    Frame();
    // Loading the level and the first frame may have logged probe calls; a test starts with an
    // empty log.
    ProbeComp::Log().clear();
}

void EditorTest::TearDown() {
    if (!allowErrors)
        for (const auto& box : errors.boxes) ADD_FAILURE() << "error box: " << box.text;
    QEZ::Editor::ReleaseInstance();
    testing_support::StopSceneSystems();
    QEZ::PhySys::ReleaseInstance();
    QEZ::Graphics::ReleaseInstance();
    QEZ::BackgroundSystem::ReleaseInstance();
    // Empty when EditorDrawTest skipped before the base SetUp ran; gtest calls TearDown even then.
    if (!previousFolder_.empty()) fs::current_path(previousFolder_);
}

void EditorTest::Frame() {
    QEZ::WindowManager::Instance()->Update();
    QEZ::Input::Instance()->Update();
    editor->Update();
    if (extraDraw) extraDraw();
    editor->RenderGUI();
    QEZ::SceneManager::Instance()->Update();
}

void EditorTest::KeyDown(int vk) { fake.host.KeyDown(window->handle, vk); }
void EditorTest::KeyUp(int vk) { fake.host.KeyUp(window->handle, vk); }

void EditorTest::Tap(int vk) { Tap({vk}); }

void EditorTest::EditThroughEditor(QEZ::GameObject* object, const std::function<void()>& change) {
    editor->levelFiles.Follow(*CurrentScene());
    // The snapshot must be taken before the change runs, since RecordEdit receives it together
    // with the changed object. A change made without this pair counts as the running game's and a
    // save leaves it out.
    const QEZ::LevelFiles::Written before = QEZ::LevelFiles::Write(object);
    change();
    editor->levelFiles.RecordEdit(object, before);
}

void EditorTest::Type(const std::string& text) {
    // One message per byte, so UTF-8 text beyond ASCII would arrive as several characters. The
    // glue passes on sixteen characters a frame: of the 21 in "Animations/Player/Run", five wait
    // for the frame after this one.
    for (unsigned char c : text) fake.host.Post(window->handle, platform::kWmChar, c);
    Frame();
}

void EditorTest::Tap(std::initializer_list<int> chord) {
    for (int vk : chord) KeyDown(vk);
    Frame();
    for (int vk : chord) KeyUp(vk);
    Frame();
}

void EditorTest::MouseTo(float x, float y) {
    const float w = static_cast<float>(window->clientSize.x);
    const float h = static_cast<float>(window->clientSize.y);
    // Moves the origin from the centre to the top left and flips y. In a 1920 x 1080 client area,
    // the crate's centre (200, 0) becomes (1160, 540).
    fake.host.cursor = {static_cast<int>(x + w / 2.0f), static_cast<int>(h / 2.0f - y)};
}

void EditorTest::LeftDown() { fake.host.Post(window->handle, platform::kWmLButtonDown); }
void EditorTest::LeftUp() { fake.host.Post(window->handle, platform::kWmLButtonUp); }

void EditorTest::ClickAt(float x, float y) {
    MouseTo(x, y);
    LeftDown();
    Frame();
    LeftUp();
    Frame();
}

void EditorTest::Press(const char* window, std::initializer_list<testing_support::GuiIdPart> path) {
    testing_support::PressGuiItem(window, path);
    Frame();
}

std::string EditorTest::Read(const std::string& path) { return testing_support::ReadWholeFile(path); }

void EditorTest::Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

QEZ::GameObject* EditorTest::Find(const char* name) const {
    QEZ::Scene* scene = CurrentScene();
    return scene ? scene->FindObject(name) : nullptr;
}

QEZ::Scene* EditorTest::CurrentScene() const { return QEZ::Scene::Current(); }

void EditorDrawTest::SetUp() {
    // Has to come before the base SetUp, which calls PrepareGraphics, where the context is used
    // without a null check.
    if (!testing_support::GLTestContext::Get()) GTEST_SKIP() << testing_support::GLTestContext::SkipReason();
    EditorTest::SetUp();
}

void EditorDrawTest::PrepareGraphics() {
    testing_support::GLTestContext* gl = testing_support::GLTestContext::Get();
    gl->MakeCurrent();
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    graphics->UseContext(gl->context);
    graphics->defaultLineRenderer = new QEZ::LineRenderer();
}

}  // namespace editor_test
