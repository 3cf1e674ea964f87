/*
 * Checks reading game objects and archetypes from XML and writing them back. File turns markup
 * into a file on disk and returns its path, Read loads that path into a new object, and the tests
 * compare component types, values, read counts and error boxes with what the markup asks for.
 * Elements are handled from top to bottom, so their order matters: a component listed before its
 * dependency is lost. A component that the object already has is read again and not added twice.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Support/ErrorRecorder.h"
#include "Support/TempFiles.h"
#include "TestComponents.h"
#include "Utilities/XMLSerializer.h"

using namespace compfixture;
using testing_support::ErrorRecorder;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

using ObjectFiles = ObjectModel;

namespace {

// Hands the object back whatever the load made of the file, so a test judges the outcome by the
// object's contents and the recorded boxes.
std::unique_ptr<QEZ::GameObject> Read(const std::string& path) {
    auto object = std::make_unique<QEZ::GameObject>();
    QEZ::LoadObjectFromFile(object.get(), path.c_str());
    return object;
}

}  // namespace

TEST_F(ObjectFiles, ComponentsComeInFileOrderAfterTheirDependencies) {
    ErrorRecorder rec;
    const std::string wrongFile = File("wrong.xml",
                                       "<Name value=\"W\"/><Components><NeedsData/><DataComp><Value value=\"3\"/>"
                                       "</DataComp></Components>");
    // NeedsData comes first in this markup and fails its check, but the DataComp behind it is
    // still attached and read.
    auto wrong = Read(wrongFile);
    ASSERT_EQ(rec.Count(), 1u);
    // The box names the file, the object and the component.
    EXPECT_EQ(rec.boxes[0].Message(), wrongFile + ": object \"W\", component NeedsData: This component depends on a "
                                                  "DataComp component, IGNORE TO CONTINUE");
    EXPECT_EQ(wrong->name, "W");
    EXPECT_EQ(TypesOf(*wrong), (std::vector<std::string>{"DataComp"}));
    EXPECT_EQ(wrong->GetComp<DataComp>()->value, 3);

    auto right = Read(File("right.xml",
                           "<Name value=\"R\"/><Components><DataComp/><NeedsData><Tag value=\"x\"/></NeedsData>"
                           "</Components>"));
    // The count stays at 1 because the second file lists the dependency first and adds no box.
    EXPECT_EQ(rec.Count(), 1u);
    EXPECT_EQ(TypesOf(*right), (std::vector<std::string>{"DataComp", "NeedsData"}));
    EXPECT_EQ(right->GetComp<NeedsData>()->tag, "x");
}

TEST_F(ObjectFiles, ADuplicateElementIsReadIntoTheSameComponent) {
    const std::string path = File("dup.xml",
                                  "<Components><DataComp><Value value=\"1\"/></DataComp>"
                                  "<DataComp><Value value=\"2\"/></DataComp></Components>");
    auto object = Read(path);
    ASSERT_EQ(TypesOf(*object), (std::vector<std::string>{"DataComp"}));
    // The later element wins, and reads shows that both were applied to the one component.
    EXPECT_EQ(object->GetComp<DataComp>()->value, 2);
    EXPECT_EQ(object->GetComp<DataComp>()->reads, 2);

    // Reading the file again re-reads each component instead of adding one.
    QEZ::LoadObjectFromFile(object.get(), path.c_str());
    EXPECT_EQ(object->GetComps().size(), 1u);
    // Two elements in each of two loads make 2 + 2 = 4 reads.
    EXPECT_EQ(object->GetComp<DataComp>()->reads, 4);
}

TEST_F(ObjectFiles, UnknownAndForeignElementsAreSkipped) {
    ErrorRecorder rec;
    const std::string file = File("unknown.xml",
                                  "<Name value=\"U\"/><Components><DataComp><Value value=\"5\"/></DataComp>\n<Bogus/>"
                                  "<NotAComponent/><NeedsData><Tag value=\"after\"/></NeedsData></Components>");
    auto object = Read(file);
    ASSERT_EQ(rec.Count(), 1u);  // the unknown name; the non-component goes quietly
    EXPECT_EQ(rec.boxes[0].Message(), file + ": object \"U\" (line 2): Creator for Bogus not registered.");
    EXPECT_EQ(TypesOf(*object), (std::vector<std::string>{"DataComp", "NeedsData"}));
    EXPECT_EQ(object->GetComp<DataComp>()->value, 5);
    // This element stands behind both skipped ones, so its tag proves that reading went on.
    EXPECT_EQ(object->GetComp<NeedsData>()->tag, "after");
}

TEST_F(ObjectFiles, WithoutComponentsOnlyTheNameIsRead) {
    // DataComp sits under Other here and not under Components, so it must not be picked up.
    auto object = Read(File("bare.xml", "<Name value=\"Bare\"/><Other><DataComp/></Other>"));
    EXPECT_EQ(object->name, "Bare");
    EXPECT_TRUE(object->GetComps().empty());
}

TEST_F(ObjectFiles, WriteAndReadBackKeepOrderAndShape) {
    std::unique_ptr<QEZ::GameObject> object(MakeObject("Thing", {"DataComp", "QEZ::TransformComp", "NeedsData"}));
    object->GetComp<DataComp>()->value = 8;
    object->GetComp<NeedsData>()->tag = "n";
    const std::string path = TempDir() + "/thing.xml";
    ASSERT_TRUE(QEZ::SaveObjectToFile(object.get(), path.c_str()));
    const std::string text = ReadWholeFile(path);
    // Compares the text exactly, indentation included, but only up to the transform's opening tag,
    // so the check does not depend on how the transform writes its fields.
    EXPECT_NE(text.find("<root>\n    <Name value=\"Thing\"/>\n    <Components>\n        <DataComp>\n"
                        "            <Value value=\"8\"/>\n        </DataComp>\n        <QEZ::TransformComp>\n"),
              std::string::npos)
        << text;

    auto back = Read(path);
    EXPECT_EQ(back->name, "Thing");
    EXPECT_EQ(TypesOf(*back), TypesOf(*object));
    EXPECT_EQ(back->GetComp<DataComp>()->value, 8);
    EXPECT_EQ(back->GetComp<NeedsData>()->tag, "n");
    EXPECT_EQ(back->GetComp<DataComp>()->reads, 1);  // each read from its own element

    std::unique_ptr<QEZ::GameObject> empty(MakeObject("Empty", {}));
    // Saves to the same path as before, so the full comparison below also shows that nothing of
    // the earlier, longer file is left.
    ASSERT_TRUE(QEZ::SaveObjectToFile(empty.get(), path.c_str()));
    // An object without components still gets an empty Components element.
    EXPECT_EQ(ReadWholeFile(path), "<root>\n    <Name value=\"Empty\"/>\n    <Components/>\n</root>\n");
}

TEST_F(ObjectFiles, ArchetypesLoadAndCloneAsPlainObjects) {
    // The archetype below is created through the factory, which needs a creator for the type
    // first.
    factory->Register<Archetype>();
    const std::string path = File("Flea.arch",
                                  "<Name value=\"Another\"/><Components><DataComp><Value value=\"4\"/></DataComp>"
                                  "<Hearer/></Components>");
    Archetype* arch = factory->Create<Archetype>("Flea");
    ASSERT_NE(arch, nullptr);
    EXPECT_TRUE(arch->Load(path));
    // The name in the file replaces the one given to Create, while ArchetypeName stays with Flea
    // and does not follow it.
    EXPECT_EQ(arch->name, "Another");
    EXPECT_EQ(arch->ArchetypeName, "Flea.arch");

    std::unique_ptr<QEZ::GameObject> clone(arch->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->Is(&QEZ::GameObject::TYPE));
    // The clone takes the name read from the file and keeps ArchetypeName as the link to its
    // template.
    EXPECT_EQ(clone->name, "Another");
    EXPECT_EQ(clone->ArchetypeName, "Flea.arch");
    EXPECT_EQ(TypesOf(*clone), (std::vector<std::string>{"DataComp", "Hearer"}));
    EXPECT_EQ(clone->GetComp<DataComp>()->value, 4);
    // Create returned a raw pointer, so the test deletes the archetype itself.
    delete arch;
}

TEST_F(ObjectFiles, ArchetypesWithoutComponentsFailToLoad) {
    ErrorRecorder rec;
    Archetype empty;
    // A name alone is not enough: without components Load returns false, though it raises no box.
    EXPECT_FALSE(empty.Load(File("Empty.arch", "<Name value=\"E\"/><Components/>")));
    EXPECT_EQ(rec.Count(), 0u);

    Archetype missing;
    // A file that cannot be opened fails as well, but this time with a box that names the path.
    EXPECT_FALSE(missing.Load(TempDir() + "/Nowhere.arch"));
    ASSERT_EQ(rec.Count(), 1u);
    EXPECT_EQ(rec.boxes[0].Message(), "Couldn't load xmlfile " + TempDir() + "/Nowhere.arch");

    // A dependent listed before its dependency is lost once, at load; clones lack it quietly.
    Archetype lossy;
    // Losing one component does not fail the load, because DataComp remains.
    EXPECT_TRUE(lossy.Load(File("Lossy.arch", "<Components><NeedsData/><DataComp/></Components>")));
    EXPECT_EQ(rec.Count(), 2u);
    std::unique_ptr<QEZ::GameObject> clone(lossy.Clone());
    // The clone is made from what the archetype kept, so the failed dependency check is not
    // repeated.
    EXPECT_EQ(rec.Count(), 2u);
    EXPECT_EQ(TypesOf(*clone), (std::vector<std::string>{"DataComp"}));
}
