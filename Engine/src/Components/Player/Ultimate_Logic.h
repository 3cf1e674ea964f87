#pragma once
#include <string>

#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "QZMath.h"
#include "Resources/DataNames.h"

class Archetype;

namespace QEZ {
class GameObject;
template <class T>
class Resource;
}  // namespace QEZ

// Charges of the special ability carried from level to level.
extern int SpecialUses;

// The player's special ability: spends a charge to start the effect of the weapon in hand
// (waves of dropped objects, a shielding big bubble or a beam), vibrates the pad and lights the
// three charge indicators. Its numbers come from the settings file, not from object files.
class Ultimate_Logic : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    static constexpr int kMaxUses = 3;
    static constexpr int kSpecialKey = 40;  // Down arrow
    static constexpr const char* kSettingsFile = DataNames::kSpecialAbilityFile;

    Ultimate_Logic() = default;
    Ultimate_Logic(const Ultimate_Logic& other) = default;
    Ultimate_Logic& operator=(const Ultimate_Logic&) = delete;

    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    // Adds delta when the result stays within 0 to 3, then redraws the indicators.
    void ChangeUses(int delta);
    void OnPowerUpPicked(const ::OnPowerUpPicked& event);
    void BasicWave();
    void BigBubble();
    void BigLaser();

    // False (after the assertion box) when the file cannot be read; the fields keep their values.
    bool ReadSettings(const char* path = kSettingsFile);
    bool WriteSettings(const char* path = kSettingsFile);

    bool active = false;
    float vibrationTimer = 0.0f;
    std::string bigBubbleLabel;
    float AliveTime = 0.0f;
    QEZ::GameObject* bigBubble = nullptr;
    float BDamage = 0.0f;
    QEZ::Resource<Archetype>* bubbleArchetype = nullptr;
    float bubbleOffsetTimer = 0.0f;
    int uses = 0;
    int Special_Key = 0;
    int weapon = 0;
    float elapsed = 0.0f;
    float timer = 0.0f;
    bool wavesRunning = false;
    int Waves_Basic = 0;
    float Time = 0.0f;
    std::string waveLabel;
    int Boxes = 0;
    // Eight boxes span the screen; a wave of more than this many is a typing error.
    static constexpr int kMaxBoxes = 64;
    QZVec2 BoxPosition;
    QZVec2 BetweenPos;
    int wavesDone = 0;
    QEZ::Resource<Archetype>* waveArchetype = nullptr;
    bool bubblePending = false;
    bool laserPending = false;
    std::string laserLabel;
    QZVec2 Distance;
    float LaserTime = 0.0f;
    float LDamage = 0.0f;
    QEZ::GameObject* beam = nullptr;
    QEZ::Resource<Archetype>* laserArchetype = nullptr;
    float laserOffsetTimer = 0.0f;
    // Where Initialize reads and the inspector saves the numbers.
    std::string settingsPath = kSettingsFile;

private:
    bool ActivationInput();
    void Activate();
    // The effect is over: the controller's shield drops and the timer restarts.
    void EndEffect();
    void SetShield(bool on);
    QEZ::GameObject* Spawn(QEZ::Resource<Archetype>* archetype, const QZVec2& position);
    QZVec2 PlayerPosition() const;
};
