/*
 * Gives each test a factory that knows the object, transform and test component types, and takes
 * that factory away again afterwards. Tests build objects through MakeObject, which needs the
 * factory pointer that SetUp stores, and then read the outcome from gLog or TypesOf.
 */
#include "TestComponents.h"

#include "Support/TempFiles.h"

namespace compfixture {

std::vector<std::string> gLog;

QEZ_TYPE_DEF(DataComp, QEZ::IComp, "class DataComp");
QEZ_TYPE_DEF(DerivedData, DataComp, "class DerivedData");
QEZ_TYPE_DEF(NeedsData, QEZ::LogicComp, "class NeedsData");
QEZ_TYPE_DEF(NeedsBoth, QEZ::IComp, "class NeedsBoth");
QEZ_TYPE_DEF(Hearer, QEZ::IComp, "class Hearer");
QEZ_TYPE_DEF(NotAComponent, QEZ::IBase, "class NotAComponent");
QEZ_TYPE_DEF(Unregistered, QEZ::IComp, "struct Unregistered");

void ObjectModel::SetUp() {
    gLog.clear();
    // Fetched anew for each test, since TearDown releases the instance the last test used.
    factory = QEZ::Factory::Instance();
    factory->Register<QEZ::GameObject>();
    factory->Register<QEZ::TransformComp>();
    factory->Register<QEZ::TransformComp3D>();
    factory->Register<DataComp>();
    factory->Register<DerivedData>();
    factory->Register<NeedsData>();
    factory->Register<NeedsBoth>();
    factory->Register<Hearer>();
    factory->Register<NotAComponent>();
    // TearDown releases only the factory, so entries left in the shared Logic list would otherwise
    // carry over into this test.
    QEZ::Logic::Instance()->components.clear();
}

void ObjectModel::TearDown() { QEZ::Factory::ReleaseInstance(); }

QEZ::GameObject* ObjectModel::MakeObject(const char* name, std::initializer_list<const char*> comps) {
    auto* object = factory->Create<QEZ::GameObject>(name);
    for (const char* type : comps) object->AddComp(type);
    return object;
}

std::vector<std::string> ObjectModel::TypesOf(const QEZ::GameObject& object) {
    std::vector<std::string> types;
    for (const QEZ::IComp* comp : object.GetComps()) types.push_back(comp->GetType()->name);
    return types;
}

std::string ObjectModel::File(const std::string& name, const std::string& body) {
    return testing_support::WriteTempFile(name, "<root>" + body + "</root>");
}

}  // namespace compfixture
