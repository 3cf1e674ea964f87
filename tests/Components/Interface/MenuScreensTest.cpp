/*
 * Loads every menu scene named here from disk into the stage the fixture inherits, starts the
 * level and inspects the pointer found in the scene. One test compares the pointer's own button
 * list with a count taken over all objects, the other walks the pause screen with simulated keys.
 * Both go through Open, so what they see depends on the data files as much as on the menu code.
 */
#include <string>

#include "Audio/AudioManager.h"
#include "Components/Interface/MenuButton.h"
#include "Components/Interface/MenuPointer.h"
#include "Components/Interface/VolumeButtons.h"
#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Core/QEZEngine.h"
#include "Core/QEZFactory.h"
#include "InterfaceStage.h"
#include "Scene/QEZScene.h"
#include "Utilities/XMLSerializer.h"

namespace {

using QEZ::GameObject;

// The menu screens the game ships, read from ./data as a level change reads them (their
// pictures are not loaded here and show the default texture).
class MenuScreensTest : public InterfaceStage {
protected:
    void SetUp() override {
        InterfaceStage::SetUp();
        // Everything a scene file may name, as the game registers it.
        QEZ::QEZEngine::RegisterComponents();
    }
    void TearDown() override {
        InterfaceStage::TearDown();
        // The FRC instance is shared between tests, so the flag has to be put back or a later test
        // would start in menu mode.
        QEZ::FRC::Instance()->menuMode = false;
    }

    // StartLevel comes before the search, so the pointer is seen as the started level leaves it.
    // Returns null if the scene has no "Pointer" object or that object lacks the component;
    // callers assert on it.
    Menu::Pointer* Open(const std::string& sceneFile) {
        QEZ::LoadObjectFromFile(&stage.Scene(), ("./data/Levels/Scenes/" + sceneFile).c_str());
        stage.Scene().StartLevel();
        GameObject* object = stage.Scene().FindObject("Pointer");
        return object ? object->GetComp<Menu::Pointer>() : nullptr;
    }

    // Counts independently of the pointer's list; the dynamic_cast also takes in types derived
    // from Button.
    int ButtonObjects() const {
        int count = 0;
        for (GameObject* object : stage.Scene().objects)
            for (QEZ::IComp* comp : object->GetComps())
                if (dynamic_cast<Menu::Button*>(comp)) ++count;
        return count;
    }

    static std::string Selected(const Menu::Pointer* pointer) {
        return pointer->selected ? pointer->selected->owner->name : "";
    }
};

TEST_F(MenuScreensTest, EveryScreenRegistersAllItsButtonsAndStartsOnTheFirst) {
    struct Case {
        const char* scene;
        const char* first;
    };
    const Case cases[] = {
        {"Start_Scene.scene", "StartButton"},
        {"Control_Scene.scene", "StartButton"},
        {"Pause.scene", "ContinueButton"},
        {"Game Over.scene", "RestartButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The cases share one stage, so the objects of the last screen must go before a button
        // count or a search by name.
        stage.Scene().Clear();
        Menu::Pointer* pointer = Open(c.scene);
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(static_cast<int>(pointer->buttons.size()), ButtonObjects());
        EXPECT_GE(pointer->buttons.size(), 2u);
        EXPECT_EQ(Selected(pointer), c.first);
        EXPECT_EQ(stage.recorder.Count(), 0u) << (stage.recorder.Count() ? stage.recorder.boxes[0].text : "");
    }
}

TEST_F(MenuScreensTest, ThePauseScreensArrowsReachEveryButtonAndLeaveTheSlidersTheirSideways) {
    Menu::Pointer* pointer = Open("Pause.scene");
    ASSERT_NE(pointer, nullptr);
    const char* column[] = {"ContinueButton", "RestartButton", "MenuButton", "MusicBar",
                            "SoundBar",       "EffectsBar",    "FullScreenButton", "Volume"};
    for (const char* expected : column) {
        EXPECT_EQ(Selected(pointer), expected);
        const std::string name = expected;
        // The size check keeps the unsigned subtraction from wrapping. "MusicBar" is compared from
        // position 5; "Volume" does not match.
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "Bar") == 0) {
            // Holding an arrow on a slider moves its volume, not the selection.
            const auto* bar = static_cast<const Menu::VolumeBarMaster*>(pointer->selected);
            ASSERT_NE(bar->volume, nullptr);
            *bar->volume = 0.5f;
            // Starting from 0.5 leaves room to move both ways.
            KeyDown(kLeft);
            Frames(4);
            KeyUp(kLeft);
            Frame();
            EXPECT_EQ(Selected(pointer), expected);
            EXPECT_LT(*bar->volume, 0.5f);
            KeyDown(kRight);
            Frames(4);
            KeyUp(kRight);
            Frame();
            EXPECT_EQ(Selected(pointer), expected);
        }
        Tap(kDown);
    }
    EXPECT_FALSE(audio.audio->muted);
}

}  // namespace
