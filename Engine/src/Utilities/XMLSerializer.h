#pragma once
#include <string>
#include <vector>

#include "Utilities/ISerializer.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace QEZ {

// A node of a tree over one tinyxml2 document. A root node (no parent) owns the document and,
// through the children lists, every node below it; child nodes only point at elements.
class XMLSerializer : public ISerializer {
public:
    explicit XMLSerializer(int mode, XMLSerializer* parent = nullptr);
    ~XMLSerializer() override;
    XMLSerializer(const XMLSerializer&) = delete;
    XMLSerializer& operator=(const XMLSerializer&) = delete;

    // Root only: replaces the tree with the file's. False (and no message) on a child node, a
    // null path, an unreadable or malformed file, or a document without any element.
    bool LoadFile(const char* path);
    // Root only: saves the document indented. False when nothing was written.
    bool WriteToFile(const char* path = nullptr);
    void BuildTree();
    void ClearChildren();

    void ReadStringVector(const char* key, std::vector<std::string>* out) override;
    void ReadTransitionFrames(const char* key, std::vector<TransitionFrame>* out) override;
    void ReadAnimFrames(const char* key, std::vector<AnimFrame>* out) override;
    void ReadFloatList(const char* key, std::list<float>* out) override;
    void ReadVec3List(const char* key, std::list<QZVec3>* out) override;
    void ReadTransform3D(const char* key, Transform3D* out) override;
    void ReadTransform(const char* key, Transform* out) override;
    void ReadColor(const char* key, float* rgba) override;
    void ReadVec3(const char* key, QZVec3* out) override;
    void ReadVec2(const char* key, QZVec2* out) override;
    void ReadString(const char* key, std::string* out) override;
    void ReadBool(const char* key, bool* out) override;
    void ReadChar(const char* key, char* out) override;
    void ReadFloat(const char* key, float* out) override;
    void ReadUnsigned(const char* key, unsigned* out) override;
    void ReadInt(const char* key, int* out) override;

    void WriteStringVector(const char* key, const std::vector<std::string>* value) override;
    void WriteTransitionFrame(const char* key, const TransitionFrame* value) override;
    void WriteAnimFrame(const char* key, const AnimFrame* value) override;
    void WriteTransitionFrames(const char* key, const std::vector<TransitionFrame>* value) override;
    void WriteAnimFrames(const char* key, const std::vector<AnimFrame>* value) override;
    void WriteFloatList(const char* key, const std::list<float>* value) override;
    void WriteVec3List(const char* key, const std::list<QZVec3>* value) override;
    void WriteTransform3D(const char* key, const Transform3D* value) override;
    void WriteTransform(const char* key, const Transform* value) override;
    void WriteColor(const char* key, const float* rgba) override;
    void WriteVec3(const char* key, const QZVec3* value) override;
    void WriteVec2(const char* key, const QZVec2* value) override;
    void WriteString(const char* key, const std::string* value) override;
    void WriteBool(const char* key, const bool* value) override;
    void WriteChar(const char* key, const char* value) override;
    void WriteFloat(const char* key, const float* value) override;
    void WriteUnsigned(const char* key, const unsigned* value) override;
    void WriteInt(const char* key, const int* value) override;

    ISerializer* BeginNode(const char* name) override;
    void EndNode(ISerializer* node) override {}
    ISerializer* FirstChild(const char* name) override;
    ISerializer* NextSibling(const char* name) override;
    ISerializer* Parent() override { return parent; }
    std::string SourceFile() override;
    int SourceLine(const char* key) override;
    std::string Snapshot() const override;
    void KeepUnwritten(const std::string& snapshot) override;

    bool IsRoot() const { return parent == nullptr; }
    tinyxml2::XMLElement* GetElement() const { return element; }
    const std::vector<XMLSerializer*>& Children() const { return children; }

    std::string defaultFileName;

private:
    // A node bound to an element but not listed under its parent (compound writes).
    XMLSerializer(int mode, tinyxml2::XMLElement* boundElement);
    XMLSerializer* AppendChild(const char* name, tinyxml2::XMLElement* childElement);
    tinyxml2::XMLElement* NewChildElement(const char* key);

    tinyxml2::XMLDocument* document = nullptr;
    tinyxml2::XMLElement* element = nullptr;
    XMLSerializer* parent = nullptr;
    std::string sourcePath;  // root only: the file LoadFile read
    std::vector<XMLSerializer*> children;
    size_t indexInParent = 0;
};

// Reads a whole data file into an object; "Couldn't load xmlfile" when the file cannot be read.
void LoadObjectFromFile(IBase* object, const char* path);
// Writes an object into a new file. False when the file was not written.
bool SaveObjectToFile(IBase* object, const char* path);
// The editor's saves: the same, with "Could not save <path>" reported when the file was not
// written.
bool SaveObjectToFileReported(IBase* object, const char* path);

}  // namespace QEZ
