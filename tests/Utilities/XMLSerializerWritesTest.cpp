/*
 * Builds element trees with a write-mode XMLSerializer, saves them to a temporary folder and
 * compares the complete file text, so element order, indentation, number format and escaping are
 * all pinned down. Some tests then load the saved file into a read-mode serializer to show which
 * values survive the trip. The checks on wrong use hold an ErrorRecorder and look at both the
 * number of error boxes and their exact wording. A change to the output format therefore shows up
 * here as a text difference, not as a failed read.
 */
#include <gtest/gtest.h>

#include <string>

#include "Support/ErrorRecorder.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using QEZ::ISerializer;
using QEZ::XMLSerializer;
using testing_support::ErrorRecorder;
using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WriteTempFile;

namespace {

// EXPECT_TRUE records a failed write but does not stop, so the file is read and compared even
// then. The path is rebuilt from TempDir() by the tests that load the file again, so both calls
// must give the same folder.
std::string Saved(XMLSerializer& root, const std::string& name) {
    const std::string path = TempDir() + "/" + name;
    EXPECT_TRUE(root.WriteToFile(path.c_str()));
    return ReadWholeFile(path);
}

TEST(SerializerWrite, SingleValueShapes) {
    XMLSerializer root(ISerializer::eWrite);
    const int i = -12;
    // This is above the largest 32-bit signed int, 2147483647; written through a signed conversion
    // it would come out as -294967296.
    const unsigned u = 4000000000u;
    // Six decimals are written, so 2.5 becomes 2.500000 while 0.0000001 is rounded to 0.000000 and
    // is lost.
    const float speed = 2.5f, tiny = 0.0000001f;
    const bool yes = true, no = false;
    const char c = 'q';
    // Quotes and angle brackets would break the attribute or the element if written raw; they must
    // appear as entities in the file and as the original characters after reading.
    const std::string s = "a \"quoted\" <text>";
    const QZVec2 offset(1, -3.5f);
    const QZVec3 p(0.25f, 0, -1);
    const float rgba[4] = {1, 0.5f, 0, 1};
    root.WriteInt("I", &i);
    root.WriteUnsigned("U", &u);
    root.WriteFloat("Speed", &speed);
    root.WriteFloat("Tiny", &tiny);
    root.WriteBool("Yes", &yes);
    root.WriteBool("No", &no);
    root.WriteChar("C", &c);
    root.WriteString("S", &s);
    root.WriteVec2("Offset", &offset);
    root.WriteVec3("P", &p);
    root.WriteColor("Col", rgba);
    EXPECT_EQ(Saved(root, "values.xml"),
              "<root>\n"
              "    <I value=\"-12\"/>\n"
              "    <U value=\"4000000000\"/>\n"
              "    <Speed value=\"2.500000\"/>\n"
              "    <Tiny value=\"0.000000\"/>\n"
              "    <Yes value=\"true\"/>\n"
              "    <No value=\"false\"/>\n"
              "    <C value=\"q\"/>\n"
              "    <S value=\"a &quot;quoted&quot; &lt;text&gt;\"/>\n"
              "    <Offset x=\"1.000000\" y=\"-3.500000\"/>\n"
              "    <P x=\"0.250000\" y=\"0.000000\" z=\"-1.000000\"/>\n"
              "    <Col r=\"1.000000\" g=\"0.500000\" b=\"0.000000\" a=\"1.000000\"/>\n"
              "</root>\n");

    XMLSerializer back(ISerializer::eRead);
    ASSERT_TRUE(back.LoadFile((TempDir() + "/values.xml").c_str()));
    // Starts at 1 so that the 0 expected below can only come from the file and not from an
    // untouched variable.
    float readTiny = 1;
    std::string readS;
    unsigned readU = 0;
    back.ReadFloat("Tiny", &readTiny);
    back.ReadString("S", &readS);
    back.ReadUnsigned("U", &readU);
    EXPECT_EQ(readTiny, 0.0f);
    EXPECT_EQ(readS, s);
    EXPECT_EQ(readU, u);
}

TEST(SerializerWrite, CompoundShapesAndDegreeRoundTrip) {
    XMLSerializer root(ISerializer::eWrite);
    // The angle is held in radians, about 1.5708 here, while the file holds degrees, so the Rotate
    // element must say 90.000000.
    Transform t(QZVec2(1, 2), QZVec2(3, 4), 90 * 0.017453292f);
    // Set after construction because TranslateZ is an element of its own with all three
    // coordinates, written next to the two-dimensional Translate.
    t.translationZ = QZVec3(1, 2, 5);
    Transform3D t3;
    // Only the rotation is set, so the expected text also fixes the defaults of Transform3D:
    // translation 0 and scale 1 on each axis.
    t3.rotation = QZVec3(0, 90 * 0.017453292f, 0);
    const std::vector<std::string> files = {"a.png", "b.png"};
    const std::list<float> times = {0.5f, 1};
    const std::list<QZVec3> curve = {QZVec3(1, 2, 3)};
    root.WriteTransform("Local", &t);
    root.WriteTransform3D("Local3", &t3);
    root.WriteStringVector("ResourceList", &files);
    root.WriteFloatList("Times", &times);
    root.WriteVec3List("Curve", &curve);
    EXPECT_EQ(Saved(root, "compound.xml"),
              "<root>\n"
              "    <Local>\n"
              "        <Translate x=\"1.000000\" y=\"2.000000\"/>\n"
              "        <TranslateZ x=\"1.000000\" y=\"2.000000\" z=\"5.000000\"/>\n"
              "        <Scale x=\"3.000000\" y=\"4.000000\"/>\n"
              "        <Rotate value=\"90.000000\"/>\n"
              "    </Local>\n"
              "    <Local3>\n"
              "        <Translate x=\"0.000000\" y=\"0.000000\" z=\"0.000000\"/>\n"
              "        <Scale x=\"1.000000\" y=\"1.000000\" z=\"1.000000\"/>\n"
              "        <Rotate x=\"0.000000\" y=\"90.000000\" z=\"0.000000\"/>\n"
              "    </Local3>\n"
              "    <ResourceList>\n"
              "        <File value=\"a.png\"/>\n"
              "        <File value=\"b.png\"/>\n"
              "    </ResourceList>\n"
              "    <Times>\n"
              "        <t value=\"0.500000\"/>\n"
              "        <t value=\"1.000000\"/>\n"
              "    </Times>\n"
              "    <Curve>\n"
              "        <Vec3 x=\"1.000000\" y=\"2.000000\" z=\"3.000000\"/>\n"
              "    </Curve>\n"
              "</root>\n");
    // The temporary nodes of compound writes are never listed children.
    EXPECT_TRUE(root.Children().empty());

    XMLSerializer back(ISerializer::eRead);
    ASSERT_TRUE(back.LoadFile((TempDir() + "/compound.xml").c_str()));
    // A default Transform, so a rotation of 90 degrees can only have been read from the file.
    Transform r;
    back.ReadTransform("Local", &r);
    // The angle went from radians to degrees text and back, which may change the last bits, so it
    // is compared with a tolerance. The values of translationZ and the times, such as 5 and 0.5,
    // are exact in six decimals and can be compared with plain equality.
    EXPECT_FLOAT_EQ(r.rotation, t.rotation);
    EXPECT_EQ(r.translationZ, t.translationZ);
    std::list<float> readTimes;
    back.ReadFloatList("Times", &readTimes);
    EXPECT_EQ(readTimes, times);
}

TEST(SerializerWrite, FramesWriteTextureScaleAndTime) {
    XMLSerializer root(ISerializer::eWrite);
    // A frame without a texture still writes its Texture element, with an empty value. The file
    // puts Texture before Time although the struct is initialised with the time first.
    const std::vector<QEZ::AnimFrame> anim = {{0.25f, nullptr}};
    const std::vector<QEZ::TransitionFrame> frames = {{nullptr, QZVec2(2, 3), 1.5f}};
    root.WriteAnimFrames("Animation", &anim);
    root.WriteTransitionFrames("Frames", &frames);
    EXPECT_EQ(Saved(root, "frames.xml"),
              "<root>\n"
              "    <Animation>\n"
              "        <Frame>\n"
              "            <Texture value=\"\"/>\n"
              "            <Time value=\"0.250000\"/>\n"
              "        </Frame>\n"
              "    </Animation>\n"
              "    <Frames>\n"
              "        <Frame>\n"
              "            <Texture value=\"\"/>\n"
              "            <Scale x=\"2.000000\" y=\"3.000000\"/>\n"
              "            <Time value=\"1.500000\"/>\n"
              "        </Frame>\n"
              "    </Frames>\n"
              "</root>\n");
}

TEST(SerializerWrite, GroupsAppendInCallOrder) {
    XMLSerializer root(ISerializer::eWrite);
    const std::string name = "A";
    // BeginNode returns the new child, and later writes go through that pointer; what is written
    // to object lands inside Object, not beside it.
    ISerializer* object = root.BeginNode("Object");
    object->WriteString("Name", &name);
    // Nothing is written between this call and its EndNode, so the group appears as the
    // self-closed Components element instead of vanishing.
    ISerializer* comps = object->BeginNode("Components");
    object->EndNode(comps);
    root.EndNode(object);
    const int after = 1;
    root.WriteInt("After", &after);
    EXPECT_EQ(Saved(root, "groups.xml"),
              "<root>\n"
              "    <Object>\n"
              "        <Name value=\"A\"/>\n"
              "        <Components/>\n"
              "    </Object>\n"
              "    <After value=\"1\"/>\n"
              "</root>\n");
    // EndNode leaves the group in the tree: the pointer from BeginNode is still valid and is the
    // listed child. The temporary nodes of compound writes differ in this.
    EXPECT_EQ(root.FirstChild("Object"), object);
    EXPECT_EQ(object->Parent(), &root);
    EXPECT_EQ(object->GetMode(), ISerializer::eWrite);
}

TEST(SerializerWrite, BeginNodeChecks) {
    ErrorRecorder rec;
    XMLSerializer root(ISerializer::eWrite);
    ISerializer* nameless = root.BeginNode(nullptr);
    // ASSERT, not EXPECT, because the next line indexes boxes[0] and must not run when nothing was
    // recorded.
    ASSERT_EQ(rec.Count(), 1u);
    EXPECT_EQ(rec.boxes[0].Message(), "XMLSerializer::BeginNode must provide a valid name\n");
    // Callers may use the result without a null check, so even the refused call has to hand back a
    // node.
    ASSERT_NE(nameless, nullptr);
    // A nameless node swallows what is written to it, groups included.
    const int v = 3;
    nameless->WriteInt("Lost", &v);
    // The inner result is dereferenced at once, so BeginNode below a nameless node must give a
    // usable node too.
    nameless->BeginNode("AlsoLost")->WriteInt("Lost", &v);
    EXPECT_EQ(rec.Count(), 1u);
    EXPECT_EQ(Saved(root, "nameless.xml"), "<root/>\n");

    // A fresh recorder, so that the single box expected below belongs to the reader's BeginNode.
    ErrorRecorder readRec;
    XMLSerializer reader(ISerializer::eRead);
    ASSERT_TRUE(reader.LoadFile(WriteTempFile("r.xml", "<root/>").c_str()));
    ISerializer* made = reader.BeginNode("Made");
    ASSERT_EQ(readRec.Count(), 1u);
    EXPECT_EQ(readRec.boxes[0].Message(), "XMLSerializer::BeginNode can only be called in write mode\n");
    EXPECT_NE(made, nullptr);  // made anyway
    EXPECT_EQ(reader.FirstChild("Made"), made);
}

TEST(SerializerWrite, WriteToFileChecks) {
    // Known content that the refused writes below must leave alone; opening the file for writing
    // before checking mode and root would already have emptied it.
    const std::string path = WriteTempFile("untouched.xml", "original");
    {
        // Each case has its own scope, so its recorder and serializer are gone before the next
        // case starts counting from zero.
        ErrorRecorder rec;
        XMLSerializer reader(ISerializer::eRead);
        EXPECT_FALSE(reader.WriteToFile(path.c_str()));
        ASSERT_EQ(rec.Count(), 1u);
        EXPECT_EQ(rec.boxes[0].Message(), "XMLSerializer::WriteToFile(): Mode must be 'eWrite'");
        EXPECT_EQ(ReadWholeFile(path), "original");
    }
    {
        ErrorRecorder rec;
        XMLSerializer root(ISerializer::eWrite);
        // BeginNode returns the interface type, and the cast gives access to WriteToFile, which is
        // called here on a node that is not the root.
        auto* child = static_cast<XMLSerializer*>(root.BeginNode("Child"));
        EXPECT_FALSE(child->WriteToFile(path.c_str()));
        ASSERT_EQ(rec.Count(), 1u);
        EXPECT_EQ(rec.boxes[0].Message(), "XMLSerializer::WriteToFile(): Serializer is not root node");
        EXPECT_EQ(ReadWholeFile(path), "original");
    }
    {
        ErrorRecorder rec;
        XMLSerializer root(ISerializer::eWrite);
        EXPECT_FALSE(root.WriteToFile());
        ASSERT_EQ(rec.Count(), 1u);
        EXPECT_EQ(rec.boxes[0].Message(), "XMLSerializer::WriteToFile(): No filename provided");

        // The same serializer succeeds once it has a default name, so the refusal above left it
        // usable.
        root.defaultFileName = TempDir() + "/default.xml";
        EXPECT_TRUE(root.WriteToFile());
        EXPECT_TRUE(FileExists(root.defaultFileName));
    }
    {
        ErrorRecorder rec;
        XMLSerializer root(ISerializer::eWrite);
        // The folder does not exist, so the file cannot be opened. This failure is told by the
        // return value alone, without an error box.
        EXPECT_FALSE(root.WriteToFile("/nonexistent/dir/out.xml"));  // reported, not claimed
        EXPECT_EQ(rec.Count(), 0u);
    }
}

TEST(SerializerWrite, BackslashPathsWrite) {
    XMLSerializer root(ISerializer::eWrite);
    std::string path = TempDir() + "/back.xml";
    std::string windowsForm = path;
    // Where a backslash is an ordinary character in names, an unconverted path would create one
    // oddly named file elsewhere, and the check for the slash form would fail.
    for (char& c : windowsForm)
        if (c == '/') c = '\\';
    EXPECT_TRUE(root.WriteToFile(windowsForm.c_str()));
    EXPECT_TRUE(FileExists(path));
}

// The smallest object that can be saved: one field, written straight to the node it is given.
struct Writer : QEZ::IBase {
    void StreamWrite(ISerializer* node) override { node->WriteInt("A", &a); }
    int a = 4;
};

TEST(SerializerWrite, SaveObjectToFile) {
    Writer w;
    const std::string path = TempDir() + "/saved.xml";
    EXPECT_TRUE(QEZ::SaveObjectToFile(&w, path.c_str()));
    // The element sits directly under root, which shows that StreamWrite is handed the root node
    // itself, without a group around it.
    EXPECT_EQ(ReadWholeFile(path), "<root>\n    <A value=\"4\"/>\n</root>\n");
    EXPECT_FALSE(QEZ::SaveObjectToFile(nullptr, path.c_str()));
}

}  // namespace
