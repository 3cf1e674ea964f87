#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Composition/QEZComponent.h"

// A logic component that records its calls in one shared log ("init:tag", "update:tag",
// "shutdown:tag") and can run an action from inside each of them. Its key in object files is
// "ProbeComp", with the string field "Tag".
class ProbeComp : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    using Action = std::function<void(ProbeComp&)>;

    ProbeComp() = default;
    ProbeComp(const ProbeComp& other);

    QEZ::IComp* Clone() const override;
    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    void Initialize() override;
    void Update() override;
    void Shutdown() override;

    std::string tag;
    Action onInitialize, onUpdate, onShutdown;
    int updates = 0;

    static std::vector<std::string>& Log();
    // Update actions by tag, for probes made from files; a probe's own onUpdate comes first.
    static std::map<std::string, Action>& UpdateHooks();
    // The log entries that start with the prefix, e.g. "update:".
    static std::vector<std::string> Entries(const std::string& prefix);
};
