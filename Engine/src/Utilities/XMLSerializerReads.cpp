/*
 * Turns elements and their attributes back into values. Single-value reads look for an element by
 * name directly under this node's element, while compound reads start from a child node and hand
 * its parts to the single reads or to XMLNumbers. When the key is not found, the output stays as
 * it was, so defaults set beforehand survive. Reads into vectors and lists append to what is
 * already there.
 */
#include "Utilities/XMLSerializer.h"

#include <tinyxml2.h>

#include <cstring>

#include "Utilities/TextureLookup.h"
#include "Utilities/XMLNumbers.h"

namespace QEZ {

using tinyxml2::XMLElement;
using namespace XMLNumbers;

namespace {

// Files hold angles in degrees and objects hold radians: 90 in a file becomes about 1.5708.
constexpr float kDegToRad = 0.017453292f;

// Null stands for no node, no element or no value attribute alike. The text belongs to the
// document and lasts no longer than it.
const char* ValueOf(const XMLSerializer* node) {
    return node && node->GetElement() ? node->GetElement()->Attribute("value") : nullptr;
}

}  // namespace

// ---- single-value reads: by element, directly under this node's element ----

#define QEZ_FIND_ELEMENT(key)                                                 \
    const XMLElement* e = (element && key) ? element->FirstChildElement(key) : nullptr; \
    if (!e) return

// An element without the attribute reads as 0, as it always has.
void XMLSerializer::ReadInt(const char* key, int* out) {
    QEZ_FIND_ELEMENT(key);
    // ScanInt leaves the output alone when the attribute is missing, so the 0 has to be set here.
    // With 5 in *out, an element without a value gives 0, the text "x" is reported and keeps 5,
    // and no element at all keeps 5.
    if (!e->Attribute("value")) *out = 0;
    ScanInt(e, "value", this, key, out);
}

void XMLSerializer::ReadUnsigned(const char* key, unsigned* out) {
    QEZ_FIND_ELEMENT(key);
    if (!e->Attribute("value")) *out = 0;
    ScanUnsigned(e, "value", this, key, out);
}

void XMLSerializer::ReadFloat(const char* key, float* out) {
    QEZ_FIND_ELEMENT(key);
    if (!e->Attribute("value")) *out = 0.0f;
    ScanFloat(e, "value", this, key, out);
}

void XMLSerializer::ReadChar(const char* key, char* out) {
    QEZ_FIND_ELEMENT(key);
    // Takes the first byte only; an empty value gives '\0'.
    if (const char* text = e->Attribute("value")) *out = text[0];
}

void XMLSerializer::ReadBool(const char* key, bool* out) {
    QEZ_FIND_ELEMENT(key);
    // Only the exact text "true" is true: "True" and "1" read as false. Unlike the numbers, a
    // missing attribute keeps *out.
    if (const char* text = e->Attribute("value")) *out = std::strcmp(text, "true") == 0;
}

void XMLSerializer::ReadString(const char* key, std::string* out) {
    QEZ_FIND_ELEMENT(key);
    if (const char* text = e->Attribute("value")) *out = text;
}

void XMLSerializer::ReadVec2(const char* key, QZVec2* out) {
    QEZ_FIND_ELEMENT(key);
    ScanVec2(e, this, key, out);
}

void XMLSerializer::ReadVec3(const char* key, QZVec3* out) {
    QEZ_FIND_ELEMENT(key);
    ScanVec3(e, this, key, out);
}

void XMLSerializer::ReadColor(const char* key, float* rgba) {
    QEZ_FIND_ELEMENT(key);
    const char* const channels[4] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        float channel = 0.0f;
        // A missing channel scans as true and so stores 0, alpha included; bad text keeps the old
        // channel. With r "1", g "x" and no b or a, the result is 1, the old g, 0, 0.
        if (ScanFloat(e, channels[i], this, key, &channel)) rgba[i] = channel;
    }
}

#undef QEZ_FIND_ELEMENT

// ---- compound reads: through the node tree ----

