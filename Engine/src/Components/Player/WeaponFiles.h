#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Components/Player/BulletInfo.h"

class Archetype;

namespace QEZ {
class ISerializer;
class XMLSerializer;
template <class T>
class Resource;
}  // namespace QEZ

// Reading and writing the weapons' files: the settings of the switcher and the patterns of each
// weapon's upgrade levels.
namespace weapon_files {

// Loads the file into root; false, after the assertion box, when it cannot be read.
bool Open(QEZ::XMLSerializer& root, const char* path);
// The archetype's name; "VOID" for none.
std::string ArchetypeName(const QEZ::Resource<Archetype>* archetype);
// The "Archetype" element of the node, through the archetype look-up and its fallback.
QEZ::Resource<Archetype>* ReadArchetype(QEZ::ISerializer* node);
void WriteArchetype(QEZ::ISerializer* node, const QEZ::Resource<Archetype>* archetype);
// "Upgrades" / "Upgrade_%d" / "Bullet_%d".
void ReadPatterns(QEZ::ISerializer* root, std::vector<BulletPattern>& upgrades);
void WritePatterns(QEZ::ISerializer* root, const std::vector<BulletPattern>& upgrades);
// Writes a new file with what write puts under its root.
bool Save(const char* path, const std::function<void(QEZ::ISerializer*)>& write);

}  // namespace weapon_files
