/*
 * Holds what the menu buttons share: their two textures, their registration with the pointer and
 * the streaming of common fields. The pointer drives a button through its hover, update and
 * activate calls, and the base passes set-up, update, shutdown, streaming and editing on to hooks
 * that each kind may override.
 */
#include "Components/Interface/MenuButton.h"

#include <imgui.h>

#include <string>

#include "Components/Interface/MenuPointer.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZTexture.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Utilities/ISerializer.h"

using QEZ::GameObject;
using QEZ::Resource;
using QEZ::Texture;

namespace Menu {

Resource<Texture>* Button::DefaultTexture() { return QEZ::ResourceManager::Instance()->GetTexture(""); }

void Button::ReadTexture(QEZ::ISerializer* serializer, const char* key, Resource<Texture>*& texture) {
    std::string name;
    serializer->ReadString(key, &name);
    if (!name.empty()) texture = QEZ::ResourceManager::Instance()->GetTexture(name.c_str());
}

void Button::WriteTexture(QEZ::ISerializer* serializer, const char* key, const Resource<Texture>* texture) {
    // Null writes no element, which matches reading, where an absent one changes nothing. After
    // Initialize the fallbacks are filled in, so they are written too.
    if (!texture) return;
    const std::string name = texture->GetName();
    serializer->WriteString(key, &name);
}

// The copied component pointers still refer to the source button's object until Initialize
// replaces them with those of the new owner.
Button::Button(const Button& other)
    : QEZ::IComp(other),
      IsFirst(other.IsFirst),
      transform(other.transform),
      renderable(other.renderable),
      hoveredTex(other.hoveredTex),
      idleTex(other.idleTex) {}

void Button::Initialize() {
    transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr;
    // The hovered texture is settled first because the idle one falls back to it: a button given
    // only HoveredTex looks the same in both states.
    if (!hoveredTex) hoveredTex = DefaultTexture();
    if (!idleTex) idleTex = hoveredTex;
    // Registered once the components and textures are set, so the pointer receives a button that
    // can already be hovered.
    if (Pointer* pointer = FindPointer()) pointer->AddButton(this);
    OnInitialize();
}

void Button::Update() { OnUpdate(); }

void Button::Shutdown() {
    // A mute switch registers again at every mute change; no entry may outlive the button.
    if (Pointer* pointer = FindPointer())
        while (pointer->HasButton(this)) pointer->RemoveButton(this);
    // The kind's own clean-up runs after the button has left the pointer.
    OnShutdown();
}

void Button::OnHover() { ShowTexture(hoveredTex); }

void Button::OnUnhover() { ShowTexture(idleTex); }

void Button::ShowTexture(Resource<Texture>* texture) {
    if (renderable) renderable->texture = texture;
}

QZVec2 Button::Position() const { return transform ? transform->Local.translation : QZVec2(); }

void Button::StreamRead(QEZ::ISerializer* serializer) {
    ReadTexture(serializer, "HoveredTex", hoveredTex);
    ReadTexture(serializer, "IdleTex", idleTex);
    serializer->ReadBool("IsFirst", &IsFirst);
    StreamReadExtra(serializer);
}

void Button::StreamWrite(QEZ::ISerializer* serializer) {
    WriteTexture(serializer, "HoveredTex", hoveredTex);
    WriteTexture(serializer, "IdleTex", idleTex);
    serializer->WriteBool("IsFirst", &IsFirst);
    StreamWriteExtra(serializer);
}

void Button::Edit(GameObject*) {
    QEZ::PickResource<Texture>("Hovered", hoveredTex);
    QEZ::PickResource<Texture>("Idle", idleTex);
    ImGui::Checkbox("IsFirst", &IsFirst);
    EditExtra();
}

}  // namespace Menu
