/*
 * Draws an object's textured mesh, tinted and shifted in hue, saturation and lightness, at the
 * place its transform gives. Resources are found by name in StreamRead, missing ones are filled in
 * by InitializeRenderable, which also joins the graphics system's list, and Shutdown leaves that
 * list again. A draw goes one of two ways: RenderBatched hands the mesh to a SpriteBatch or
 * refuses with false, and Render sets the uniforms and draws it directly. Both take their matrix
 * from ModelMatrix and their colour shift from CombinedHSL, so a sprite keeps its place and colour
 * shift whichever way it goes.
 */
#include "Graphics/QEZRenderable.h"

#include <GL/glew.h>
#include <imgui.h>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/QEZFactory.h"
#include "Graphics/CheckGLError.h"
#include "Graphics/GLContext.h"
#include "Graphics/GLState.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"
#include "Graphics/QEZTextureSampler.h"
#include "Graphics/SpriteBatch.h"
#include "Resources/DataNames.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Utilities/ISerializer.h"

namespace QEZ {

QEZ_TYPE_DEF(Renderable, IComp, "class QEZ::Renderable");

namespace {
template <class T>
Resource<T>* TypedResource(const std::string& name) {
    // Read while a resource list loads: a file later in the same list is found already.
    return ResourceManager::Instance()->GetDeclared<T>(name.c_str());
}

// A missing resource is written as the word nullptr, so its field is present in the output all the
// same.
template <class T>
std::string ResourceName(const Resource<T>* resource) {
    return resource ? resource->GetName() : std::string("nullptr");
}
}  // namespace

// The resources are shared with the source, not duplicated. The transforms still point at the
// source's until InitializeRenderable looks them up on the new owner. reportedNoModel_ is left at
// false, so a copy without a model reports that for itself.
Renderable::Renderable(const Renderable& other)
    : IComp(other),
      shader(other.shader),
      model(other.model),
      texture(other.texture),
      sampler(other.sampler),
      Visible(other.Visible),
      FlipX(other.FlipX),
      transform(other.transform),
      transform3D(other.transform3D),
      Hue(other.Hue),
      Saturation(other.Saturation),
      Lightness(other.Lightness) {
    for (int i = 0; i < 3; ++i) hslOffset[i] = other.hslOffset[i];
    for (int i = 0; i < 4; ++i) modulationColor[i] = other.modulationColor[i];
}

IComp* Renderable::Clone() const { return Factory::Instance()->Clone<Renderable>(this); }

ShaderProgram* Renderable::GetProgram() const { return shader ? shader->Get() : nullptr; }
Model* Renderable::GetModel() const { return model ? model->Get() : nullptr; }
Texture* Renderable::GetTexture() const { return texture ? texture->Get() : nullptr; }

void Renderable::StreamRead(ISerializer* serializer) {
    serializer->ReadBool("Visible", &Visible);
    serializer->ReadBool("FlipX", &FlipX);
    std::string shaderName, modelName, textureName;
    serializer->ReadString("ShaderName", &shaderName);
    serializer->ReadString("ModelName", &modelName);
    serializer->ReadString("TextureName", &textureName);
    shader = TypedResource<ShaderProgram>(shaderName);
    model = TypedResource<Model>(modelName);
    texture = ResourceManager::Instance()->GetTexture(textureName.c_str());
    serializer->ReadFloat("Hue", &Hue);
    serializer->ReadFloat("Saturation", &Saturation);
    serializer->ReadFloat("Lightness", &Lightness);
}

// Resources are stored by name and looked up again by StreamRead. The sampler, modulationColor and
// hslOffset are not written, so they are run-time state that a save and load does not carry over.
void Renderable::StreamWrite(ISerializer* serializer) {
    serializer->WriteBool("Visible", &Visible);
    serializer->WriteBool("FlipX", &FlipX);
    const std::string shaderName = ResourceName(shader), modelName = ResourceName(model),
                      textureName = ResourceName(texture);
    serializer->WriteString("ShaderName", &shaderName);
    serializer->WriteString("ModelName", &modelName);
    serializer->WriteString("TextureName", &textureName);
    serializer->WriteFloat("Hue", &Hue);
    serializer->WriteFloat("Saturation", &Saturation);
    serializer->WriteFloat("Lightness", &Lightness);
}

void Renderable::Initialize() { InitializeRenderable(); }

// Fills empty slots only, so whatever StreamRead or a caller has set stays. Joining the list comes
// last, when the transforms and resources are in place.
void Renderable::InitializeRenderable() {
    if (owner) {
        transform = owner->GetComp<TransformComp>();
        transform3D = owner->GetComp<TransformComp3D>();
    }
    ResourceManager* resources = ResourceManager::Instance();
    if (!model) model = TypedResource<Model>(DataNames::kQuadModel);
    if (!texture) texture = resources->GetTexture("");
    if (!shader) shader = TypedResource<ShaderProgram>(DataNames::kTextureMapShader);
    Graphics::Instance()->AddRenderable(this);
}

// Undoes the AddRenderable of InitializeRenderable, so that the graphics system does not keep a
// pointer to a component that has shut down.
void Renderable::Shutdown() { Graphics::Instance()->RemoveRenderable(this); }

void Renderable::Edit(GameObject*) {
    PickResource<Texture>("Sprite", texture);
    ImGui::Checkbox("Visible", &Visible);
    ImGui::Checkbox("FlipX", &FlipX);
    if (model) ImGui::Text("%s", model->GetName().c_str());
    if (sampler) ImGui::Text("Sampler %u", sampler->id);
    if (shader) ImGui::Text("%s", shader->GetName().c_str());
    ImGui::InputFloat("Hue", &Hue, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Saturation", &Saturation, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Lightness", &Lightness, 0.0f, 0.0f, "%f");
}

// An object with neither kind of transform sorts at depth 0.
float Renderable::Depth() const {
    if (transform) return transform->Local.translationZ.z;
    if (transform3D) return transform3D->Local.translation.z;
    return 0.0f;
}

// A plain sum with no clamping or wrapping here: a Hue of 10 with a run-time offset of 5 and a
// global one of -3 gives 12. The stored Hue, Saturation and Lightness do not change, so the
// offsets can be reset without loss.
void Renderable::CombinedHSL(float out[3]) const {
    const float* global = Graphics::Instance()->globalHSL;
    out[0] = Hue + hslOffset[0] + global[0];
    out[1] = Saturation + hslOffset[1] + global[1];
    out[2] = Lightness + hslOffset[2] + global[2];
}

QZMtx44 Renderable::ModelMatrix() {
    if (transform3D) {
        if (!FlipX) return transform3D->GetModelMatrix();
        // Mirrored about the object's centre; the stored scale is left as it was.
        const float sx = transform3D->Local.scale.x;
        // The sign is flipped in place just for the call: a scale of 2 is -2 while the matrix is
        // built, then 2 again. This is why the method is not const, and an early return between
        // the two assignments would leave the object mirrored.
        transform3D->Local.scale.x = -sx;
        const QZMtx44 m = transform3D->GetModelMatrix();
        transform3D->Local.scale.x = sx;
        return m;
    }
    if (transform) {
        if (!FlipX) return transform->GetModelMatrix();
        const float sx = transform->Local.scale.x;
        transform->Local.scale.x = -sx;
        const QZMtx44 m = transform->GetModelMatrix();
        transform->Local.scale.x = sx;
        return m;
    }
    // Without a transform the mesh is drawn at its own vertex coordinates.
    return QZMtx44::Identity();
}

void Renderable::Render() {
    Model* mesh = GetModel();
    if (!mesh) {
        // Once per renderable, not once per frame: the box would otherwise stall every frame.
        if (!reportedNoModel_) {
            reportedNoModel_ = true;
            DebugAssert(false, __FILE__, __LINE__, "%s: Renderable: Model resource is nullptr",
                        owner ? owner->Describe().c_str() : "no object");
        }
        return;
    }
    // Cleared once a model is there, so a model that goes missing later is reported afresh.
    reportedNoModel_ = false;
    // Without a program of its own the mesh would draw with whatever program is current.
    ShaderProgram* program = GetProgram();
    if (!program || !HasGLContext()) return;
    const ShaderProgram::Uniforms& u = program->uniforms;
    float hsl[3];
    CombinedHSL(hsl);
    // glUniform calls write to the program that is current, so this has to come before the first
    // of them.
    program->Use();
    glUniform4fv(u.modulationColor, 1, modulationColor);
    // The one uniform called hue takes all three values as a vec3.
    glUniform3fv(u.hue, 1, hsl);
    // A texture whose file failed to load has no object to bind.
    if (Texture* image = GetTexture()) {
        if (image->id) image->Bind();
        if (sampler && sampler->id) sampler->Bind(0);
    }
    const QZMtx44 matrix = ModelMatrix();
    // GL_TRUE has GL transpose the matrix while loading it, as m is stored row by row and GLSL
    // matrices are held by columns.
    glUniformMatrix4fv(u.mtxModel, 1, GL_TRUE, matrix.m);
    QEZ_CHECK_GL_DRAW();
    mesh->Draw(-1, -1);
}

}  // namespace QEZ

