#pragma once
#include "Composition/QEZComponent.h"
#include "Graphics/SpriteBatch.h"
#include "QZMath.h"

namespace QEZ {

class Model;
class ShaderProgram;
class Texture;
class TextureSampler;
class TransformComp;
class TransformComp3D;
template <class T>
class Resource;

// Makes its object visible: a program, a mesh and a texture (resources, not owned), drawn with
// the object's transform and colour adjustments in every camera pass while Visible is set.
class Renderable : public IComp {
    QEZ_TYPE_DECL()
public:
    Renderable() = default;
    Renderable(const Renderable& other);

    void StreamRead(ISerializer* serializer) override;
    void StreamWrite(ISerializer* serializer) override;
    IComp* Clone() const override;
    void Initialize() override;
    void Shutdown() override;
    void Edit(GameObject* owner) override;
    // Called by the graphics system inside a camera pass, with the program current and its
    // view-projection set.
    virtual void Render();
    // Adds the draw to the batch instead; false when it must be drawn by Render (another program,
    // a sampler of its own, a mesh or texture the batch cannot take, a missing model).
    virtual bool RenderBatched(SpriteBatch& batch);
    // Whether it is drawn as one opaque axis-aligned rectangle, and where (viewport pixels).
    bool OpaqueRect(const SpriteBatch& batch, SpriteBatch::PixelRect& out);

    // The loaded assets behind the resources; null for a missing resource or a failed load.
    ShaderProgram* GetProgram() const;
    Model* GetModel() const;
    Texture* GetTexture() const;

    // The model matrix of the owner's transform (3D preferred), mirrored when FlipX is set.
    QZMtx44 ModelMatrix();
    // Hue, saturation and lightness with the run-time and global offsets added.
    void CombinedHSL(float out[3]) const;
    // The depth the draw order sorts by.
    float Depth() const;

    Resource<ShaderProgram>* shader = nullptr;
    Resource<Model>* model = nullptr;
    Resource<Texture>* texture = nullptr;
    TextureSampler* sampler = nullptr;
    float hslOffset[3] = {0.0f, 0.0f, 0.0f};  // run-time hue, saturation, lightness offsets
    bool Visible = true;
    bool FlipX = false;
    TransformComp* transform = nullptr;
    TransformComp3D* transform3D = nullptr;
    float modulationColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float Hue = 0.0f;
    float Saturation = 0.0f;
    float Lightness = 0.0f;

protected:
    // Joins the draw list after finding the transforms and filling missing resources.
    void InitializeRenderable();

private:
    bool reportedNoModel_ = false;
};

}  // namespace QEZ
