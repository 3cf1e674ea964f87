#pragma once
#include <string>

namespace e2e {

// The build directory: GLOOM_TEST_BINARY_DIR when set, else the folder above this test binary's
// own (build/tests/test_EndToEnd). Empty when neither can be found.
std::string BuildDir();
// <build>/e2e, created on first use: where the end-to-end tests keep their pictures.
std::string ArtifactDir();

}  // namespace e2e
