/*
 * Builds a player inside a test scene and gives tests short calls to drive and inspect it. SetUp
 * registers the component types and sounds, then MakePlayer creates the object and keeps raw
 * pointers to its components, which the other helpers use without checking. So MakePlayer has to
 * run before any helper that touches the player, the controller or the hearts. Input is written
 * straight into the input system's key states, and a frame is one controller update that reads
 * them.
 */
#include "PlayerStage.h"

#include "Audio/SoundEmitter.h"
#include "Components/Interface/CollectiblesLogic.h"
#include "Components/Interface/Heart.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Others/TextComp.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/BigBubbleLogic.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Controller.h"
#include "Components/Player/LaserLogic.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Weapon_Logic.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/AutoDestroy.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/SceneSystems.h"
#include "Support/SoundResources.h"

namespace {

const char* const kSounds[] = {"ToviGetHit.wav", "LifeUp.wav", "PowerUp.wav", "UltimateReady.wav",
                               "CrayonUltimateSentence.wav"};

}  // namespace

void PlayerStage::SetUp() {
    QEZ::Factory* factory = QEZ::Factory::Instance();
    factory->Register<QEZ::Renderable>();
    factory->Register<SoundEmitter>();
    factory->Register<Controller>();
    factory->Register<Ultimate_Logic>();
    factory->Register<Weapon_Logic>();
    factory->Register<Basic_Weapon>();
    factory->Register<Laser_Weapon>();
    factory->Register<Bubble_Weapon>();
    factory->Register<BigBubbleLogic>();
    factory->Register<LaserLogic>();
    factory->Register<Heart>();
    factory->Register<CollectiblesLogic>();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs with a
    // sound missing.
    for (const char* sound : kSounds) ASSERT_NE(testing_support::AddSoundResource(sound), nullptr);
}

void PlayerStage::TearDown() {
    // The player leaves while the graphics system it was drawn by is still there.
    stage.Scene().Clear();
    QEZ::Graphics::ReleaseInstance();
}

// Levels count from 0 but file names from 1: ("laser", 3, "up") gives "P_laser4_up.anim".
std::string PlayerStage::AnimFile(const char* weapon, int level, const char* kind) {
    return std::string("P_") + weapon + std::to_string(level + 1) + "_" + kind + ".anim";
}

// Registers 3 weapons x 4 levels x 5 kinds = 60 animations, plus those for being hurt, the special
// ability and the boss level. The set includes "down" files for the laser, although its states
// show "up" instead.
void PlayerStage::AddPlayerAnimations() {
    for (const char* weapon : {"cannon", "bubble", "laser"})
        for (int level = 0; level < 4; ++level)
            for (const char* kind : {"idle", "attack", "back", "up", "down"})
                stage.AddFramedAnimation(AnimFile(weapon, level, kind),
                                         {std::string(kind) == "attack" ? kAttackLength : 1.0f});
    for (const char* name : {"defaultdamage.anim", "P_cannon_ultimate.anim", "P_bubble_ultimate.anim",
                             "P_laser_ultimate_idle.anim", "canonultimate.anim"})
        stage.AddFramedAnimation(name, {1.0f});
}

// With initialize false the controller is left unstarted, so a test can change the player or the
// scene first and call Initialize itself.
void PlayerStage::MakePlayer(bool initialize) {
    using testing_support::GameplayStage;
    player = stage.MakePlayer({},
                              GameplayStage::kHud | GameplayStage::kSprite | GameplayStage::kWeapons |
                                  GameplayStage::kController | GameplayStage::kOnlyBodyStarts,
                              {300.0f, 230.0f});
    // Indexed by life number, 1 to 5, to match the object names; hearts[0] stays null.
    for (int life = 1; life <= 5; ++life) hearts[life] = stage.Scene().FindObject(("Live" + std::to_string(life)).c_str());
    body = player->GetComp<RigidBody>();
    renderable = player->GetComp<QEZ::Renderable>();
    anim = player->GetComp<QEZ::AnimComp>();
    weapons = player->GetComp<Weapon_Logic>();
    basic = player->GetComp<Basic_Weapon>();
    laser = player->GetComp<Laser_Weapon>();
    bubble = player->GetComp<Bubble_Weapon>();
    special = player->GetComp<Ultimate_Logic>();
    controller = player->GetComp<Controller>();
    // Leaves this function before the call below can use a null controller. A fatal assertion
    // returns only from the function it is in, not from the calling test.
    ASSERT_NE(controller, nullptr);
    if (initialize) controller->Initialize();
}

