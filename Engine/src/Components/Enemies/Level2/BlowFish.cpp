/*
 * An enemy that waits unseen, rises, holds, fires a ring of shots and sinks again, while a
 * fountain object carries it to the left. OnInitialize builds this as a script of steps, and
 * OnUpdate moves the fountain and the fish before running the script. The step methods share
 * motionTimer and topHeight, so their order matters: Risen and Held count on one clock, and Sunk
 * starts from the height Risen stored. When the script has finished, the fish gets an AutoDestroy
 * component.
 */
#include "Components/Enemies/Level2/BlowFish.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "Audio/SoundEmitter.h"
#include "Components/Enemies/EnemyAnimation.h"
#include "Components/Enemies/EnemyMotion.h"
#include "Components/Enemies/EnemyShots.h"
#include "Components/Enemies/ResourceFields.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Player/LinearBulletMovement.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/AutoDestroy.h"
#include "Physics/ColliderComp.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(BlowFish, Enemy, "class BlowFish");

using namespace enemy_kinds;

namespace {
// Far enough that nothing ever reaches the collider.
constexpr float kOutOfReach = 1e9f;
}  // namespace

QEZ::IComp* BlowFish::Clone() const { return QEZ::Factory::Instance()->Clone<BlowFish>(this); }

// The chain stops at the first component that cannot be added, and the result is then false.
bool BlowFish::AddDependencies() {
    return AddDependency<QEZ::TransformComp>() && AddDependency<QEZ::Renderable>() &&
           AddDependency<QEZ::AnimComp>() && AddDependency<SoundEmitter>();
}

// Shifts only the first shape, and only along x. This takes the fish out of play while it is
// hidden, without removing its collider.
void BlowFish::SetColliderOffset(float x) {
    ColliderComp* collider = owner ? owner->GetComp<ColliderComp>() : nullptr;
    if (collider && !collider->shapes.empty()) collider->shapes.front().relativePosition.x = x;
}

// An animation with fewer frames than the script expects uses its last frame's end.
float BlowFish::FrameEnd(int index) const {
    const QEZ::Animation* a = Anim ? Anim->Get() : nullptr;
    if (!a || a->frames.empty()) return 0.0f;
    // Clamped at both ends, so a negative index gives the first frame and a huge one, as Sunk
    // passes, gives the last.
    const size_t i = std::min(static_cast<size_t>(index < 0 ? 0 : index), a->frames.size() - 1);
    return a->frames[i].time;
}

void BlowFish::OnInitialize() {
    renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr;
    transform = QEZ::TransformComp::Of(owner);
    animComp = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    sound = owner ? owner->GetComp<SoundEmitter>() : nullptr;

    // Starts hidden, paused and out of reach; HiddenLongEnough undoes the first and the last of
    // these when the wait is over.
    if (renderable) renderable->Visible = false;
    PauseOnFirstFrame(animComp);
    SetColliderOffset(kOutOfReach);

    script = AnimSyncrhonizer<BlowFish>();
    script.anim = animComp;
    script.owner = this;
    // The bool methods return true once their stretch is over, while Rise and RingBurst do the
    // work of their step.
    script.AddStep(nullptr, &BlowFish::HiddenLongEnough);
    script.AddStep(Anim, &BlowFish::Risen, &BlowFish::Rise);
    script.AddStep(Anim, &BlowFish::Held);
    script.AddStep(Anim, nullptr, &BlowFish::RingBurst);
    script.AddStep(Anim, &BlowFish::Sunk);
    script.AddStep(nullptr);

    QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
    if (!Font) Font = resources->GetArchetype("");
    if (!Bullet) Bullet = resources->GetArchetype("");

    const QZVec2 own = PositionOf(transform);
    // Placed 50 below the fish. Sunk adds the same 50 to find the height to return to, so the two
    // numbers must change together.
    fountain = CloneAt(Font, QZVec2(own.x, own.y - 50.0f));
    fountainTransform = QEZ::TransformComp::Of(fountain);
    // SetPosition writes only x and y, so this depth survives the moves in OnUpdate.
    if (fountainTransform) fountainTransform->Local.translationZ.z = -3.0f;
    QEZ::AddToScene(fountain);
    // The pointers are kept only if the fountain is alive after the adding; the later code relies
    // on null meaning none.
    if (!QEZ::Alive(fountain)) {
        fountain = nullptr;
        fountainTransform = nullptr;
    }
}

void BlowFish::OnUpdate() {
    const float dt = FrameTime();
    // The fountain leads and the fish copies its x, keeping its own y for the script to change.
    // Without a live fountain the fish stays where it is horizontally.
    if (QEZ::Alive(fountain)) {
        const QZVec2 f = PositionOf(fountainTransform);
        const float x = f.x - dt * HSpeed;
        SetPosition(fountainTransform, QZVec2(x, f.y));
        SetPosition(transform, QZVec2(x, PositionOf(transform).y));
    }
    script.Update();
    if (!script.finished) return;

    script = AnimSyncrhonizer<BlowFish>();
    script.owner = this;
    if (owner) {
        if (auto* autoDestroy = QEZ::Factory::Instance()->Create<AutoDestroy>()) {
            if (owner->AttachComp(autoDestroy)) {
                // Set before Initialize, so the component starts with this lifetime.
                autoDestroy->lifetime = 20.0f;
                autoDestroy->Initialize();
            }
        }
    }
    SetColliderOffset(kOutOfReach);
}

void BlowFish::OnShutdown() {
    script = AnimSyncrhonizer<BlowFish>();
    // The fountain is an object of its own in the scene, so it has to be removed along with the
    // fish.
    if (QEZ::Alive(fountain)) QEZ::Scene::Current()->DestroyObject(fountain);
    fountain = nullptr;
    fountainTransform = nullptr;
}

