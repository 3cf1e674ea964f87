/*
 * Turns a GLSL text file into a compiled GL shader object. LoadFile takes the steps in the order
 * they depend on each other: the stage from the extension, a new GL object of that stage, the
 * source text, then the compile. Without a GL context the object and the compile are skipped,
 * while kind, filePath and source are still filled in.
 */
#include "Graphics/QEZShader.h"

#include <GL/glew.h>

#include <cstdio>
#include <vector>

#include "Core/DebugError.h"
#include "Core/QEZFactory.h"
#include "Graphics/CheckGLError.h"
#include "Graphics/GLContext.h"
#include "Graphics/GfxFiles.h"
#include "Resources/FilePath.h"

namespace QEZ {

QEZ_TYPE_DEF(Shader, IBase, "class QEZ::Shader");

namespace {
// Box titles are cut to 99 characters, as the shader error boxes have always shown them.
constexpr size_t kTitleLength = 99;

std::string ShaderInfoLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length GL gives includes the terminating null, so 1 means an empty log.
    if (length <= 1) return std::string();
    std::vector<char> log(static_cast<size_t>(length));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return std::string(log.data());
}
}  // namespace

Shader::Shader(const Shader& other)
    : IBase(other), source(other.source), filePath(other.filePath), kind(other.kind) {
    if (other.id) {
        CreateGLShader();
        // Source that failed to compile is not tried again, which would show the same error box
        // for the copy.
        if (other.compiled) Compile();
    }
}

Shader::~Shader() {
    if (id && HasGLContext()) glDeleteShader(id);
}

int Shader::KindForPath(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    // Only the last extension counts: "blur.frag" is a pixel shader, while "blur.frag.txt" ends in
    // ".txt" and falls through to vertex.
    if (dot != std::string::npos && path.compare(dot, std::string::npos, ".frag") == 0) return kPixel;
    return kVertex;
}

// A GL shader's stage is fixed when it is created, so kind must be set before this call.
void Shader::CreateGLShader() {
    if (!HasGLContext()) return;
    if (id) glDeleteShader(id);
    id = glCreateShader(kind == kVertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    compiled = false;
    QEZ_CHECK_GL();
}

void Shader::LoadFile(const std::string& path) {
    kind = KindForPath(path);
    CreateGLShader();
    LoadSource(path.c_str());
    Compile();
}

IBase* Shader::LoadFromFile(const FilePath& path) {
    Shader* shader = Factory::Instance()->Create<Shader>(path.FileName().c_str());
    if (shader) shader->LoadFile(path.fullPath);
    return shader;
}

void Shader::LoadSource(const char* path) {
    if (path) filePath = path;
    // An unreadable file must not leave the previous text behind, or Compile would build that
    // under the new path.
    if (!ReadWholeFile(filePath, source)) source.clear();
}

void Shader::Compile() {
    if (source.empty() || !HasGLContext()) return;
    if (!id) id = glCreateShader(kind == kVertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* text = source.c_str();
    glShaderSource(id, 1, &text, nullptr);
    glCompileShader(id);
    GLint status = GL_FALSE;
    glGetShaderiv(id, GL_COMPILE_STATUS, &status);
    compiled = status == GL_TRUE;
    if (!compiled) {
        const std::string log = ShaderInfoLog(id);
        if (!log.empty()) {
            char title[kTitleLength + 1];
            std::snprintf(title, sizeof title, "Shader Compilation Error: %s", filePath.c_str());
            GetErrorReporter().Report(title, log.c_str());
        }
    }
    QEZ_CHECK_GL();
}

}  // namespace QEZ