void PlayerStage::Hold(int key) { QEZ::Input::Instance()->keyStates[key] = 1; }
// Nothing in this fixture turns a pressed key into a held one. For a key that goes down and stays
// down, call Press, Frame, then Hold.
void PlayerStage::Press(int key) { QEZ::Input::Instance()->keyStates[key] = 2; }
void PlayerStage::Release(int key) { QEZ::Input::Instance()->keyStates[key] = 0; }
void PlayerStage::ReleaseAll() {
    // Iterates by reference so that the real states are cleared, not copies.
    for (auto& state : QEZ::Input::Instance()->keyStates) state = 0;
}

// The fixture itself updates no other component, so what changes here comes from the controller
// and whatever it calls.
void PlayerStage::Frame() { controller->Update(); }

void PlayerStage::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

// Creates a new object on each call. It does not touch the player until it is passed to Touch or
// KeepTouching.
QEZ::GameObject* PlayerStage::Other(int group, const char* name, QZVec2 position) {
    QEZ::GameObject* other = stage.Create(name, position);
    other->AddComp<RigidBody>();
    other->GetComp<RigidBody>()->group = group;
    return other;
}

void PlayerStage::Touch(QEZ::GameObject* other) { testing_support::GameplayStage::Touch(player, other); }

void PlayerStage::KeepTouching(QEZ::GameObject* other) { testing_support::GameplayStage::KeepTouching(player, other); }

QZVec2 PlayerStage::PlayerPosition() const { return player->GetComp<QEZ::TransformComp>()->Local.translation; }

void PlayerStage::PlacePlayer(QZVec2 position) { testing_support::PlaceObject(player, position); }

std::string PlayerStage::State() const {
    // The leading :: is needed because inside this class the name State means the member function,
    // which hides the type. No current state reads as an empty string.
    const ::State* current = controller->stateMachine.current;
    return current ? current->name : std::string();
}

// Reads the state that is waiting to be entered, while State() still gives the one in force.
std::string PlayerStage::NextState() const {
    const ::State* next = controller->stateMachine.next;
    return next ? next->name : std::string();
}

std::string PlayerStage::PlayerAnimName() const { return anim->animation ? anim->animation->GetName() : std::string(); }

// Life must be 1 to 5. A heart without an animation gives an empty string.
std::string PlayerStage::HeartAnim(int life) const {
    const auto* heartAnim = hearts[life]->GetComp<QEZ::AnimComp>();
    return heartAnim->animation ? heartAnim->animation->GetName() : std::string();
}

bool PlayerStage::HeartPaused(int life) const { return hearts[life]->GetComp<QEZ::AnimComp>()->paused; }

bool PlayerStage::HeartFull(int life) const { return hearts[life]->GetComp<Heart>()->full; }

// Counts objects, so two objects playing the same sound count as 2. Emitters with no current sound
// are skipped, and the name must match in full, extension included.
int PlayerStage::EffectsPlaying(const std::string& soundName) const {
    int count = 0;
    for (const QEZ::GameObject* object : stage.Scene().objects) {
        const SoundEmitter* emitter = object->GetComp<SoundEmitter>();
        if (emitter && emitter->currentSound && emitter->currentSound->GetName() == soundName) ++count;
    }
    return count;
}