bool BlowFish::HiddenLongEnough() {
    hiddenTimer += FrameTime();
    // The time must be exceeded, not just met. Until then the fish stays unseen and its collider
    // far away.
    if (hiddenTimer <= HorizontalT) return false;
    if (renderable) renderable->Visible = true;
    SetColliderOffset(0.0f);
    return true;
}

void BlowFish::Rise() {
    QZVec2 p = PositionOf(transform);
    p.y += FrameTime() * VSpeed;
    SetPosition(transform, p);
}

bool BlowFish::Risen() {
    motionTimer += FrameTime();
    // Ends the rise with frame 8 of the animation. The timer is not reset, because Held measures
    // from the same start: if frame 8 ends at 0.9 and frame 12 at 1.3, the fish rises for 0.9 and
    // holds for 0.4.
    if (motionTimer <= FrameEnd(8)) return false;
    // Sunk interpolates down from this height, so it has to be taken when the rise ends.
    topHeight = PositionOf(transform).y;
    return true;
}

bool BlowFish::Held() {
    motionTimer += FrameTime();
    if (motionTimer <= FrameEnd(12)) return false;
    // Sunk counts its own time from zero.
    motionTimer = 0.0f;
    return true;
}

void BlowFish::RingBurst() {
    // Also keeps the division below from meeting a zero count.
    if (BulletCount <= 0) return;
    const float step = 2.0f * kPi / static_cast<float>(BulletCount);
    const QZVec2 own = PositionOf(transform);
    for (int i = 0; i < BulletCount; ++i) {
        const float a = static_cast<float>(i) * step;
        QEZ::GameObject* shot = CloneAt(Bullet, own + QZVec2(std::cos(a), std::sin(a)) * 100.0f);
        if (!shot) continue;
        if (auto* linear = shot->GetComp<::Bullet::LinearBulletMovement>()) {
            linear->Speed = BulletSpeed;
            // Each shot flies one step further round than the angle it starts at, which gives the
            // ring a swirl. With 8 shots the step is 45 degrees: the first starts 100 units to the
            // right of the fish and heads along 45 degrees.
            linear->Angle = static_cast<float>(i + 1) * step;
            linear->direction = UnitAt(linear->Angle);
        }
        QEZ::AddToScene(shot);
    }
}

bool BlowFish::Sunk() {
    motionTimer += FrameTime();
    // The sinking lasts from the end of frame 12 to the end of the last frame; with 13 frames or
    // fewer that is zero.
    const float d = FrameEnd(1 << 30) - FrameEnd(12);
    // With a fountain at -250 the bottom is -200; from a top of -50 the fish is at -125 halfway.
    // Without a fountain the bottom equals topHeight and the fish does not sink.
    const float bottom = (fountainTransform && QEZ::Alive(fountain) ? PositionOf(fountainTransform).y
                                                                                : topHeight - 50.0f) +
                         50.0f;
    // A sinking time of zero puts the fish down at once instead of dividing by it.
    const float progress = d > 0.0f ? motionTimer / d : 1.0f;
    SetPosition(transform, QZVec2(PositionOf(transform).x, topHeight - (topHeight - bottom) * progress));
    // Tested after the move, so the last call may carry the fish slightly past the bottom.
    if (motionTimer <= d) return false;
    PauseOnFirstFrame(animComp);
    if (renderable) renderable->Visible = false;
    return true;
}

void BlowFish::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("HorizontalTime", &HorizontalT, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("VerticalTime", &VerticalT, 0.0f, 0.0f, "%f");
    // Edited through a float copy and cut back to a whole number, only when the drag changed it.
    float count = static_cast<float>(BulletCount);
    if (ImGui::DragFloat("BulletCount", &count, 1.0f, 0.0f, 20.0f, "%.0f")) BulletCount = static_cast<int>(count);
    ImGui::InputFloat("BulletSpeed", &BulletSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("HSpeed", &HSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("VSpeed", &VSpeed, 0.0f, 0.0f, "%f");
    QEZ::PickResource<QEZ::Animation>("Anim", Anim);
    QEZ::PickResource<Archetype>("Bullet", Bullet);
    QEZ::PickResource<Archetype>("Font", Font);
}

void BlowFish::StreamReadExtra(QEZ::ISerializer* serializer) {
    ReadArch(serializer, "Bullet", &Bullet);
    ReadArch(serializer, "Font", &Font);
    ReadResource(serializer, "Anim", &Anim);
    serializer->ReadFloat("HorizontalT", &HorizontalT);
    serializer->ReadFloat("VerticalT", &VerticalT);
    QEZ::ReadCount(serializer, "BulletCount", &BulletCount, kMaxBullets);
    serializer->ReadFloat("BulletSpeed", &BulletSpeed);
    serializer->ReadFloat("HSpeed", &HSpeed);
    serializer->ReadFloat("VSpeed", &VSpeed);
}

void BlowFish::StreamWriteExtra(QEZ::ISerializer* serializer) {
    WriteName(serializer, "Bullet", Bullet);
    WriteName(serializer, "Font", Font);
    WriteName(serializer, "Anim", Anim);
    serializer->WriteFloat("HorizontalT", &HorizontalT);
    serializer->WriteFloat("VerticalT", &VerticalT);
    // A negative count is written as 0, since converting it to unsigned would give a huge number.
    const unsigned count = static_cast<unsigned>(BulletCount < 0 ? 0 : BulletCount);
    serializer->WriteUnsigned("BulletCount", &count);
    serializer->WriteFloat("BulletSpeed", &BulletSpeed);
    serializer->WriteFloat("HSpeed", &HSpeed);
    serializer->WriteFloat("VSpeed", &VSpeed);
}
