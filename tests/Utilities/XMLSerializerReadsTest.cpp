/*
 * Pins down how XML text becomes values and a tree of nodes. Most tests write a small document to
 * a temporary file, load it into a read-mode root and read keys into variables that already hold a
 * telltale value, so "left alone" can be told from "read as zero". Where faults matter, an
 * ErrorRecorder made after loading counts the boxes of the read alone. The later tests cover
 * walking the tree, loads that fail or are repeated, and LoadObjectFromFile on top of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Support/ErrorRecorder.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using QEZ::ISerializer;
using QEZ::XMLSerializer;
using testing_support::ErrorRecorder;
using testing_support::WriteTempFile;

namespace {

// A read-mode root over a document given as text.
struct Loaded {
    // LoadFile takes a path, so the text goes through a temporary file. The file name matters only
    // to tests that look for it in a message.
    explicit Loaded(const std::string& xml, const char* file = "doc.xml")
        : root(ISerializer::eRead), ok(root.LoadFile(WriteTempFile(file, xml).c_str())) {}
    // Declared before ok, because members are initialised in this order and ok is the result of
    // calling root.
    XMLSerializer root;
    bool ok;
};

std::string Doc(const std::string& body) { return "<root>" + body + "</root>"; }

// Text that is not wholly the number wanted keeps the default and is named in one box: file,
// line and key, the text and what it must be.
TEST(SerializerRead, IntegerKinds) {
    // The start value of 7 separates the outcomes: 7 means the variable was left alone, 0 means
    // the element was there without a value attribute. The lowest int is spelled -2147483647 - 1
    // because 2147483648 does not fit an int before the minus is applied.
    const struct {
        const char* body;
        int before, expected;
        const char* box;  // the box's message, or null for none
    } ints[] = {
        {"", 7, 7, nullptr},                              // no element: untouched
        {"<N/>", 7, 0, nullptr},                          // no attribute
        {"<N value=\"-40\"/>", 7, -40, nullptr},
        {"<N value=\"  5 \"/>", 7, 5, nullptr},           // blanks around the number
        {"<N>9</N>", 7, 0, nullptr},                      // element text is never read
        {"<N value=\"3\"/><N value=\"4\"/>", 7, 3, nullptr},  // the first duplicate wins
        {"<N value=\"abc\"/>", 7, 7, "\"N\" is \"abc\"; it must be a whole number from -2147483648 to 2147483647"},
        {"<N value=\"12abc\"/>", 7, 7, "\"N\" is \"12abc\""},
        {"<N value=\"1e30\"/>", 7, 7, "\"N\" is \"1e30\""},   // once read as 1
        {"<N value=\"2.5\"/>", 7, 7, "\"N\" is \"2.5\""},     // a float where an integer goes
        {"<N value=\"2147483648\"/>", 7, 7, "\"N\" is \"2147483648\""},
        {"<N value=\"-2147483648\"/>", 7, -2147483647 - 1, nullptr},
    };
    for (const auto& c : ints) {
        Loaded doc(Doc(c.body), "ints.xml");
        ASSERT_TRUE(doc.ok) << c.body;
        ErrorRecorder boxes;
        int v = c.before;
        doc.root.ReadInt("N", &v);
        EXPECT_EQ(v, c.expected) << c.body;
        // Asserted, not just expected, because boxes[0] is read below.
        ASSERT_EQ(boxes.Count(), c.box ? 1u : 0u) << c.body;
        if (c.box) {
            // Saw matches part of a message, so the rows need only the telling piece. As there is
            // exactly one box, this check and the next one speak of the same message.
            EXPECT_TRUE(boxes.Saw(c.box)) << boxes.boxes[0].Message();
            EXPECT_TRUE(boxes.Saw("ints.xml line 1: ")) << boxes.boxes[0].Message();
        }
    }

    // 4294967295 is the largest value taken, and one more is refused. So is -1, which is not
    // wrapped round to 4294967295. The 99 set below survives each refusal.
    const struct {
        const char* body;
        unsigned expected;
        bool box;
    } unsigneds[] = {
        {"<U value=\"17\"/>", 17u, false},
        {"<U value=\"4294967295\"/>", 4294967295u, false},
        {"<U/>", 0u, false},
        {"<U value=\"-1\"/>", 99u, true},
        {"<U value=\"x\"/>", 99u, true},
        {"<U value=\"4294967296\"/>", 99u, true},
    };
    for (const auto& c : unsigneds) {
        Loaded doc(Doc(c.body));
        ErrorRecorder boxes;
        unsigned v = 99;
        doc.root.ReadUnsigned("U", &v);
        EXPECT_EQ(v, c.expected) << c.body;
        EXPECT_EQ(boxes.Count(), c.box ? 1u : 0u) << c.body;
    }
}

TEST(SerializerRead, FloatsAndVectors) {
    // A missing attribute reads as 0 without a box, but an empty one is text that is no number: it
    // raises a box and leaves the 42. Trailing letters spoil the whole value, so -3.5xyz does not
    // read as -3.5.
    const struct {
        const char* body;
        float expected;
        bool box;
    } floats[] = {
        {"<F value=\"2.5\"/>", 2.5f, false},     {"<F value=\"0.250000\"/>", 0.25f, false},
        {"<F value=\"1e3\"/>", 1000.0f, false},  {"<F/>", 0.0f, false},
        {"<F value=\"-3.5xyz\"/>", 42.0f, true}, {"<F value=\"fast\"/>", 42.0f, true},
        {"<F value=\"\"/>", 42.0f, true},
    };
    for (const auto& c : floats) {
        Loaded doc(Doc(c.body));
        ErrorRecorder boxes;
        float v = 42.0f;
        doc.root.ReadFloat("F", &v);
        EXPECT_FLOAT_EQ(v, c.expected) << c.body;
        EXPECT_EQ(boxes.Count(), c.box ? 1u : 0u) << c.body;
    }
    {
        // Beyond the float range: an infinity, left to the readers' range checks.
        Loaded doc(Doc("<F value=\"1e40\"/>"));
        // A float ends near 3.4e38, so 1e40 cannot be held as a finite value.
        float v = 0.0f;
        doc.root.ReadFloat("F", &v);
        EXPECT_TRUE(std::isinf(v));
    }

    // P has no y, Q no x, and C no g or b. Their targets start at 9, so a 0 can only come from the
    // read.
    Loaded doc(Doc("<P x=\"1\" z=\"3\"/><Q y=\"2\"/><C r=\"0.5\" a=\"1\"/>"));
    QZVec3 p(9, 9, 9);
    doc.root.ReadVec3("P", &p);
    EXPECT_EQ(p, QZVec3(1, 0, 3));  // a missing component reads 0
    QZVec2 q(9, 9);
    doc.root.ReadVec2("Q", &q);
    EXPECT_EQ(q, QZVec2(0, 2));
    // Filled in the order r, g, b, a, whatever the order in the file.
    float rgba[4] = {9, 9, 9, 9};
    doc.root.ReadColor("C", rgba);
    EXPECT_EQ(rgba[0], 0.5f);
    EXPECT_EQ(rgba[1], 0.0f);
    EXPECT_EQ(rgba[2], 0.0f);
    EXPECT_EQ(rgba[3], 1.0f);
    // With the whole element missing nothing is set to 0, unlike a missing component of an element
    // that is there.
    QZVec2 untouched(4, 5);
    doc.root.ReadVec2("Missing", &untouched);
    EXPECT_EQ(untouched, QZVec2(4, 5));

    // A coordinate that is not a number keeps its own value; the others are read.
    Loaded bad(Doc("<Offset>\n<Position x=\"left\" y=\"2\"/></Offset>"), "vectors.xml");
    ErrorRecorder boxes;
    QZVec2 position(7, 7);
    bad.root.FirstChild("Offset")->ReadVec2("Position", &position);
    // Components are judged one by one here, whereas QEZ::ReadNumber leaves the whole vector when
    // its range refuses one of them.
    EXPECT_EQ(position, QZVec2(7, 2));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Saw("vectors.xml line 2: \"Offset/Position/x\" is \"left\"; it must be a number"))
        << boxes.boxes[0].Message();
}

TEST(SerializerRead, TextKinds) {
    // Only the exact lower-case word counts as true, so True and 1 turn a true into false. Without
    // a value attribute the variable stays, where ReadInt and ReadFloat would set 0.
    const struct {
        const char* body;
        bool before, expected;
    } bools[] = {
        {"<B value=\"true\"/>", false, true}, {"<B value=\"True\"/>", true, false},
        {"<B value=\"1\"/>", true, false},    {"<B value=\"false\"/>", true, false},
        {"<B/>", true, true},  // no value: untouched
        {"", true, true},
    };
    for (const auto& c : bools) {
        Loaded doc(Doc(c.body));
        bool v = c.before;
        doc.root.ReadBool("B", &v);
        EXPECT_EQ(v, c.expected) << c.body;
    }

    Loaded doc(Doc("<C value=\"xyz\"/><E value=\"\"/><NoValue/><S value=\"hello world\"/>"));
    char c = '?';
    doc.root.ReadChar("C", &c);
    EXPECT_EQ(c, 'x');
    // An empty value is still a value and gives the zero character; the NoValue element below,
    // without the attribute, changes nothing.
    doc.root.ReadChar("E", &c);
    EXPECT_EQ(c, '\0');
    // Set again because c is '\0' by now, which would hide whether the next read wrote to it.
    c = '?';
    doc.root.ReadChar("NoValue", &c);
    EXPECT_EQ(c, '?');
    std::string s = "keep";
    doc.root.ReadString("NoValue", &s);
    EXPECT_EQ(s, "keep");
    doc.root.ReadString("S", &s);
    EXPECT_EQ(s, "hello world");
}

TEST(SerializerRead, KeysAreFoundInAnyOrderAndCaseMatters) {
    Loaded doc(Doc("<B value=\"2\"/><A value=\"1\"/><speed value=\"5\"/>"));
    int a = 0, b = 0;
    float speed = 8;
    // A is asked for first although B comes first in the file, so a read does not depend on where
    // the previous one ended.
    doc.root.ReadInt("A", &a);
    doc.root.ReadInt("B", &b);
    // The file's lower-case speed is another key, so this one counts as missing and the 8 stays.
    doc.root.ReadFloat("Speed", &speed);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(speed, 8.0f);
}

TEST(SerializerRead, TransformRotationIsDegreesInTheFile) {
    Loaded doc(Doc("<T><Translate x=\"1\" y=\"2\"/><TranslateZ x=\"1\" y=\"2\" z=\"5\"/>"
                   "<Scale x=\"3\" y=\"4\"/><Rotate value=\"90\"/></T>"
                   "<NoRot><Scale x=\"2\" y=\"2\"/></NoRot>"
                   "<T3><Translate x=\"1\" y=\"2\" z=\"3\"/><Rotate x=\"90\" y=\"180\" z=\"-90\"/></T3>"));
    Transform t;
    doc.root.ReadTransform("T", &t);
    EXPECT_EQ(t.translation, QZVec2(1, 2));
    EXPECT_EQ(t.translationZ, QZVec3(1, 2, 5));
    EXPECT_EQ(t.scale, QZVec2(3, 4));
    // 90 degrees in the file become pi / 2 = 1.5707963 radians in memory.
    EXPECT_FLOAT_EQ(t.rotation, 1.5707963f);

    Transform kept;
    // Already radians. If the conversion also ran when Rotate is missing, this would shrink to
    // about 0.013.
    kept.rotation = 0.75f;
    kept.translation = QZVec2(6, 6);
    doc.root.ReadTransform("NoRot", &kept);
    EXPECT_EQ(kept.rotation, 0.75f);
    EXPECT_EQ(kept.translation, QZVec2(6, 6));  // absent members stay too
    EXPECT_EQ(kept.scale, QZVec2(2, 2));

    Transform3D t3;
    // T3 has no Scale, so these sevens must come through the read unchanged.
    t3.scale = QZVec3(7, 7, 7);
    doc.root.ReadTransform3D("T3", &t3);
    EXPECT_EQ(t3.translation, QZVec3(1, 2, 3));
    EXPECT_EQ(t3.scale, QZVec3(7, 7, 7));
    // The three angles are converted separately and keep their sign: 90, 180 and -90 degrees give
    // pi / 2, pi and -pi / 2.
    EXPECT_FLOAT_EQ(t3.rotation.x, 1.5707963f);
    EXPECT_FLOAT_EQ(t3.rotation.y, 3.1415925f);
    EXPECT_FLOAT_EQ(t3.rotation.z, -1.5707963f);
}

TEST(SerializerRead, ListsTakeEveryChildWhateverItsName) {
    Loaded doc(Doc("<Times><t value=\"1\"/><other value=\"2.5\"/><t/></Times>"
                   "<Files><File value=\"a.png\"/><NoValue/><Odd value=\"b.png\"/></Files>"
                   "<Curve><Vec3 x=\"1\" y=\"2\" z=\"3\"/><P x=\"4\"/></Curve>"));
    std::list<float> times = {9.0f};
    // The last child has no value and still adds an entry of 0, unlike the string vector below. A
    // float list therefore grows by the number of children, a string vector perhaps by fewer.
    doc.root.ReadFloatList("Times", &times);
    EXPECT_EQ(times, (std::list<float>{9.0f, 1.0f, 2.5f, 0.0f}));  // appended after what was there

    std::vector<std::string> files = {"first"};
    doc.root.ReadStringVector("Files", &files);
    EXPECT_EQ(files, (std::vector<std::string>{"first", "a.png", "b.png"}));  // a member without value is skipped

    std::list<QZVec3> curve;
    // The child P is taken in spite of its name, and its missing y and z read as 0.
    doc.root.ReadVec3List("Curve", &curve);
    EXPECT_EQ(curve, (std::list<QZVec3>{QZVec3(1, 2, 3), QZVec3(4, 0, 0)}));

    std::list<float> none = {1.0f};
    // A missing list is not an empty one: the entry already there stays.
    doc.root.ReadFloatList("Missing", &none);
    EXPECT_EQ(none.size(), 1u);
}

TEST(SerializerRead, FramesTakeTheirPartsByPosition) {
    Loaded doc(Doc("<Animation>"
                   "<Frame><Texture value=\"a.png\"/><Time value=\"0.5\"/></Frame>"
                   "<Frame><X value=\"b.png\"/><Y value=\"0.75\"/></Frame>"
                   "<Frame><Texture value=\"c.png\"/></Frame>"
                   "<Frame/>"
                   "</Animation>"
                   "<Frames>"
                   "<Frame><Texture value=\"a.png\"/><Scale x=\"2\" y=\"3\"/><Time value=\"1.5\"/></Frame>"
                   "<Frame><A/><B x=\"4\" y=\"5\"/></Frame>"
                   "</Frames>"));
    std::vector<QEZ::AnimFrame> anim;
    // The first part is the texture and the second the time, so X and Y serve as well as the usual
    // names. Only the times are compared, as no textures are set up here.
    doc.root.ReadAnimFrames("Animation", &anim);
    ASSERT_EQ(anim.size(), 4u);
    EXPECT_EQ(anim[0].time, 0.5f);
    EXPECT_EQ(anim[1].time, 0.75f);  // names play no part
    EXPECT_EQ(anim[2].time, 0.0f);   // a short frame reads its missing parts as missing values
    EXPECT_EQ(anim[3].time, 0.0f);

    std::vector<QEZ::TransitionFrame> frames;
    // These frames have three parts: texture, scale, time. In the second one the bare A holds the
    // texture's place so that B lands on the scale; without it B would be taken for the texture.
    doc.root.ReadTransitionFrames("Frames", &frames);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].scale, QZVec2(2, 3));
    EXPECT_EQ(frames[0].time, 1.5f);
    EXPECT_EQ(frames[1].scale, QZVec2(4, 5));
    EXPECT_EQ(frames[1].time, 0.0f);
}

TEST(SerializerTree, NamedAndUnnamedSiblingWalks) {
    Loaded doc(Doc("<Tile n=\"0\"/><Object/><Tile/><Object/><Other/>"));
    ASSERT_TRUE(doc.ok);
    int named = 0;
    // Passing the name again makes the walk step over the Tile between the two Objects.
    for (ISerializer* n = doc.root.FirstChild("Object"); n; n = n->NextSibling("Object")) {
        EXPECT_EQ(n->name, "Object");
        ++named;
    }
    EXPECT_EQ(named, 2);

    std::string unnamed;
    // The name chooses only where the walk starts. The Tile in front of the first Object is
    // therefore absent from the result, while the later one is in it.
    for (ISerializer* n = doc.root.FirstChild("Object"); n; n = n->NextSibling(nullptr)) unnamed += n->name + ",";
    EXPECT_EQ(unnamed, "Object,Tile,Object,Other,");  // from the first of the name, then every later one

    // A null name matches whatever child comes first.
    ASSERT_NE(doc.root.FirstChild(nullptr), nullptr);
    EXPECT_EQ(doc.root.FirstChild(nullptr)->name, "Tile");
    // Names are compared whole and with case, so neither another case nor a prefix finds Object.
    EXPECT_EQ(doc.root.FirstChild("object"), nullptr);
    EXPECT_EQ(doc.root.FirstChild("Obj"), nullptr);
    // The root has neither siblings nor a parent, so walks up or sideways end there with null.
    EXPECT_EQ(doc.root.NextSibling(nullptr), nullptr);
    EXPECT_EQ(doc.root.Parent(), nullptr);
    ISerializer* last = doc.root.FirstChild("Other");
    EXPECT_EQ(last->NextSibling(nullptr), nullptr);
    EXPECT_EQ(last->Parent(), &doc.root);
}

TEST(SerializerTree, NestedGroupsBecomeChildNodes) {
    Loaded doc(Doc("<Object><Name value=\"A\"/><Components><Inner><Deep value=\"3\"/></Inner></Components></Object>"));
    ISerializer* object = doc.root.FirstChild("Object");
    ASSERT_NE(object, nullptr);
    std::string name;
    object->ReadString("Name", &name);
    EXPECT_EQ(name, "A");
    // Each step searches direct children only, so Inner is reached through Components.
    ISerializer* inner = object->FirstChild("Components")->FirstChild("Inner");
    ASSERT_NE(inner, nullptr);
    int deep = 0;
    inner->ReadInt("Deep", &deep);
    EXPECT_EQ(deep, 3);
    // The mode given to the root also holds for a node three levels down.
    EXPECT_EQ(inner->GetMode(), ISerializer::eRead);
}

TEST(SerializerLoad, RootElementMayHaveAnyName) {
    // The declaration and the comment are passed over, and Speed is looked up directly under the
    // first element, whatever that is called.
    Loaded doc("<?xml version=\"1.0\"?><!-- a comment --><settings><Speed value=\"4\"/></settings>");
    ASSERT_TRUE(doc.ok);
    float speed = 0;
    doc.root.ReadFloat("Speed", &speed);
    EXPECT_EQ(speed, 4.0f);
}

TEST(SerializerLoad, FailuresReturnFalseWithoutABoxAndLeaveNothingToRead) {
    // Created before the loads, so it would catch a box from any of them; LoadFile tells of
    // failure only through its result.
    ErrorRecorder rec;
    const char* bad[] = {
        "",                                         // empty file
        "<?xml version=\"1.0\"?><!-- only -->",     // no element at all
        "<root><Open></root>",                      // malformed
        "<root attr=\"x></root>",
    };
    for (const char* text : bad) {
        XMLSerializer root(ISerializer::eRead);
        EXPECT_FALSE(root.LoadFile(WriteTempFile("bad.xml", text).c_str())) << text;
        int v = 5;
        // Asks for the document element by name and then for any child at all, so a half-built
        // tree left by a failed load would show.
        root.ReadInt("root", &v);
        EXPECT_EQ(v, 5);
        EXPECT_EQ(root.FirstChild(nullptr), nullptr);
    }
    XMLSerializer root(ISerializer::eRead);
    EXPECT_FALSE(root.LoadFile(nullptr));
    EXPECT_FALSE(root.LoadFile("/nonexistent/dir/file.xml"));
    EXPECT_EQ(rec.Count(), 0u);
}

TEST(SerializerLoad, SecondLoadReplacesTheTreeAndChildrenCannotLoad) {
    const std::string a = WriteTempFile("a.xml", Doc("<One/><Two/>"));
    const std::string b = WriteTempFile("b.xml", Doc("<Three value=\"3\"/>"));
    XMLSerializer root(ISerializer::eRead);
    ASSERT_TRUE(root.LoadFile(a.c_str()));
    ASSERT_EQ(root.Children().size(), 2u);
    // FirstChild returns the base interface, and the cast gives access to LoadFile.
    auto* child = static_cast<XMLSerializer*>(root.FirstChild("One"));
    // The file itself is good, as the root loads it next; it is refused because this node is a
    // child. child is not used after this, since that load replaces the tree it belongs to.
    EXPECT_FALSE(child->LoadFile(b.c_str()));
    ASSERT_TRUE(root.LoadFile(b.c_str()));
    ASSERT_EQ(root.Children().size(), 1u);
    EXPECT_EQ(root.FirstChild(nullptr)->name, "Three");
    // A failed load does not fall back on the previous tree: Three is gone as well.
    ASSERT_FALSE(root.LoadFile("/nonexistent.xml"));
    EXPECT_TRUE(root.Children().empty());
}

TEST(SerializerLoad, BackslashPathsOpen) {
    const std::string path = WriteTempFile("slashes.xml", Doc("<A value=\"1\"/>"));
    // On Linux a backslash is an ordinary character in a file name, so this path opens only if
    // LoadFile turns each one back, in the folders as well as in the file name.
    std::string windowsForm = path;
    for (char& c : windowsForm)
        if (c == '/') c = '\\';
    XMLSerializer root(ISerializer::eRead);
    EXPECT_TRUE(root.LoadFile(windowsForm.c_str()));
}

// Counts its calls, so a test can tell a read that never happened from one that found nothing.
struct Reader : QEZ::IBase {
    void StreamRead(ISerializer* node) override {
        ++reads;
        node->ReadInt("A", &a);
    }
    int reads = 0;
    int a = 0;
};

TEST(SerializerLoad, LoadObjectFromFile) {
    ErrorRecorder rec;
    Reader reader;
    QEZ::LoadObjectFromFile(&reader, WriteTempFile("obj.xml", Doc("<A value=\"6\"/>")).c_str());
    EXPECT_EQ(reader.reads, 1);
    EXPECT_EQ(reader.a, 6);
    EXPECT_EQ(rec.Count(), 0u);

    const std::string broken = WriteTempFile("broken.xml", "<root>");
    // Absent, null and malformed: each raises one box and none reaches StreamRead, so reads stays
    // at 1. The boxes come from LoadObjectFromFile, as LoadFile alone raises none.
    QEZ::LoadObjectFromFile(&reader, "/nonexistent/obj.xml");
    QEZ::LoadObjectFromFile(&reader, nullptr);
    QEZ::LoadObjectFromFile(&reader, broken.c_str());
    EXPECT_EQ(reader.reads, 1);
    ASSERT_EQ(rec.Count(), 3u);
    for (const auto& box : rec.boxes) EXPECT_EQ(box.title, "ASSERT FAILED!");
    EXPECT_EQ(rec.boxes[0].Message(), "Couldn't load xmlfile /nonexistent/obj.xml");
    // A null path is shown as empty text, which leaves the message ending in a space.
    EXPECT_EQ(rec.boxes[1].Message(), "Couldn't load xmlfile ");
    EXPECT_EQ(rec.boxes[2].Message(), "Couldn't load xmlfile " + broken);

    // Without an object there is nothing to fill, so even a path that cannot be loaded adds no
    // box.
    QEZ::LoadObjectFromFile(nullptr, "/nonexistent/obj.xml");
    EXPECT_EQ(rec.Count(), 3u);
}

}  // namespace
