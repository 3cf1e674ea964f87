/*
 * Runs a boss as a state machine and draws its health. At start the boss type decides which states
 * go into the machine; from then on each frame steps the machine first, then drops the
 * animation-ended flag, then redraws the bar from the current health. States call back into this
 * class: the darkness's intro state, for one, creates the bar when it is over, and that same call
 * activates the boss. The bar belongs to the scene, so it is checked for life before each redraw.
 */
#include "Components/Enemies/BossBehaviour.h"

#include <imgui.h>

#include "Components/Enemies/Bosses/BossSteps.h"
#include "Components/Enemies/Bosses/Darkness/DarknessHandAttacks.h"
#include "Components/Enemies/Bosses/Darkness/DarknessRangedAttacks.h"
#include "Components/Enemies/Bosses/Darkness/DarknessStates.h"
#include "Components/Enemies/Bosses/Dogs/BigDogStates.h"
#include "Components/Enemies/Bosses/Dogs/LittleDogStates.h"
#include "Components/Enemies/Bosses/Spider/SpiderStates.h"
#include "Components/Enemies/Bosses/WinCinematic_BG.h"
#include "Composition/Events.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Resources/DataNames.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"
#include "Utilities/ISerializer.h"
#include "Utilities/XMLSerializer.h"

QEZ_TYPE_DEF(BossBehaviour, Enemy, "class BossBehaviour");

int bossAttackSelector = 0;
int spiderAttackCount = 0;
bool darknessFirstWavesDone = false;
bool darknessSecondWavesDone = false;

using QEZ::GameObject;
using QEZ::TransformComp;
using boss_steps::Destroy;
using boss_steps::SetTexture;

namespace {

constexpr const char* kSpriteTemplate = DataNames::kSpriteTemplateFile;
constexpr float kBarHeight = 15.0f;
constexpr float kSquareHeight = 20.0f;
// Bar width per point of health: 0.7 of a unit, at half scale.
constexpr float kWidthPerHealth = 0.35f;

void SetScale(GameObject* object, const QZVec2& s) {
    if (TransformComp* transform = TransformComp::Of(object)) transform->Local.scale = s;
}

// A sprite made in the current scene, so that it goes with the level.
GameObject* NewSprite(QEZ::Scene* scene) {
    // The template gives the new object its components, so the load has to come before Initialize.
    GameObject* sprite = scene->CreateObject();
    QEZ::LoadObjectFromFile(sprite, kSpriteTemplate);
    sprite->Initialize();
    return sprite;
}

struct FaceIcon {
    const char* texture;
    float size;
};

// Indexed by BossType, so the order must follow the cases in OnInitialize. CreateHealthBar takes
// its upper bound from the size of this table; a type beyond it gets a face sprite with the
// template's own look.
constexpr FaceIcon kFaces[] = {
    {DataNames::kHSmallDogFaceIdle00Texture, 60.0f},
    {DataNames::kHBigDogFaceIdle00Texture, 60.0f},
    {DataNames::kHSpiderBossIdle00Texture, 65.0f},
    {DataNames::kBossIconTexture, 65.0f},
};

template <class S>
void Add(StateMachine& machine) {
    // The raw pointer stays with the machine until the destructor calls DeleteStates.
    machine.AddState(new S());
}

}  // namespace

// The machine is left out on purpose of ownership: a clone builds its own states in OnInitialize
// instead of holding pointers that another boss will delete.
BossBehaviour::BossBehaviour(const BossBehaviour& other) : Enemy(other), BossType(other.BossType) {}

BossBehaviour::~BossBehaviour() {
    if (!machine.states.empty()) machine.DeleteStates();
}

QEZ::IComp* BossBehaviour::Clone() const { return QEZ::Factory::Instance()->Clone<BossBehaviour>(this); }

void BossBehaviour::OnInitialize() {
    Destroy(healthBar);
    // CreateHealthBar returns at once while this pointer is set, so it must be cleared here or a
    // boss started again would never get a new bar.
    healthBar = nullptr;
    machine.owner = owner;
    switch (BossType) {
        case 0:
            bossAttackSelector = 0;
            CreateLittleDogStates();
            break;
        case 1:
            // Unlike the other types, the big dog leaves bossAttackSelector at whatever value it
            // holds.
            CreateBigDogStates();
            break;
        case 2:
            bossAttackSelector = 1;
            CreateSpiderStates();
            break;
        case 3:
            bossAttackSelector = 0;
            CreateDarknessStates();
            break;
        default:
            break;
    }
    if (owner) owner->Subscribe(this, &BossBehaviour::OnAnimEnded);
}

void BossBehaviour::OnAnimEnded(const QEZ::OnAnimEnded&) { animEnded = true; }

// The flag is cleared after the machine has stepped. An animation end reported since the last
// update is thus seen by one step; clearing it first would hide it from the states.
void BossBehaviour::OnUpdate() {
    machine.Update();
    animEnded = false;
    UpdateHealthBar();
}

