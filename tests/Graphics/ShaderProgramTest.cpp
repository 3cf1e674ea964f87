/*
 * Checks how a shader program gathers its stages, links and finds its uniforms, using a live GL
 * context and shaders registered by name. The tests feed it inline XML, a broken file, a stage set
 * by hand or another program to copy. They then compare its slots with the shaders the resource
 * manager holds under the same names. Where error reports matter, the recorder is created before
 * the program reads anything, so that it counts each box raised on the way.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdio>

#include "Graphics/QEZShader.h"
#include "GraphicsFixture.h"
#include "Resources/FilePath.h"
#include "Resources/ResourceManager.h"
#include "Support/ErrorRecorder.h"

namespace gfx_test {
namespace {

using QEZ::Shader;
using QEZ::ShaderProgram;
using testing_support::ErrorRecorder;

class Program : public GraphicsGL {
protected:
    Shader* Stage(const char* name) {
        return QEZ::ResourceManager::Instance()->GetTyped<Shader>(name)->Get();
    }
    GLint Attached(const ShaderProgram& program) {
        // GL writes nothing here when the query fails, so -1 keeps a bad program id from passing
        // as zero attached stages.
        GLint count = -1;
        glGetProgramiv(program.id, GL_ATTACHED_SHADERS, &count);
        return count;
    }
};

TEST_F(Program, ReadLinksAndCachesTheEngineUniforms) {
    ErrorRecorder recorder;
    ShaderProgram program;
    program.StreamRead(ReadXmlText(R"(<PixelShader value="Text.frag"/><VertexShader value="VertexTransform.vert"/>)").get());
    EXPECT_TRUE(program.linked);
    EXPECT_EQ(program.shaders[Shader::kPixel], Stage("Text.frag"));
    EXPECT_EQ(program.shaders[Shader::kVertex], Stage("VertexTransform.vert"));
    EXPECT_EQ(Attached(program), 0) << "a linked program keeps no stages attached";
    // GL gives -1 for a name that is not an active uniform, so 0 is already a valid location.
    for (int location : {program.uniforms.mtxViewProj, program.uniforms.mtxModel, program.uniforms.modulationColor,
                         program.uniforms.hue, program.uniforms.diffuse, program.uniforms.textColor})
        EXPECT_GE(location, 0);
    EXPECT_EQ(program.UniformLocation("text_color"), program.uniforms.textColor);
    EXPECT_EQ(program.UniformLocation("no_such_uniform"), -1);
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST_F(Program, UnloadedVertexStageSetsThePixelStageButNeverLinks) {
    ShaderProgram program;
    // No loaded shader answers to the second name, so its slot stays null and the half-filled
    // program is left unlinked.
    program.StreamRead(ReadXmlText(R"(<PixelShader value="Line.frag"/><VertexShader value="Missing.vert"/>)").get());
    EXPECT_EQ(program.shaders[Shader::kPixel], Stage("Line.frag"));
    EXPECT_EQ(program.shaders[Shader::kVertex], nullptr);
    EXPECT_FALSE(program.linked);
}

TEST_F(Program, EachStageGoesToTheSlotOfItsOwnKind) {
    ShaderProgram program;
    // The two names are swapped between the elements: the slot follows the shader's own kind, not
    // the element that named it.
    program.StreamRead(ReadXmlText(R"(<PixelShader value="VertexTransform.vert"/><VertexShader value="Line.frag"/>)").get());
    EXPECT_EQ(program.shaders[Shader::kPixel], Stage("Line.frag"));
    EXPECT_EQ(program.shaders[Shader::kVertex], Stage("VertexTransform.vert"));
}

TEST_F(Program, LinkFailureShowsTheLog) {
    ErrorRecorder recorder;
    auto* needy = new Shader();
    // Compiles, but a stage without main cannot link.
    needy->source = "#version 330 core\nout vec4 c;\nvoid helper() { c = vec4(1.0); }\n";
    needy->kind = Shader::kPixel;
    needy->Compile();
    // Stops here if compiling failed, because the failure under test has to come from the link
    // step.
    ASSERT_TRUE(needy->compiled);
    RegisterAsset("Needy.frag", needy);
    ShaderProgram program;
    program.StreamRead(ReadXmlText(R"(<PixelShader value="Needy.frag"/><VertexShader value="VertexTransform.vert"/>)").get());
    EXPECT_FALSE(program.linked);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.boxes[0].title, "Shader Linking Error");
    // A failed link must also detach its stages and leave the uniform locations at -1.
    EXPECT_EQ(Attached(program), 0);
    EXPECT_EQ(program.uniforms.mtxModel, -1);
}

TEST_F(Program, WriteNamesTheStagesAndLeavesEmptySlotsEmpty) {
    ShaderProgram program;
    // Only the pixel slot is filled, yet both elements are looked up below: an unset stage still
    // gets its element.
    program.SetShader(Stage("TextureMap.frag"));
    QEZ::XMLSerializer root(QEZ::ISerializer::eWrite);
    program.StreamWrite(&root);
    EXPECT_STREQ(root.GetElement()->FirstChildElement("PixelShader")->Attribute("value"), "TextureMap.frag");
    EXPECT_STREQ(root.GetElement()->FirstChildElement("VertexShader")->Attribute("value"), "");
}

TEST_F(Program, UnparsableFileGivesAnEmptyProgramSilently) {
    ErrorRecorder recorder;
    const std::string path = testing::TempDir() + "gfx_broken.shader";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // The text breaks off inside a tag, so no XML parser can accept it. Closing the file flushes
    // it to disk before the load.
    std::fputs("<root><PixelShader value=", file);
    std::fclose(file);
    QEZ::IBase* loaded = ShaderProgram::LoadFromFile(FilePath(path));
    auto* program = dynamic_cast<ShaderProgram*>(loaded);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->GetName(), "gfx_broken.shader");
    // A GL program object exists even though no stage was read.
    EXPECT_NE(program->id, 0u);
    EXPECT_EQ(program->shaders[0], nullptr);
    EXPECT_EQ(program->shaders[1], nullptr);
    EXPECT_EQ(recorder.Count(), 0u);
    // The loaded program was never registered, so the test deletes it itself.
    delete program;
}

TEST_F(Program, DefaultProgramsTakeTheSharedVertexStage) {
    // The fixture's start-up ran CreateDefaultShaders over the registered programs.
    for (const char* name : {"Line.shader", "TextureMap.shader", "VertexColor.shader"}) {
        ShaderProgram* program = QEZ::ResourceManager::Instance()->GetTyped<ShaderProgram>(name)->Get();
        EXPECT_TRUE(program->linked) << name;
        // Pointers are compared, so the programs must share one Shader object and not merely equal
        // sources.
        EXPECT_EQ(program->shaders[Shader::kVertex], Stage("VertexTransform.vert")) << name;
    }
}

TEST_F(Program, CopyLinksItsOwnProgram) {
    ShaderProgram* source = QEZ::ResourceManager::Instance()->GetTyped<ShaderProgram>("Line.shader")->Get();
    ShaderProgram copy(*source);
    // The copy dies with this test while the source stays registered, so each needs a GL program
    // of its own.
    EXPECT_NE(copy.id, source->id);
    EXPECT_TRUE(copy.linked);
    EXPECT_GE(copy.uniforms.mtxViewProj, 0);
}

}  // namespace
}  // namespace gfx_test
