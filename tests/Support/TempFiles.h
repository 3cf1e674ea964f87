#pragma once
#include <string>

namespace testing_support {

// A directory of its own for each test process, removed at exit.
const std::string& TempDir();
// Writes text to a file of that name in TempDir() and returns its path.
std::string WriteTempFile(const std::string& name, const std::string& text);
// The whole content of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace testing_support
