/*
 * Reads numbers from data files and lets only those within a given range through. ReadNumber
 * fetches the value into a copy, CheckNumber tests it and reports a bad one with file, line and
 * key path, and the target is written only on success.
 */
#include "Utilities/CheckedNumber.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Core/DebugError.h"
#include "Utilities/ISerializer.h"

namespace QEZ {

namespace {

std::string Describe(const NumberRange& range) {
    char text[96];
    // A bound at the float limit counts as no bound and is left out of the text.
    const bool anyLow = range.low <= -FLT_MAX;
    const bool anyHigh = range.high >= FLT_MAX;
    if (anyLow && anyHigh)
        return "a finite number";
    if (anyHigh)
        std::snprintf(text, sizeof text, "a finite number %s %g", range.lowOpen ? "above" : "of at least",
                      static_cast<double>(range.low));
    else
        std::snprintf(text, sizeof text, "a number from %g to %g", static_cast<double>(range.low),
                      static_cast<double>(range.high));
    return text;
}

// "Upgrades/Upgrade_0/Bullet_0/Speed": the names of the nodes under the root, then the key.
std::string KeyPath(ISerializer* node, const char* key) {
    std::string path = key ? key : "";
    // The root has no parent, which ends the loop before its name is added.
    for (ISerializer* n = node; n && n->Parent(); n = n->Parent()) path = n->GetName() + "/" + path;
    return path;
}

}  // namespace

bool NumberRange::Holds(float value) const {
    // NaN and the infinities fail whatever the bounds are.
    if (!std::isfinite(value)) return false;
    // With low at 0, an open bound rejects 0 and a closed one accepts it. The upper bound is
    // always included.
    if (lowOpen ? value <= low : value < low) return false;
    return value <= high;
}

bool CheckNumber(ISerializer* node, const char* key, float value, const NumberRange& range) {
    if (range.Holds(value)) return true;
    const std::string file = node ? node->SourceFile() : std::string();
    // "Position/x" sits on the line of "Position".
    const std::string keyText = key ? key : "";
    // A key without a slash is used whole, since find returns npos.
    const int line = node ? node->SourceLine(keyText.substr(0, keyText.find('/')).c_str()) : 0;
    char where[32] = "";
    if (line > 0) std::snprintf(where, sizeof where, " line %d", line);
    DebugAssert(false, __FILE__, __LINE__, "%s%s: \"%s\" is %g; it must be %s",
                file.empty() ? "data" : file.c_str(), where, KeyPath(node, key).c_str(),
                static_cast<double>(value), Describe(range).c_str());
    return false;
}

bool ReadNumber(ISerializer* node, const char* key, float* out, const NumberRange& range) {
    // An absent key is no error: the target keeps its value as the default.
    if (!node || !key || !node->FirstChild(key)) return true;
    float value = *out;
    node->ReadFloat(key, &value);
    if (!CheckNumber(node, key, value, range)) return false;
    *out = value;
    return true;
}

bool ReadNumber(ISerializer* node, const char* key, QZVec2* out, const NumberRange& range) {
    if (!node || !key || !node->FirstChild(key)) return true;
    QZVec2 value = *out;
    node->ReadVec2(key, &value);
    const std::string x = std::string(key) + "/x";
    const std::string y = std::string(key) + "/y";
    // Both coordinates are taken or neither: a good x with a bad y leaves the target unchanged. A
    // bad x ends the check, so y is not reported as well.
    if (!CheckNumber(node, x.c_str(), value.x, range) || !CheckNumber(node, y.c_str(), value.y, range)) return false;
    *out = value;
    return true;
}

}  // namespace QEZ
