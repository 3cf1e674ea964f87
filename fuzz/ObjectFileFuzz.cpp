// Arbitrary bytes as an object file: read into a game object and an archetype, cloned,
// written back and read again. Nothing may crash, leak or touch freed memory.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/QEZFactory.h"
#include "FuzzSupport.h"
#include "Utilities/XMLSerializer.h"

namespace {

// Reads and writes one field of every kind the serializer knows.
class EveryKind : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    // Cloning goes through the factory, so SetUp has to register this type before an object
    // holding one is cloned.
    QEZ::IComp* Clone() const override { return QEZ::Factory::Instance()->Clone<EveryKind>(this); }
    void StreamRead(QEZ::ISerializer* s) override {
        s->ReadInt("I", &i);
        s->ReadUnsigned("U", &u);
        s->ReadFloat("F", &f);
        s->ReadBool("B", &b);
        s->ReadChar("C", &c);
        s->ReadString("S", &str);
        s->ReadVec2("V2", &v2);
        s->ReadVec3("V3", &v3);
        s->ReadColor("Col", color);
        s->ReadTransform("T", &t);
        s->ReadTransform3D("T3", &t3);
        s->ReadStringVector("Files", &files);
        s->ReadFloatList("Times", &times);
        s->ReadVec3List("Curve", &curve);
        s->ReadAnimFrames("Animation", &anim);
        s->ReadTransitionFrames("Frames", &frames);
        // Every node visited reads into the same i as the top-level "I", so a later value replaces
        // an earlier one. The search starts at a child named "Group", but the step to the next
        // sibling passes no name.
        for (QEZ::ISerializer* n = s->FirstChild("Group"); n; n = n->NextSibling(nullptr)) n->ReadInt("I", &i);
    }
    // Each key matches the one in StreamRead, so a saved copy can be read back field by field.
    // Groups are not written: whatever value they left in i goes out under the top-level "I".
    void StreamWrite(QEZ::ISerializer* s) override {
        s->WriteInt("I", &i);
        s->WriteUnsigned("U", &u);
        s->WriteFloat("F", &f);
        s->WriteBool("B", &b);
        s->WriteChar("C", &c);
        s->WriteString("S", &str);
        s->WriteVec2("V2", &v2);
        s->WriteVec3("V3", &v3);
        s->WriteColor("Col", color);
        s->WriteTransform("T", &t);
        s->WriteTransform3D("T3", &t3);
        s->WriteStringVector("Files", &files);
        s->WriteFloatList("Times", &times);
        s->WriteVec3List("Curve", &curve);
        s->WriteAnimFrames("Animation", &anim);
        s->WriteTransitionFrames("Frames", &frames);
    }
    // The plain types have initial values because a file may lack any of the keys, and Clone and
    // StreamWrite would otherwise use indeterminate memory.
    int i = 0;
    unsigned u = 0;
    float f = 0;
    bool b = false;
    char c = 0;
    std::string str;
    QZVec2 v2;
    QZVec3 v3;
    float color[4] = {0, 0, 0, 0};
    Transform t;
    Transform3D t3;
    std::vector<std::string> files;
    std::list<float> times;
    std::list<QZVec3> curve;
    std::vector<QEZ::AnimFrame> anim;
    std::vector<QEZ::TransitionFrame> frames;
};
QEZ_TYPE_DEF(EveryKind, QEZ::IComp, "class EveryKind");

// Needs a transform, so that file order matters.
class NeedsTransform : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override { return QEZ::Factory::Instance()->Clone<NeedsTransform>(this); }
    bool AddDependencies() override { return AddDependency<QEZ::TransformComp>(); }
};
QEZ_TYPE_DEF(NeedsTransform, QEZ::IComp, "class NeedsTransform");

std::string gInput, gOutput;

// Must run before the first input is read, because the components above are cloned through the
// factory and both paths are empty until the last two lines.
void SetUp() {
    fuzz_support::InstallQuietReporter();
    QEZ::Factory* factory = QEZ::Factory::Instance();
    factory->Register<QEZ::GameObject>();
    factory->Register<QEZ::TransformComp>();
    factory->Register<QEZ::TransformComp3D>();
    factory->Register<Archetype>();
    factory->Register<EveryKind>();
    factory->Register<NeedsTransform>();
    gInput = fuzz_support::ScratchFile("in.arch");
    gOutput = fuzz_support::ScratchFile("out.arch");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (SetUp(), true);
    (void)ready;
    if (!fuzz_support::WriteInput(gInput, data, size)) return 0;

    QEZ::GameObject object;
    QEZ::LoadObjectFromFile(&object, gInput.c_str());
    // The clone belongs to the caller. It is deleted while the source object is still alive, so
    // anything the two wrongly shared would be freed twice when the source goes out of scope.
    if (QEZ::GameObject* copy = object.Clone()) {
        QEZ::SaveObjectToFile(copy, gOutput.c_str());
        delete copy;
        QEZ::GameObject again;
        QEZ::LoadObjectFromFile(&again, gOutput.c_str());
    }
    // The same bytes go through the archetype's own loading path. Locals are destroyed in reverse
    // order, so the archetype goes before the object read from the same file.
    Archetype archetype;
    archetype.Load(gInput);
    return 0;
}
