#pragma once
#include "Components/Interface/MenuButton.h"
#include "QZMath.h"

namespace QEZ {
class ISerializer;
}  // namespace QEZ

namespace Menu {

// The buttons that act on the main window.

// Closes the main window, which ends the game.
struct Exit : public Button {
    QEZ_TYPE_DECL()
    QEZ::IComp* Clone() const override;
    void Activate() override;
};

// A resolution of (0, 0) toggles full screen; any other sets the window's client size, outside
// full screen only.
struct ChangeResolution : public Button {
    QEZ_TYPE_DECL()
    ChangeResolution() = default;
    ChangeResolution(const ChangeResolution& other) = default;
    QEZ::IComp* Clone() const override;
    void Activate() override;
    void EditExtra() override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    QZVec2 Resolution;
};

}  // namespace Menu
