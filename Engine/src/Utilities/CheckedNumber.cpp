/*
 * Guards numbers read from data: a value is read into a copy, tested against its range, and stored
 * in the caller's variable only when it passes. A refused value leads to a message that names its
 * file, line and key path and, for ranges, the values allowed. ReportUnreadNumber gives the same
 * kind of message for text that is no number at all.
 */
#include "Utilities/CheckedNumber.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Core/DebugError.h"
#include "Utilities/ISerializer.h"

namespace QEZ {

namespace {

// The wording follows the open ends of the range: kAboveZero gives "a finite number above 0",
// kFraction "a number from 0 to 1".
std::string Describe(const NumberRange& range) {
    char text[96];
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
    // Walks upwards and puts each name in front: "Speed" becomes "Bullet_0/Speed", then
    // "Upgrade_0/Bullet_0/Speed". The root has no parent, so the loop ends before adding its name.
    for (ISerializer* n = node; n && n->Parent(); n = n->Parent())
        path = path.empty() ? n->GetName() : n->GetName() + "/" + path;
    return path;
}

// "./data/Objects/Weapons.info line 4: \"BasicCD\"": the file, the line and the key of a value.
std::string Where(ISerializer* node, const char* key) {
    const std::string file = node ? node->SourceFile() : std::string();
    // "Position/x" sits on the line of "Position"; no key means the node's own element.
    const std::string keyText = key ? key : "";
    const std::string element = keyText.substr(0, keyText.find('/'));
    const int line = node ? node->SourceLine(element.empty() ? nullptr : element.c_str()) : 0;
    std::string where = file.empty() ? "data" : file;
    if (line > 0) where += " line " + std::to_string(line);
    return where + ": \"" + KeyPath(node, key) + "\"";
}

}  // namespace

bool NumberRange::Holds(float value) const {
    // Refuses NaN and both infinities whatever the bounds are, even for a range given an infinite
    // bound.
    if (!std::isfinite(value)) return false;
    if (lowOpen ? value <= low : value < low) return false;
    return value <= high;
}

bool CheckNumber(ISerializer* node, const char* key, float value, const NumberRange& range) {
    if (range.Holds(value)) return true;
    DebugAssert(false, __FILE__, __LINE__, "%s is %g; it must be %s", Where(node, key).c_str(),
                static_cast<double>(value), Describe(range).c_str());
    return false;
}

void ReportUnreadNumber(ISerializer* node, const char* key, const char* text, const char* wanted) {
    DebugAssert(false, __FILE__, __LINE__, "%s is \"%s\"; it must be %s", Where(node, key).c_str(), text ? text : "",
                wanted);
}



bool ReadNumber(ISerializer* node, const char* key, float* out, const NumberRange& range) {
    if (!node || !key || !node->FirstChild(key)) return true;
    // Starts from the caller's value, because a reader that cannot use the text leaves it alone.
    // That old value then passes through the range check too, so a default outside the range would
    // be reported as well.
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
    // The second check is skipped when x fails, so a vector gives at most one range message.
    if (!CheckNumber(node, x.c_str(), value.x, range) || !CheckNumber(node, y.c_str(), value.y, range)) return false;
    *out = value;
    return true;
}

bool ReadCount(ISerializer* node, const char* key, int* out, int most) {
    if (!node || !key || !node->FirstChild(key)) return true;
    int value = *out;
    node->ReadInt(key, &value);
    // Both ends are allowed: with most at 10, 0 and 10 are stored, -1 and 11 are reported.
    if (value >= 0 && value <= most) {
        *out = value;
        return true;
    }
    DebugAssert(false, __FILE__, __LINE__, "%s is %d; it must be a whole number from 0 to %d", Where(node, key).c_str(),
                value, most);
    return false;
}

}  // namespace QEZ
