/*
 * Converts resource pointers to names for saving and back again on loading. The variants differ in
 * how they treat a missing resource: skip the key, store a marker, or fall back to a default. A
 * reader and writer used on the same field therefore have to agree on that choice.
 */
#include "Components/Enemies/ResourceFields.h"

#include <string>

#include "Audio/Sound.h"
#include "Components/Others/Animation.h"
#include "Composition/Archetype.h"
#include "Graphics/QEZTexture.h"
#include "Resources/ResourceManager.h"
#include "Utilities/ISerializer.h"

namespace enemy_kinds {

namespace {
// Shared by ReadResource and WriteNameOrVoid, so both must change together, along with data
// already saved. The archetype readers do not test for it and look it up like any other name.
constexpr const char* kNone = "VOID";
}

template <class T>
void ReadResource(QEZ::ISerializer* serializer, const char* key, QEZ::Resource<T>** resource) {
    std::string name;
    serializer->ReadString(key, &name);
    if (name.empty()) return;
    *resource = name == kNone ? nullptr : QEZ::ResourceManager::Instance()->GetTyped<T>(name.c_str());
}
// The template bodies live in this source file, so a new resource type needs its own instantiation
// line here or its callers will not link.
template void ReadResource<QEZ::Animation>(QEZ::ISerializer*, const char*, QEZ::Resource<QEZ::Animation>**);
template void ReadResource<QEZ::Sound>(QEZ::ISerializer*, const char*, QEZ::Resource<QEZ::Sound>**);

void ReadArch(QEZ::ISerializer* serializer, const char* key, QEZ::Resource<Archetype>** arch) {
    std::string name;
    serializer->ReadString(key, &name);
    if (!name.empty()) *arch = QEZ::ResourceManager::Instance()->GetArchetype(name.c_str());
}

// Unlike ReadArch, this assigns in every case, so a value set earlier does not survive a missing
// key.
void ReadArchOrDefault(QEZ::ISerializer* serializer, const char* key, QEZ::Resource<Archetype>** arch) {
    std::string name;
    serializer->ReadString(key, &name);
    *arch = QEZ::ResourceManager::Instance()->GetArchetype(name.c_str());
}

template <class T>
void WriteName(QEZ::ISerializer* serializer, const char* key, const QEZ::Resource<T>* resource) {
    // With no key written, a later ReadArch leaves the field at whatever it held before loading.
    if (!resource) return;
    const std::string name = resource->GetName();
    serializer->WriteString(key, &name);
}
template void WriteName<QEZ::Animation>(QEZ::ISerializer*, const char*, const QEZ::Resource<QEZ::Animation>*);
template void WriteName<Archetype>(QEZ::ISerializer*, const char*, const QEZ::Resource<Archetype>*);
template void WriteName<QEZ::Texture>(QEZ::ISerializer*, const char*, const QEZ::Resource<QEZ::Texture>*);

template <class T>
void WriteNameOrVoid(QEZ::ISerializer* serializer, const char* key, const QEZ::Resource<T>* resource) {
    const std::string name = resource ? resource->GetName() : std::string(kNone);
    serializer->WriteString(key, &name);
}
template void WriteNameOrVoid<QEZ::Animation>(QEZ::ISerializer*, const char*, const QEZ::Resource<QEZ::Animation>*);
template void WriteNameOrVoid<Archetype>(QEZ::ISerializer*, const char*, const QEZ::Resource<Archetype>*);
template void WriteNameOrVoid<QEZ::Sound>(QEZ::ISerializer*, const char*, const QEZ::Resource<QEZ::Sound>*);

}  // namespace enemy_kinds
