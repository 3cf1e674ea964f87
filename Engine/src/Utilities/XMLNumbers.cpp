/*
 * Converts XML attributes to numbers and back, with the C locale in force during each conversion.
 * An absent attribute counts as success and leaves the output alone; unreadable text is reported
 * and gives false. The vector functions build on ScanFloat and SetFloat, one attribute per
 * coordinate.
 */
#include "Utilities/XMLNumbers.h"

#include <locale.h>
#include <tinyxml2.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "Utilities/CheckedNumber.h"

namespace QEZ {
namespace XMLNumbers {

namespace {

// Numbers in data files always use the C conventions, whatever locale the process runs in.
class CNumericLocale {
public:
    // uselocale changes the calling thread only and returns the locale it replaces, which the
    // destructor puts back. If the C locale could not be created, both do nothing.
    CNumericLocale() : previous_(c_ ? uselocale(c_) : nullptr) {}
    ~CNumericLocale() {
        if (c_) uselocale(previous_);
    }

private:
    static inline locale_t c_ = newlocale(LC_ALL_MASK, "C", locale_t(0));
    locale_t previous_;
};

// The key a number attribute is reported under: "Speed" for the value, "Position/x" otherwise.
std::string AttributeKey(const char* key, const char* attribute) {
    const std::string base = key ? key : "";
    if (std::strcmp(attribute, "value") == 0) return base;
    return base.empty() ? attribute : base + "/" + attribute;
}

// Nothing but blanks from here on: "0.5 " is a number, "0.5s" is not.
bool OnlyBlanksLeft(const char* rest) {
    while (*rest && std::isspace(static_cast<unsigned char>(*rest))) ++rest;
    return *rest == '\0';
}

// A whole number from low to high; "wanted" names that range in the message.
template <class T>
bool ScanWhole(const XMLElement* e, const char* attribute, ISerializer* node, const char* key, T* out,
               const char* wanted) {
    const char* text = e ? e->Attribute(attribute) : nullptr;
    if (!text) return true;
    CNumericLocale c;
    char* end = nullptr;
    // strtoll sets errno on failure but does not reset it on success, so an ERANGE left by earlier
    // code would make a good number look too large.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // Both limits fit in long long, so the comparison is exact: for unsigned, 4294967295 passes
    // while -1 and 4294967296 are refused.
    const bool inRange = value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
    // An empty text leaves end at the start; "12.5" stops at the point and is refused by the
    // blanks test.
    if (end == text || !OnlyBlanksLeft(end) || errno == ERANGE || !inRange) {
        ReportUnreadNumber(node, AttributeKey(key, attribute).c_str(), text, wanted);
        return false;
    }
    *out = static_cast<T>(value);
    return true;
}

}  // namespace

bool ScanFloat(const XMLElement* e, const char* attribute, ISerializer* node, const char* key, float* out) {
    const char* text = e ? e->Attribute(attribute) : nullptr;
    if (!text) return true;
    CNumericLocale c;
    char* end = nullptr;
    errno = 0;
    // Beyond the float range the value is an infinity (ERANGE), which range checks then refuse.
    const float value = std::strtof(text, &end);
    if (end == text || !OnlyBlanksLeft(end)) {
        ReportUnreadNumber(node, AttributeKey(key, attribute).c_str(), text, "a number");
        return false;
    }
    *out = value;
    return true;
}

bool ScanInt(const XMLElement* e, const char* attribute, ISerializer* node, const char* key, int* out) {
    return ScanWhole(e, attribute, node, key, out, "a whole number from -2147483648 to 2147483647");
}

bool ScanUnsigned(const XMLElement* e, const char* attribute, ISerializer* node, const char* key, unsigned* out) {
    return ScanWhole(e, attribute, node, key, out, "a whole number from 0 to 4294967295");
}

void SetFloat(XMLElement* e, const char* attribute, float value) {
    char text[64];
    {
        // The inner block puts the thread's locale back as soon as the text is formatted. The
        // largest float takes 39 digits, a point and six decimals, which fits the buffer.
        CNumericLocale c;
        std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    }
    e->SetAttribute(attribute, text);
}

void ScanVec2(const XMLElement* e, ISerializer* node, const char* key, QZVec2* out) {
    QZVec2 v;
    if (!ScanFloat(e, "x", node, key, &v.x)) v.x = out->x;
    if (!ScanFloat(e, "y", node, key, &v.y)) v.y = out->y;
    *out = v;
}

void ScanVec3(const XMLElement* e, ISerializer* node, const char* key, QZVec3* out) {
    // An absent coordinate becomes 0, while an unreadable one keeps the caller's old value. A null
    // element therefore sets all three to 0.
    QZVec3 v(0.0f, 0.0f, 0.0f);
    if (!ScanFloat(e, "x", node, key, &v.x)) v.x = out->x;
    if (!ScanFloat(e, "y", node, key, &v.y)) v.y = out->y;
    if (!ScanFloat(e, "z", node, key, &v.z)) v.z = out->z;
    *out = v;
}

float ScanPart(const XMLElement* e, const char* attribute, ISerializer* node, const char* key) {
    float v = 0.0f;
    // The result can be ignored: v stays 0 for an absent attribute and for an unreadable one,
    // which ScanFloat has already reported.
    ScanFloat(e, attribute, node, key, &v);
    return v;
}

void SetVec2(XMLElement* e, const QZVec2& v) {
    SetFloat(e, "x", v.x);
    SetFloat(e, "y", v.y);
}

void SetVec3(XMLElement* e, const QZVec3& v) {
    SetFloat(e, "x", v.x);
    SetFloat(e, "y", v.y);
    SetFloat(e, "z", v.z);
}

}  // namespace XMLNumbers
}  // namespace QEZ
