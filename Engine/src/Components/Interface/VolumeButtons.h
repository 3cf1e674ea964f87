#pragma once
#include "Components/Interface/MenuButton.h"
#include "Resources/DataNames.h"

namespace QEZ {
class GameObject;
class ISerializer;
class Texture;
class TransformComp;
template <class T>
class Resource;
}  // namespace QEZ

namespace Menu {

// The sound buttons: the mute switch and the volume sliders.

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
