#include "Components/Enemies/BossBehaviour.h"

#include <imgui.h>

#include "Components/Enemies/Bosses/BossSteps.h"
#include "Components/Enemies/Bosses/Darkness.h"
#include "Components/Enemies/Bosses/Dogs.h"
#include "Components/Enemies/Bosses/Spider.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Player/Controller.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"
#include "Utilities/XMLSerializer.h"

QEZ_TYPE_DEF(BossBehaviour, Enemy, "class BossBehaviour");

int bossAttackSelector = 0;
int spiderAttackCount = 0;
bool darknessFirstWavesDone = false;
bool darknessSecondWavesDone = false;

using QEZ::GameObject;

namespace {

constexpr const char* kSpriteTemplate = DataNames::kSpriteTemplateFile;
constexpr float kBarHeight = 15.0f;
constexpr float kSquareHeight = 20.0f;
// Bar width per point of health: 0.7 of a unit, at half scale.
constexpr float kWidthPerHealth = 0.35f;

void SetPosition(GameObject* object, const QZVec2& p) {
    if (auto* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr) {
        transform->Local.translation = p;
        transform->Local.translationZ.x = p.x;
        transform->Local.translationZ.y = p.y;
    }
}

void SetScale(GameObject* object, const QZVec2& s) {
    if (auto* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr) transform->Local.scale = s;
}

void SetTexture(GameObject* object, const char* textureName) {
    if (auto* renderable = object ? object->GetComp<QEZ::Renderable>() : nullptr)
        renderable->texture = QEZ::ResourceManager::Instance()->GetTexture(textureName);
}

GameObject* CloneArchetype(const char* name) {
    QEZ::Resource<Archetype>* arch = QEZ::ResourceManager::Instance()->GetArchetype(name);
    Archetype* source = arch ? arch->Get() : nullptr;
    return source ? source->Clone() : nullptr;
}

// A sprite made in the current scene, so that it goes with the level.
GameObject* NewSprite(QEZ::Scene* scene) {
    GameObject* sprite = scene->CreateObject();
    QEZ::LoadObjectFromFile(sprite, kSpriteTemplate);
    sprite->Initialize();
    return sprite;
}

void DestroyIfPresent(GameObject* object) {
    if (object && QEZ::Scene::HasObject(object)) QEZ::Scene::Current()->DestroyObject(object);
}

struct FaceIcon {
    const char* texture;
    float size;
};

constexpr FaceIcon kFaces[] = {
    {DataNames::kHSmallDogFaceIdle00Texture, 60.0f},
    {DataNames::kHBigDogFaceIdle00Texture, 60.0f},
    {DataNames::kHSpiderBossIdle00Texture, 65.0f},
    {DataNames::kBossIconTexture, 65.0f},
};

template <class S>
void Add(StateMachine& machine) {
    machine.AddState(new S());
}

}  // namespace

BossBehaviour::BossBehaviour(const BossBehaviour& other) : Enemy(other), BossType(other.BossType) {}

BossBehaviour::~BossBehaviour() {
    if (!machine.states.empty()) machine.DeleteStates();
}

QEZ::IComp* BossBehaviour::Clone() const { return QEZ::Factory::Instance()->Clone<BossBehaviour>(this); }

