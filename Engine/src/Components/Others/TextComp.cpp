/*
 * Shows a text by building a mesh for it and putting that mesh, the text shader and the font's
 * atlas on the owner's renderable. Until Initialize has found the renderable, SetText only stores
 * the string; after that each call swaps the mesh, and Update sends the colour to the shader. The
 * component owns the mesh while the renderable merely points at it, so Shutdown has to clear that
 * pointer before the destructor deletes the mesh.
 */
#include "Components/Others/TextComp.h"

#include <GL/glew.h>

#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Graphics/CheckGLError.h"
#include "Graphics/GLContext.h"
#include "Graphics/GLState.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"
#include "QEZFont/QEZFont.h"
#include "Resources/DataNames.h"
#include "Resources/Resource.h"
#include "Resources/ResourceManager.h"
#include "Scene/LevelSettings.h"
#include "Scene/QEZScene.h"

namespace QEZ {

QEZ_TYPE_DEF(TextComp, LogicComp, "class QEZ::TextComp");

namespace {

// An uploaded mesh with no vertices: what a text that cannot be built shows.
Resource<Model>* EmptyMesh() {
    auto* model = new Model();
    model->UploadToGPU();
    auto* wrapper = new Resource<Model>();
    wrapper->SetRaw(model);
    return wrapper;
}

// The level number of the current scene's "LevelSettings" object; -1 when there is none.
int CurrentLevelNumber() {
    Scene* scene = Scene::Current();
    GameObject* object = scene ? scene->FindObject(DataNames::kLevelSettingsObject) : nullptr;
    LevelSettings* settings = object ? object->GetComp<LevelSettings>() : nullptr;
    return settings ? settings->LevelNumber : -1;
}

}  // namespace

TextComp::TextComp() : font(ResourceManager::Instance()->GetDefaultFont()) {}

// The base is default-constructed and mesh stays null, so two copies never delete the same mesh.
// The copy gets its own in Initialize.
TextComp::TextComp(const TextComp& other) : LogicComp(), text(other.text), font(other.font) {
    for (int i = 0; i < 4; ++i) color[i] = other.color[i];
}

TextComp::~TextComp() { delete mesh; }

IComp* TextComp::Clone() const { return Factory::Instance()->Clone<TextComp>(this); }

FontInfo* TextComp::GetFont() const { return font ? font->Get() : nullptr; }

void TextComp::Initialize() {
    LogicComp::Initialize();
    renderable = owner ? owner->GetComp<Renderable>() : nullptr;
    if (!renderable) return;
    // Whatever the renderable held is not ours to delete.
    renderable->model = nullptr;
    // Replaces any text stored earlier, so a caller's own text has to be set after Initialize.
    SetText("Score : 000");
    renderable->shader = ResourceManager::Instance()->GetTyped<ShaderProgram>(DataNames::kTextShader);
    if (FontInfo* info = GetFont()) {
        if (info->atlas) renderable->texture = info->atlas;
    }
    mesh = renderable->model;
}

void TextComp::Shutdown() {
    // A different model put on the renderable in the meantime is left alone.
    if (renderable && renderable->model == mesh) renderable->model = nullptr;
    LogicComp::Shutdown();
}

void TextComp::SetText(const std::string& newText) {
    text = newText;
    if (!renderable) return;
    FontInfo* info = GetFont();
    // Without a font the missing file has been reported already; the text shows nothing.
    Resource<Model>* made = info ? CreateTextMesh(text.c_str(), info) : nullptr;
    if (!made) made = EmptyMesh();
    // The renderable moves to the new mesh before the old one is deleted, so it never points at
    // freed memory.
    renderable->model = made;
    delete mesh;
    mesh = made;
}

void TextComp::Update() {
    // A missing scene or settings object gives -1 and therefore the light colour.
    const bool darkText = CurrentLevelNumber() == 1;
    const float c = darkText ? 0.0f : 255.0f;
    color[0] = color[1] = color[2] = c;
    color[3] = 1.0f;
    if (!renderable || !HasGLContext()) return;
    ShaderProgram* program = renderable->shader ? renderable->shader->Get() : nullptr;
    if (!program) return;
    // glUniform4fv writes to the program in use, so Use comes first. The value stays in the
    // program object after unbinding, until it is set again.
    program->Use();
    QEZ_CHECK_GL();
    glUniform4fv(program->uniforms.textColor, 1, color);
    QEZ_CHECK_GL();
    glstate::UseProgram(0);
    QEZ_CHECK_GL();
}

}  // namespace QEZ
