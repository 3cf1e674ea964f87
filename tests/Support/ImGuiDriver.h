#pragma once
#include <imgui.h>

#include <initializer_list>

namespace testing_support {

// One step of an item's ID: a label pushed or given to a widget, or an index or a pointer pushed
// with PushID.
struct GuiIdPart {
    GuiIdPart(const char* label_) : label(label_) {}
    GuiIdPart(int index_) : index(index_) {}
    GuiIdPart(const void* pointer_) : pointer(pointer_), isPointer(true) {}
    const char* label = nullptr;
    int index = 0;
    const void* pointer = nullptr;
    bool isPointer = false;
};

// The ID the GUI gives an item: the name of the window it is in (a menu's window is
// "##Menu_00", one level deeper "##Menu_01"; the main menu bar is "##MainMenuBar" with
// "##menubar" pushed), then what is pushed inside it, last the item's own label.
ImGuiID GuiItemId(const char* window, std::initializer_list<GuiIdPart> path);

// Presses the item (button, check box, selectable, menu, tree node) in the next frame, as a click
// would. Call between frames.
void PressGuiItem(const char* window, std::initializer_list<GuiIdPart> path);

// Whether the tree node or collapsing header with that ID in the window is open.
bool GuiNodeOpen(const char* window, std::initializer_list<GuiIdPart> path);

// Starts editing a text field in the next frame, its text selected, as keyboard navigation
// onto it would. Call between frames.
void FocusGuiTextField(const char* window, std::initializer_list<GuiIdPart> path);

}  // namespace testing_support
