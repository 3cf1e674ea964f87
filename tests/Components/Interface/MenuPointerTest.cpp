/*
 * Drives a menu pointer and its buttons through a staged scene with simulated keys, pad and stick,
 * then checks which button is selected, what it shows and where the pointer stands. A typical test
 * adds objects with MakePointer and AddButton, calls Start so that the buttons register, feeds
 * input through Tap or through fake.Pad followed by Frame, and reads the outcome with Selected or
 * PointerPosition. Objects must be added before Start, and their order matters because
 * registration follows it. The input system is a singleton, so the loops that hold pad input in
 * one case reset it before the next.
 */
#include <functional>
#include <string>
#include <vector>

#include "Components/Interface/MenuButton.h"
#include "Components/Interface/MenuPointer.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Graphics/QEZRenderable.h"
#include "InterfaceStage.h"
#include "Scene/QEZScene.h"

namespace {

using QEZ::GameObject;

// Counts its activations; everything else is the base button's.
struct ProbeButton : public Menu::Button {
    // The copy keeps the derived type, so a cloned button still counts; both counters are copied
    // with their current values.
    QEZ::IComp* Clone() const override { return new ProbeButton(*this); }
    void Activate() override { ++activations; }
    // Neither this nor Activate calls the base version, so a probe only counts and the base
    // button's own reaction does not run.
    void OnUpdate() override { ++updates; }
    int activations = 0;
    int updates = 0;
};

class MenuPointerTest : public InterfaceStage {
protected:
    void SetUp() override {
        InterfaceStage::SetUp();
        hovered = stage.AddTexture("Hovered.png");
        idle = stage.AddTexture("Idle.png");
    }

    // The default width of 40 enters the expected resting place of the pointer: half of it, 20, is
    // part of the gap to the button.
    GameObject* MakePointer(QZVec2 scale = {40.0f, 40.0f}) {
        GameObject* object = stage.Create("Pointer", {}, scale);
        // Overwrites the field, so a test that clears the scene and calls this again goes on with
        // the new component.
        pointer = stage.Attach(object, new Menu::Pointer());
        return object;
    }

    // With `first` true the button asks to be selected at the start. Flag and textures are set
    // before the component is attached, so they are in place when Start initialises the scene.
    ProbeButton* AddButton(const char* name, QZVec2 p, bool first = false) {
        GameObject* object = Sprite(name, p);
        auto* button = new ProbeButton();
        button->IsFirst = first;
        button->hoveredTex = hovered;
        button->idleTex = idle;
        object->AttachComp(button);
        return button;
    }

    // Every object of the scene initialised in list order, as a level starts.
    void Start() { stage.Scene().StartLevel(); }

    // An empty name stands for no pointer, no selection or a button without an owner, so a failed
    // expectation prints a readable value instead of dereferencing null.
    std::string Selected() const {
        return pointer && pointer->selected && pointer->selected->owner ? pointer->selected->owner->name : "";
    }

    QZVec2 PointerPosition() const { return testing_support::GameplayStage::Position(stage.Scene().FindObject("Pointer")); }

    // A column at x 0: "Top" y 100, "Middle" y 0 (selected), "Bottom" y -100.
    void Column() {
        MakePointer();
        AddButton("Top", {0.0f, 100.0f});
        AddButton("Middle", {0.0f, 0.0f}, true);
        AddButton("Bottom", {0.0f, -100.0f});
        Start();
    }

