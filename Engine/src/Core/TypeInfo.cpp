/*
 * Turns raw type names into the shorter names that types are filed under.
 */
#include "Core/TypeInfo.h"

namespace QEZ {

namespace {
std::string RecordName(const char* raw) {
    std::string text(raw ? raw : "");
    // Only the first word goes: "class QEZ::Camera" becomes "QEZ::Camera".
    const auto blank = text.find(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}
}  // namespace

TypeInfo::TypeInfo(const char* rawName, const TypeInfo* parentRecord)
    : name(RecordName(rawName)), parent(parentRecord), raw(rawName ? rawName : "") {}

std::string StripClassKeyword(const std::string& raw) {
    static const std::string key = "class ";
    std::string text = raw;
    // Template arguments lose the keyword too: "class A<class B>" becomes "A<B>".
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key)) text.erase(at, key.size());
    return text;
}

}  // namespace QEZ
