#pragma once
// Resource fields in the enemies' data files: a resource is stored by its name, "VOID" where a
// field may say none.
class Archetype;
namespace QEZ {
class ISerializer;
template <class T>
class Resource;
}  // namespace QEZ

namespace enemy_kinds {

// Leaves the field as it was when the key is absent or empty; "VOID" reads back as none.
template <class T>
void ReadResource(QEZ::ISerializer* serializer, const char* key, QEZ::Resource<T>** resource);
// Leaves the field as it was when the key is absent or empty.
void ReadArch(QEZ::ISerializer* serializer, const char* key, QEZ::Resource<Archetype>** arch);
// An absent or empty key reads as the default archetype, as any unknown name does.
void ReadArchOrDefault(QEZ::ISerializer* serializer, const char* key, QEZ::Resource<Archetype>** arch);
// Writes the resource's name only when it is set.
template <class T>
void WriteName(QEZ::ISerializer* serializer, const char* key, const QEZ::Resource<T>* resource);
// Writes the name, or "VOID" when none.
template <class T>
void WriteNameOrVoid(QEZ::ISerializer* serializer, const char* key, const QEZ::Resource<T>* resource);

}  // namespace enemy_kinds
