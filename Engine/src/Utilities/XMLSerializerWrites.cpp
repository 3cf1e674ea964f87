/*
 * Appends values as new elements under this node's element, in the order of the calls.
 * Single-value writes store their value in attributes of one element; compound writes make an
 * element and fill it through a node on the stack, using the single writes again. Part names and
 * order form a contract with the reads, which find transform parts by name but frame parts by
 * position. Writing a key twice makes two elements, and reading by that key finds the first.
 */
#include "Utilities/XMLSerializer.h"

#include <tinyxml2.h>

#include <string>

#include "Utilities/TextureLookup.h"
#include "Utilities/XMLNumbers.h"

namespace QEZ {

using tinyxml2::XMLElement;
using namespace XMLNumbers;

namespace {

// The reverse of the reads' conversion: 1.5707963 radians is written as about 90 degrees. Rounding
// means a value may not come back bit for bit.
constexpr float kRadToDeg = 57.295776f;

}  // namespace

// ---- single-value writes: one element appended under this node's element ----

void XMLSerializer::WriteInt(const char* key, const int* value) {
    if (XMLElement* e = NewChildElement(key)) e->SetAttribute("value", *value);
}

void XMLSerializer::WriteUnsigned(const char* key, const unsigned* value) {
    if (XMLElement* e = NewChildElement(key)) e->SetAttribute("value", *value);
}

void XMLSerializer::WriteFloat(const char* key, const float* value) {
    // Goes through SetFloat so that the number's form does not depend on the process's locale.
    if (XMLElement* e = NewChildElement(key)) SetFloat(e, "value", *value);
}

void XMLSerializer::WriteChar(const char* key, const char* value) {
    // The attribute needs terminated text. A '\0' character is written as an empty value, which
    // ReadChar turns back into '\0'.
    const char text[2] = {*value, '\0'};
    if (XMLElement* e = NewChildElement(key)) e->SetAttribute("value", text);
}

void XMLSerializer::WriteBool(const char* key, const bool* value) {
    // ReadBool compares with exactly "true", so this spelling must stay.
    if (XMLElement* e = NewChildElement(key)) e->SetAttribute("value", *value ? "true" : "false");
}

void XMLSerializer::WriteString(const char* key, const std::string* value) {
    // Text is taken up to the first zero byte; anything after one is not written.
    if (XMLElement* e = NewChildElement(key)) e->SetAttribute("value", value->c_str());
}

void XMLSerializer::WriteVec2(const char* key, const QZVec2* value) {
    if (XMLElement* e = NewChildElement(key)) SetVec2(e, *value);
}

void XMLSerializer::WriteVec3(const char* key, const QZVec3* value) {
    if (XMLElement* e = NewChildElement(key)) SetVec3(e, *value);
}

void XMLSerializer::WriteColor(const char* key, const float* rgba) {
    XMLElement* e = NewChildElement(key);
    if (!e) return;
    SetFloat(e, "r", rgba[0]);
    SetFloat(e, "g", rgba[1]);
    SetFloat(e, "b", rgba[2]);
    SetFloat(e, "a", rgba[3]);
}

// ---- compound writes: an element, filled through a temporary unlisted node ----

void XMLSerializer::WriteTransform(const char* key, const Transform* value) {
    XMLElement* e = NewChildElement(key);
    if (!e) return;
    // The node goes away on return while the element stays in the document. It is never listed in
    // children, so FirstChild does not find what was written here.
    XMLSerializer node(eWrite, e);
    // A local copy, because WriteFloat takes a pointer and the object's own rotation must stay in
    // radians.
    const float degrees = value->rotation * kRadToDeg;
    node.WriteVec2("Translate", &value->translation);
    node.WriteVec3("TranslateZ", &value->translationZ);
    node.WriteVec2("Scale", &value->scale);
    node.WriteFloat("Rotate", &degrees);
}

void XMLSerializer::WriteTransform3D(const char* key, const Transform3D* value) {
    XMLElement* e = NewChildElement(key);
    if (!e) return;
    XMLSerializer node(eWrite, e);
    const QZVec3 degrees(value->rotation.x * kRadToDeg, value->rotation.y * kRadToDeg,
                         value->rotation.z * kRadToDeg);
    node.WriteVec3("Translate", &value->translation);
    node.WriteVec3("Scale", &value->scale);
    node.WriteVec3("Rotate", &degrees);
}

void XMLSerializer::WriteStringVector(const char* key, const std::vector<std::string>* value) {
    XMLElement* e = NewChildElement(key);
    if (!e) return;
    XMLSerializer node(eWrite, e);
    // An empty vector still leaves its element, which reads back as no entries. ReadStringVector
    // ignores the name "File" and keeps the order.
    for (const std::string& text : *value) node.WriteString("File", &text);
}

void XMLSerializer::WriteFloatList(const char* key, const std::list<float>* value) {
    XMLElement* e = NewChildElement(key);
    if (!e) return;
    XMLSerializer node(eWrite, e);
    for (const float& f : *value) node.WriteFloat("t", &f);
}

void XMLSerializer::WriteVec3List(const char* key, const std::list<QZVec3>* value) {
    XMLElement* e = NewChildElement(key);
    if (!e) return;
    XMLSerializer node(eWrite, e);
    for (const QZVec3& v : *value) node.WriteVec3("Vec3", &v);
}

void XMLSerializer::WriteAnimFrame(const char* key, const AnimFrame* value) {
    XMLElement* e = NewChildElement(key);
    if (!e) return;
    XMLSerializer node(eWrite, e);
    // The name read from the file wins, so it is saved again unchanged; only a frame without one
    // takes its name from the texture.
    const std::string texture = value->textureName.empty() ? TextureName(value->texture) : value->textureName;
    // Texture must come before Time, as ReadAnimFrames takes parts by position and not by name.
    node.WriteString("Texture", &texture);
    node.WriteFloat("Time", &value->time);
}

void XMLSerializer::WriteTransitionFrame(const char* key, const TransitionFrame* value) {
    XMLElement* e = NewChildElement(key);
    if (!e) return;
    XMLSerializer node(eWrite, e);
    const std::string texture = TextureName(value->texture);
    node.WriteString("Texture", &texture);
    // Scale has to stay between Texture and Time: ReadTransitionFrames takes the second part as
    // the scale and the third as the time.
    node.WriteVec2("Scale", &value->scale);
    node.WriteFloat("Time", &value->time);
}

void XMLSerializer::WriteAnimFrames(const char* key, const std::vector<AnimFrame>* value) {
    XMLElement* e = NewChildElement(key);
    if (!e) return;
    XMLSerializer node(eWrite, e);
    // Each frame becomes its own "Frame" element under the key's element, with its parts one level
    // further down, which is the nesting ReadAnimFrames walks.
    for (const AnimFrame& frame : *value) node.WriteAnimFrame("Frame", &frame);
}

void XMLSerializer::WriteTransitionFrames(const char* key, const std::vector<TransitionFrame>* value) {
    XMLElement* e = NewChildElement(key);
    if (!e) return;
    XMLSerializer node(eWrite, e);
    for (const TransitionFrame& frame : *value) node.WriteTransitionFrame("Frame", &frame);
}

}  // namespace QEZ
