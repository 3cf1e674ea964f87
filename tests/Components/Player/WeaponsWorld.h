/*
 * Gives weapon tests a running game world without a real window or sound device. A test registers
 * archetypes, puts live objects into the current scene, presses keys and steps frames, then reads
 * health, positions, object names and sound counts back. SetUp and TearDown bracket each test,
 * because the systems are singletons and the weapon levels are globals that would otherwise carry
 * over. Archetypes go to the resource manager as templates, while spawned objects belong to the
 * scene and are initialized at once.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Audio/SoundEmitter.h"
#include "Components/Enemies/Enemy.h"
#include "Components/Others/Animation.h"
#include "Components/Player/BigBubbleLogic.h"
#include "Components/Player/BubbleLogic.h"
#include "Components/Player/BulletLogic.h"
#include "Components/Player/LaserLogic.h"
#include "Components/Player/LinearBulletMovement.h"
#include "Components/Player/SmallBubbleLogic.h"
#include "Components/Player/Spore.h"
#include "Components/Player/WaveBullet.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/Weapon_Logic.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Core/WindowManager.h"
#include "Graphics/ParticleEmitter.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/AutoDestroy.h"
#include "Logic/Logic.h"
#include "Physics/ColliderComp.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Support/FakeBackend.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"
#include "Support/FakeAudio.h"
#include "Support/FakePlatform.h"
#include "Support/GameplayStage.h"
#include "Support/SceneSystems.h"
#include "Support/SoundResources.h"

namespace weapons_test {

using testing_support::GameplayStage;

// An enemy kind with no behaviour of its own: the base's health and activation are what the
// shots act on.
class TargetEnemy : public Enemy {
    QEZ_TYPE_DECL()
public:
    // The copy is made by the factory, which is why SetUp registers this type beside the game's
    // own.
    QEZ::IComp* Clone() const override { return QEZ::Factory::Instance()->Clone<TargetEnemy>(this); }
};

// Counts the OnEnemyHitted events sent through the dispatcher.
class HitCounter : public QEZ::Listener {
public:
    // Subscribes under the event's typeid name. Counting starts at construction, so create the
    // counter before firing the shots it should count.
    HitCounter() { EventDispatcher::Instance()->Subscribe(this, typeid(OnEnemyHitted).name()); }
    void HandleEvent(const QEZ::Event& event) override {
        if (dynamic_cast<const OnEnemyHitted*>(&event)) ++hits;
    }
    int hits = 0;
};

// Health that SpawnEnemy gives and DamageTaken measures from: an enemy left at 975 has taken 25.
constexpr float kEnemyHealth = 1000.0f;

// The game's systems on the fake platform and the fake audio backend: window, input, factory,
// resources, scene "Main", logic and physics, with every shot and weapon type registered. Frames
// run input, logic, physics and then the scene's flush, at 1/60 s.
class WeaponsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        QEZ::WindowManager::Instance()->Initialize();
        // The window manager has to be initialized first, since mainWindow is read from it here
        // and the key helpers use its handle.
        window = QEZ::WindowManager::Instance()->mainWindow;
        input = QEZ::Input::Instance();
        input->Initialize();
        testing_support::StartSceneSystems();
        audio = std::make_unique<testing_support::FakeAudio>();
        // All types are registered before a test body runs, so archetypes and weapons can create
        // or clone these components by type from then on.
        QEZ::Factory* factory = QEZ::Factory::Instance();
        factory->Register<RigidBody>();
        factory->Register<ColliderComp>();
        factory->Register<AutoDestroy>();
        factory->Register<SoundEmitter>();
        factory->Register<QEZ::Renderable>();
        factory->Register<ParticleEmitter>();
        factory->Register<BulletLogic>();
        factory->Register<Bullet::LinearBulletMovement>();
        factory->Register<Bullet::Spore>();
        factory->Register<Bullet::WaveBullet>();
        factory->Register<BubbleLogic>();
        factory->Register<SmallBubbleLogic>();
        factory->Register<BigBubbleLogic>();
        factory->Register<LaserLogic>();
        factory->Register<Weapon_Logic>();
        factory->Register<Basic_Weapon>();
        factory->Register<Laser_Weapon>();
        factory->Register<Bubble_Weapon>();
        factory->Register<Ultimate_Logic>();
        factory->Register<TargetEnemy>();
        QEZ::PhySys::Instance()->Initialize();
        frc = QEZ::FRC::Instance();
        // Frame makes no call on frc, so a test works with this fixed step: 30 frames stand for
        // half a second.
        frc->dt = 1.0 / 60.0;
        // These levels are globals shared by the whole test process. Each test starts at level 0,
        // and TearDown resets them for whatever runs next.
        BasicWeaponLevel = LaserWeaponLevel = BubbleWeaponLevel = 0;
        // A fixed seed gives each test the same random sequence, so results that depend on it
        // repeat from run to run.
        QZSeedRandom(7);
    }

    // The scene systems stop first, while audio, physics and graphics still exist, so that
    // components being shut down can still reach them.
    void TearDown() override {
        testing_support::StopSceneSystems();
        audio.reset();
        QEZ::PhySys::ReleaseInstance();
        QEZ::Graphics::ReleaseInstance();
        BasicWeaponLevel = LaserWeaponLevel = BubbleWeaponLevel = 0;
    }

    // Reads the current scene afresh on each call, so a scene change during a test leaves no stale
    // pointer behind.
    static QEZ::Scene* scene() { return QEZ::SceneManager::currentScene; }

    // Input ---------------------------------------------------------------------------------
    void KeyDown(int key) { fake.host.KeyDown(window->handle, key); }
    void KeyUp(int key) { fake.host.KeyUp(window->handle, key); }
    // The window manager goes first so that input->Update works on this frame's events. Called
    // alone, this changes the key state without moving logic or physics on.
    void PumpInput() {
        QEZ::WindowManager::Instance()->Update();
        input->Update();
    }

    // One frame: input, logic, collisions, then the flush of what was destroyed.
    void Frame() {
        PumpInput();
        QEZ::Logic::Instance()->Update();
        QEZ::PhySys::Instance()->Update();
        // Destruction is put off to this point, so logic and physics can finish their passes over
        // objects destroyed in this frame. A test's pointer to such an object may dangle
        // afterwards; ask Destroyed before using it.
        scene()->FlushDestroyList();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // Objects -------------------------------------------------------------------------------
    using Builder = std::function<void(QEZ::GameObject&)>;

    // An archetype registered with the resource manager under "<name>.arch"; its object is
    // called name.
    QEZ::Resource<Archetype>* AddArchetype(const std::string& name, const Builder& build) {
        auto* archetype = new Archetype();
        archetype->SetName(name);
        // The builder sees a plain GameObject, so the same helpers serve archetypes and live
        // objects. No Initialize follows, because this is a template and not a live object.
        build(*archetype);
        auto* wrapper = new QEZ::Resource<Archetype>();
        // The two names differ: for "Shot" the resource is found as "Shot.arch", while clones are
        // called "Shot", which is what CountNamed looks for.
        wrapper->SetName(name + ".arch");
        wrapper->SetRaw(archetype);
        QEZ::ResourceManager::Instance()->AddResource(wrapper);
        return wrapper;
    }

    // Parts of an object, in the order the data rules want them.
    static void AddTransform(QEZ::GameObject& object, QZVec2 position = {}, QZVec2 scale = {100.0f, 100.0f}) {
        auto* transform = new QEZ::TransformComp();
        transform->Local = Transform(position, scale, 0.0f);
        // Bullet::Spore and Bullet::WaveBullet look for a transform when they are attached, so
        // this step has to come before them.
        object.AttachComp(transform);
    }
    static RigidBody* AddBody(QEZ::GameObject& object, int group, bool ghost = true) {
        auto* body = new RigidBody();
        // Gravity would add a fall to each flight path that a test measures.
        body->ApplyGravity = false;
        body->drag = 1.0f;
        body->Ghost = ghost;
        body->group = group;
        object.AttachComp(body);
        auto* collider = new ColliderComp();
        ColliderShape shape;
        shape.type = ColliderShape::AABB;
        shape.relativeScale = QZVec2(1.0f, 1.0f);
        collider->shapes.push_back(shape);
        object.AttachComp(collider);
        return body;
    }
    template <class T>
    static T* Add(QEZ::GameObject& object) {
        // Attaching runs the dependency check, so whatever T needs must be on the object already
        // for the returned pointer to be usable.
        T* component = new T();
        object.AttachComp(component);
        return component;
    }

    // A shot archetype: transform, renderable, body of group 1 and the given logic.
    template <class Logic>
    QEZ::Resource<Archetype>* AddShotArchetype(const std::string& name, const std::function<void(Logic&)>& set = {}) {
        // Capturing by reference works because AddArchetype runs the builder before it returns and
        // does not keep it.
        return AddArchetype(name, [&](QEZ::GameObject& object) {
            AddTransform(object, {}, {40.0f, 20.0f});
            Add<QEZ::Renderable>(object);
            // The body precedes the logic, since types such as BulletLogic are refused on an
            // object without a RigidBody.
            AddBody(object, 1);
            Logic* logic = Add<Logic>(object);
            // The default argument is an empty function; calling it would throw, so it is tested
            // first.
            if (set) set(*logic);
        });
    }

    // A live object in the scene.
    QEZ::GameObject* Spawn(const std::string& name, const Builder& build) {
        QEZ::GameObject* object = scene()->CreateObject();
        object->SetName(name);
        build(*object);
        // Initialize comes after the builder, so components start with the values set there, such
        // as an enemy's health and active flag.
        object->Initialize();
        return object;
    }

    // An active enemy of the group with a lot of health, at a place.
    QEZ::GameObject* SpawnEnemy(QZVec2 position, int group = 2, bool active = true) {
        return Spawn("Enemy", [&](QEZ::GameObject& object) {
            AddTransform(object, position);
            AddBody(object, group, false)->Dynamic = false;
            TargetEnemy* enemy = Add<TargetEnemy>(object);
            // Both values are set together so that the enemy starts at full health.
            enemy->health = enemy->maxHealth = kEnemyHealth;
            enemy->active = active;
        });
    }
    // A body of a group with nothing else, e.g. a wall.
    QEZ::GameObject* SpawnBody(const std::string& name, QZVec2 position, int group) {
        return Spawn(name, [&](QEZ::GameObject& object) {
            AddTransform(object, position);
            AddBody(object, group, false)->Dynamic = false;
        });
    }
    static float DamageTaken(const QEZ::GameObject* enemy) {
        // GetDerivedComp finds a TargetEnemy through its base, where GetComp would ask for exactly
        // Enemy. The object must still exist and carry an enemy component.
        return kEnemyHealth - enemy->GetDerivedComp<Enemy>()->health;
    }

    // Objects that are switched off are left out even though the scene still holds them. The
    // result is a separate vector, so a test may spawn objects while walking through it.
    std::vector<QEZ::GameObject*> ObjectsNamed(const std::string& name) const {
        std::vector<QEZ::GameObject*> found;
        for (QEZ::GameObject* object : scene()->objects)
            if (object->name == name && object->Active) found.push_back(object);
        return found;
    }
    size_t CountNamed(const std::string& name) const { return ObjectsNamed(name).size(); }
    // Takes the pointer only to look it up in the scene, so a test can ask about an object that
    // has been flushed.
    static bool Destroyed(const QEZ::GameObject* object) { return !QEZ::Scene::HasObject(object); }
    static QZVec2 PositionOf(const QEZ::GameObject* object) {
        // The object must have a transform, as the enemies, bodies and shots built by the helpers
        // above do.
        return object->GetComp<QEZ::TransformComp>()->Local.translation;
    }

    // Sounds --------------------------------------------------------------------------------
    void AddSounds(std::initializer_list<const char*> names) {
        // A failed ASSERT returns from this helper alone: the remaining names are skipped, and the
        // calling test runs on, marked as failed.
        for (const char* name : names) ASSERT_NE(testing_support::AddSoundResource(name), nullptr) << name;
    }
    // How often a sound was started on any channel.
    int Plays(const std::string& fileName) {
        // Adds up the plays of the channels whose sound path contains fileName. The match is by
        // substring, so "Shot" would count "BigShot.wav" too; channels without a sound are passed
        // over.
        int plays = 0;
        for (QEZ::FakeAudioBackend::Channel& channel : audio->backend->channels)
            if (channel.sound && audio->backend->PathOf(channel.sound).find(fileName) != std::string::npos)
                plays += channel.plays;
        return plays;
    }

    // Declared first, so the fake platform is constructed before the other members and destroyed
    // after them.
    testing_support::FakePlatform fake;
    QEZ::Window* window = nullptr;
    QEZ::Input* input = nullptr;
    QEZ::FRC* frc = nullptr;
    // Held by pointer so that SetUp can create it after the scene systems have started and
    // TearDown can end it before physics is released.
    std::unique_ptr<testing_support::FakeAudio> audio;
    // Lives as long as the fixture, so error boxes raised during SetUp are recorded as well.
    testing_support::ErrorRecorder errors;
};

}  // namespace weapons_test
