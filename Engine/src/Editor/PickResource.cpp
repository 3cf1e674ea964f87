/*
 * Draws a menu of loaded resources of one kind and points the caller's pointer at the chosen one.
 * The resource type selects a file extension at compile time; names are filtered by extension and
 * typed text, then looked up by type before they are offered.
 */
#include "Editor/PickResource.h"

#include <imgui.h>

#include <cstring>
#include <string>

#include "Components/Others/Animation.h"
#include "Composition/Archetype.h"
#include "Graphics/QEZTexture.h"
#include "Resources/ResourceManager.h"
#include "Scene/Level.h"

namespace QEZ {

namespace {

// Declared without a body, so a type that has no extension below fails to compile.
template <class T>
struct PickerKind;
template <>
struct PickerKind<Archetype> {
    static constexpr const char* extension = ".arch";
};
template <>
struct PickerKind<Animation> {
    static constexpr const char* extension = ".anim";
};
template <>
struct PickerKind<Texture> {
    static constexpr const char* extension = ".png";
};
template <>
struct PickerKind<Level> {
    static constexpr const char* extension = ".lvl";
};

}  // namespace

// Case counts here: "a.PNG" does not end in ".png". The length test comes first because the
// unsigned subtraction would wrap for a short name.
bool HasExtension(const std::string& name, const char* extension) {
    const size_t length = std::strlen(extension);
    return name.size() >= length && name.compare(name.size() - length, length, extension) == 0;
}

template <class T>
bool PickResource(const char* label, Resource<T>*& resource) {
    // A null resource shows only the label and the colon.
    const std::string title = std::string(label) + ": " + (resource ? resource->GetName() : std::string());
    if (!ImGui::BeginMenu(title.c_str())) return false;
    // One filter per kind, kept between frames.
    static ImGuiTextFilter filter;
    filter.Draw();
    bool chosen = false;
    const ResourceManager* resources = ResourceManager::Instance();
    for (const auto& entry : resources->Resources()) {
        const std::string& name = entry.first;
        if (!HasExtension(name, PickerKind<T>::extension) || !filter.PassFilter(name.c_str())) continue;
        // A wrapper of another kind under this extension, or one whose file failed, is not offered.
        Resource<T>* typed = resources->GetTyped<T>(name.c_str());
        if (!typed) continue;
        if (ImGui::Selectable(name.c_str())) {
            resource = typed;
            chosen = true;
        }
    }
    // Has to match the BeginMenu that returned true, so a choice doesn't leave the loop early.
    ImGui::EndMenu();
    return chosen;
}

// The template's body is visible only here, so a new kind needs a PickerKind, an instantiation
// here and an extern declaration in the header.
template bool PickResource<Archetype>(const char*, Resource<Archetype>*&);
template bool PickResource<Animation>(const char*, Resource<Animation>*&);
template bool PickResource<Texture>(const char*, Resource<Texture>*&);
template bool PickResource<Level>(const char*, Resource<Level>*&);

}  // namespace QEZ
