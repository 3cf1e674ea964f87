#pragma once
#include "Components/Enemies/Enemy.h"

namespace QEZ {
class Texture;
}

// A destructible box that shows its contents as an icon floating over it and cracks in two steps
// as it loses health. What it releases is the base's drop for its power-up type. The box
// classes, one file pair each, share this code and differ only in their type names.
class PowerUpBox : public Enemy {
public:
    PowerUpBox() = default;
    PowerUpBox(const PowerUpBox& other) = default;

    void OnInitialize() override;
    void OnUpdate() override;
    void OnShutdown() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    QEZ::Resource<QEZ::Texture>* startTexture = nullptr;
    QEZ::Resource<QEZ::Texture>* midTexture = nullptr;
    QEZ::Resource<QEZ::Texture>* endTexture = nullptr;
    QEZ::Resource<QEZ::Texture>* powerUpTexture = nullptr;
    QEZ::GameObject* icon = nullptr;
    Enemy* trackedEnemy = nullptr;
    float startHealth = 0.0f;
    bool midShown = false;
    bool endShown = false;

private:
    void ShowTexture(QEZ::Resource<QEZ::Texture>* texture);
};