void BossBehaviour::UpdateHealthBar() {
    if (!QEZ::Alive(healthBar)) return;
    const float w = health * kWidthPerHealth;
    SetScale(healthBar, QZVec2(w, kBarHeight));
    // Sprites are placed by their centre, so the centre moves by half the width to keep the left
    // end at barOrigin. With 1000 health the bar is 350 wide and centred 175 to the right; with
    // 400 it is 140 wide and centred at 70.
    TransformComp::Place(healthBar, barOrigin + QZVec2(w * 0.5f, 0.0f));
    // Both limits are inclusive: with a maximum of 1000 the bar turns yellow at 500 and red at
    // 250. The red step overwrites the yellow textures set just above.
    if (maxHealth * 0.5f < health) return;
    SetTexture(healthBar, DataNames::kHYellowBarIdle00Texture);
    SetTexture(barSquare, DataNames::kHYellowquareIdle00Texture);
    if (maxHealth * 0.25f < health) return;
    SetTexture(healthBar, DataNames::kHRedBarIdle00Texture);
    SetTexture(barSquare, DataNames::kHRedSquareIdle00Texture);
    if (health > 0.0f) return;
    Destroy(healthBar);
    healthBar = nullptr;
}

// Without a scene or a bar archetype this returns before active is set, so the boss is then not
// activated by this call.
void BossBehaviour::CreateHealthBar(const QZVec2& origin) {
    if (healthBar) return;
    QEZ::Scene* scene = QEZ::Scene::Current();
    if (!scene) return;

    healthBar = QEZ::CloneArchetype(DataNames::kBossBarArch);
    if (!healthBar) return;
    TransformComp::Place(healthBar, origin);
    barOrigin = origin;
    SetTexture(healthBar, DataNames::kHGreenBarIdle00Texture);
    QEZ::AddToScene(healthBar);

    barSquare = NewSprite(scene);
    // The frame is sized once from the health at this moment and is not resized later, so it shows
    // the full width while the bar shrinks inside it.
    TransformComp::Place(barSquare, origin + QZVec2(health * kWidthPerHealth * 0.5f, 0.0f));
    SetScale(barSquare, QZVec2(health * kWidthPerHealth, kSquareHeight));
    SetTexture(barSquare, DataNames::kHGreenSquareIdle00Texture);

    GameObject* face = NewSprite(scene);
    TransformComp::Place(face, origin);
    if (BossType >= 0 && BossType < static_cast<int>(sizeof kFaces / sizeof kFaces[0])) {
        SetTexture(face, kFaces[BossType].texture);
        SetScale(face, QZVec2(kFaces[BossType].size, kFaces[BossType].size));
    }
    TransformComp::Place(face, origin - QZVec2(50.0f, 0.0f));

    active = true;
}

void BossBehaviour::OnShutdown() {
    // spiderButt stands for the whole set: the other two parts are looked at only if it was set.
    // Destroy itself skips null pointers and objects that have already gone.
    if (spiderButt) {
        Destroy(spiderButt);
        Destroy(spiderHands);
        Destroy(spiderKnittingHands);
    }
    Destroy(healthBar);
}

void BossBehaviour::EditExtra(ImGuiContext*) { ImGui::InputInt("Boss Type", &BossType, 1, 100); }

// Must be read before OnInitialize, which picks the state set from it.
void BossBehaviour::StreamReadExtra(QEZ::ISerializer* serializer) { serializer->ReadInt("BossType", &BossType); }

void BossBehaviour::StreamWriteExtra(QEZ::ISerializer* serializer) { serializer->WriteInt("BossType", &BossType); }

void BossBehaviour::CreateLittleDogStates() {
    Add<Idle_LD>(machine);
    Add<Waiting_LD>(machine);
    Add<Preparation_LD>(machine);
    Add<Charge_LD>(machine);
    Add<PrepareJump_LD>(machine);
    Add<JumpBack_LD>(machine);
    Add<RecoverJump_LD>(machine);
    Add<Dead_LD>(machine);
    // The name must equal the one that the state passes to its State base, since the machine finds
    // states by name.
    machine.SetInitialState("Waiting_LD");
    SetName("LittleDog");
}

void BossBehaviour::CreateBigDogStates() {
    Add<Idle_BD>(machine);
    Add<Waiting_BD>(machine);
    Add<Send_Fleas_BD>(machine);
    Add<Shoot_Cone_BD>(machine);
    Add<Shoot_Line_BD>(machine);
    Add<Dead_BD>(machine);
    Add<WinCinematic_BG>(machine);
    machine.SetInitialState("Waiting_BD");
    SetName("BigDog");
}

void BossBehaviour::CreateSpiderStates() {
    Add<Enter_S>(machine);
    Add<Intro_S>(machine);
    Add<Idle_S>(machine);
    Add<Attack_Cone_S>(machine);
    Add<Attack_WebBall_S>(machine);
    Add<Spawn_Spiders_UD_S>(machine);
    Add<Spawn_Spiders_LR_S>(machine);
    Add<WinCinematic_BG>(machine);
    Add<Dead_S>(machine);
    machine.SetInitialState("Enter_S");
    SetName("Spider");
}

// Idle_D and the other darkness states switch by name, so each name they ask for needs its state
// added here.
void BossBehaviour::CreateDarknessStates() {
    Add<Enter_D>(machine);
    Add<Intro_D>(machine);
    Add<Idle_D>(machine);
    Add<Attack_LaserMove_D>(machine);
    Add<Attack_LaserTP_D>(machine);
    Add<Attack_Tentacles_V_D>(machine);
    Add<Attack_Hand_Smash_D>(machine);
    Add<Attack_Double_Team_D>(machine);
    Add<Spawn_First_Waves_D>(machine);
    Add<Spawn_Second_Waves_D>(machine);
    // Dead_D hands over to this state under the name WinCinematic.
    Add<WinCinematic_BG>(machine);
    Add<Dead_D>(machine);
    machine.SetInitialState("Enter_D");
    SetName("Darkness");
}
