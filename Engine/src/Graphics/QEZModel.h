#pragma once
#include <vector>

#include "Core/IBase.h"
#include "QZMath.h"

class FilePath;

namespace QEZ {

// The GPU vertex format: position at location 0, uv at 1, colour at 2.
struct Vertex {
    QZVec2 position;
    QZVec2 uv;
    float color[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};
static_assert(sizeof(Vertex) == 32, "Vertex is uploaded as 32 packed bytes");

// A mesh in a vertex array. Each model owns its GL objects; a copy makes its own.
class Model : public IBase {
    QEZ_TYPE_DECL()
public:
    enum Primitive { kLines = 1, kTriangles = 2 };
    struct LineKind {};

    Model();  // triangles
    explicit Model(LineKind);
    Model(const Model& other);
    Model& operator=(const Model&) = delete;
    ~Model() override;

    // Uploads the whole vertex list as static data, with indices 0..n-1. Meshes past 65536
    // vertices get 32-bit indices instead of wrapping.
    void UploadToGPU();
    void SetVertexLayout();
    // Rewrites the first last + 1 vertices of the uploaded buffer.
    void UpdateVertices(int last);
    // Draws vertices first..last (clamped); -1, -1 draws them all.
    void Draw(int first = -1, int last = -1);

    // The index range a Draw(first, last) covers over n vertices; false when it draws nothing.
    static bool DrawRange(int vertexCount, int first, int last, int& count, int& baseVertex);

    // Fills the model with the unit quad of ".model" files and uploads it.
    void MakeUnitQuad();
    // The ".model" loader: the file only has to exist; the mesh is the unit quad.
    static IBase* LoadFromFile(const FilePath& path);

    int primitive = kTriangles;
    std::vector<Vertex> vertices;
    int fillMode = 0;  // 0 filled, 1 outlines
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;

    // What the GPU buffers hold: vertex count and whether indices are 32-bit.
    int uploadedCount = 0;
    bool wideIndices = false;

private:
    void CreateGLObjects();
};

}  // namespace QEZ
