/*
 * Drives one display element from the state of the player's weapons or special ability. Update
 * finds the player again when it is missing, then acts by HUDElement: icons are set afresh at each
 * update, while stars and rays move between an unlit picture, a win animation and a looping one.
 * For those two, the paused flag of the animation component doubles as the sign that the element
 * was unlit. OnAnimEnded makes the step from the win animation to the looping one, so it depends
 * on the subscription made in Initialize.
 */
#include "Components/Interface/HUD.h"

#include <imgui.h>

#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Weapon_Logic.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/Logic.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(HUD, QEZ::LogicComp, "class HUD");

using QEZ::GameObject;

namespace {

const char* const kWeaponIcons[kWeaponCount] = {DataNames::kHCrayonIdle00Texture, DataNames::kHBubbleIdle00Texture, DataNames::kHRayIdle00Texture};

QEZ::ResourceManager* Resources() { return QEZ::ResourceManager::Instance(); }

QEZ::Resource<QEZ::Animation>* AnimationNamed(const char* name) { return Resources()->GetTyped<QEZ::Animation>(name); }

// The owner of the first dynamic collider's body in the player's group, or null.
GameObject* FindPlayer() {
    if (!QEZ::PhySys::HasInstance()) return nullptr;
    RigidBody* body = QEZ::PhySys::Instance()->FindPlayerBody();
    return body ? body->owner : nullptr;
}

}  // namespace

// Carries over the settings and the lit flags but not the looked-up textures and animations, which
// stay null in a copy until its own Initialize.
HUD::HUD(const HUD& other)
    : QEZ::LogicComp(other), player(other.player), HUDElement(other.HUDElement), Star(other.Star),
      showIdle(other.showIdle) {
    for (int i = 0; i < kWeaponCount; ++i) starLit[i] = other.starLit[i];
}

QEZ::IComp* HUD::Clone() const { return QEZ::Factory::Instance()->Clone<HUD>(this); }

void HUD::Initialize() {
    QEZ::LogicComp::Initialize();
    player = FindPlayer();
    if (owner) owner->Subscribe(this, &HUD::OnAnimEnded);
    for (int i = 0; i < kWeaponCount; ++i) icons[i] = Resources()->GetTexture(kWeaponIcons[i]);
    unlitStar = Resources()->GetTexture(DataNames::kAStarWin00Texture);
    greyRay = Resources()->GetTexture(DataNames::kAUltimateFeedbackRayGrey00Texture);
    starWin = AnimationNamed(DataNames::kAStarWinAnim);
    starIdle = AnimationNamed(DataNames::kAStarIdleAnim);
    rayWin = AnimationNamed(DataNames::kARayWinAnim);
    rayShine = AnimationNamed(DataNames::kAUltimateFeedbackRayShineAnim);
}

void HUD::Shutdown() { QEZ::LogicComp::Shutdown(); }

QEZ::AnimComp* HUD::Anim() const { return owner ? owner->GetComp<QEZ::AnimComp>() : nullptr; }

void HUD::ShowTexture(QEZ::Resource<QEZ::Texture>* texture) {
    if (QEZ::Renderable* renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr) renderable->texture = texture;
}

void HUD::Play(QEZ::Resource<QEZ::Animation>* animation) {
    if (QEZ::AnimComp* anim = Anim()) {
        anim->SetAnim(animation);
        anim->paused = false;
    }
}

void HUD::Pause() {
    if (QEZ::AnimComp* anim = Anim()) anim->paused = true;
}

bool HUD::Playing(QEZ::Resource<QEZ::Animation>* animation) const {
    const QEZ::AnimComp* anim = Anim();
    // Compared by resource name; with no component, no current animation or a null argument the
    // answer is false.
    return anim && animation && anim->animation && anim->animation->GetName() == animation->GetName();
}

void HUD::ShowIcon(int weapon) {
    // An index out of range leaves the last picture showing.
    if (weapon >= 0 && weapon < kWeaponCount) ShowTexture(icons[weapon]);
}

