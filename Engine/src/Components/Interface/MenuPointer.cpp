/*
 * Drives the marker of a menu screen: buttons register with it, it holds one of them as the
 * selection, and per-frame input moves that selection or activates the button. Registration and
 * Initialize may come in either order, since whichever runs second places the marker beside the
 * first button. A move passes a direction test to one shared search, which changes the hover state
 * of the old and new button and puts the marker beside the new one. The list holds plain pointers,
 * so a button has to be removed before it is destroyed.
 */
#include "Components/Interface/MenuPointer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Components/Interface/MenuButton.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Logic/Logic.h"
#include "Resources/DataNames.h"
#include "Scene/QEZScene.h"

QEZ_TYPE_DEF(Menu::Pointer, QEZ::IComp, "class Menu::Pointer");

using QEZ::GameObject;

namespace Menu {

namespace {

constexpr const char* kPointerObject = DataNames::kPointerObject;

// Virtual keys and pad buttons of the menus.
constexpr int kKeyEnter = 13;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr unsigned short kPadUp = 0;
constexpr unsigned short kPadDown = 1;
constexpr unsigned short kPadLeft = 2;
constexpr unsigned short kPadRight = 3;
constexpr unsigned short kPadA = 12;

constexpr int kPressed = 2;

}  // namespace

Pointer* FindPointer() {
    QEZ::Scene* scene = QEZ::Scene::Current();
    GameObject* object = scene ? scene->FindObject(kPointerObject) : nullptr;
    return object ? object->GetComp<Pointer>() : nullptr;
}

Pointer::Pointer(const Pointer& other) : QEZ::IComp(other), bobTimer(other.bobTimer), bobPeriod(other.bobPeriod) {}

QEZ::IComp* Pointer::Clone() const { return QEZ::Factory::Instance()->Clone<Pointer>(this); }

void Pointer::Initialize() {
    QEZ::Logic::Instance()->AddLogicComp(this);
    transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    // A first button added before this point found no transform to place, so the marker is put
    // beside it now.
    if (selected) {
        PlaceBeside(selected);
        bobTimer = 0.0f;
    }
}

void Pointer::Shutdown() { QEZ::Logic::Instance()->RemoveLogicComp(this); }

void Pointer::AddButton(Button* button) {
    if (!button) return;
    buttons.push_back(button);
    if (!button->IsFirst) return;
    selected = button;
    button->OnHover();
    if (transform) {
        PlaceBeside(button);
        bobTimer = 0.0f;
    }
}

void Pointer::RemoveButton(Button* button) {
    auto found = std::find(buttons.begin(), buttons.end(), button);
    if (found == buttons.end()) return;
    buttons.erase(found);
    // The selection goes to the front button even when another one was removed, and to null when
    // the list runs empty.
    selected = buttons.empty() ? nullptr : buttons.front();
}

bool Pointer::HasButton(const Button* button) const {
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

bool Pointer::EnsureSelection() {
    if (buttons.empty()) return false;
    if (!HasButton(selected)) selected = buttons.front();
    return true;
}

void Pointer::PlaceBeside(const Button* button) {
    if (!transform || !button || !button->transform) return;
    const Transform& target = button->transform->Local;
    // With positions at the centre, half of both widths puts the marker's right edge on the
    // button's left edge: a button at x 100 with width 200 and a marker of width 40 give 100 -
    // (100 + 20) = -20.
    const float x = target.translation.x - (target.scale.x / 2.0f + transform->Local.scale.x / 2.0f);
    QEZ::TransformComp::Place(owner, QZVec2(x, target.translation.y));
}

void Pointer::MoveSelection(Comparator comparator) {
    if (buttons.empty() || !comparator) return;
    if (!HasButton(selected)) selected = buttons.front();
    const QZVec2 s = selected->Position();
    // The starting best may lie in the wrong direction; the comparators let any candidate in the
    // right direction replace such a best. With a single button it is the selection itself, which
    // the loop skips, so nothing is found.
    Button* best = buttons.front() == selected ? buttons.back() : buttons.front();
    bool found = false;
    for (Button* candidate : buttons) {
        if (candidate == selected) continue;
        if (comparator(s, best->Position(), candidate->Position())) {
            best = candidate;
            found = true;
        }
    }
    if (!found) return;
    selected->OnUnhover();
    selected = best;
    best->OnHover();
    PlaceBeside(best);
    bobTimer = 0.0f;
}

bool Pointer::Up(const QZVec2& s, const QZVec2& p, const QZVec2& c) {
    if (!(c.y > s.y)) return false;
    if (p.y <= s.y) return true;
    if (c.y > p.y) return false;
    // The equal case matters: when the loop reaches the starting best itself, candidate and best
    // are the same button, and only <= lets it count as found.
    return std::fabs(s.x - c.x) <= std::fabs(s.x - p.x);
}

bool Pointer::Down(const QZVec2& s, const QZVec2& p, const QZVec2& c) {
    if (!(c.y < s.y)) return false;
    if (p.y >= s.y) return true;
    if (c.y < p.y) return false;
    return std::fabs(s.x - c.x) <= std::fabs(s.x - p.x);
}

bool Pointer::Left(const QZVec2& s, const QZVec2& p, const QZVec2& c) {
    if (!(c.x < s.x)) return false;
    if (p.x >= s.x) return true;
    if (c.x < p.x) return false;
    return std::fabs(s.y - c.y) <= std::fabs(s.y - p.y);
}

bool Pointer::Right(const QZVec2& s, const QZVec2& p, const QZVec2& c) {
    if (!(c.x > s.x)) return false;
    if (p.x <= s.x) return true;
    if (c.x > p.x) return false;
    return std::fabs(s.y - c.y) <= std::fabs(s.y - p.y);
}

void Pointer::Update() {
    QEZ::Input* input = QEZ::Input::Instance();
    QZVec2& stick = input->rawLeftStick;
    if (stick.x > -kStickThreshold && stick.x < kStickThreshold) stick.x = 0.0f;
    if (stick.y > -kStickThreshold && stick.y < kStickThreshold) stick.y = 0.0f;

    bobTimer += static_cast<float>(QEZ::FRC::Instance()->dt);
    if (transform) {
        const float dx = bobTimer <= bobPeriod ? -kBobStep : kBobStep;
        QEZ::TransformComp::Place(owner, transform->Local.translation + QZVec2(dx, 0.0f));
    }
    // Left for one period and right for the next need not cancel exactly, as frame counts differ,
    // so each full cycle ends with a fresh placement.
    if (bobTimer > 2.0f * bobPeriod) {
        if (selected) PlaceBeside(selected);
        bobTimer = 0.0f;
    }

    if (selected) selected->Update();

    const uint8_t* keys = input->keyStates;
    // Zeroing the stick value consumes it until the input system polls the pad again.
    if (stick.y > kStickThreshold || input->PadButtonTriggered(kPadUp) || keys[kKeyUp] == kPressed) {
        stick.y = 0.0f;
        MoveSelection(&Pointer::Up);
    } else if (stick.y < -kStickThreshold || input->PadButtonTriggered(kPadDown) || keys[kKeyDown] == kPressed) {
        stick.y = 0.0f;
        MoveSelection(&Pointer::Down);
    } else if (stick.x < -kStickThreshold || input->PadButtonTriggered(kPadLeft) || keys[kKeyLeft] == kPressed) {
        stick.x = 0.0f;
        MoveSelection(&Pointer::Left);
    } else if (stick.x > kStickThreshold || input->PadButtonTriggered(kPadRight) || keys[kKeyRight] == kPressed) {
        stick.x = 0.0f;
        MoveSelection(&Pointer::Right);
    } else if (input->PadButtonTriggered(kPadA) || keys[kKeyEnter] == kPressed) {
        // Activation is the last step, so nothing in this method uses the selection after a button
        // has acted.
        if (EnsureSelection()) selected->Activate();
    }
}

}  // namespace Menu
