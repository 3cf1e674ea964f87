#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Core/IBase.h"
#include "QZMath.h"

class FilePath;

namespace QEZ {

// One GLSL stage compiled from a text file. Owns its GL shader.
class Shader : public IBase {
    QEZ_TYPE_DECL()
public:
    enum Kind { kVertex = 0, kPixel = 1, kNotSet = 2 };

    Shader() = default;
    // A copy compiles its own GL shader from the same source.
    Shader(const Shader& other);
    Shader& operator=(const Shader&) = delete;
    ~Shader() override;

    // Pixel kind exactly when the path ends in ".frag" (case-sensitive), else vertex.
    static int KindForPath(const std::string& path);

    // The ".vert" / ".frag" loader's work: kind from the extension, a fresh GL shader of that
    // stage, the source read from path and compiled.
    void LoadFile(const std::string& path);
    // The ".vert" / ".frag" loader: a shader named after the file, loaded from it.
    static IBase* LoadFromFile(const FilePath& path);
    // A given path replaces the file path; the file is read whole (empty when unreadable).
    void LoadSource(const char* path);
    // Nothing for empty source. A failed compile shows the info log and keeps the id.
    void Compile();
    // Replaces the GL shader with a new one of the stage for the kind.
    void CreateGLShader();

    unsigned id = 0;
    std::string source;
    std::string filePath;
    int kind = kNotSet;
    bool compiled = false;  // the last compile succeeded
};

// A linked program of one vertex and one pixel stage. Owns its GL program; the stages are
// resources of their own.
class ShaderProgram : public IBase {
    QEZ_TYPE_DECL()
public:
    // Uniform locations the engine sets, looked up once per link.
    struct Uniforms {
        int mtxViewProj = -1;
        int mtxModel = -1;
        int modulationColor = -1;  // "modulation_color"
        int hue = -1;
        int diffuse = -1;          // "ts_diffuse"
        int textColor = -1;        // "text_color"
    };

    ShaderProgram();
    // A copy has its own GL program, linked from the same stages when the source was linked.
    ShaderProgram(const ShaderProgram& other);
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram() override;

    // The ".shader" loader: a program named after the file, its stages read from the XML file
    // (an unparsable file leaves it empty). The stages must be loaded already.
    static IBase* LoadFromFile(const FilePath& path);

    void StreamRead(ISerializer* serializer) override;
    void StreamWrite(ISerializer* serializer) override;

    // Attaches the present stages, links, shows the log on failure, detaches them again.
    void Link();
    // kNotSet detaches both present stages; otherwise the one of that kind. Slots stay set.
    void Detach(int kind);
    // Detaches the stage of the shader's kind and takes the shader into that slot.
    void SetShader(Shader* shader);

    // Makes the program current (through the state cache).
    void Use() const;
    // Makes the program current and gives it the camera pass's view-projection, once per pass.
    void SetViewProj(const QZMtx44& viewProj, unsigned pass);
    // Location of any other uniform, looked up once per name and link.
    int UniformLocation(const char* name);

    unsigned id = 0;
    Shader* shaders[2] = {nullptr, nullptr};
    bool linked = false;
    Uniforms uniforms;
    // The camera pass whose view-projection the program holds (set by the graphics system).
    unsigned viewProjPass = 0;

private:
    void LookUpUniforms();
    std::vector<std::pair<std::string, int>> extraUniforms_;
};

}  // namespace QEZ