void HUD::Update() {
    // Levels start their display before the player, so the player is looked for until it is there;
    // without one the element keeps what its data gave it.
    if (!player || !QEZ::Scene::HasObject(player)) player = FindPlayer();
    if (!player) return;
    const Weapon_Logic* weapons = player->GetComp<Weapon_Logic>();
    // Without a weapon component the icons act as if the basic weapon were held, while a star is
    // left untouched.
    const int weapon = weapons ? weapons->currentWeapon : kBasicWeapon;
    switch (HUDElement) {
        case kCurrentWeapon: ShowIcon(weapon); break;
        // Both neighbours wrap round: with three weapons, the one after index 2 is 0 and the one
        // before index 0 is 2.
        case kNextWeapon: ShowIcon(weapon + 1 >= kWeaponCount ? 0 : weapon + 1); break;
        case kPreviousWeapon: ShowIcon(weapon - 1 < 0 ? kWeaponCount - 1 : weapon - 1); break;
        case kStar:
            if (weapons) UpdateStar(weapon, weapons->LevelOf(weapon));
            break;
        case kRay:
            if (const Ultimate_Logic* special = player->GetComp<Ultimate_Logic>()) UpdateRay(special->uses);
            break;
        default: break;
    }
}

// Star is the level at which this star lights. With Star at 2, a weapon at level 1 shows it unlit,
// and reaching level 2 plays the win animation once.
void HUD::UpdateStar(int weapon, int weaponLevel) {
    if (weapon < 0 || weapon >= kWeaponCount) return;
    const QEZ::AnimComp* anim = Anim();
    if (weaponLevel < Star) {
        ShowTexture(unlitStar);
        Pause();
        starLit[weapon] = false;
        // Lets a weapon whose star was lit earlier go straight to the idle animation when the
        // player switches back to it from one with an unlit star.
        showIdle = true;
    } else if (anim && anim->paused && !starLit[weapon]) {
        // Reached only from the paused state the unlit branch leaves behind. Play clears the pause
        // and the flag is set, so the win animation is not restarted at the next update.
        Play(starWin);
        starLit[weapon] = true;
        showIdle = false;
    } else if (starLit[weapon] && showIdle) {
        Play(starIdle);
    }
}

// Star is the number of charges this ray needs: with Star at 2, one charge leaves it grey and two
// light it. Unlike a star it keeps no lit flag, so each return from grey plays the win animation
// again.
void HUD::UpdateRay(int uses) {
    const QEZ::AnimComp* anim = Anim();
    if (uses < Star) {
        ShowTexture(greyRay);
        Pause();
        showIdle = true;
    } else if (anim && anim->paused) {
        Play(rayWin);
        showIdle = false;
    } else if (showIdle) {
        Play(rayShine);
    }
}

void HUD::OnAnimEnded(const QEZ::OnAnimEnded&) {
    QEZ::AnimComp* anim = Anim();
    if (!anim) return;
    // The name check limits the change to the end of the win animation; later ends of the idle one
    // change nothing. If the idle animation was not found, the win animation stays set.
    if (HUDElement == kStar && Playing(starWin) && starIdle) anim->SetAnim(starIdle);
    if (HUDElement == kRay && Playing(rayWin) && rayShine) anim->SetAnim(rayShine);
}

void HUD::StreamRead(QEZ::ISerializer* serializer) {
    serializer->ReadInt("HUDElement", &HUDElement);
    serializer->ReadInt("Star", &Star);
}

void HUD::StreamWrite(QEZ::ISerializer* serializer) {
    serializer->WriteInt("HUDElement", &HUDElement);
    serializer->WriteInt("Star", &Star);
}

void HUD::Edit(GameObject*) {
    ImGui::InputInt("HUDElement", &HUDElement, 1, 100);
    ImGui::InputInt("Star", &Star, 1, 100);
}
