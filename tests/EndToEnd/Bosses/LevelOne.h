#pragma once
#include <gtest/gtest.h>

#include "EndToEnd/Bosses/ShippedGame.h"

class Controller;
namespace QEZ {
class GameObject;
}

namespace shipped {

// Level 1 as shipped with its waves held, so that a test places its own enemies and drops.
class LevelOne : public ::testing::Test {
protected:
    void SetUp() override;

    ShippedGame game;
    QEZ::GameObject* player = nullptr;
    Controller* controller = nullptr;
};

}  // namespace shipped
