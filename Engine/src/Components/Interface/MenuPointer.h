#pragma once
#include <vector>

#include "Composition/QEZComponent.h"
#include "QZMath.h"

namespace QEZ {
class TransformComp;
}  // namespace QEZ

namespace Menu {

struct Button;
class Pointer;

// The current scene's object "Pointer" and its Pointer component; null when either is missing.
Pointer* FindPointer();

// The selection marker of a menu screen: keeps the screen's buttons, moves the selection with
// the arrow keys, the pad's directional pad and its left stick, bobs beside the selected button
// and activates it with Enter or the pad's A button.
class Pointer : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    // Takes the position in the next button's direction, from the selection s, the best so far p
    // and the candidate c.
    using Comparator = bool (*)(const QZVec2& s, const QZVec2& p, const QZVec2& c);
    static bool Up(const QZVec2& s, const QZVec2& p, const QZVec2& c);
    static bool Down(const QZVec2& s, const QZVec2& p, const QZVec2& c);
    static bool Left(const QZVec2& s, const QZVec2& p, const QZVec2& c);
    static bool Right(const QZVec2& s, const QZVec2& p, const QZVec2& c);

    static constexpr float kBobStep = 1.5f;  // units per frame
    static constexpr float kStickThreshold = 0.5f;

    Pointer() = default;
    // Copies the bob settings only: the buttons belong to the screen the pointer was made for.
    Pointer(const Pointer& other);
    Pointer& operator=(const Pointer&) = delete;

    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Shutdown() override;

    // No duplicate test. A button marked IsFirst becomes the selection.
    void AddButton(Button* button);
    // Removes the first entry of the button; then the first button is the selection.
    void RemoveButton(Button* button);
    bool HasButton(const Button* button) const;
    // False for an empty list; otherwise a selection that left the list becomes the first button.
    bool EnsureSelection();
    void MoveSelection(Comparator comparator);
    void PlaceBeside(const Button* button);

    float bobTimer = 0.0f;
    float bobPeriod = 0.5f;  // seconds
    Button* selected = nullptr;
    std::vector<Button*> buttons;
    QEZ::TransformComp* transform = nullptr;
};

}  // namespace Menu