void XMLSerializer::ReadTransform(const char* key, Transform* out) {
    auto* node = static_cast<XMLSerializer*>(FirstChild(key));
    if (!node) return;
    node->ReadVec2("Translate", &out->translation);
    node->ReadVec3("TranslateZ", &out->translationZ);
    node->ReadVec2("Scale", &out->scale);
    float degrees = 0.0f;
    // Without this test a transform lacking Rotate would have its rotation overwritten with 0. A
    // Rotate that is not a number leaves degrees at 0, and that is stored.
    if (node->element && node->element->FirstChildElement("Rotate")) {
        node->ReadFloat("Rotate", &degrees);
        out->rotation = degrees * kDegToRad;
    }
}

void XMLSerializer::ReadTransform3D(const char* key, Transform3D* out) {
    auto* node = static_cast<XMLSerializer*>(FirstChild(key));
    if (!node) return;
    node->ReadVec3("Translate", &out->translation);
    node->ReadVec3("Scale", &out->scale);
    // As in ReadTransform, an absent Rotate keeps the rotation already held.
    if (node->element && node->element->FirstChildElement("Rotate")) {
        QZVec3 degrees;
        node->ReadVec3("Rotate", &degrees);
        out->rotation = QZVec3(degrees.x * kDegToRad, degrees.y * kDegToRad, degrees.z * kDegToRad);
    }
}

void XMLSerializer::ReadStringVector(const char* key, std::vector<std::string>* out) {
    auto* node = static_cast<XMLSerializer*>(FirstChild(key));
    if (!node) return;
    // Member names are not checked. A member without a value is skipped, so fewer strings than
    // members may be added; an empty value still adds an empty string.
    for (const XMLSerializer* member : node->children)
        if (const char* text = ValueOf(member)) out->push_back(text);
}

void XMLSerializer::ReadFloatList(const char* key, std::list<float>* out) {
    auto* node = static_cast<XMLSerializer*>(FirstChild(key));
    if (!node) return;
    // Each member adds one entry, with 0 for a missing value, so positions match the file. The
    // member is passed with a null key because it is itself the element being read.
    for (XMLSerializer* member : node->children) out->push_back(ScanPart(member->element, "value", member, nullptr));
}

void XMLSerializer::ReadVec3List(const char* key, std::list<QZVec3>* out) {
    auto* node = static_cast<XMLSerializer*>(FirstChild(key));
    if (!node) return;
    for (XMLSerializer* member : node->children) {
        // Starting from zeros makes a coordinate that is not a number come out as 0.
        QZVec3 v(0.0f, 0.0f, 0.0f);
        ScanVec3(member->element, member, nullptr, &v);
        out->push_back(v);
    }
}

// Frame parts are taken by position; a part the frame lacks reads as a missing value.
void XMLSerializer::ReadAnimFrames(const char* key, std::vector<AnimFrame>* out) {
    auto* node = static_cast<XMLSerializer*>(FirstChild(key));
    if (!node) return;
    for (const XMLSerializer* frame : node->children) {
        const auto& parts = frame->children;
        AnimFrame f;
        const char* texture = parts.size() > 0 ? ValueOf(parts[0]) : nullptr;
        f.texture = LookUpTexture(texture);
        // Kept beside the texture because WriteAnimFrame prefers this name when saving.
        if (texture) f.textureName = texture;
        f.time = parts.size() > 1 ? ScanPart(parts[1]->element, "value", parts[1], nullptr) : 0.0f;
        out->push_back(f);
    }
}

void XMLSerializer::ReadTransitionFrames(const char* key, std::vector<TransitionFrame>* out) {
    auto* node = static_cast<XMLSerializer*>(FirstChild(key));
    if (!node) return;
    for (const XMLSerializer* frame : node->children) {
        const auto& parts = frame->children;
        TransitionFrame f;
        f.texture = LookUpTexture(parts.size() > 0 ? ValueOf(parts[0]) : nullptr);
        // The second part is always taken as the scale, whatever its name, and the time comes
        // third. A frame with a texture alone keeps the default scale and gets time 0.
        if (parts.size() > 1) ScanVec2(parts[1]->element, parts[1], nullptr, &f.scale);
        f.time = parts.size() > 2 ? ScanPart(parts[2]->element, "value", parts[2], nullptr) : 0.0f;
        out->push_back(f);
    }
}

}  // namespace QEZ
