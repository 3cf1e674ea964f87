#pragma once
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "Core/IBase.h"
#include "QZMath.h"

namespace QEZ {

class Texture;
template <class T>
class Resource;

// One key frame of an animation: the moment it ends and its picture.
struct AnimFrame {
    AnimFrame(float time_ = 0.0f, Resource<Texture>* texture_ = nullptr, std::string textureName_ = {})
        : time(time_), texture(texture_), textureName(std::move(textureName_)) {}

    float time = 0.0f;
    Resource<Texture>* texture = nullptr;
    // The picture's name as the file gives it, written back in its place: a picture that is not
    // loaded reads as the default texture, whose name would otherwise replace it.
    std::string textureName;
};

// One picture of a transition sequence.
struct TransitionFrame {
    Resource<Texture>* texture = nullptr;
    QZVec2 scale;
    float time = 0.0f;
};

// A node of a data file. Every field is read or written by key; groups are child nodes.
// Reads leave the output untouched when the key is absent, so callers keep their defaults.
class ISerializer : public IBase {
public:
    enum Mode { eRead = 0, eWrite = 1 };

    explicit ISerializer(int mode_) : mode(mode_) {}
    ~ISerializer() override = default;

    virtual void ReadStringVector(const char* key, std::vector<std::string>* out) {}
    virtual void ReadTransitionFrames(const char* key, std::vector<TransitionFrame>* out) {}
    virtual void ReadAnimFrames(const char* key, std::vector<AnimFrame>* out) {}
    virtual void ReadFloatList(const char* key, std::list<float>* out) {}
    virtual void ReadVec3List(const char* key, std::list<QZVec3>* out) {}
    virtual void ReadTransform3D(const char* key, Transform3D* out) {}
    virtual void ReadTransform(const char* key, Transform* out) {}
    // rgba: four floats r, g, b, a.
    virtual void ReadColor(const char* key, float* rgba) {}
    virtual void ReadVec3(const char* key, QZVec3* out) {}
    virtual void ReadVec2(const char* key, QZVec2* out) {}
    virtual void ReadString(const char* key, std::string* out) {}
    virtual void ReadBool(const char* key, bool* out) {}
    virtual void ReadChar(const char* key, char* out) {}
    virtual void ReadFloat(const char* key, float* out) {}
    virtual void ReadUnsigned(const char* key, unsigned* out) {}
    virtual void ReadInt(const char* key, int* out) {}

    virtual void WriteStringVector(const char* key, const std::vector<std::string>* value) {}
    virtual void WriteTransitionFrame(const char* key, const TransitionFrame* value) {}
    virtual void WriteAnimFrame(const char* key, const AnimFrame* value) {}
    virtual void WriteTransitionFrames(const char* key, const std::vector<TransitionFrame>* value) {}
    virtual void WriteAnimFrames(const char* key, const std::vector<AnimFrame>* value) {}
    virtual void WriteFloatList(const char* key, const std::list<float>* value) {}
    virtual void WriteVec3List(const char* key, const std::list<QZVec3>* value) {}
    virtual void WriteTransform3D(const char* key, const Transform3D* value) {}
    virtual void WriteTransform(const char* key, const Transform* value) {}
    virtual void WriteColor(const char* key, const float* rgba) {}
    virtual void WriteVec3(const char* key, const QZVec3* value) {}
    virtual void WriteVec2(const char* key, const QZVec2* value) {}
    virtual void WriteString(const char* key, const std::string* value) {}
    virtual void WriteBool(const char* key, const bool* value) {}
    virtual void WriteChar(const char* key, const char* value) {}
    virtual void WriteFloat(const char* key, const float* value) {}
    virtual void WriteUnsigned(const char* key, const unsigned* value) {}
    virtual void WriteInt(const char* key, const int* value) {}

    // A new write-mode child node, owned by this node.
    virtual ISerializer* BeginNode(const char* name) = 0;
    virtual void EndNode(ISerializer* node) = 0;
    // Null name: the first child / the very next sibling, whatever its name.
    virtual ISerializer* FirstChild(const char* name) = 0;
    virtual ISerializer* NextSibling(const char* name) = 0;
    virtual ISerializer* Parent() = 0;

    // The node with everything below it, as text; empty when the node has no text form.
    virtual std::string Snapshot() const { return {}; }
    // Write mode: adds the fields of a snapshot that this node has not written itself, so that
    // data an object reads but does not write survives a save.
    virtual void KeepUnwritten(const std::string& snapshot) {}
    virtual int GetMode() const { return mode; }
    // Where this node came from, for messages about its values: the file read (empty when the
    // node was not read from a file) and the line of the element holding key (0 when unknown).
    virtual std::string SourceFile() { return ""; }
    virtual int SourceLine(const char* key) { return 0; }
    virtual void SetMode(int newMode) { mode = newMode; }

protected:
    int mode;
};

}  // namespace QEZ
