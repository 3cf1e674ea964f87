/*
 * Reads and writes one bullet entry of a weapon file, checking the numbers on the way in and
 * passing the archetype to the weapon file helpers.
 */
#include "Components/Player/BulletInfo.h"

#include "Components/Player/WeaponFiles.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/ISerializer.h"

using QEZ::ISerializer;

void BulletInfo::StreamRead(ISerializer* node) {
    if (!node) return;
    QEZ::ReadNumber(node, "Position", &Position, QEZ::kAnyFinite);
    QEZ::ReadNumber(node, "Speed", &Speed, QEZ::kSpeed);
    QEZ::ReadNumber(node, "Angle", &Angle, QEZ::kAnyFinite);
    QEZ::ReadNumber(node, "Damage", &Damage, QEZ::kAnyFinite);
    std::list<float> angles;
    node->ReadFloatList("Angles", &angles);
    // A split direction that is not a number is left out; the others still fly.
    Angles.clear();
    ISerializer* list = node->FirstChild("Angles");
    // Walks the list's child nodes in step with the values so that a check can be given the
    // element's own name. It advances after rejected values too, or later names would shift: of
    // 0.5, NaN and 1.2, the third is still checked under the third node's name.
    ISerializer* member = list ? list->FirstChild(nullptr) : nullptr;
    for (float angle : angles) {
        if (QEZ::CheckNumber(list, member ? member->GetName().c_str() : "t", angle, QEZ::kAnyFinite))
            Angles.push_back(angle);
        if (member) member = member->NextSibling(nullptr);
    }
    archetype = weapon_files::ReadArchetype(node);
}

void BulletInfo::StreamWrite(ISerializer* node) const {
    if (!node) return;
    node->WriteVec2("Position", &Position);
    node->WriteFloat("Speed", &Speed);
    node->WriteFloat("Angle", &Angle);
    node->WriteFloat("Damage", &Damage);
    node->WriteFloatList("Angles", &Angles);
    weapon_files::WriteArchetype(node, archetype);
}
