#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Composition/Archetype.h"
#include "Composition/QEZComponent.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Logic/Logic.h"
#include "Utilities/ISerializer.h"

namespace compfixture {

// What the test components did, in order ("Init A", "Shutdown B", "Hit A", ...).
extern std::vector<std::string> gLog;

// Plain data with one key, "Value".
class DataComp : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override { return QEZ::Factory::Instance()->Clone<DataComp>(this); }
    void StreamRead(QEZ::ISerializer* node) override {
        ++reads;
        node->ReadInt("Value", &value);
    }
    void StreamWrite(QEZ::ISerializer* node) override { node->WriteInt("Value", &value); }
    void Initialize() override { gLog.push_back("Init " + name); }
    void Shutdown() override { gLog.push_back("Shutdown " + name); }
    int value = 0;
    int reads = 0;
};

// Has a record whose parent is DataComp's.
class DerivedData : public DataComp {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override { return QEZ::Factory::Instance()->Clone<DerivedData>(this); }
};

// A logic component that needs a DataComp sibling.
class NeedsData : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override { return QEZ::Factory::Instance()->Clone<NeedsData>(this); }
    bool AddDependencies() override { return AddDependency<DataComp>(); }
    void StreamRead(QEZ::ISerializer* node) override { node->ReadString("Tag", &tag); }
    void StreamWrite(QEZ::ISerializer* node) override { node->WriteString("Tag", &tag); }
    std::string tag;
};

// Needs a DataComp, then a NeedsData, looked up in that order.
class NeedsBoth : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override { return QEZ::Factory::Instance()->Clone<NeedsBoth>(this); }
    bool AddDependencies() override { return AddDependency<DataComp>() && AddDependency<NeedsData>(); }
};

// Subscribes OnHit on its owner when initialised.
class Hearer : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override { return QEZ::Factory::Instance()->Clone<Hearer>(this); }
    void Initialize() override { owner->Subscribe(this, &Hearer::OnHit); }
    void OnHit(const QEZ::OnCollisionStarted&) { gLog.push_back("Hit " + name); }
};

// Registered, but not a component.
class NotAComponent : public QEZ::IBase {
    QEZ_TYPE_DECL()
};

// Never registered; a struct, so its two type names differ.
struct Unregistered : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override { return QEZ::Factory::Instance()->Clone<Unregistered>(this); }
};

// Registers the test types and the object types the scene would register.
class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A registered object with the given components attached by type name.
    QEZ::GameObject* MakeObject(const char* name, std::initializer_list<const char*> comps);
    // Component type names of an object, in list order.
    static std::vector<std::string> TypesOf(const QEZ::GameObject& object);
    static std::string File(const std::string& name, const std::string& body);
    QEZ::Factory* factory = nullptr;
};

}  // namespace compfixture
