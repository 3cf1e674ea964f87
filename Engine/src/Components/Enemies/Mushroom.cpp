/*
 * Rests in an idle animation and, when an attack has played out, releases a fan of spores from one
 * point above itself. Attack reports false until then, and only the call that fires the burst
 * switches back to idle and returns true.
 */
#include "Components/Enemies/Mushroom.h"

#include <imgui.h>

#include "Components/Enemies/EnemyAnimation.h"
#include "Components/Enemies/EnemyMotion.h"
#include "Components/Enemies/EnemyShots.h"
#include "Components/Player/Spore.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Scene/Spawning.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Mushroom, Enemy, "class Mushroom");

using namespace enemy_kinds;

QEZ::IComp* Mushroom::Clone() const { return QEZ::Factory::Instance()->Clone<Mushroom>(this); }

void Mushroom::OnInitialize() { StartResting(IdleAnim); }

bool Mushroom::Attack() {
    if (!AttackPlayed()) return false;
    SporeBurst();
    SwitchTo(animator, IdleAnim);
    return true;
}

// Spreads the spores by angle alone, since they share one spawn point. With SporeNum 4 the step is
// 22.5 degrees, giving factors of -45, -22.5, 0 and 22.5 degrees in radians.
void Mushroom::SporeBurst() {
    const int n = SporeNum;
    // Also keeps the division below away from zero.
    if (n <= 0) return;
    const float step = kHalfPi / static_cast<float>(n);
    const QZVec2 at = PositionOf(transform) + QZVec2(0.0f, 1.0f) * BulletSpawnOffset;
    for (int i = 0; i < n; ++i) {
        QEZ::GameObject* spore = CloneAt(BulletArch, at);
        if (!spore) continue;
        // Damage, angle and shooter are filled in before the spore enters the scene. An archetype
        // without a Spore component is still added, just without these values.
        if (auto* s = spore->GetComp<::Bullet::Spore>()) {
            s->Damage = damage;
            s->dispersionFactor = static_cast<float>(i) * step - kQuarterPi;
            s->shooter = owner;
            s->IsEnemy = true;
        }
        QEZ::AddToScene(spore);
    }
}

void Mushroom::EditExtra(ImGuiContext*) {
    EditTiming();
    ImGui::SliderInt("SporeNum", &SporeNum, 1, kMaxSpores);
    EditResources("IdleAnim", IdleAnim);
}

void Mushroom::StreamReadExtra(QEZ::ISerializer* serializer) {
    ReadTiming(serializer);
    QEZ::ReadCount(serializer, "SporeNum", &SporeNum, kMaxSpores);
    ReadResources(serializer, "IdleAnim", &IdleAnim);
}

void Mushroom::StreamWriteExtra(QEZ::ISerializer* serializer) {
    WriteTiming(serializer);
    serializer->WriteInt("SporeNum", &SporeNum);
    WriteResources(serializer, "IdleAnim", IdleAnim);
}
