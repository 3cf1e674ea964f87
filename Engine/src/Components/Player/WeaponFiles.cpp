/*
 * Reads and writes the parts of a weapon file that the weapons have in common. Patterns are stored
 * as numbered nodes, with bullets nested in upgrades, and their order becomes the index in the
 * vector. Open and Save wrap the loading and writing of the whole file.
 */
#include "Components/Player/WeaponFiles.h"

#include <cstdio>

#include "Composition/Archetype.h"
#include "Core/DebugError.h"
#include "Resources/ResourceManager.h"
#include "Utilities/ISerializer.h"
#include "Utilities/IndexedChildren.h"
#include "Utilities/XMLSerializer.h"

using QEZ::ISerializer;

namespace weapon_files {

namespace {

// Stands for a null archetype in files and menu titles. ReadArchetype has no special case for it
// and passes it to the resource manager like any other name.
constexpr const char* kNoArchetype = "VOID";

}  // namespace

bool Open(QEZ::XMLSerializer& root, const char* path) {
    const bool loaded = root.LoadFile(path);
    // Runs on success too, with a true condition. On failure the caller still has to act on the
    // returned false.
    DebugAssert(loaded, __FILE__, __LINE__, "Couldn't find weapon file %s", NativePath(path ? path : "").c_str());
    return loaded;
}

std::string ArchetypeName(const QEZ::Resource<Archetype>* archetype) {
    return archetype ? archetype->GetName() : std::string(kNoArchetype);
}

QEZ::Resource<Archetype>* ReadArchetype(ISerializer* node) {
    std::string name;
    node->ReadString("Archetype", &name);
    return QEZ::ResourceManager::Instance()->GetArchetype(name.c_str());
}

void WriteArchetype(ISerializer* node, const QEZ::Resource<Archetype>* archetype) {
    const std::string name = ArchetypeName(archetype);
    node->WriteString("Archetype", &name);
}

void ReadPatterns(ISerializer* root, std::vector<BulletPattern>& upgrades) {
    QEZ::ForEachIndexed(root->FirstChild("Upgrades"), "Upgrade_%d", [&](ISerializer* upgrade) {
        BulletPattern pattern;
        QEZ::ForEachIndexed(upgrade, "Bullet_%d", [&](ISerializer* bullet) {
            // The bullet is created in place first, then filled from its node.
            pattern.emplace_back();
            pattern.back().StreamRead(bullet);
        });
        // Patterns are appended and upgrades is not cleared, so a caller that reloads must empty
        // it first. An upgrade without bullets still takes its place, which keeps later levels at
        // their index.
        upgrades.push_back(std::move(pattern));
    });
}

void WritePatterns(ISerializer* root, const std::vector<BulletPattern>& upgrades) {
    ISerializer* list = root->BeginNode("Upgrades");
    char name[32];
    for (size_t level = 0; level < upgrades.size(); ++level) {
        // Numbering starts at 0: two levels with one and two bullets give Upgrade_0 with Bullet_0,
        // and Upgrade_1 with Bullet_0 and Bullet_1.
        std::snprintf(name, sizeof name, "Upgrade_%d", static_cast<int>(level));
        ISerializer* upgrade = list->BeginNode(name);
        for (size_t i = 0; i < upgrades[level].size(); ++i) {
            std::snprintf(name, sizeof name, "Bullet_%d", static_cast<int>(i));
            ISerializer* bullet = upgrade->BeginNode(name);
            upgrades[level][i].StreamWrite(bullet);
            upgrade->EndNode(bullet);
        }
        list->EndNode(upgrade);
    }
    root->EndNode(list);
}

bool Save(const char* path, const std::function<void(ISerializer*)>& write) {
    QEZ::XMLSerializer root(ISerializer::eWrite);
    // The serializer lives only for this call, so the callback must not keep the pointer.
    write(&root);
    return root.WriteToFile(path);
}

}  // namespace weapon_files
