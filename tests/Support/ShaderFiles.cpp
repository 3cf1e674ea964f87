/*
 * Loads a fixed list of shader stages, then of programs, and passes each to a callback under its
 * bare file name. The paths are relative, so the working directory must hold the data folder.
 * Nothing is deleted here: the callbacks take over the raw pointers.
 */
#include "Support/ShaderFiles.h"

#include "Graphics/QEZShader.h"
#include "Resources/FilePath.h"

namespace testing_support {

void LoadShippedShaders(const std::function<void(const std::string&, QEZ::Shader*)>& takeShader,
                        const std::function<void(const std::string&, QEZ::ShaderProgram*)>& takeProgram) {
    const std::string dir = "./data/Shaders/";
    for (const char* file : {"VertexTransform.vert", "Batch.vert", "Line.frag", "TextureMap.frag", "VertexColor.frag",
                             "Text.frag", "TextureMapPlain.frag"}) {
        auto* shader = new QEZ::Shader();
        shader->LoadFile(dir + file);
        // Handed over at once, so takeShader can register the stages before the first program is
        // read.
        takeShader(file, shader);
    }
    for (const char* file :
         {"Line.shader", "TextureMap.shader", "VertexColor.shader", "Text.shader", "Batch.shader", "BatchPlain.shader"})
        takeProgram(file, static_cast<QEZ::ShaderProgram*>(QEZ::ShaderProgram::LoadFromFile(FilePath(dir + file))));
}

}  // namespace testing_support
