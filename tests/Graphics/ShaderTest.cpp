/*
 * Checks how QEZ::Shader picks its stage from a path, loads and compiles source, reports failures
 * and copies itself. The stage rule needs no GL context and runs as a plain test; the others use
 * the GLTest fixture. Those that count error boxes create an ErrorRecorder before the load, so
 * that it catches what LoadFile reports.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Graphics/QEZShader.h"
#include "Support/ErrorRecorder.h"
#include "Support/GLContext.h"

namespace {

using QEZ::Shader;
using testing_support::ErrorRecorder;
using testing_support::GLTest;

// Binary mode keeps the line ends exactly as given. The returned path is what LoadFile gets, so it
// can be compared with the reported title.
std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs(text.c_str(), file);
    std::fclose(file);
    return path;
}

// The match is case-sensitive and looks at the end of the path: "Shouting.FRAG" and
// "backup.frag.old" both fall back to the vertex stage, as does a path without an extension.
TEST(ShaderKind, OnlyAnExactFragExtensionIsAPixelStage) {
    const struct {
        const char* path;
        int kind;
    } cases[] = {
        {"Line.frag", Shader::kPixel},        {"./data/Shaders/X.frag", Shader::kPixel},
        {"VertexTransform.vert", Shader::kVertex}, {"Shouting.FRAG", Shader::kVertex},
        {"backup.frag.old", Shader::kVertex}, {"noextension", Shader::kVertex},
    };
    for (const auto& c : cases) EXPECT_EQ(Shader::KindForPath(c.path), c.kind) << c.path;
}

class ShaderGL : public GLTest {};

TEST_F(ShaderGL, DefaultStagesCompileCleanly) {
    ErrorRecorder recorder;
    for (const char* name : {"VertexTransform.vert", "Line.frag", "TextureMap.frag", "VertexColor.frag", "Text.frag"}) {
        Shader shader;
        shader.LoadFile(std::string("./data/Shaders/") + name);
        EXPECT_TRUE(shader.compiled) << name;
        GLint type = 0;
        // Asks the driver for the stage, so a kind that is right in the object but was created
        // wrongly still fails.
        glGetShaderiv(shader.id, GL_SHADER_TYPE, &type);
        EXPECT_EQ(type, Shader::KindForPath(name) == Shader::kPixel ? GL_FRAGMENT_SHADER : GL_VERTEX_SHADER) << name;
    }
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST_F(ShaderGL, CompileFailureShowsTheLogAndKeepsTheShader) {
    ErrorRecorder recorder;
    const std::string path = WriteFile("Broken.frag", "#version 330 core\nvoid main() { undefined_call(); }\n");
    Shader shader;
    shader.LoadFile(path);
    EXPECT_FALSE(shader.compiled);
    EXPECT_NE(shader.id, 0u);
    ASSERT_EQ(recorder.Count(), 1u);
    // The prefix has 26 characters and titles are cut to 99, so this equality holds for paths of
    // up to 73 characters.
    EXPECT_EQ(recorder.boxes[0].title, "Shader Compilation Error: " + path);
    EXPECT_NE(recorder.boxes[0].text.find("undefined_call"), std::string::npos) << recorder.boxes[0].text;
}

TEST_F(ShaderGL, LongTitlesAreCut) {
    ErrorRecorder recorder;
    const std::string path = WriteFile(std::string(120, 'x') + ".frag", "#version 330 core\nnot glsl\n");
    Shader shader;
    shader.LoadFile(path);
    ASSERT_EQ(recorder.Count(), 1u);
    // The prefix and file name alone make 26 + 125 = 151 characters, so the cut applies whatever
    // the temp directory is.
    EXPECT_EQ(recorder.boxes[0].title.size(), 99u);
}

TEST_F(ShaderGL, UnreadableSourceIsNeverCompiled) {
    ErrorRecorder recorder;
    Shader shader;
    shader.LoadFile("./data/Shaders/DoesNotExist.vert");
    EXPECT_TRUE(shader.source.empty());
    EXPECT_FALSE(shader.compiled);
    EXPECT_EQ(shader.filePath, "./data/Shaders/DoesNotExist.vert");
    EXPECT_EQ(recorder.Count(), 0u);
}

// The source is deleted before the checks, so a copy that merely shared its id would be left with
// a dead shader. Both are alive when the copy is made, so the driver cannot hand out the same id
// twice.
TEST_F(ShaderGL, CopyCompilesItsOwnShader) {
    Shader* source = new Shader();
    source->LoadFile("./data/Shaders/Line.frag");
    Shader copy(*source);
    const unsigned sourceId = source->id;
    delete source;
    EXPECT_FALSE(glIsShader(sourceId));
    EXPECT_NE(copy.id, sourceId);
    EXPECT_TRUE(copy.compiled);
    EXPECT_EQ(copy.kind, Shader::kPixel);
}

}  // namespace
