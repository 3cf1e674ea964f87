/*
 * Each lifecycle call appends a tagged entry to one process-wide log and then runs the matching
 * action if one is set, so a test can check the order of calls and act from inside one. The log
 * and the hook map are function-local statics: they outlive the components, and entries stay until
 * a caller clears them.
 */
#include "Support/ProbeComp.h"

#include "Core/QEZFactory.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(ProbeComp, QEZ::LogicComp, "class ProbeComp");

// Copies the tag but no actions and no update count, so a clone starts at 0 updates and is driven
// by the hook for its tag.
ProbeComp::ProbeComp(const ProbeComp& other) : QEZ::LogicComp(other), tag(other.tag) {}

QEZ::IComp* ProbeComp::Clone() const { return QEZ::Factory::Instance()->Clone<ProbeComp>(this); }

void ProbeComp::StreamRead(QEZ::ISerializer* serializer) {
    if (serializer) serializer->ReadString("Tag", &tag);
}

void ProbeComp::StreamWrite(QEZ::ISerializer* serializer) {
    if (serializer) serializer->WriteString("Tag", &tag);
}

void ProbeComp::Initialize() {
    QEZ::LogicComp::Initialize();
    Log().push_back("init:" + tag);
    if (onInitialize) onInitialize(*this);
}

void ProbeComp::Update() {
    ++updates;
    Log().push_back("update:" + tag);
    if (onUpdate) {
        onUpdate(*this);
        return;
    }
    // find, unlike operator[], adds no empty hook for an unknown tag.
    auto hook = UpdateHooks().find(tag);
    if (hook != UpdateHooks().end() && hook->second) hook->second(*this);
}

void ProbeComp::Shutdown() {
    QEZ::LogicComp::Shutdown();
    Log().push_back("shutdown:" + tag);
    if (onShutdown) onShutdown(*this);
}

std::vector<std::string>& ProbeComp::Log() {
    static std::vector<std::string> log;
    return log;
}

std::map<std::string, ProbeComp::Action>& ProbeComp::UpdateHooks() {
    static std::map<std::string, Action> hooks;
    return hooks;
}

std::vector<std::string> ProbeComp::Entries(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& entry : Log())
        if (entry.compare(0, prefix.size(), prefix) == 0) found.push_back(entry);
    return found;
}
