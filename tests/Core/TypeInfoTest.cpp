/*
 * Checks the two ways a type gets its name and the tests that walk from a type record to its
 * parents. Leaf has its own record, PlainObject has none and so answers with its base's, and
 * Holder shows a raw name nested inside another.
 */
#include <gtest/gtest.h>

#include "Core/FRC.h"
#include "Core/IBase.h"
#include "Core/ISystem.h"
#include "Core/QEZEngine.h"

namespace {

struct Leaf : QEZ::ISystem {
    QEZ_TYPE_DECL()
};
QEZ_TYPE_DEF(Leaf, QEZ::ISystem, "struct Leaf");

struct PlainObject : QEZ::IBase {};

}  // namespace

namespace QEZ {
template <class T>
struct Holder {};
}  // namespace QEZ
QEZ_RAW_TYPE_NAME(QEZ::Holder<Leaf>, "class QEZ::Holder<struct Leaf>");
QEZ_RAW_TYPE_NAME(QEZ::Holder<QEZ::FRC>, "class QEZ::Holder<class QEZ::FRC>");

TEST(TypeInfo, RecordNameDropsOnlyTheFirstWord) {
    const struct {
        const char* raw;
        const char* name;
    } cases[] = {
        {"class QEZ::Camera", "QEZ::Camera"},
        {"struct FontInfo", "FontInfo"},
        {"class QEZ::Resource<class QEZ::Model>", "QEZ::Resource<class QEZ::Model>"},
        {"NoBlank", "NoBlank"},
    };
    for (const auto& c : cases) {
        // Only the text up to the first blank goes, so the inner "class" in a template argument
        // stays; with no blank the name is kept whole.
        QEZ::TypeInfo record(c.raw, &QEZ::IBase::TYPE);
        EXPECT_EQ(record.name, c.name) << c.raw;
    }
}

TEST(TypeInfo, TypeNameKeepsStructAndStripsEveryClass) {
    // TypeName and the record's name differ for a struct: "struct Leaf" against "Leaf".
    EXPECT_EQ(QEZ::TypeName<Leaf>(), "struct Leaf");
    EXPECT_EQ(Leaf::TYPE.name, "Leaf");
    EXPECT_EQ(QEZ::TypeName<QEZ::FRC>(), "QEZ::FRC");
    EXPECT_EQ(QEZ::TypeName<QEZ::Holder<QEZ::FRC>>(), "QEZ::Holder<QEZ::FRC>");
    EXPECT_EQ(QEZ::TypeName<QEZ::Holder<Leaf>>(), "QEZ::Holder<struct Leaf>");
}

TEST(TypeInfo, TypeTestsFollowParentLinks) {
    Leaf leaf;
    PlainObject plain;
    EXPECT_EQ(QEZ::IBase::TYPE.parent, nullptr);
    EXPECT_TRUE(leaf.Is(&Leaf::TYPE));
    // Is wants the exact record, while IsDerived also looks through the parents.
    EXPECT_FALSE(leaf.Is(&QEZ::ISystem::TYPE));
    EXPECT_TRUE(leaf.IsDerived(&QEZ::ISystem::TYPE));
    EXPECT_TRUE(leaf.IsDerived(&QEZ::IBase::TYPE));
    // The casts pick the overload; a bare nullptr would fit both.
    EXPECT_FALSE(leaf.IsDerived(static_cast<const QEZ::TypeInfo*>(nullptr)));
    EXPECT_FALSE(leaf.IsDerived(static_cast<const QEZ::IBase*>(nullptr)));
    EXPECT_FALSE(leaf.IsSame(nullptr));
    EXPECT_TRUE(plain.Is(&QEZ::IBase::TYPE));  // no record of its own
    EXPECT_TRUE(leaf.IsDerived(&plain));
    EXPECT_FALSE(plain.IsDerived(&leaf));
    Leaf other;
    EXPECT_TRUE(leaf.IsSame(&other));
}
