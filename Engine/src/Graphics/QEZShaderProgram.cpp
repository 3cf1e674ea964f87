/*
 * Builds a GL program from a vertex and a pixel stage and keeps its uniform locations. Reading
 * resolves the stage names to loaded shaders, puts them into slots by their kind and links; each
 * link then looks the locations up afresh. The stages are borrowed pointers, so they have to
 * outlive their use here. Programs are made current through the state cache, which must be told
 * when a program is deleted.
 */
#include "Graphics/QEZShader.h"

#include <GL/glew.h>

#include <cstring>
#include <string>
#include <vector>

#include "Core/DebugError.h"
#include "Core/QEZFactory.h"
#include "Graphics/CheckGLError.h"
#include "Graphics/GLContext.h"
#include "Graphics/GLState.h"
#include "Resources/FilePath.h"
#include "Resources/ResourceManager.h"
#include "Utilities/XMLSerializer.h"

namespace QEZ {

QEZ_TYPE_DEF(ShaderProgram, IBase, "class QEZ::ShaderProgram");

namespace {
std::string ProgramInfoLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return std::string();
    std::vector<char> log(static_cast<size_t>(length));
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return std::string(log.data());
}

// The loaded shader a resource name stands for, or null.
Shader* LoadedShader(const std::string& name) {
    Resource<Shader>* resource = ResourceManager::Instance()->GetTyped<Shader>(name.c_str());
    return resource ? resource->Get() : nullptr;
}
}  // namespace

ShaderProgram::ShaderProgram() {
    if (HasGLContext()) id = glCreateProgram();
}

// The copy links anew instead of taking over locations, so its uniforms start at their defaults
// and the view-projection is uploaded again.
ShaderProgram::ShaderProgram(const ShaderProgram& other) : IBase(other) {
    if (HasGLContext()) id = glCreateProgram();
    shaders[0] = other.shaders[0];
    shaders[1] = other.shaders[1];
    if (other.linked) Link();
}

ShaderProgram::~ShaderProgram() {
    if (id && HasGLContext()) {
        glDeleteProgram(id);
        // GL may give a deleted id to a new program; a cache still holding the old id could then
        // take the new program for the current one.
        glstate::Invalidate();
    }
}

IBase* ShaderProgram::LoadFromFile(const FilePath& path) {
    ShaderProgram* program = Factory::Instance()->Create<ShaderProgram>(path.FileName().c_str());
    if (!program) return nullptr;
    XMLSerializer root(ISerializer::eRead);
    if (root.LoadFile(path.OpenPath().c_str())) program->StreamRead(&root);
    return program;
}

// SetShader chooses the slot by the shader's own kind, not by the key it was read from. The pixel
// stage goes in first so that Link finds both; without a vertex stage no link is made.
void ShaderProgram::StreamRead(ISerializer* serializer) {
    std::string pixelName, vertexName;
    serializer->ReadString("PixelShader", &pixelName);
    serializer->ReadString("VertexShader", &vertexName);
    Shader* pixel = LoadedShader(pixelName);
    Shader* vertex = LoadedShader(vertexName);
    if (pixel) SetShader(pixel);
    if (vertex) {
        SetShader(vertex);
        Link();
    }
}

void ShaderProgram::StreamWrite(ISerializer* serializer) {
    // An empty slot is written as an empty name.
    const std::string pixelName = shaders[Shader::kPixel] ? shaders[Shader::kPixel]->GetName() : std::string();
    const std::string vertexName = shaders[Shader::kVertex] ? shaders[Shader::kVertex]->GetName() : std::string();
    serializer->WriteString("PixelShader", &pixelName);
    serializer->WriteString("VertexShader", &vertexName);
}

void ShaderProgram::Detach(int kind) {
    if (!id || !HasGLContext()) return;
    for (int slot = 0; slot < 2; ++slot) {
        // Kinds double as slot indices: kVertex is 0 and kPixel is 1.
        if (kind != Shader::kNotSet && kind != slot) continue;
        Shader* shader = shaders[slot];
        if (!shader || !shader->id) continue;
        // Detaching a stage that is not attached is an error in GL: ask first.
        GLuint attached[2] = {0, 0};
        // The array starts as zeros and no GL shader has id 0, so entries GL leaves unfilled match
        // nothing.
        glGetAttachedShaders(id, 2, nullptr, attached);
        if (attached[0] == shader->id || attached[1] == shader->id) glDetachShader(id, shader->id);
    }
}

// The change shows only after the next Link; until then the program runs the code it was linked
// with.
void ShaderProgram::SetShader(Shader* shader) {
    if (!shader || (shader->kind != Shader::kVertex && shader->kind != Shader::kPixel)) return;
    Detach(shader->kind);
    shaders[shader->kind] = shader;
}

void ShaderProgram::Link() {
    if (!id || !HasGLContext()) return;
    for (Shader* shader : shaders)
        if (shader && shader->id) glAttachShader(id, shader->id);
    glLinkProgram(id);
    GLint status = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &status);
    linked = status == GL_TRUE;
    if (!linked) {
        const std::string log = ProgramInfoLog(id);
        if (!log.empty()) GetErrorReporter().Report("Shader Linking Error", log.c_str());
    }
    // The linked program keeps its own code. Detaching lets a deleted stage really go away and
    // lets the next Link attach the same stages without a GL error.
    Detach(Shader::kNotSet);
    LookUpUniforms();
    QEZ_CHECK_GL();
}

void ShaderProgram::LookUpUniforms() {
    // Cleared before the test of linked, so a failed link leaves every location at -1 instead of a
    // stale one.
    uniforms = Uniforms();
    extraUniforms_.clear();
    // Linking resets uniform values, so the matrix must be sent again. 0 stands for no pass, so
    // callers have to number their passes from 1.
    viewProjPass = 0;
    if (!linked) return;
    uniforms.mtxViewProj = glGetUniformLocation(id, "mtxViewProj");
    uniforms.mtxModel = glGetUniformLocation(id, "mtxModel");
    uniforms.modulationColor = glGetUniformLocation(id, "modulation_color");
    uniforms.hue = glGetUniformLocation(id, "hue");
    uniforms.diffuse = glGetUniformLocation(id, "ts_diffuse");
    uniforms.textColor = glGetUniformLocation(id, "text_color");
    // Every program samples unit 0: set once here rather than per draw.
    if (uniforms.diffuse >= 0) {
        // glUniform1i writes to the current program, so a link can leave this program current as a
        // side effect.
        glstate::UseProgram(id);
        glUniform1i(uniforms.diffuse, 0);
    }
}

void ShaderProgram::Use() const { glstate::UseProgram(id); }

void ShaderProgram::SetViewProj(const QZMtx44& viewProj, unsigned pass) {
    // Comes before the early return because callers draw next: a second call for pass 7 skips the
    // upload but still makes the program current.
    Use();
    if (viewProjPass == pass) return;
    viewProjPass = pass;
    glUniformMatrix4fv(uniforms.mtxViewProj, 1, GL_TRUE, viewProj.m);
    QEZ_CHECK_GL_DRAW();
}

int ShaderProgram::UniformLocation(const char* name) {
    if (!name || !linked || !HasGLContext()) return -1;
    for (const auto& entry : extraUniforms_)
        if (entry.first == name) return entry.second;
    const int location = glGetUniformLocation(id, name);
    // A location of -1 is kept too, so a name the program lacks is asked of GL only once.
    extraUniforms_.emplace_back(name, location);
    return location;
}

}  // namespace QEZ
