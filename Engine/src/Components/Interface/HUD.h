#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "QZMath.h"
#include "Resources/DataNames.h"

namespace QEZ {
class Animation;
class AnimComp;
class GameObject;
class Texture;
template <class T>
class Resource;
}  // namespace QEZ

// One element of the heads-up display: a star of the weapon's upgrade level, a weapon icon or a
// ray of the special ability's charges, following the player found at Initialize.
class HUD : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    // "HUDElement" values.
    enum Kind : int { kStar = 0, kCurrentWeapon = 1, kStill = 2, kNextWeapon = 3, kPreviousWeapon = 4, kRay = 5 };

    HUD() = default;
    HUD(const HUD& other);
    HUD& operator=(const HUD&) = delete;

    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    void OnAnimEnded(const QEZ::OnAnimEnded& event);

    QEZ::GameObject* player = nullptr;
    int HUDElement = kStar;
    int Star = 0;
    bool starLit[3] = {false, false, false};  // by weapon index
    bool showIdle = false;

private:
    void UpdateStar(int weapon, int weaponLevel);
    void UpdateRay(int uses);
    void ShowIcon(int weapon);
    void ShowTexture(QEZ::Resource<QEZ::Texture>* texture);
    void Play(QEZ::Resource<QEZ::Animation>* animation);
    void Pause();
    bool Playing(QEZ::Resource<QEZ::Animation>* animation) const;
    QEZ::AnimComp* Anim() const;

    // Looked up once at Initialize.
    QEZ::Resource<QEZ::Texture>* icons[3] = {nullptr, nullptr, nullptr};
    QEZ::Resource<QEZ::Texture>* unlitStar = nullptr;
    QEZ::Resource<QEZ::Texture>* greyRay = nullptr;
    QEZ::Resource<QEZ::Animation>* starWin = nullptr;
    QEZ::Resource<QEZ::Animation>* starIdle = nullptr;
    QEZ::Resource<QEZ::Animation>* rayWin = nullptr;
    QEZ::Resource<QEZ::Animation>* rayShine = nullptr;
};
