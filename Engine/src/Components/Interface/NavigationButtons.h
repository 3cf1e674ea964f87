#pragma once
#include "Components/Interface/MenuButton.h"

namespace QEZ {
class ISerializer;
class Level;
template <class T>
class Resource;
}  // namespace QEZ

namespace Menu {

// The buttons that move between screens and levels: leaving the pause loop, starting, restarting,
// and going to the title, controls, pause or a confirmation screen.

// Ends the pause or game-over loop.
struct Continue : public Button {
    QEZ_TYPE_DECL()
    QEZ::IComp* Clone() const override;
    void Activate() override;
};

// Back to the title screen from the pause or game-over loop, with the player's weapons and
// special ability reset.
struct GoMenu : public Button {
    QEZ_TYPE_DECL()
    QEZ::IComp* Clone() const override;
    void Activate() override;
};

// Plays the game's current level again from its start, without the score it was leaving with.
struct Restart : public Button {
    QEZ_TYPE_DECL()
    QEZ::IComp* Clone() const override;
    void Activate() override;
};

// A new game: every carried value back to zero.
struct Start : public Button {
    QEZ_TYPE_DECL()
    QEZ::IComp* Clone() const override;
    void Activate() override;
};

struct Controls : public Button {
    QEZ_TYPE_DECL()
    QEZ::IComp* Clone() const override;
    void Activate() override;
};

struct GoPause : public Button {
    QEZ_TYPE_DECL()
    QEZ::IComp* Clone() const override;
    void Activate() override;
};

// Goes to a level named in its data, usually a yes/no screen.
struct GoConfirm : public Button {
    QEZ_TYPE_DECL()
    GoConfirm() = default;
    GoConfirm(const GoConfirm& other) = default;
    QEZ::IComp* Clone() const override;
    void Activate() override;
    void EditExtra() override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    bool LoadResources = false;
    QEZ::Resource<QEZ::Level>* ConfirmLevel = nullptr;
};

}  // namespace Menu
