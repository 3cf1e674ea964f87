/*
 * Closes the main window, resizes it or switches its fullscreen mode on a button press; without a
 * main window, nothing happens.
 */
#include "Components/Interface/WindowButtons.h"

#include <imgui.h>

#include "Core/QEZFactory.h"
#include "Core/WindowManager.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Menu::Exit, QEZ::IComp, "struct Menu::Exit");
QEZ_TYPE_DEF(Menu::ChangeResolution, QEZ::IComp, "struct Menu::ChangeResolution");

namespace Menu {

QEZ::IComp* Exit::Clone() const { return QEZ::Factory::Instance()->Clone<Exit>(this); }

void Exit::Activate() {
    // Only the flag is cleared here; the window object itself is left in place.
    if (QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow) window->open = false;
}

QEZ::IComp* ChangeResolution::Clone() const { return QEZ::Factory::Instance()->Clone<ChangeResolution>(this); }

void ChangeResolution::Activate() {
    QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow;
    if (!window) return;
    // A width of exactly 0 stands for the fullscreen switch, whatever the height: (0, 720)
    // toggles, while (1280, 720) asks for a size.
    if (Resolution.x == 0.0f) {
        window->ToggleFullscreen();
        return;
    }
    // In fullscreen a size request is ignored, so the window must be toggled back before it can
    // take effect.
    if (window->fullscreen) return;
    // A size below one pixel (or not a number) has no unsigned value to convert to.
    if (!(Resolution.x >= 1.0f) || !(Resolution.y >= 1.0f)) return;
    // The casts drop any fraction, so 1280.9 becomes 1280.
    window->SetSize(static_cast<unsigned>(Resolution.x), static_cast<unsigned>(Resolution.y));
}

void ChangeResolution::StreamReadExtra(QEZ::ISerializer* serializer) { serializer->ReadVec2("Resolution", &Resolution); }

void ChangeResolution::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteVec2("Resolution", &Resolution);
}

void ChangeResolution::EditExtra() { ImGui::InputFloat2("Resolution", &Resolution.x); }

}  // namespace Menu
