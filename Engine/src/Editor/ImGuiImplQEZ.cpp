#include "Editor/ImGuiImplQEZ.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/WindowManager.h"
#include "Graphics/QEZGfxSystem.h"
#include "Platform/Platform.h"

namespace {

constexpr int kShiftKey = 16;
constexpr int kCtrlKey = 17;
constexpr int kLeftSuperKey = 91;
constexpr int kRightSuperKey = 92;
constexpr int kMaxTypedPerFrame = 16;

// Typed characters not yet handed to the library.
std::vector<unsigned int> gWaiting;

// The renderer keeps its state in the current context.
bool RendererReady() {
    // The context is tested first because GetIO needs one.
    return ImGui::GetCurrentContext() && ImGui::GetIO().BackendRendererUserData != nullptr;
}

// Null when there is no window manager; NewFrame then reports a display of 0 by 0.
QEZ::Window* MainWindow() {
    return QEZ::WindowManager::HasInstance() ? QEZ::WindowManager::Instance()->mainWindow : nullptr;
}

}  // namespace

bool ImGui_ImplQEZ_Init() {
    gWaiting.clear();
    ImGuiIO& io = ImGui::GetIO();
    io.BackendPlatformName = "imgui_impl_qez";
    struct KeyCode {
        ImGuiKey key;
        int code;
    };
    static const KeyCode kKeyMap[] = {
        {ImGuiKey_Tab, 9},        {ImGuiKey_LeftArrow, 37}, {ImGuiKey_RightArrow, 39}, {ImGuiKey_UpArrow, 38},
        {ImGuiKey_DownArrow, 40}, {ImGuiKey_PageUp, 33},    {ImGuiKey_PageDown, 34},   {ImGuiKey_Home, 36},
        {ImGuiKey_End, 35},       {ImGuiKey_Delete, 46},    {ImGuiKey_Backspace, 8},   {ImGuiKey_Enter, 13},
        {ImGuiKey_Escape, 27},    {ImGuiKey_A, 65},         {ImGuiKey_C, 67},          {ImGuiKey_V, 86},
        {ImGuiKey_X, 88},         {ImGuiKey_Y, 89},         {ImGuiKey_Z, 90},
    };
    for (const KeyCode& entry : kKeyMap) io.KeyMap[entry.key] = entry.code;

    io.GetClipboardTextFn = ImGui_ImplQEZ_GetClipboardText;
    io.SetClipboardTextFn = ImGui_ImplQEZ_SetClipboardText;
    QEZ::Window* window = MainWindow();
    io.ClipboardUserData = window;
    io.ImeWindowHandle = window;

    // Without a drawing context the GUI still runs its frames; nothing is drawn.
    const bool hasContext = QEZ::Graphics::HasInstance() && QEZ::Graphics::Instance()->HasContext();
    if (hasContext && !RendererReady()) ImGui_ImplOpenGL3_Init("#version 330");
    return true;
}

bool ImGui_ImplQEZ_NewFrame() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    if (!context) return false;
    // A frame nobody drew is closed here, so the next one can start.
    if (context->WithinFrameScope) ImGui::EndFrame();

    ImGuiIO& io = ImGui::GetIO();
    if (!io.Fonts->TexID) {
        if (RendererReady()) {
            ImGui_ImplOpenGL3_CreateDeviceObjects();
        } else if (!io.Fonts->IsBuilt()) {
            unsigned char* pixels = nullptr;
            int width = 0, height = 0;
            io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        }
    }

    const QEZ::Window* window = MainWindow();
    int width = 0, height = 0;
    if (window) {
        width = static_cast<int>(window->clientSize.x);
        height = static_cast<int>(window->clientSize.y + (window->fullscreen ? QEZ::kFullscreenExtraHeight : 0));
    }
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));

    // The library needs a positive step; the first frame and a stopped clock have none.
    const double dt = QEZ::FRC::Instance()->dt;
    io.DeltaTime = dt > 0.0 ? static_cast<float>(dt) : 1.0f / 60.0f;

    const QEZ::Input* input = QEZ::Input::Instance();
    for (int code = 0; code < QEZ::Input::kKeyCount; ++code) ImGui_ImplQEZ_KeyCallback(code, input->keyStates[code] != 0);
    // Characters come from the host's text input, so every printable character of the keyboard's
    // layout types, not only letters, digits, '-', '_' and '.'.
    for (uint32_t character : input->typed) ImGui_ImplQEZ_CharCallback(character);
    // At most 16 a frame; the rest (a fast typist, text put in at once) waits for the next.
    size_t given = 0;
    for (; given < gWaiting.size() && io.InputQueueCharacters.Size < kMaxTypedPerFrame; ++given)
        io.AddInputCharacter(gWaiting[given]);
    gWaiting.erase(gWaiting.begin(), gWaiting.begin() + static_cast<std::ptrdiff_t>(given));

    if (input->mouseInside)
        io.MousePos = ImVec2(static_cast<float>(width / 2) + input->mousePos.x, static_cast<float>(height / 2) - input->mousePos.y);
    else
        io.MousePos = ImVec2(-1.0f, -1.0f);
    io.MouseDown[0] = input->keyStates[QEZ::Input::kMouseLeft] != 0;
    io.MouseDown[1] = input->keyStates[QEZ::Input::kMouseRight] != 0;
    io.MouseDown[2] = input->keyStates[QEZ::Input::kMouseMiddle] != 0;
    io.MouseWheel = input->wheel;

    ImGui::NewFrame();
    return true;
}

void ImGui_ImplQEZ_KeyCallback(int code, bool down) {
    ImGuiIO& io = ImGui::GetIO();
    // Codes beyond the library's array are dropped.
    if (code < 0 || code >= IM_ARRAYSIZE(io.KeysDown)) return;
    io.KeysDown[code] = down;
    // The modifiers are read again from the table on each call, so they are right after the loop
    // whatever order the keys came in.
    io.KeyCtrl = io.KeysDown[kCtrlKey];
    io.KeyShift = io.KeysDown[kShiftKey];
    io.KeyAlt = io.KeysDown[QEZ::Input::kAltIndex];
    io.KeySuper = io.KeysDown[kLeftSuperKey] || io.KeysDown[kRightSuperKey];
}

void ImGui_ImplQEZ_CharCallback(unsigned int character) {
    // Enter, Tab, Backspace and the like reach the library as keys.
    if (character < 32 || character == 127) return;
    gWaiting.push_back(character);
}

const char* ImGui_ImplQEZ_GetClipboardText(void*) {
    // The library reads the text before the next call.
    static std::string text;
    // The static string keeps the returned pointer valid after the function ends.
    text = platform::GetClipboardText();
    return text.c_str();
}

void ImGui_ImplQEZ_SetClipboardText(void*, const char* text) { QEZ::Input::CopyToClipboard(text); }

void ImGui_ImplQEZ_Render() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    // Rendering needs an open frame, so a call without NewFrame, or a second one in the same
    // frame, does nothing.
    if (!context || !context->WithinFrameScope) return;
    ImGui::Render();
    if (RendererReady()) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGui_ImplQEZ_Shutdown() {
    // Shutdown clears the renderer's data, so a second call stops here. It must run while the GUI
    // context still exists, or the renderer would not be found.
    if (!RendererReady()) return;
    // Deletes the shaders, buffers and font texture too.
    ImGui_ImplOpenGL3_Shutdown();
}

bool ImGui_ImplQEZ_HasRenderer() { return RendererReady(); }
