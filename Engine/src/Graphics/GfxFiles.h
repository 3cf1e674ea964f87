#pragma once
#include <string>

namespace QEZ {

// Reads a whole file (stored paths may use backslashes). False when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& out);
// The path in the form the file system opens.
std::string OpenablePath(const std::string& path);

}  // namespace QEZ
