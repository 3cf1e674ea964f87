/*
 * Checks the glue between the engine and the GUI library: characters, keys, modifiers, mouse,
 * display size, frame time and clipboard. Most tests post messages to the fake host or set its
 * state, call Feed to pump messages and input and open a GUI frame, then read ImGuiIO while that
 * frame is open. State carries over from one Feed to the next, so a second call without new
 * messages shows what is held and what lasts a single frame. The final test takes the full route
 * through the editor, from key messages to an object's name.
 */
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/Window.h"
#include "Core/WindowManager.h"
#include "Editor/Editor.h"
#include "Editor/GOEditor.h"
#include "Editor/ImGuiImplQEZ.h"
#include "EditorFixture.h"

namespace editor_test {
namespace {

// Steps the glue alone: messages, input, then the glue's frame, left open so that what it fed
// the library can be read; the frame ends at the next step or at the end of the test.
class GlueTest : public EditorTest {
protected:
    // The order matters: the input system works from the messages just pumped, and the glue from
    // the input states. The fatal assertion ends this helper alone, not the test that called it.
    void Feed() {
        QEZ::WindowManager::Instance()->Update();
        QEZ::Input::Instance()->Update();
        ASSERT_TRUE(ImGui_ImplQEZ_NewFrame());
    }
    void TearDown() override {
        // Ends the frame the last Feed left open before the base class releases the editor. The
        // context is checked first, as it may not exist if SetUp failed.
        if (ImGui::GetCurrentContext() && ImGui::GetCurrentContext()->WithinFrameScope) ImGui::EndFrame();
        EditorTest::TearDown();
    }
    // The library empties this queue when a frame ends, so it holds the characters of the frame
    // now open.
    std::u32string Typed() const {
        std::u32string text;
        for (ImWchar c : ImGui::GetIO().InputQueueCharacters) text += static_cast<char32_t>(c);
        return text;
    }
};

TEST_F(GlueTest, TypedCharactersReachTheLibraryAndKeysAloneTypeNothing) {
    struct Case {
        std::vector<unsigned> typed;  // character messages of one frame
        std::u32string seen;
    };
    const Case cases[] = {
        {{'a', 'A', '7', ' '}, U"aA7 "},
        // The punctuation a path or a name needs.
        {{'/', '\\', ':', ';', ',', '(', ')', '~', '#', '\'', '"'}, U"/\\:;,()~#'\""},
        {{0xE9, 0x20AC}, U"\u00e9\u20ac"},
        // Control characters are the keys' business (Backspace, Tab, Enter, Delete).
        {{8, 9, 13, 127}, U""},
    };
    for (const Case& c : cases) {
        for (unsigned character : c.typed) fake.host.Post(window->handle, platform::kWmChar, character);
        Feed();
        EXPECT_EQ(Typed(), c.seen);
        Feed();
        EXPECT_EQ(Typed(), U"") << "typed once";
    }
    // A key press without a character message types nothing: the host's layout decides.
    KeyDown('A');
    Feed();
    EXPECT_EQ(Typed(), U"");
    KeyUp('A');
    Feed();
}

TEST_F(GlueTest, AtMostSixteenCharactersAFrameTheRestInTheNext) {
    // Twenty letters, a to t: the first frame takes a to p, and the four left over must arrive
    // next, in order and without loss.
    for (unsigned c = 'a'; c < 'a' + 20; ++c) fake.host.Post(window->handle, platform::kWmChar, c);
    Feed();
    EXPECT_EQ(Typed(), U"abcdefghijklmnop");
    Feed();
    EXPECT_EQ(Typed(), U"qrst");
}

TEST_F(GlueTest, KeysAndModifiersFollowTheInputStates) {
    struct Case {
        int vk;
        // A pointer to member lets one loop check a different flag per case; 91 and 92 both have
        // to set KeySuper.
        bool ImGuiIO::*modifier;
    };
    const Case cases[] = {
        {kCtrl, &ImGuiIO::KeyCtrl},     {kShift, &ImGuiIO::KeyShift}, {18, &ImGuiIO::KeyAlt},
        {91, &ImGuiIO::KeySuper},       {92, &ImGuiIO::KeySuper},
    };
    ImGuiIO& io = ImGui::GetIO();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        KeyDown(c.vk);
        // An ordinary key goes down along with the modifier, to show that both get through
        // together.
        KeyDown('C');
        Feed();
        EXPECT_TRUE(io.*c.modifier);
        EXPECT_TRUE(io.KeysDown[int('C')]);
        Feed();
        EXPECT_TRUE(io.*c.modifier) << "while held";
        KeyUp(c.vk);
        KeyUp('C');
        Feed();
        EXPECT_FALSE(io.*c.modifier);
        EXPECT_FALSE(io.KeysDown[int('C')]);
    }
}

TEST_F(GlueTest, MouseReachesTheLibraryInWindowCoordinates) {
    ImGuiIO& io = ImGui::GetIO();
    struct Case {
        bool fullscreen;
        platform::Point cursor;  // client coordinates
        ImVec2 seen;
    };
    // The client area is 1920 x 1080, so (1919, 1079) is its last pixel. Outside it the glue
    // reports (-1, -1) for both axes, even if one alone is out: (10, -1) loses its valid x as
    // well.
    const Case cases[] = {
        {false, {0, 0}, {0, 0}},
        {false, {960, 540}, {960, 540}},
        {false, {1919, 1079}, {1919, 1079}},
        {false, {1921, 10}, {-1, -1}},
        {false, {10, -1}, {-1, -1}},
        // Full screen: the screen exactly, like the input system's mapping.
        {true, {0, 1079}, {0, 1079}},
        {true, {0, 1081}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cursor.x << "," << c.cursor.y << (c.fullscreen ? " full screen" : ""));
        // ToggleFullscreen flips the mode, so it is called just when the case needs the other one.
        if (window->fullscreen != c.fullscreen) window->ToggleFullscreen();
        fake.host.cursor = c.cursor;
        Feed();
        EXPECT_FLOAT_EQ(io.MousePos.x, c.seen.x);
        EXPECT_FLOAT_EQ(io.MousePos.y, c.seen.y);
    }
}

TEST_F(GlueTest, MouseButtonsAndWheel) {
    ImGuiIO& io = ImGui::GetIO();
    const struct {
        unsigned down, up;
        int button;
    } buttons[] = {
        {platform::kWmLButtonDown, platform::kWmLButtonUp, 0},
        {platform::kWmRButtonDown, platform::kWmRButtonUp, 1},
        {platform::kWmMButtonDown, platform::kWmMButtonUp, 2},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        fake.host.Post(window->handle, b.down);
        Feed();
        // Checks all three buttons, so a press that also set a neighbour, or an earlier one still
        // down, would fail.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(io.MouseDown[i], i == b.button);
        Feed();
        EXPECT_TRUE(io.MouseDown[b.button]) << "held";
        fake.host.Post(window->handle, b.up);
        Feed();
        EXPECT_FALSE(io.MouseDown[b.button]);
    }
    fake.host.Wheel(window->handle, -2);
    Feed();
    EXPECT_FLOAT_EQ(io.MouseWheel, -2.0f);
    // The wheel is a movement, not a state: the -2 lasts one frame and must read 0 in the next,
    // unlike a held button.
    Feed();
    EXPECT_FLOAT_EQ(io.MouseWheel, 0.0f);
}

TEST_F(GlueTest, DisplaySizeAndFrameTime) {
    ImGuiIO& io = ImGui::GetIO();
    QEZ::FRC::Instance()->dt = 0.02;
    Feed();
    EXPECT_FLOAT_EQ(io.DisplaySize.x, static_cast<float>(window->clientSize.x));
    EXPECT_FLOAT_EQ(io.DisplaySize.y, static_cast<float>(window->clientSize.y));
    EXPECT_FLOAT_EQ(io.DeltaTime, 0.02f);

    window->ToggleFullscreen();
    // The size is read again for each frame, so the switch of mode shows at once.
    Feed();
    EXPECT_FLOAT_EQ(io.DisplaySize.y, static_cast<float>(window->clientSize.y));

    // A stopped clock still gives the library a step, which it requires.
    QEZ::FRC::Instance()->dt = 0.0;
    Feed();
    EXPECT_GT(io.DeltaTime, 0.0f);
}

TEST_F(GlueTest, ClipboardIsThePlatformsClipboard) {
    ImGui::SetClipboardText("copied from the editor");
    EXPECT_EQ(fake.host.clipboard, "copied from the editor");
    fake.host.clipboard = "from elsewhere";
    EXPECT_STREQ(ImGui::GetClipboardText(), "from elsewhere");
    fake.host.clipboard.clear();
    EXPECT_STREQ(ImGui::GetClipboardText(), "");
}

TEST_F(GlueTest, AFrameNobodyEndedIsClosedByTheNextOne) {
    Feed();
    // Starts a second frame with the first still open. The real check is the assertion inside
    // Feed, along with the library accepting the call.
    Feed();
    EXPECT_TRUE(ImGui::GetCurrentContext() != nullptr);
}

// Typing and editing keys reach a text field through the glue, Ctrl+V pastes.
TEST_F(EditorTest, TypingRenamesTheObjectInTheObjectEditor) {
    QEZ::GameObject* crate = Find("Crate");
    editor->EditObject(crate);
    Frame();
    testing_support::FocusGuiTextField("Object Editor", {"Name"});  // its text selected
    Frame();
    Tap(kDelete);
    // Nine characters, few enough for one frame. Backspace then takes off the final dot, and the
    // later paste appends "Z" at the cursor, which is still at the end.
    Type("box/2\\A:.");
    Tap(8);  // Backspace
    Frame();
    EXPECT_EQ(crate->name, "box/2\\A:");

    fake.host.clipboard = "Z";
    Tap({kCtrl, 'V'});
    Frame();
    EXPECT_EQ(crate->name, "box/2\\A:Z");
}

}  // namespace
}  // namespace editor_test
