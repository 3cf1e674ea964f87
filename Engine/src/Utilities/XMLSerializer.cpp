#include "Utilities/XMLSerializer.h"

#include <locale.h>
#include <tinyxml2.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "Core/DebugError.h"
#include "Resources/FilePath.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/TextureLookup.h"

namespace QEZ {

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.295776f;

// Numbers in data files always use the C conventions, whatever locale the process runs in.
class CNumericLocale {
public:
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

// A number attribute read whole. Missing: *out untouched and true. Text that is not entirely such
// a number (or an integer out of range) is reported under key and keeps *out; false then.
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

// A whole number from low to high; "wanted" names that range in the message.
template <class T>
bool ScanWhole(const XMLElement* e, const char* attribute, ISerializer* node, const char* key, T* out,
               const char* wanted) {
    const char* text = e ? e->Attribute(attribute) : nullptr;
    if (!text) return true;
    CNumericLocale c;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    const bool inRange = value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
    if (end == text || !OnlyBlanksLeft(end) || errno == ERANGE || !inRange) {
        ReportUnreadNumber(node, AttributeKey(key, attribute).c_str(), text, wanted);
        return false;
    }
    *out = static_cast<T>(value);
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
        CNumericLocale c;
        std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    }
    e->SetAttribute(attribute, text);
}

// A missing coordinate reads as 0, as it always has; one that is not a number keeps *out's.
void ScanVec2(const XMLElement* e, ISerializer* node, const char* key, QZVec2* out) {
    QZVec2 v;
    if (!ScanFloat(e, "x", node, key, &v.x)) v.x = out->x;
    if (!ScanFloat(e, "y", node, key, &v.y)) v.y = out->y;
    *out = v;
}

void ScanVec3(const XMLElement* e, ISerializer* node, const char* key, QZVec3* out) {
    QZVec3 v(0.0f, 0.0f, 0.0f);
    if (!ScanFloat(e, "x", node, key, &v.x)) v.x = out->x;
    if (!ScanFloat(e, "y", node, key, &v.y)) v.y = out->y;
    if (!ScanFloat(e, "z", node, key, &v.z)) v.z = out->z;
    *out = v;
}

// A float attribute, 0 when missing, as compound values take their parts.
float ScanPart(const XMLElement* e, const char* attribute, ISerializer* node, const char* key) {
    float v = 0.0f;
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

const char* ValueOf(const XMLSerializer* node) {
    return node && node->GetElement() ? node->GetElement()->Attribute("value") : nullptr;
}

}  // namespace

XMLSerializer::XMLSerializer(int mode_, XMLSerializer* parent_) : ISerializer(mode_), parent(parent_) {
    if (parent) return;
    document = new XMLDocument();
    element = document->NewElement("root");
    document->InsertEndChild(element);
}

XMLSerializer::XMLSerializer(int mode_, XMLElement* boundElement) : ISerializer(mode_), element(boundElement) {}

XMLSerializer::~XMLSerializer() {
    ClearChildren();
    delete document;
}

void XMLSerializer::ClearChildren() {
    for (XMLSerializer* child : children) delete child;
    children.clear();
}

XMLSerializer* XMLSerializer::AppendChild(const char* childName, XMLElement* childElement) {
    auto* child = new XMLSerializer(mode, this);
    if (childName) child->name = childName;
    child->element = childElement;
    child->indexInParent = children.size();
    children.push_back(child);
    return child;
}

bool XMLSerializer::LoadFile(const char* path) {
    if (!IsRoot() || !path) return false;
    ClearChildren();
    element = nullptr;  // a failed load clears the document, and with it the old element
    sourcePath = NativePath(path);
    if (document->LoadFile(NativePath(std::string(path)).c_str()) != tinyxml2::XML_SUCCESS) return false;
    element = document->FirstChildElement();
    if (!element) return false;
    BuildTree();
    return true;
}

void XMLSerializer::BuildTree() {
    if (!element) return;
    for (XMLElement* e = element->FirstChildElement(); e; e = e->NextSiblingElement())
        AppendChild(e->Name(), e)->BuildTree();
}

bool XMLSerializer::WriteToFile(const char* path) {
    DebugAssert(mode == eWrite, __FILE__, __LINE__, "XMLSerializer::WriteToFile(): Mode must be 'eWrite'");
    DebugAssert(IsRoot(), __FILE__, __LINE__, "XMLSerializer::WriteToFile(): Serializer is not root node");
    const char* file = path ? path : (defaultFileName.empty() ? nullptr : defaultFileName.c_str());
    DebugAssert(file != nullptr, __FILE__, __LINE__, "XMLSerializer::WriteToFile(): No filename provided");
    if (mode != eWrite || !IsRoot() || !file) return false;
    return document->SaveFile(NativePath(std::string(file)).c_str(), false) == tinyxml2::XML_SUCCESS;
}

std::string XMLSerializer::SourceFile() { return parent ? parent->SourceFile() : sourcePath; }

int XMLSerializer::SourceLine(const char* key) {
    const XMLElement* e = (element && key) ? element->FirstChildElement(key) : element;
    return e ? e->GetLineNum() : 0;
}

ISerializer* XMLSerializer::BeginNode(const char* nodeName) {
    DebugAssert(nodeName != nullptr, __FILE__, __LINE__, "XMLSerializer::BeginNode must provide a valid name\n");
    DebugAssert(mode == eWrite, __FILE__, __LINE__, "XMLSerializer::BeginNode can only be called in write mode\n");
    // Without a name there is no element to make: the node swallows what is written to it.
    XMLElement* childElement = nodeName ? NewChildElement(nodeName) : nullptr;
    XMLSerializer* child = AppendChild(nodeName, childElement);
    child->mode = eWrite;
    return child;
}

ISerializer* XMLSerializer::FirstChild(const char* childName) {
    for (XMLSerializer* child : children)
        if (!childName || child->name == childName) return child;
    return nullptr;
}

ISerializer* XMLSerializer::NextSibling(const char* siblingName) {
    if (!parent) return nullptr;
    const std::vector<XMLSerializer*>& siblings = parent->children;
    for (size_t i = indexInParent + 1; i < siblings.size(); ++i)
        if (!siblingName || siblings[i]->name == siblingName) return siblings[i];
    return nullptr;
}

XMLElement* XMLSerializer::NewChildElement(const char* key) {
    if (!element || !key) return nullptr;
    XMLElement* e = element->GetDocument()->NewElement(key);
    element->InsertEndChild(e);
    return e;
}

// ---- single-value reads: by element, directly under this node's element ----

#define QEZ_FIND_ELEMENT(key)                                                 \
    const XMLElement* e = (element && key) ? element->FirstChildElement(key) : nullptr; \
    if (!e) return

// An element without the attribute reads as 0, as it always has.
void XMLSerializer::ReadInt(const char* key, int* out) {
    QEZ_FIND_ELEMENT(key);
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
    if (const char* text = e->Attribute("value")) *out = text[0];
}

void XMLSerializer::ReadBool(const char* key, bool* out) {
    QEZ_FIND_ELEMENT(key);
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
    if (node->element && node->element->FirstChildElement("Rotate")) {
        QZVec3 degrees;
        node->ReadVec3("Rotate", &degrees);
        out->rotation = QZVec3(degrees.x * kDegToRad, degrees.y * kDegToRad, degrees.z * kDegToRad);
    }
}

void XMLSerializer::ReadStringVector(const char* key, std::vector<std::string>* out) {
    auto* node = static_cast<XMLSerializer*>(FirstChild(key));
    if (!node) return;
    for (const XMLSerializer* member : node->children)
        if (const char* text = ValueOf(member)) out->push_back(text);
}

void XMLSerializer::ReadFloatList(const char* key, std::list<float>* out) {
    auto* node = static_cast<XMLSerializer*>(FirstChild(key));
    if (!node) return;
    for (XMLSerializer* member : node->children) out->push_back(ScanPart(member->element, "value", member, nullptr));
}

void XMLSerializer::ReadVec3List(const char* key, std::list<QZVec3>* out) {
    auto* node = static_cast<XMLSerializer*>(FirstChild(key));
    if (!node) return;
    for (XMLSerializer* member : node->children) {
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
        if (parts.size() > 1) ScanVec2(parts[1]->element, parts[1], nullptr, &f.scale);
        f.time = parts.size() > 2 ? ScanPart(parts[2]->element, "value", parts[2], nullptr) : 0.0f;
        out->push_back(f);
    }
}

// ---- single-value writes: one element appended under this node's element ----

void XMLSerializer::WriteInt(const char* key, const int* value) {
    if (XMLElement* e = NewChildElement(key)) e->SetAttribute("value", *value);
}

void XMLSerializer::WriteUnsigned(const char* key, const unsigned* value) {
    if (XMLElement* e = NewChildElement(key)) e->SetAttribute("value", *value);
}

void XMLSerializer::WriteFloat(const char* key, const float* value) {
    if (XMLElement* e = NewChildElement(key)) SetFloat(e, "value", *value);
}

void XMLSerializer::WriteChar(const char* key, const char* value) {
    const char text[2] = {*value, '\0'};
    if (XMLElement* e = NewChildElement(key)) e->SetAttribute("value", text);
}

void XMLSerializer::WriteBool(const char* key, const bool* value) {
    if (XMLElement* e = NewChildElement(key)) e->SetAttribute("value", *value ? "true" : "false");
}

void XMLSerializer::WriteString(const char* key, const std::string* value) {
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
    XMLSerializer node(eWrite, e);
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
    const std::string texture = value->textureName.empty() ? TextureName(value->texture) : value->textureName;
    node.WriteString("Texture", &texture);
    node.WriteFloat("Time", &value->time);
}

void XMLSerializer::WriteTransitionFrame(const char* key, const TransitionFrame* value) {
    XMLElement* e = NewChildElement(key);
    if (!e) return;
    XMLSerializer node(eWrite, e);
    const std::string texture = TextureName(value->texture);
    node.WriteString("Texture", &texture);
    node.WriteVec2("Scale", &value->scale);
    node.WriteFloat("Time", &value->time);
}

void XMLSerializer::WriteAnimFrames(const char* key, const std::vector<AnimFrame>* value) {
    XMLElement* e = NewChildElement(key);
    if (!e) return;
    XMLSerializer node(eWrite, e);
    for (const AnimFrame& frame : *value) node.WriteAnimFrame("Frame", &frame);
}

void XMLSerializer::WriteTransitionFrames(const char* key, const std::vector<TransitionFrame>* value) {
    XMLElement* e = NewChildElement(key);
    if (!e) return;
    XMLSerializer node(eWrite, e);
    for (const TransitionFrame& frame : *value) node.WriteTransitionFrame("Frame", &frame);
}

// ---- whole files ----

std::string XMLSerializer::Snapshot() const {
    if (!element) return {};
    tinyxml2::XMLPrinter printer(nullptr, true);
    element->Accept(&printer);
    return printer.CStr();
}

void XMLSerializer::KeepUnwritten(const std::string& snapshot) {
    if (mode != eWrite || !element || snapshot.empty()) return;
    XMLDocument source;
    if (source.Parse(snapshot.c_str(), snapshot.size()) != tinyxml2::XML_SUCCESS) return;
    const XMLElement* read = source.RootElement();
    if (!read) return;
    for (const XMLElement* field = read->FirstChildElement(); field; field = field->NextSiblingElement())
        if (!element->FirstChildElement(field->Name()))
            element->InsertEndChild(field->DeepClone(element->GetDocument()));
}

void LoadObjectFromFile(IBase* object, const char* path) {
    if (!object) return;
    XMLSerializer root(ISerializer::eRead);
    const bool loaded = root.LoadFile(path);
    DebugAssert(loaded, __FILE__, __LINE__, "Couldn't load xmlfile %s", NativePath(path ? path : "").c_str());
    if (loaded) object->StreamRead(&root);
}

bool SaveObjectToFile(IBase* object, const char* path) {
    if (!object) return false;
    XMLSerializer root(ISerializer::eWrite);
    object->StreamWrite(&root);
    return root.WriteToFile(path);
}

bool SaveObjectToFileReported(IBase* object, const char* path) {
    const bool saved = SaveObjectToFile(object, path);
    DebugErrorIf(!saved, __FILE__, __LINE__, "Could not save %s", path ? path : "");
    return saved;
}

}  // namespace QEZ
