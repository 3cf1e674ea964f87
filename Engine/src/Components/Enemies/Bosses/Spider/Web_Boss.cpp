/*
 * Runs a web on two timers that advance together in Update: one paces the spiders, the other
 * decides when the web fades and when its object is destroyed. ReleaseSpider clones a spider at
 * the web's end, lowers the count and rewinds the release timer, so each release sets the wait for
 * the next. When the owner's animation ends, the handler pauses it.
 */
#include "Components/Enemies/Bosses/Spider/Web_Boss.h"

#include <imgui.h>

#include "Components/Enemies/Bosses/BossSteps.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/DataNames.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Web_Boss, QEZ::LogicComp, "class Web_Boss");

namespace {

constexpr float kFadeStart = 23.5f;
constexpr float kLifetime = 25.5f;
// Taken off per update, not per second: 120 updates bring alpha from 1 to about 0, which fills the
// 2 s between fade start and end at 60 updates a second.
constexpr float kFadeStep = 0.008333334f;

}  // namespace

QEZ::IComp* Web_Boss::Clone() const { return QEZ::Factory::Instance()->Clone<Web_Boss>(this); }

void Web_Boss::Initialize() {
    QEZ::LogicComp::Initialize();
    if (owner) owner->Subscribe(this, &Web_Boss::OnAnimEnded);
}

void Web_Boss::OnAnimEnded(const QEZ::OnAnimEnded&) { boss_steps::SetPaused(owner, true); }

void Web_Boss::Update() {
    const float dt = boss_steps::FrameTime();
    releaseTimer += dt;
    lifeTimer += dt;
    // releaseTimer starts at -0.3, so the first spider comes after about 1.3 s.
    if (S_counter != 0 && releaseTimer > 1.0f) ReleaseSpider();

    if (lifeTimer < kFadeStart) return;
    alpha -= kFadeStep;
    if (auto* renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr) {
        renderable->modulationColor[0] = 1.0f;
        renderable->modulationColor[1] = 1.0f;
        renderable->modulationColor[2] = 1.0f;
        renderable->modulationColor[3] = alpha;
    }
    if (lifeTimer >= kLifetime && owner)
        if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(owner);
}

void Web_Boss::ReleaseSpider() {
    const QEZ::TransformComp* transform = QEZ::TransformComp::Of(owner);
    const QZVec2 scale = transform ? transform->Local.scale : QZVec2(1.0f, 1.0f);
    const QZVec2 p = boss_steps::PositionOf(transform);

    const char* name = Horizontal ? DataNames::kBossMiniSpiderHorizontalArch : DataNames::kBossMiniSpiderVerticalArch;
    QEZ::GameObject* spider = QEZ::CloneArchetype(name);

    // Horizontal webs lie at x 0, so half the length is the web's right end.
    if (Horizontal) {
        QEZ::TransformComp::Place(spider, QZVec2(scale.x * 0.5f, p.y));
        // Starting below zero makes the gap between horizontal releases about 1.5 s, against 1 s
        // for vertical ones.
        releaseTimer = -0.5f;
    } else {
        // A vertical web also keeps its length in scale.x: 1000 gives y 550.
        QEZ::TransformComp::Place(spider, QZVec2(p.x, scale.x * 0.5f + 50.0f));
        releaseTimer = 0.0f;
    }
    --S_counter;
    QEZ::AddToScene(spider);
}

void Web_Boss::StreamRead(QEZ::ISerializer* serializer) {
    serializer->ReadInt("S_counter", &S_counter);
    serializer->ReadBool("Horizontal", &Horizontal);
}

void Web_Boss::StreamWrite(QEZ::ISerializer* serializer) {
    serializer->WriteInt("S_counter", &S_counter);
    serializer->WriteBool("Horizontal", &Horizontal);
}

void Web_Boss::Edit(QEZ::GameObject*) {
    ImGui::InputInt("S_counter", &S_counter, 1, 100);
    ImGui::Checkbox("Horizontal", &Horizontal);
}
