#pragma once
#include <string>

namespace QEZ {

// Reads a whole file (stored paths may use backslashes). False when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& out);

}  // namespace QEZ