namespace QEZ {

bool Renderable::RenderBatched(SpriteBatch& batch) {
    Model* mesh = GetModel();
    Texture* image = GetTexture();
    // The batch draws with a program of its own, so it may stand in only for the one program it
    // replaces. Accepts is given the texture while it may still be null, and the *image below
    // relies on it to refuse that. Nothing has been changed when this returns false, so the caller
    // can go on to Render.
    if (!mesh || sampler || GetProgram() != batch.Replaces() || !SpriteBatch::Accepts(*mesh, image)) return false;
    reportedNoModel_ = false;
    float hsl[3];
    CombinedHSL(hsl);
    // The tint's alpha counts as well as the texture: an opaque image drawn at alpha 0.5 still has
    // to be blended.
    batch.Add(*mesh, ModelMatrix(), *image, modulationColor, hsl, SpriteBatch::NeedsBlend(image, modulationColor[3]),
              true);
    return true;
}

bool Renderable::OpaqueRect(const SpriteBatch& batch, SpriteBatch::PixelRect& out) {
    // Subclasses draw more or other than their mesh.
    if (GetType() != &Renderable::TYPE) return false;
    Model* mesh = GetModel();
    Texture* image = GetTexture();
    // These are the conditions of RenderBatched plus the need for no blending, so a change to one
    // list belongs in the other too. A rectangle claimed for something that is drawn differently
    // would be wrong about what it covers.
    if (!mesh || sampler || GetProgram() != batch.Replaces() || !SpriteBatch::Accepts(*mesh, image) ||
        SpriteBatch::NeedsBlend(image, modulationColor[3]))
        return false;
    return batch.FilledRect(*mesh, ModelMatrix(), out);
}

}  // namespace QEZ
