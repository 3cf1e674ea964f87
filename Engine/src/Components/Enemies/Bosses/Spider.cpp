#include "Components/Enemies/Bosses/Spider.h"

#include <imgui.h>

#include "Components/Others/Animation.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Web_Boss, QEZ::LogicComp, "class Web_Boss");
QEZ_TYPE_DEF(WebSpider, QEZ::LogicComp, "class WebSpider");

namespace {

constexpr float kFadeStart = 23.5f;
constexpr float kLifetime = 25.5f;
constexpr float kFadeStep = 0.008333334f;

float FrameTime() { return static_cast<float>(QEZ::FRC::Instance()->dt); }

void Place(QEZ::GameObject* object, QZVec2 p) {
    auto* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    if (!transform) return;
    transform->Local.translation = p;
    transform->Local.translationZ.x = p.x;
    transform->Local.translationZ.y = p.y;
}

}  // namespace

QEZ::IComp* Web_Boss::Clone() const { return QEZ::Factory::Instance()->Clone<Web_Boss>(this); }

void Web_Boss::Initialize() {
    QEZ::LogicComp::Initialize();
    if (owner) owner->Subscribe(this, &Web_Boss::OnAnimEnded);
}

void Web_Boss::OnAnimEnded(const QEZ::OnAnimEnded&) {
    if (auto* anim = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr) anim->paused = true;
}

void Web_Boss::Update() {
    const float dt = FrameTime();
    releaseTimer += dt;
    lifeTimer += dt;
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
    const auto* transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    const QZVec2 scale = transform ? transform->Local.scale : QZVec2(1.0f, 1.0f);
    const QZVec2 p = transform ? transform->Local.translation : QZVec2();

    const char* name = Horizontal ? "Boss_MiniSpider_Horizontal.arch" : "Boss_MiniSpider_Vertical.arch";
    Archetype* arch = nullptr;
    if (auto* wrapper = QEZ::ResourceManager::Instance()->GetArchetype(name)) arch = wrapper->Get();
    QEZ::GameObject* spider = arch ? arch->Clone() : nullptr;

    // Horizontal webs lie at x 0, so half the length is the web's right end.
    if (Horizontal) {
        Place(spider, QZVec2(scale.x * 0.5f, p.y));
        releaseTimer = -0.5f;
    } else {
        Place(spider, QZVec2(p.x, scale.x * 0.5f + 50.0f));
        releaseTimer = 0.0f;
    }
    --S_counter;
    if (spider) QEZ::Scene::AddObject(spider);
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

QEZ::IComp* WebSpider::Clone() const { return QEZ::Factory::Instance()->Clone<WebSpider>(this); }

void WebSpider::Update() {
    turnTimer += FrameTime();
    if (turnTimer <= 4.0f) return;
    if (auto* transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr)
        transform->Local.rotation += 3.1415927f;
    turnTimer = 0.0f;
}
