#include <imgui.h>

#include <string>

#include "Support/ImGuiFrame.h"
#include "WeaponsWorld.h"

namespace weapons_test {
namespace {

// Marks tree nodes as open in the current window, so that the inspectors draw what is inside
// them. Each path is a chain of node labels, outermost first.
void OpenNodes(std::initializer_list<std::vector<std::string>> paths) {
    for (const std::vector<std::string>& path : paths) {
        for (size_t i = 0; i + 1 < path.size(); ++i) ImGui::PushID(path[i].c_str());
        ImGui::GetStateStorage()->SetInt(ImGui::GetID(path.back().c_str()), 1);
        for (size_t i = 0; i + 1 < path.size(); ++i) ImGui::PopID();
    }
}

class InspectorTest : public WeaponsWorld {};

TEST_F(InspectorTest, EveryInspectorDrawsWithItsNodesOpenEmptyOrFull) {
    testing_support::ImGuiFrame frame;
    BulletInfo bullet;
    bullet.Angles = {0.5f, 1.0f};
    Basic_Weapon basic;
    Laser_Weapon laser;
    Bubble_Weapon bubble;
    Weapon_Logic logic;
    BulletLogic shot;
    LaserLogic beam;
    Bullet::LinearBulletMovement straight;
    Bullet::Spore spore;
    Bullet::WaveBullet wave;

    for (int pass = 0; pass < 2; ++pass) {
        OpenNodes({{"Upgrade 0"}, {"Upgrade 0", "Bullet 0"}, {"Bubble 0"}, {"Bubble 0", "SmallBubble 0"},
                   {"Common"}, {"Custom"}});
        for (WeaponBase* weapon : {static_cast<WeaponBase*>(&basic), static_cast<WeaponBase*>(&laser),
                                   static_cast<WeaponBase*>(&bubble)})
            weapon->Edit(nullptr);
        logic.Edit(nullptr);
        shot.Edit(nullptr);
        beam.Edit(nullptr);
        for (Bullet::Base* kind : {static_cast<Bullet::Base*>(&straight), static_cast<Bullet::Base*>(&spore),
                                   static_cast<Bullet::Base*>(&wave)})
            kind->Edit(nullptr);
        frame.Next();
        // The second pass draws weapons with a level of two bullets each.
        basic.upgrades = laser.upgrades = {{bullet, bullet}};
        bubble.upgrades = {{bullet}};
    }
    EXPECT_EQ(errors.Count(), 0u);
}

}  // namespace
}  // namespace weapons_test
