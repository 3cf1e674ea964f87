/*
 * Exercises the table of creators: making and cloning objects by type, replacing and removing
 * entries, and the error boxes shown when no creator fits. A failed request gives null plus a box,
 * which ErrorRecorder collects for comparison. Ids come from one running counter, so they are
 * checked relative to each other and never as fixed numbers. What the factory returns belongs to
 * the test, which deletes it.
 */
#include <gtest/gtest.h>

#include "Support/ErrorRecorder.h"
#include "TestComponents.h"

using namespace compfixture;
using testing_support::ErrorRecorder;

using Factory = ObjectModel;

TEST_F(Factory, IdsRunOnAndCloneKeepsTheName) {
    QEZ::IBase* a = factory->Create("DataComp", "A");
    QEZ::IBase* b = factory->Create("DataComp", nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->id, a->id + 1);
    EXPECT_EQ(a->name, "A");
    // A null name is accepted and stored as an empty one.
    EXPECT_EQ(b->name, "");
    EXPECT_TRUE(a->Is(&DataComp::TYPE));

    auto* copy = factory->Clone<DataComp>(static_cast<DataComp*>(a));
    ASSERT_NE(copy, nullptr);
    // Cloning draws the next id just as creating does; only the name is carried over from the
    // source.
    EXPECT_EQ(copy->id, b->id + 1);
    EXPECT_EQ(copy->name, "A");
    delete a;
    delete b;
    delete copy;
}

TEST_F(Factory, UnknownNameShowsOneBoxAndLeavesTheCounter) {
    ErrorRecorder rec;
    QEZ::IBase* before = factory->Create("DataComp", nullptr);
    EXPECT_EQ(factory->Create("NoSuchType", "x"), nullptr);
    EXPECT_EQ(factory->Create("datacomp", "x"), nullptr);  // keys are case-sensitive
    QEZ::IBase* after = factory->Create("DataComp", nullptr);
    ASSERT_EQ(rec.Count(), 2u);
    EXPECT_EQ(rec.boxes[0].title, "ERROR!");
    EXPECT_EQ(rec.boxes[0].Message(), "Creator for NoSuchType not registered.");
    EXPECT_EQ(rec.boxes[1].Message(), "Creator for datacomp not registered.");
    // Two failed requests lie between these objects and must not use up an id: if the first got 7,
    // the second gets 8.
    EXPECT_EQ(after->id, before->id + 1);
    delete before;
    delete after;
}

TEST_F(Factory, TypedCreateOfAnUnregisteredTypeTriesBothNames) {
    ErrorRecorder rec;
    // The typed form asks for the plain name and then for the one with "struct" in front, so a
    // single call shows two boxes.
    EXPECT_EQ(factory->Create<Unregistered>(), nullptr);
    ASSERT_EQ(rec.Count(), 2u);
    EXPECT_EQ(rec.boxes[0].Message(), "Creator for Unregistered not registered.");
    EXPECT_EQ(rec.boxes[1].Message(), "Creator for struct Unregistered not registered.");

    rec.boxes.clear();
    // Cloning asks for the plain name only, hence one box where creating gave two.
    EXPECT_EQ(factory->Clone<Unregistered>(nullptr), nullptr);
    ASSERT_EQ(rec.Count(), 1u);
    EXPECT_EQ(rec.boxes[0].Message(), "Creator for Unregistered not registered.");
}

TEST_F(Factory, RegisteringAgainReplacesAndUnregisteringRemoves) {
    QEZ::ICreator* first = factory->GetCreator("DataComp");
    ASSERT_NE(first, nullptr);
    const size_t keys = factory->Creators().size();
    factory->Register<DataComp>();
    // The number of keys stays the same because the new creator takes the old one's place.
    EXPECT_EQ(factory->Creators().size(), keys);
    ASSERT_NE(factory->GetCreator("DataComp"), nullptr);

    factory->Unregister<DataComp>();
    EXPECT_EQ(factory->GetCreator("DataComp"), nullptr);
    EXPECT_EQ(factory->Creators().size(), keys - 1);
    factory->Unregister<DataComp>();  // absent: nothing
    EXPECT_EQ(factory->Creators().size(), keys - 1);
}

TEST_F(Factory, CreatorsAnswerWithTheMadeType) {
    QEZ::ICreator* creator = factory->GetCreator("DerivedData");
    ASSERT_NE(creator, nullptr);
    // Types are compared by the address of their static record, so there must be exactly one
    // record per type.
    EXPECT_EQ(creator->GetType(), &DerivedData::TYPE);
    EXPECT_TRUE(creator->IsDerived(&QEZ::IComp::TYPE));
    EXPECT_EQ(creator->GetTypeName(), "DerivedData");
    EXPECT_FALSE(factory->GetCreator("NotAComponent")->IsDerived(&QEZ::IComp::TYPE));

    // A clone from a source of another type is refused rather than sliced.
    QEZ::IBase* other = factory->Create("NotAComponent", nullptr);
    EXPECT_EQ(creator->Clone(other), nullptr);
    delete other;
}

namespace {
// A record that does not lead back to IBase's.
struct Orphan : QEZ::IBase {
    static const QEZ::TypeInfo TYPE;
};
// The null parent ends the chain here. In C++ the struct does derive from IBase, but the creator
// goes by these records, and that mismatch is what the test needs.
const QEZ::TypeInfo Orphan::TYPE("class Orphan", nullptr);
}  // namespace

TEST_F(Factory, CreatorOfATypeOutsideTheTreeIsReported) {
    ErrorRecorder rec;
    // Built directly and never registered, since the check sits in the constructor and the
    // factory's table need not change.
    QEZ::TCreator<Orphan> creator;
    ASSERT_EQ(rec.Count(), 1u);
    EXPECT_EQ(rec.boxes[0].Message(), "ComponentCreator(constructor): Object type not derived from IBase");
}
