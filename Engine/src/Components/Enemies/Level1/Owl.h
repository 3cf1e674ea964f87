#pragma once
#include "Components/Enemies/Enemy.h"
#include "Resources/DataNames.h"

namespace QEZ {
class AnimComp;
class TransformComp;
}  // namespace QEZ

// Flies in from the right, aims, dashes across the screen three times, vanishes, reappears in
// the middle and screams a growing shock wave, then flies out and starts again; after its cycles
// (or once the background stops) it dashes off to the left for good.
class Owl : public Enemy {
    QEZ_TYPE_DECL()
public:
    enum Phase : int { Enter = 0, Aim = 1, Run = 2, Disappear = 3, Appear = 4, Scream = 5, Leave = 6 };

    static constexpr const char* kAimAnim = DataNames::kOwlAimAnim;
    static constexpr const char* kRunAnim = DataNames::kOwlRunAnim;
    static constexpr const char* kIdleAnim = DataNames::kOwlIdleAnim;
    static constexpr const char* kDisappearAnim = DataNames::kOwlDissapearsAnim;
    static constexpr const char* kAppearAnim = DataNames::kOwlAppearAnim;
    static constexpr const char* kCastingAnim = DataNames::kOwlCastingAnim;
    static constexpr const char* kScreamAnim = DataNames::kOwlScreamAnim;
    static constexpr const char* kWaveTexture = DataNames::kFxOwlwave07Texture;
    static constexpr const char* kWaveTemplate = DataNames::kSpriteTemplateFile;

    QEZ::IComp* Clone() const override;
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    QEZ::TransformComp* transform = nullptr;
    QEZ::AnimComp* animator = nullptr;
    float aiming_time = 2.0f;
    float charge_time = 0.5f;
    float prepare_cast_time = 2.0f;
    float max_range = 2.0f;
    unsigned cycleLimit = 5;
    bool runDirection = false;  // true runs towards +x
    unsigned runCounter = 0;
    unsigned cycleCounter = 0;
    bool tracking = false;
    QEZ::GameObject* wave = nullptr;
    int phase = Enter;
    float phaseTimer = 0.0f;

private:
    void SetAnim(const char* name);
    float AnimLength(const char* name) const;
    void SetX(float x);
    void FollowPlayer();
    void ScreamStep();
    void Flip(bool flip);
};
