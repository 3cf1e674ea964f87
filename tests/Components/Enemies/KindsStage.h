#pragma once
// A gameplay stage with the enemy kinds and their bullets registered, plus the objects the kinds
// look for: bullet archetypes and animations of a known length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Composition/QEZGameObject.h"
#include "QZMath.h"
#include "Support/GameplayStage.h"

namespace enemy_kinds_test {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kPi = 3.1415927f;

class KindsStage : public testing::Test {
protected:
    KindsStage();

    // An object at p with a renderable and an animation component, the kind attached after them,
    // not yet initialised.
    QEZ::GameObject* MakeAnimated(const char* name, QZVec2 p);
    // The archetype's live clones.
    std::vector<QEZ::GameObject*> Shots(const std::string& arch) const { return stage.ClonesOf(arch); }

    testing_support::GameplayStage stage;
};

float Rotation(const QEZ::GameObject* object);

}  // namespace enemy_kinds_test
