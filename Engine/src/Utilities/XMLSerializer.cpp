/*
 * Keeps a tree of nodes over an XML document, loads and saves that document, and lets objects walk
 * it or add to it. Loading parses a file into the root's document, then makes a node for each
 * element below the top one. Writing goes the other way: BeginNode adds an element and a node for
 * it, and WriteToFile saves the document as it stands. Elements belong to the document and nodes
 * to their parent's list, so both last only as long as the root keeps them.
 */
#include "Utilities/XMLSerializer.h"

#include <tinyxml2.h>

#include "Core/DebugError.h"
#include "Resources/FilePath.h"

namespace QEZ {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// A child gets no document, and its element stays null until AppendChild binds one. A root starts
// with an empty "root" element, so writes have a place to go before any load.
XMLSerializer::XMLSerializer(int mode_, XMLSerializer* parent_) : ISerializer(mode_), parent(parent_) {
    if (parent) return;
    document = new XMLDocument();
    element = document->NewElement("root");
    document->InsertEndChild(element);
}

// Parent and document stay null, so destroying such a node leaves its element in the document.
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
    // Taken before the push, so it is the child's own position: the third child gets 2.
    // NextSibling relies on it, which holds because children are only appended or cleared all
    // together.
    child->indexInParent = children.size();
    children.push_back(child);
    return child;
}

bool XMLSerializer::LoadFile(const char* path) {
    if (!IsRoot() || !path) return false;
    // The old nodes point at elements that the document frees when it loads, so they go first.
    ClearChildren();
    element = nullptr;  // a failed load clears the document, and with it the old element
    // Set before parsing, so SourceFile() names the file even when the load fails.
    sourcePath = NativePath(path);
    if (document->LoadFile(NativePath(std::string(path)).c_str()) != tinyxml2::XML_SUCCESS) return false;
    element = document->FirstChildElement();
    if (!element) return false;
    BuildTree();
    return true;
}

// Appends without clearing, so the children list must be empty beforehand. Text and comments get
// no node.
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
    // Tests the asserted conditions again, so a bad call that gets past the asserts still returns
    // false.
    if (mode != eWrite || !IsRoot() || !file) return false;
    return document->SaveFile(NativePath(std::string(file)).c_str(), false) == tinyxml2::XML_SUCCESS;
}

std::string XMLSerializer::SourceFile() { return parent ? parent->SourceFile() : sourcePath; }

int XMLSerializer::SourceLine(const char* key) {
    // A key without a matching element gives 0, not this node's own line; a null key gives the
    // node's line.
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
    // The element's own document makes the new one, since child and temporary nodes hold no
    // document pointer.
    XMLElement* e = element->GetDocument()->NewElement(key);
    element->InsertEndChild(e);
    return e;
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
    // Compares names at the top level only: a field already written keeps just what the write gave
    // it. The clone is made in this document because source dies on return, and it gets no node in
    // children.
    for (const XMLElement* field = read->FirstChildElement(); field; field = field->NextSiblingElement())
        if (!element->FirstChildElement(field->Name()))
            element->InsertEndChild(field->DeepClone(element->GetDocument()));
}

void LoadObjectFromFile(IBase* object, const char* path) {
    if (!object) return;
    XMLSerializer root(ISerializer::eRead);
    const bool loaded = root.LoadFile(path);
    DebugAssert(loaded, __FILE__, __LINE__, "Couldn't load xmlfile %s", NativePath(path ? path : "").c_str());
    // The tree dies with root on return, so the object must not hold on to its nodes. After a
    // failed load the object is left as it was.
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
