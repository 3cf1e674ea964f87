#pragma once
#include "QZMath.h"

namespace tinyxml2 {
class XMLElement;
}  // namespace tinyxml2

namespace QEZ {

class ISerializer;

// The number attributes of data-file elements: read whole and written in the C conventions,
// whatever locale the process runs in.
namespace XMLNumbers {

using tinyxml2::XMLElement;

// A number attribute read whole. Missing: *out untouched and true. Text that is not entirely such
// a number (or an integer out of range) is reported under key and keeps *out; false then.
bool ScanFloat(const XMLElement* e, const char* attribute, ISerializer* node, const char* key, float* out);
bool ScanInt(const XMLElement* e, const char* attribute, ISerializer* node, const char* key, int* out);
bool ScanUnsigned(const XMLElement* e, const char* attribute, ISerializer* node, const char* key, unsigned* out);

// A missing coordinate reads as 0, as it always has; one that is not a number keeps *out's.
void ScanVec2(const XMLElement* e, ISerializer* node, const char* key, QZVec2* out);
void ScanVec3(const XMLElement* e, ISerializer* node, const char* key, QZVec3* out);

// A float attribute, 0 when missing, as compound values take their parts.
float ScanPart(const XMLElement* e, const char* attribute, ISerializer* node, const char* key);

void SetFloat(XMLElement* e, const char* attribute, float value);
void SetVec2(XMLElement* e, const QZVec2& v);
void SetVec3(XMLElement* e, const QZVec3& v);

}  // namespace XMLNumbers
}  // namespace QEZ
