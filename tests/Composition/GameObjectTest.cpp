/*
 * Checks how game objects hold their components: attaching with dependency checks, lookups,
 * removal, lifecycle calls and cloning. Both suite names are aliases of one fixture, ObjectModel,
 * so they share its setup. MakeObject attaches the named components in order, TypesOf lists those
 * that stayed, and gLog collects the lifecycle calls that the test components write down. Tests
 * that expect error boxes create an ErrorRecorder before the step that raises them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Support/ErrorRecorder.h"
#include "TestComponents.h"

using namespace compfixture;
using testing_support::ErrorRecorder;

using Components = ObjectModel;
using Objects = ObjectModel;

TEST_F(Components, CopiesTakeNameAndEnabledOnly) {
    std::unique_ptr<QEZ::GameObject> object(MakeObject("O", {"DataComp", "NeedsData"}));
    auto* needs = object->GetComp<NeedsData>();
    ASSERT_NE(needs, nullptr);
    needs->name = "N";
    needs->tag = "t";
    needs->SetEnabled(false);
    needs->UpdateEnabled = false;

    // The clone is attached to nothing, so the test has to own it.
    std::unique_ptr<QEZ::IComp> copy(needs->Clone());
    auto* typed = dynamic_cast<NeedsData*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->name, "N");
    EXPECT_EQ(typed->tag, "t");
    EXPECT_FALSE(typed->Enabled);
    // The source has this flag off, but the copy shows it on: the setting is not carried over.
    EXPECT_TRUE(typed->UpdateEnabled);
    // Owner and dependencies are filled in on attaching. Copied ones would tie the clone to the
    // source's object and siblings.
    EXPECT_EQ(typed->owner, nullptr);
    EXPECT_TRUE(typed->dependencies.empty());
    EXPECT_NE(typed->id, needs->id);
}

TEST_F(Components, DependenciesAreFoundInLookupOrder) {
    std::unique_ptr<QEZ::GameObject> object(MakeObject("O", {"DataComp", "NeedsData", "NeedsBoth"}));
    // All three stay because each one's needs are attached before it.
    ASSERT_EQ(TypesOf(*object), (std::vector<std::string>{"DataComp", "NeedsData", "NeedsBoth"}));
    const auto& deps = object->GetComp<NeedsBoth>()->dependencies;
    ASSERT_EQ(deps.size(), 2u);
    EXPECT_EQ(deps[0], object->GetComp<DataComp>());
    EXPECT_EQ(deps[1], object->GetComp<NeedsData>());
}

TEST_F(Components, AMissingDependencyCostsOneBoxAndTheComponent) {
    ErrorRecorder rec;
    std::unique_ptr<QEZ::GameObject> object(MakeObject("O", {"NeedsBoth"}));
    // The lookup stops at the first missing type.
    ASSERT_EQ(rec.Count(), 1u);
    EXPECT_EQ(rec.boxes[0].title, "ASSERT FAILED!");
    EXPECT_EQ(rec.boxes[0].Message(),
              "object \"O\", component NeedsBoth: This component depends on a DataComp component, IGNORE TO CONTINUE");
    EXPECT_TRUE(object->GetComps().empty());

    // With DataComp in place the lookup gets one step further, so the second box names NeedsData.
    object->AddComp("DataComp");
    object->AddComp("NeedsBoth");
    ASSERT_EQ(rec.Count(), 2u);
    EXPECT_EQ(rec.boxes[1].Message(),
              "object \"O\", component NeedsBoth: This component depends on a NeedsData component, IGNORE TO CONTINUE");
    EXPECT_EQ(TypesOf(*object), (std::vector<std::string>{"DataComp"}));
}

TEST_F(Components, ADependencyTestRepeatedOnAListedComponentRemovesItOnce) {
    ErrorRecorder rec;
    std::unique_ptr<QEZ::GameObject> object(MakeObject("O", {"DataComp", "NeedsData"}));
    QEZ::IComp* needs = object->GetComp<NeedsData>();
    // Force removes DataComp although NeedsData still depends on it, which sets up the failing
    // check below.
    object->RemoveComp(object->GetComp<DataComp>(), true);
    EXPECT_TRUE(needs->dependencies.empty());  // no pointer to the deleted sibling is kept
    // Listed already: the failed test shuts it down and deletes it; the object keeps nothing.
    EXPECT_FALSE(needs->AddDependencies());
    // The pointer needs is dangling from here on, so the remaining checks go through the object.
    EXPECT_TRUE(object->GetComps().empty());
    // The forced removal raises no box; the one counted comes from AddDependencies.
    EXPECT_EQ(rec.Count(), 1u);
}

TEST_F(Components, LogicComponentsJoinAndLeaveTheLogicSystem) {
    std::unique_ptr<QEZ::GameObject> object(MakeObject("O", {"DataComp", "NeedsData"}));
    // A reference to the system's own list, so the counts below see each join and leave.
    auto& list = QEZ::Logic::Instance()->components;
    QEZ::IComp* needs = object->GetComp<NeedsData>();
    object->Initialize();
    needs->Initialize();  // a second join keeps one entry
    EXPECT_EQ(std::count(list.begin(), list.end(), needs), 1);
    // DataComp is not a logic component and so does not join the list.
    EXPECT_EQ(std::count(list.begin(), list.end(), object->GetComp<DataComp>()), 0);
    object->Shutdown();
    EXPECT_EQ(std::count(list.begin(), list.end(), needs), 0);
}

TEST_F(Components, LookupsByExactTypeByDerivationAndByName) {
    // DerivedData is put first so that the lookups differ: the exact one for DataComp must pass
    // over it to the plain component, while the derived one takes the first that fits.
    std::unique_ptr<QEZ::GameObject> object(MakeObject("O", {"DerivedData", "DataComp"}));
    QEZ::IComp* derived = object->GetComps()[0];
    QEZ::IComp* plain = object->GetComps()[1];
    EXPECT_EQ(object->GetComp<DataComp>(), plain);
    EXPECT_EQ(object->GetComp<DerivedData>(), derived);
    EXPECT_EQ(object->GetDerivedComp<DataComp>(), derived);
    EXPECT_EQ(object->GetDerivedComp<QEZ::IComp>(), derived);
    EXPECT_EQ(object->GetComp("DataComp"), plain);
    // Part of a type name is not a match.
    EXPECT_EQ(object->GetComp("Data"), nullptr);
    EXPECT_EQ(object->GetComp<NeedsData>(), nullptr);
    EXPECT_EQ(object->GetDerivedComp<QEZ::LogicComp>(), nullptr);
}

TEST_F(Objects, RemovingADependencyWithoutForceIsRefused) {
    std::unique_ptr<QEZ::GameObject> object(MakeObject("O", {"DataComp", "NeedsData"}));
    // The name ends up in the log, where it identifies whose shutdown was recorded.
    object->GetComp<DataComp>()->name = "D";
    QEZ::IComp* data = object->GetComp<DataComp>();
    // NeedsData still depends on this component, so the call changes nothing: both stay and no
    // shutdown is logged.
    object->RemoveComp(data);
    EXPECT_EQ(TypesOf(*object), (std::vector<std::string>{"DataComp", "NeedsData"}));
    EXPECT_TRUE(gLog.empty());

    object->RemoveComp(object->GetComp<NeedsData>());
    // With the dependent gone, the same call on the same pointer now succeeds.
    object->RemoveComp(data);
    EXPECT_TRUE(object->GetComps().empty());
    // Removal shuts the component down once, even though the object was never initialized.
    EXPECT_EQ(gLog, (std::vector<std::string>{"Shutdown D"}));

    // Null and foreign components: nothing.
    std::unique_ptr<QEZ::GameObject> other(MakeObject("P", {"DataComp"}));
    object->RemoveComp(nullptr);
    // Force overrides dependencies, not ownership: a component of another object stays where it
    // is.
    object->RemoveComp(other->GetComp<DataComp>(), true);
    EXPECT_EQ(other->GetComps().size(), 1u);
}

TEST_F(Objects, AddCompByName) {
    ErrorRecorder rec;
    std::unique_ptr<QEZ::GameObject> object(MakeObject("O", {}));
    object->AddComp("Missing");
    // One unknown name costs two boxes, first the factory's and then the object's.
    ASSERT_EQ(rec.Count(), 2u);
    EXPECT_EQ(rec.boxes[0].Message(), "Creator for Missing not registered.");
    EXPECT_EQ(rec.boxes[1].Message(), "Component Missing Not Found!");
    object->AddComp("NotAComponent");  // made, not a component: dropped quietly
    EXPECT_EQ(rec.Count(), 2u);
    EXPECT_TRUE(object->GetComps().empty());

    object->AddComp<DataComp>();
    ASSERT_NE(object->GetComp<DataComp>(), nullptr);
    EXPECT_EQ(object->GetComp<DataComp>()->owner, object.get());
}

TEST_F(Objects, LifecycleCallsGoToEveryComponentInOrder) {
    std::unique_ptr<QEZ::GameObject> object(MakeObject("O", {"DataComp", "DerivedData"}));
    object->GetComps()[0]->name = "A";
    object->GetComps()[1]->name = "B";
    object->Initialize();
    object->Shutdown();
    // Shutdown runs in the order of attachment, just like Initialize, and not in reverse.
    EXPECT_EQ(gLog, (std::vector<std::string>{"Init A", "Init B", "Shutdown A", "Shutdown B"}));
    object->SetEnabled(false);
    EXPECT_FALSE(object->GetComps()[0]->Enabled);
    EXPECT_FALSE(object->GetComps()[1]->Enabled);
    EXPECT_TRUE(object->Active);  // not the object's own flag
}

TEST_F(Objects, CloneCopiesComponentsInOrderWithNewIds) {
    std::unique_ptr<QEZ::GameObject> source(MakeObject("Flea", {"DataComp", "NeedsData", "Hearer"}));
    // Values that differ from the defaults let the checks below tell a copied field from a freshly
    // built one.
    source->ArchetypeName = "Flea.arch";
    source->Active = false;
    source->GetComp<DataComp>()->value = 17;
    source->Initialize();  // binds the hearer on the source's map

    std::unique_ptr<QEZ::GameObject> copy(source->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Is(&QEZ::GameObject::TYPE));
    EXPECT_EQ(copy->name, "Flea");
    EXPECT_NE(copy->id, source->id);
    EXPECT_EQ(copy->ArchetypeName, "Flea.arch");
    EXPECT_FALSE(copy->Active);
    EXPECT_EQ(TypesOf(*copy), TypesOf(*source));
    for (size_t i = 0; i < copy->GetComps().size(); ++i) {
        EXPECT_EQ(copy->GetComps()[i]->owner, copy.get());
        EXPECT_NE(copy->GetComps()[i], source->GetComps()[i]);
        EXPECT_NE(copy->GetComps()[i]->id, source->GetComps()[i]->id);
    }
    EXPECT_EQ(copy->GetComp<DataComp>()->value, 17);
    // The dependency must be the copy's own DataComp; a pointer to the source's would dangle once
    // the source is deleted.
    EXPECT_EQ(copy->GetComp<NeedsData>()->dependencies[0], copy->GetComp<DataComp>());
    // Bindings are never copied: the copy's map starts empty.
    EXPECT_EQ(copy->BindingCount(QEZ::GetTypeIdName(QEZ::OnCollisionStarted())), 0u);
    EXPECT_EQ(source->BindingCount(QEZ::GetTypeIdName(QEZ::OnCollisionStarted())), 1u);
    // Ends what Initialize began on the source. The copy was never initialized, so it needs no
    // such call.
    source->Shutdown();
}

TEST_F(Objects, CloneWithoutAGameObjectCreator) {
    ErrorRecorder rec;
    std::unique_ptr<QEZ::GameObject> source(MakeObject("O", {"DataComp"}));
    // Clone asks the factory for the new object, so without this creator it can only report the
    // box and return null.
    factory->Unregister<QEZ::GameObject>();
    EXPECT_EQ(source->Clone(), nullptr);
    ASSERT_EQ(rec.Count(), 1u);
    EXPECT_EQ(rec.boxes[0].Message(), "Creator for QEZ::GameObject not registered.");
}

TEST_F(Objects, ACloneIsSkippedWhenAComponentCannotBeCloned) {
    ErrorRecorder rec;
    std::unique_ptr<QEZ::GameObject> source(MakeObject("O", {"DataComp", "NeedsData", "DerivedData"}));
    // Without this creator the copy gets no DataComp, so NeedsData then fails its own dependency
    // check. DerivedData has a separate creator and is not affected.
    factory->Unregister<DataComp>();
    std::unique_ptr<QEZ::GameObject> copy(source->Clone());
    ASSERT_NE(copy, nullptr);
    // DataComp's box, then NeedsData's missing dependency; DerivedData still comes across.
    ASSERT_EQ(rec.Count(), 2u);
    EXPECT_EQ(rec.boxes[0].Message(), "Creator for DataComp not registered.");
    EXPECT_EQ(TypesOf(*copy), (std::vector<std::string>{"DerivedData"}));
}
