#pragma once
#include <vector>

#include "Composition/QEZComponent.h"
#include "QZMath.h"
#include "Resources/DataNames.h"

namespace QEZ {
class GameObject;
class ISerializer;
class Level;
class Renderable;
class Texture;
class TransformComp;
template <class T>
class Resource;
}  // namespace QEZ

namespace Menu {

class Pointer;

// One button of a menu screen. It registers with the screen's "Pointer" object at Initialize and
// leaves it at Shutdown; the pointer hovers it, calls its Update while it is selected and its
// Activate when it is pressed. It has no type record of its own: the kinds' records name
// QEZ::IComp as their parent.
struct Button : public QEZ::IComp {
    Button() = default;
    Button(const Button& other);
    Button& operator=(const Button&) = delete;

    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override = 0;
    void Initialize() override;
    // Runs only when the pointer calls it, for the selected button.
    void Update() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    virtual void Activate() = 0;
    virtual void OnHover();
    virtual void OnUnhover();
    virtual void OnInitialize() {}
    virtual void OnUpdate() {}
    virtual void OnShutdown() {}
    virtual void EditExtra() {}
    virtual void StreamReadExtra(QEZ::ISerializer* serializer) {}
    virtual void StreamWriteExtra(QEZ::ISerializer* serializer) {}

    // The button's position; the origin without a transform.
    QZVec2 Position() const;
    void ShowTexture(QEZ::Resource<QEZ::Texture>* texture);

    bool IsFirst = false;
    QEZ::TransformComp* transform = nullptr;
    QEZ::Renderable* renderable = nullptr;
    QEZ::Resource<QEZ::Texture>* hoveredTex = nullptr;
    QEZ::Resource<QEZ::Texture>* idleTex = nullptr;
};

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

// The mute switch; shows a second pair of textures while the game is muted. The audio system
// re-runs its Initialize on the object "Volume" whenever the mute changes.
struct Volume : public Button {
    QEZ_TYPE_DECL()
    Volume() = default;
    Volume(const Volume& other) = default;
    QEZ::IComp* Clone() const override;
    void Activate() override;
    void OnHover() override;
    void OnUnhover() override;
    void OnInitialize() override;
    void EditExtra() override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    QEZ::Resource<QEZ::Texture>* idleMuteTex = nullptr;
    QEZ::Resource<QEZ::Texture>* hoveredMuteTex = nullptr;
};

// A volume slider: makes a bar and a ball beside its button and, while selected, moves the
// volume of its sound type with Left and Right held.
struct VolumeBarMaster : public Button {
    QEZ_TYPE_DECL()
    static constexpr const char* kSpriteTemplate = DataNames::kSpriteTemplateFile;
    static constexpr float kBarOffsetX = 185.0f;
    static constexpr float kBarDepth = 25.0f;
    static constexpr float kBallDepth = 26.0f;
    static constexpr int kLeftKey = 37;
    static constexpr int kRightKey = 39;

    VolumeBarMaster() = default;
    VolumeBarMaster(const VolumeBarMaster& other) = default;
    QEZ::IComp* Clone() const override;
    // The bar works while selected, not when pressed.
    void Activate() override {}
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra() override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    // The ball at the volume's place on the bar.
    void PlaceBall();
    // Volume += delta within [0, 1]; the emitters take the new volume.
    void ChangeVolume(float delta);

    QEZ::GameObject* ball = nullptr;
    QEZ::GameObject* bar = nullptr;
    QEZ::TransformComp* ballTransform = nullptr;
    QEZ::TransformComp* barTransform = nullptr;
    QEZ::Resource<QEZ::Texture>* barTex = nullptr;
    QEZ::Resource<QEZ::Texture>* ballTex = nullptr;
    QEZ::Resource<QEZ::Texture>* plusTex = nullptr;
    int SoundType = 0;
    float barLeft = 0.0f;
    float* volume = nullptr;
    float step = 0.015f;

private:
    QEZ::GameObject* MakeSprite(QEZ::Resource<QEZ::Texture>* texture, QEZ::TransformComp*& made);
};

}  // namespace Menu
