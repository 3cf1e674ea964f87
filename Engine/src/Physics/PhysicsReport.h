#pragma once
#include <string>

namespace QEZ {

// An error box shown the first time a problem comes up for an object of this name, so that
// every clone of a faulty archetype does not stop the game again.
void ReportOncePerObject(const std::string& objectName, const char* file, int line, const char* message);

}  // namespace QEZ
