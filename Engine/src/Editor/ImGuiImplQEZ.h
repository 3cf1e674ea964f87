#pragma once

// Feeds the GUI library from the engine's window manager, input system and frame clock, and
// draws it with the library's OpenGL 3 renderer when the graphics system has a context.

// Key map, clipboard and the renderer. Needs a current GUI context; returns true.
bool ImGui_ImplQEZ_Init();
// Display size, frame time, keys, typed characters and the mouse, then the library's frame.
// False (and no frame) without a GUI context.
bool ImGui_ImplQEZ_NewFrame();
void ImGui_ImplQEZ_KeyCallback(int code, bool down);
// Queues a typed character (a Unicode code point); control characters are the keys' business.
void ImGui_ImplQEZ_CharCallback(unsigned int character);
const char* ImGui_ImplQEZ_GetClipboardText(void* userData);
void ImGui_ImplQEZ_SetClipboardText(void* userData, const char* text);
// Ends the frame and draws it into the current frame buffer.
void ImGui_ImplQEZ_Render();
// Releases the renderer's device objects.
void ImGui_ImplQEZ_Shutdown();
// Whether the OpenGL 3 renderer was set up.
bool ImGui_ImplQEZ_HasRenderer();
