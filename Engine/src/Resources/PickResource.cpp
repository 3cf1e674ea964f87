/*
 * Draws an ImGui submenu of the loaded resources that fit one extension and hands back the entry
 * clicked in this frame, or null. The PickResource template supplies the typed lookup and casts
 * the result.
 */
#include "Resources/PickResource.h"

#include <imgui.h>

#include <cstring>
#include <map>
#include <string>

namespace QEZ {

bool HasExtension(const std::string& name, const char* extension) {
    const size_t length = std::strlen(extension);
    // The length test comes first because size minus length would wrap for a name shorter than the
    // extension.
    return name.size() >= length && name.compare(name.size() - length, length, extension) == 0;
}

IResource* PickResourceMenu(const char* label, const std::string& current, const char* extension,
                            IResource* (*typed)(const char* name)) {
    const std::string title = std::string(label) + ": " + current;
    if (!ImGui::BeginMenu(title.c_str())) return nullptr;
    // One filter per kind, kept between frames.
    static std::map<std::string, ImGuiTextFilter> filters;
    ImGuiTextFilter& filter = filters[extension];
    filter.Draw();
    IResource* chosen = nullptr;
    for (const auto& entry : ResourceManager::Instance()->Resources()) {
        const std::string& name = entry.first;
        if (!HasExtension(name, extension) || !filter.PassFilter(name.c_str())) continue;
        IResource* resource = typed(name.c_str());
        // The loop runs on after a hit so the remaining entries are still drawn this frame.
        if (resource && ImGui::Selectable(name.c_str())) chosen = resource;
    }
    ImGui::EndMenu();
    return chosen;
}

}  // namespace QEZ