void BossBehaviour::OnInitialize() {
    if (healthBar && QEZ::Scene::HasObject(healthBar)) QEZ::Scene::Current()->DestroyObject(healthBar);
    healthBar = nullptr;
    machine.owner = owner;
    switch (BossType) {
        case 0:
            bossAttackSelector = 0;
            CreateLittleDogStates();
            break;
        case 1:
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

void BossBehaviour::OnUpdate() {
    machine.Update();
    animEnded = false;
    UpdateHealthBar();
}

void BossBehaviour::UpdateHealthBar() {
    if (!healthBar || !QEZ::Scene::HasObject(healthBar)) return;
    const float w = health * kWidthPerHealth;
    SetScale(healthBar, QZVec2(w, kBarHeight));
    SetPosition(healthBar, barOrigin + QZVec2(w * 0.5f, 0.0f));
    if (maxHealth * 0.5f < health) return;
    SetTexture(healthBar, DataNames::kHYellowBarIdle00Texture);
    SetTexture(barSquare, DataNames::kHYellowquareIdle00Texture);
    if (maxHealth * 0.25f < health) return;
    SetTexture(healthBar, DataNames::kHRedBarIdle00Texture);
    SetTexture(barSquare, DataNames::kHRedSquareIdle00Texture);
    if (health > 0.0f) return;
    DestroyIfPresent(healthBar);
    healthBar = nullptr;
}

void BossBehaviour::CreateHealthBar(const QZVec2& origin) {
    if (healthBar) return;
    QEZ::Scene* scene = QEZ::Scene::Current();
    if (!scene) return;

    healthBar = CloneArchetype(DataNames::kBossBarArch);
    if (!healthBar) return;
    SetPosition(healthBar, origin);
    barOrigin = origin;
    SetTexture(healthBar, DataNames::kHGreenBarIdle00Texture);
    QEZ::Scene::AddObject(healthBar);

    barSquare = NewSprite(scene);
    SetPosition(barSquare, origin + QZVec2(health * kWidthPerHealth * 0.5f, 0.0f));
    SetScale(barSquare, QZVec2(health * kWidthPerHealth, kSquareHeight));
    SetTexture(barSquare, DataNames::kHGreenSquareIdle00Texture);

    GameObject* face = NewSprite(scene);
    SetPosition(face, origin);
    if (BossType >= 0 && BossType < static_cast<int>(sizeof kFaces / sizeof kFaces[0])) {
        SetTexture(face, kFaces[BossType].texture);
        SetScale(face, QZVec2(kFaces[BossType].size, kFaces[BossType].size));
    }
    SetPosition(face, origin - QZVec2(50.0f, 0.0f));

    active = true;
}

void BossBehaviour::OnShutdown() {
    if (spiderButt) {
        DestroyIfPresent(spiderButt);
        DestroyIfPresent(spiderHands);
        DestroyIfPresent(spiderKnittingHands);
    }
    DestroyIfPresent(healthBar);
}

void BossBehaviour::EditExtra(ImGuiContext*) { ImGui::InputInt("Boss Type", &BossType, 1, 100); }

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
    Add<WinCinematic_BG>(machine);
    Add<Dead_D>(machine);
    machine.SetInitialState("Enter_D");
    SetName("Darkness");
}

// ---------------------------------------------------------------------------------------------

namespace {

GameObject* FindPlayer() {
    RigidBody* body = QEZ::PhySys::Instance()->FindPlayerBody();
    return body ? body->owner : nullptr;
}

}  // namespace

void WinCinematic_BG::Enter() {
    focus = CloneArchetype(DataNames::kFocusArch);
    GameObject* player = FindPlayer();
    auto* playerTransform = player ? player->GetComp<QEZ::TransformComp>() : nullptr;
    if (playerTransform) playerTransform->Local.translationZ.z = 15.0f;
    // The player's updates stop for the cinematic, so a hit blink would stay red to the end.
    boss_steps::ClearTint(player);
    if (focus) {
        SetPosition(focus, QZVec2(0.0f, 0.0f));
        if (auto* t = focus->GetComp<QEZ::TransformComp>()) t->Local.scale = t->Local.scale * 5.0f;
        if (QEZ::Scene::Current())
            QEZ::Scene::AddObject(focus);
        else {
            delete focus;
            focus = nullptr;
        }
    }
    if (playerTransform) {
        startPosition = playerTransform->Local.translation;
        startScale = playerTransform->Local.scale;
    }
    QEZ::FRC::Instance()->menuMode = true;
}

void WinCinematic_BG::Update() {
    GameObject* player = FindPlayer();
    auto* playerTransform = player ? player->GetComp<QEZ::TransformComp>() : nullptr;
    if (timer < 2.0f) {
        const float s = timer * 0.5f;
        if (playerTransform) {
            SetPosition(player, startPosition * (1.0f - s));
            playerTransform->Local.scale = startScale + (startScale * 3.0f - startScale) * s;
        }
        if (focus && QEZ::Scene::HasObject(focus))
            SetScale(focus, QZVec2(9600.0f, 5400.0f) + (QZVec2(1920.0f, 1080.0f) - QZVec2(9600.0f, 5400.0f)) * s);
        return;
    }
    if (!victoryStarted) {
        if (auto* anim = player ? player->GetComp<QEZ::AnimComp>() : nullptr)
            anim->SetAnim(QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(DataNames::kPVictoryAnim));
        victoryStarted = true;
        return;
    }
    auto* controller = player ? player->GetComp<Controller>() : nullptr;
    if (controller && controller->animEnded) {
        if (auto* anim = player->GetComp<QEZ::AnimComp>()) {
            anim->paused = true;
            anim->frameIndex = 0;
            anim->timer = 0.0f;
        }
        SetTexture(player, DataNames::kPVictory0009Texture);
    }
    if (timer <= 4.0f) return;
    const char* nextLevel = DataNames::kYouWinLevel;
    if (machine && machine->GetState("Shoot_Line_BD"))
        nextLevel = DataNames::kTransition12Level;
    else if (machine && machine->GetState("Idle_S"))
        nextLevel = DataNames::kYouWinFakeLevel;
    if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->ChangeLevel(nextLevel, true);
}
