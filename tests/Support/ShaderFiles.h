#pragma once
#include <functional>
#include <string>

namespace QEZ {
class Shader;
class ShaderProgram;
}  // namespace QEZ

namespace testing_support {

// The shipped stages and programs from ./data/Shaders, stages first as the default resource list
// has them, each handed over with its resource name.
void LoadShippedShaders(const std::function<void(const std::string&, QEZ::Shader*)>& takeShader,
                        const std::function<void(const std::string&, QEZ::ShaderProgram*)>& takeProgram);

}  // namespace testing_support