    // GoogleTest builds a new fixture for each test, so this is null until MakePointer runs.
    // Clearing the scene does not reset it; call MakePointer again before using it.
    Menu::Pointer* pointer = nullptr;
    QEZ::Resource<QEZ::Texture>* hovered = nullptr;
    QEZ::Resource<QEZ::Texture>* idle = nullptr;
};

TEST_F(MenuPointerTest, ButtonsRegisterWhicheverObjectComesFirstAndTheFirstOneIsSelectedBesideThePointer) {
    // In the second pass the buttons precede the pointer in the scene's list and are initialised
    // before it, yet must end up registered all the same.
    for (bool pointerFirst : {true, false}) {
        SCOPED_TRACE(pointerFirst ? "pointer first" : "pointer last");
        stage.Scene().Clear();
        if (pointerFirst) MakePointer();
        ProbeButton* a = AddButton("A", {100.0f, 50.0f});
        ProbeButton* b = AddButton("B", {300.0f, -50.0f}, true);
        if (!pointerFirst) MakePointer();
        Start();
        ASSERT_NE(pointer, nullptr);
        // The list keeps the order in which the buttons were added; being the first selection does
        // not move B to the front.
        EXPECT_EQ(pointer->buttons, (std::vector<Menu::Button*>{a, b}));
        EXPECT_EQ(Selected(), "B");
        EXPECT_EQ(TextureName(b->owner), "Hovered.png");
        // Beside the button: half its width and half the pointer's to the left, level with it.
        const QZVec2 p = PointerPosition();
        // With a button 200 wide and a pointer 40 wide the gap is 100 + 20 = 120, so the pointer
        // rests at x 180.
        EXPECT_FLOAT_EQ(p.x, 300.0f - (200.0f / 2.0f + 40.0f / 2.0f));
        EXPECT_FLOAT_EQ(p.y, -50.0f);
        const auto* transform = stage.Scene().FindObject("Pointer")->GetComp<QEZ::TransformComp>();
        EXPECT_FLOAT_EQ(transform->Local.translationZ.x, p.x);
        EXPECT_FLOAT_EQ(transform->Local.translationZ.y, p.y);
    }
}

TEST_F(MenuPointerTest, ArrowsPadAndStickMoveTheSelectionAlongAColumn) {
    struct Case {
        const char* how;
        std::function<void(MenuPointerTest&)> input;
        const char* expected;
    };
    // Left and right leave Middle selected because the whole column shares x 0, so no button lies
    // to either side. The stick cases show that a deflection of 0.7 moves the selection and 0.45
    // does not.
    const Case cases[] = {
        {"Up key", [](MenuPointerTest& t) { t.Tap(kUp); }, "Top"},
        {"Down key", [](MenuPointerTest& t) { t.Tap(kDown); }, "Bottom"},
        {"Left key", [](MenuPointerTest& t) { t.Tap(kLeft); }, "Middle"},
        {"Right key", [](MenuPointerTest& t) { t.Tap(kRight); }, "Middle"},
        {"pad up", [](MenuPointerTest& t) { t.fake.Pad(kPadUp); t.Frame(); }, "Top"},
        {"pad down", [](MenuPointerTest& t) { t.fake.Pad(kPadDown); t.Frame(); }, "Bottom"},
        {"pad left", [](MenuPointerTest& t) { t.fake.Pad(kPadLeft); t.Frame(); }, "Middle"},
        {"stick up", [](MenuPointerTest& t) { t.fake.Pad(0, 0.0f, 0.7f); t.Frame(); }, "Top"},
        {"stick down", [](MenuPointerTest& t) { t.fake.Pad(0, 0.0f, -0.7f); t.Frame(); }, "Bottom"},
        {"stick right", [](MenuPointerTest& t) { t.fake.Pad(0, 0.7f, 0.0f); t.Frame(); }, "Middle"},
        {"stick inside the dead zone", [](MenuPointerTest& t) { t.fake.Pad(0, 0.0f, 0.45f); t.Frame(); }, "Middle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        stage.Scene().Clear();
        // The previous case may have left a pad button or the stick held. Disconnecting the pad
        // and initialising the input again keeps that from moving the selection in this case.
        fake.host.padConnected = false;
        QEZ::Input::Instance()->Initialize();
        Column();
        c.input(*this);
        EXPECT_EQ(Selected(), c.expected);
    }
}

TEST_F(MenuPointerTest, TheNewSelectionIsHoveredAndTheOldOneIdle) {
    Column();
    GameObject* middle = stage.Scene().FindObject("Middle");
    GameObject* bottom = stage.Scene().FindObject("Bottom");
    Tap(kDown);
    EXPECT_EQ(TextureName(middle), "Idle.png");
    EXPECT_EQ(TextureName(bottom), "Hovered.png");
    EXPECT_FLOAT_EQ(PointerPosition().y, -100.0f);
}

TEST_F(MenuPointerTest, AmongButtonsAboveTheCandidateMustBeNeitherFartherAlongNorAcross) {
    // Selection at (0, 0); A at (0, 200) and B at (50, 100). The first best is the list's first
    // button: A when it registered first, B otherwise.
    struct Case {
        std::vector<const char*> order;
        const char* expected;
    };
    // In the first order A is the best at 200 up; B is nearer at 100 but 50 across instead of 0,
    // so it is refused. In the second B is the best, and A, straighter but farther up, is refused.
    // S is level with itself and never qualifies.
    const Case cases[] = {{{"A", "S", "B"}, "A"}, {{"B", "S", "A"}, "B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        stage.Scene().Clear();
        MakePointer();
        for (const char* name : c.order) {
            const std::string n = name;
            const QZVec2 p = n == "A" ? QZVec2(0.0f, 200.0f) : n == "B" ? QZVec2(50.0f, 100.0f) : QZVec2();
            AddButton(name, p, n == "S");
        }
        Start();
        Tap(kUp);
        EXPECT_EQ(Selected(), c.expected);
    }
}

TEST_F(MenuPointerTest, ComparatorsRejectTheWrongSideAndPreferNeitherFartherAlongNorAcross) {
    const QZVec2 s(0.0f, 0.0f);
    struct Case {
        const char* what;
        // Takes the selection, the best so far and the candidate, and tells whether the candidate
        // replaces the best.
        Menu::Pointer::Comparator comparator;
        QZVec2 best;
        QZVec2 candidate;
        bool accepted;
    };
    // A best on the wrong side loses to any candidate on the right side: (90, 40) replaces (0,
    // -50) for up despite being 90 across. Otherwise both distances count and ties pass: (-30, 40)
    // replaces (30, 50), being 40 against 50 along and 30 against 30 across.
    const Case cases[] = {
        {"up: level with the selection", &Menu::Pointer::Up, {0, 0}, {10, 0}, false},
        {"up: best below, candidate above", &Menu::Pointer::Up, {0, -50}, {90, 40}, true},
        {"up: candidate beyond the best", &Menu::Pointer::Up, {0, 50}, {0, 60}, false},
        {"up: nearer along, as near across", &Menu::Pointer::Up, {30, 50}, {-30, 40}, true},
        {"down: farther across", &Menu::Pointer::Down, {0, -50}, {10, -40}, false},
        {"down: best above", &Menu::Pointer::Down, {0, 50}, {70, -10}, true},
        {"left: candidate on the right", &Menu::Pointer::Left, {-50, 0}, {20, 0}, false},
        {"left: nearer and straighter", &Menu::Pointer::Left, {-80, 20}, {-40, 10}, true},
        {"right: candidate beyond the best", &Menu::Pointer::Right, {50, 0}, {60, 0}, false},
        {"right: tie across goes to the candidate", &Menu::Pointer::Right, {50, 10}, {50, -10}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.comparator(s, c.best, c.candidate), c.accepted) << c.what;
}

TEST_F(MenuPointerTest, AHeldStickMovesOnceUntilThePadIsPolledAgain) {
    MakePointer();
    AddButton("B0", {0.0f, 300.0f}, true);
    AddButton("B1", {0.0f, 200.0f});
    AddButton("B2", {0.0f, 100.0f});
    AddButton("B3", {0.0f, 0.0f});
    Start();
    QEZ::Input* input = QEZ::Input::Instance();
    fake.Pad(0, 0.0f, -0.7f);
    input->padPollTimer = 0.0f;
    Frame();
    EXPECT_EQ(Selected(), "B1");
    Frames(3);  // no poll in between: the value stays consumed
    EXPECT_EQ(Selected(), "B1");
    // Setting the same deflection again counts as a new reading, so the next frame moves one step
    // further although the stick never returned to the centre.
    fake.Pad(0, 0.0f, -0.7f);
    Frame();
    EXPECT_EQ(Selected(), "B2");
    // Left to itself, the input system polls the pad every tenth of a second.
    Frames(20);
    // B3 is the lowest button, so however many polls fall within the 20 frames, the selection
    // cannot run past it.
    EXPECT_EQ(Selected(), "B3");
}

TEST_F(MenuPointerTest, AHeldPadButtonMovesOnlyOnce) {
    Column();
    fake.Pad(kPadDown);
    Frames(10);
    EXPECT_EQ(Selected(), "Bottom");
    fake.Pad(kPadUp);
    Frames(10);
    // This is the telling half: a repeating press would carry on from Middle to Top, whereas
    // Bottom is the end of the column either way.
    EXPECT_EQ(Selected(), "Middle");
}

TEST_F(MenuPointerTest, EnterAndPadAActivateTheSelectionOnly) {
    struct Case {
        const char* how;
        std::function<void(MenuPointerTest&)> input;
    };
    // The pad case runs two frames without releasing A and still expects exactly one activation.
    const Case cases[] = {
        {"Enter", [](MenuPointerTest& t) { t.Tap(kEnter); }},
        {"pad A", [](MenuPointerTest& t) { t.fake.Pad(kPadA); t.Frame(); t.Frame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        stage.Scene().Clear();
        fake.host.padConnected = false;
        QEZ::Input::Instance()->Initialize();
        MakePointer();
        ProbeButton* a = AddButton("A", {0.0f, 100.0f});
        ProbeButton* b = AddButton("B", {0.0f, 0.0f}, true);
        Start();
        c.input(*this);
        EXPECT_EQ(a->activations, 0);
        EXPECT_EQ(b->activations, 1);
    }
}

TEST_F(MenuPointerTest, WithoutAFirstButtonTheFirstInputSelectsTheFirstRegistered) {
    MakePointer();
    ProbeButton* a = AddButton("A", {0.0f, 100.0f});
    AddButton("B", {0.0f, 0.0f});
    Start();
    EXPECT_EQ(pointer->selected, nullptr);
    Frame();
    EXPECT_EQ(a->updates, 0);  // nothing selected, nothing updated
    // One press does both: it selects A, the first in the list, and activates it.
    Tap(kEnter);
    EXPECT_EQ(a->activations, 1);
    EXPECT_EQ(Selected(), "A");

    // Navigation without a selection starts from the first button too.
    stage.Scene().Clear();
    MakePointer();
    AddButton("A", {0.0f, 100.0f});
    AddButton("B", {0.0f, 0.0f});
    Start();
    // The missing selection is filled with A and the move is then made from there, so a single
    // press ends on B.
    Tap(kDown);
    EXPECT_EQ(Selected(), "B");
}

TEST_F(MenuPointerTest, OnlyTheSelectedButtonIsUpdatedAndAnEmptyPointerIgnoresInput) {
    Column();
    // AddButton attaches the probe last, which is why back() finds it. The cast is unchecked, so
    // nothing may be attached to these objects after it.
    auto* top = static_cast<ProbeButton*>(stage.Scene().FindObject("Top")->GetComps().back());
    auto* middle = static_cast<ProbeButton*>(stage.Scene().FindObject("Middle")->GetComps().back());
    Frames(3);
    EXPECT_EQ(middle->updates, 3);
    EXPECT_EQ(top->updates, 0);

    stage.Scene().Clear();
    MakePointer();
    Start();
    Tap(kDown);
    Tap(kEnter);
    EXPECT_EQ(pointer->selected, nullptr);
    EXPECT_TRUE(pointer->buttons.empty());
}

TEST_F(MenuPointerTest, WithoutAPointerObjectButtonsStayUnregistered) {
    ProbeButton* a = AddButton("A", {0.0f, 0.0f}, true);
    // Buttons look for an object named "Pointer"; a pointer component on an object of another name
    // collects none. The fixture's field stays null here, hence the local variable.
    GameObject* other = stage.Create("NotThePointer");
    auto* stray = stage.Attach(other, new Menu::Pointer());
    Start();
    Tap(kEnter);
    EXPECT_EQ(a->activations, 0);
    EXPECT_TRUE(stray->buttons.empty());
    EXPECT_EQ(stage.recorder.Count(), 0u);
}

TEST_F(MenuPointerTest, ThePointerBobsLeftThenRightAndSnapsBackEverySecond) {
    Column();
    QEZ::FRC::Instance()->dt = 0.125;  // exact in binary: the timer hits the period on a frame
    const float start = PointerPosition().x;
    // Offsets from the resting place after each frame: 1.5 left per frame up to 0.5 s, then
    // 1.5 right; past 1.0 s it is placed beside the button again.
    const float expected[] = {-1.5f, -3.0f, -4.5f, -6.0f, -4.5f, -3.0f, -1.5f, 0.0f, 0.0f, -1.5f};
    // Each step is 1.5 in 0.125 s, or 12 units per second. Four frames left reach -6 and four
    // right return to 0; the ninth only places the pointer again, so 0 appears twice before the
    // tenth starts the next round.
    for (float offset : expected) {
        Frame();
        EXPECT_FLOAT_EQ(PointerPosition().x, start + offset) << "timer " << pointer->bobTimer;
    }
}

TEST_F(MenuPointerTest, TwoFirstButtonsLeaveTheEarlierOneHoveredUntilItIsLeft) {
    MakePointer();
    AddButton("A", {0.0f, 100.0f}, true);
    AddButton("B", {0.0f, 0.0f}, true);
    Start();
    GameObject* a = stage.Scene().FindObject("A");
    // The later of the two takes the selection without setting A back to idle. A only changes once
    // it has been selected and left, which the Up and Down below bring about.
    EXPECT_EQ(Selected(), "B");
    EXPECT_EQ(TextureName(a), "Hovered.png");
    Tap(kUp);
    Tap(kDown);
    EXPECT_EQ(TextureName(a), "Idle.png");
}

TEST_F(MenuPointerTest, RemovingAButtonSelectsTheFirstAndAnUnlistedOneChangesNothing) {
    MakePointer();
    ProbeButton* a = AddButton("A", {0.0f, 100.0f});
    ProbeButton* b = AddButton("B", {0.0f, 0.0f});
    ProbeButton* c = AddButton("C", {0.0f, -100.0f}, true);
    Start();
    // Has no owner and was never registered, so removing it must find no match and keep the
    // selection on C.
    ProbeButton stranger;
    pointer->RemoveButton(&stranger);
    EXPECT_EQ(pointer->selected, c);
    pointer->RemoveButton(b);  // not the selected one: still the first becomes selected
    EXPECT_EQ(pointer->selected, a);
    EXPECT_EQ(pointer->buttons, (std::vector<Menu::Button*>{a, c}));
    pointer->RemoveButton(a);
    pointer->RemoveButton(c);
    EXPECT_EQ(pointer->selected, nullptr);
    // With the list empty there is nothing to fall back on, so the call reports failure instead of
    // picking a button.
    EXPECT_FALSE(pointer->EnsureSelection());
}

TEST_F(MenuPointerTest, ADestroyedButtonLeavesThePointer) {
    Column();
    GameObject* middle = stage.Scene().FindObject("Middle");
    stage.Scene().DestroyObject(middle);
    // The destruction has to be carried through before the list is checked; `middle` must not be
    // used from here on.
    Flush();
    EXPECT_EQ(pointer->buttons.size(), 2u);
    EXPECT_EQ(Selected(), "Top");
    // From Top at y 100 the move goes straight to Bottom at y -100. Were Middle still listed at y
    // 0, it would be nearer and equally straight, and would win.
    Tap(kDown);
    EXPECT_EQ(Selected(), "Bottom");
}

}  // namespace
