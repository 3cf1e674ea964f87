/*
 * Remembers each name and message pair for the life of the process, so a repeat returns before
 * reaching DebugErrorIf.
 */
#include "Physics/PhysicsReport.h"

#include <set>
#include <utility>

#include "Core/DebugError.h"

namespace QEZ {

void ReportOncePerObject(const std::string& objectName, const char* file, int line, const char* message) {
    static std::set<std::pair<std::string, std::string>> reported;
    // The message is part of the key, so one object can still report a second, different problem.
    if (!reported.insert({objectName, message}).second) return;
    DebugErrorIf(true, file, line, "%s: %s", objectName.c_str(), message);
}

}  // namespace QEZ
