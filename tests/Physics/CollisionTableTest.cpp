/*
 * Checks the table that decides how two collision groups treat each other, against a full square
 * matrix written by hand. The table itself stores just one triangle, so the tests cover lookup in
 * both orders, the layout of the rows, and groups outside the valid range. Build must run before
 * lookups give the real policies.
 */
#include <gtest/gtest.h>

#include <string>

#include "Physics/CollisionTable.h"

using namespace QEZ;

namespace {

// The designers' table, written out once more by hand: row a, character b.
const char* const kExpected[kCollisionGroupCount] = {
    "22102202220202",  // 0
    "22122202010102",  // 1
    "11212201022200",  // 2
    "02101100000101",  // 3
    "22212202020200",  // 4
    "22212202022200",  // 5
    "00000000000000",  // 6
    "22102200210002",  // 7
    "20000002200202",  // 8
    "21202201000200",  // 9
    "00200200000000",  // 10
    "21212200220100",  // 11
    "00000000000000",  // 12
    "22010002200002",  // 13
};

}  // namespace

TEST(CollisionTable, EveryPairOfGroupsHasItsPolicyBothWaysRound) {
    CollisionTable table;
    table.Build();
    for (int a = 0; a < kCollisionGroupCount; ++a)
        for (int b = 0; b < kCollisionGroupCount; ++b) {
            // The digits are the enum values: 0 resolves, 1 reports, 2 ignores. The named checks
            // in the next test agree, with pair (3, 3) at 0, (0, 2) at 1 and (0, 13) at 2.
            const int expected = kExpected[a][b] - '0';
            EXPECT_EQ(table.Policy(a, b), expected) << "groups " << a << ", " << b;
            EXPECT_EQ(kGroupPolicies[a][b], expected) << "groups " << a << ", " << b;
        }
}

TEST(CollisionTable, RowsAreTriangularWithFiftyNonZeroPolicies) {
    CollisionTable table;
    table.Build();
    ASSERT_EQ(table.rows.size(), 14u);
    int nonZero = 0;
    for (int i = 0; i < kCollisionGroupCount; ++i) {
        ASSERT_EQ(table.rows[i].size(), size_t(14 - i));
        for (int value : table.rows[i]) nonZero += value != 0;
    }
    EXPECT_EQ(nonZero, 50);
    // Row min(a, b), entry 13 - max(a, b).
    EXPECT_EQ(table.rows[0][13 - 2], POLICY_REPORT);
    // Row 3 has 11 entries, and a group paired with itself sits in the last, index 10.
    EXPECT_EQ(table.rows[3][13 - 3], POLICY_RESOLVE);
    EXPECT_EQ(table.rows[0][0], POLICY_IGNORE);  // groups 0 and 13
}

TEST(CollisionTable, GroupsOutsideTheTableAreIgnored) {
    CollisionTable table;
    EXPECT_EQ(table.Policy(3, 0), POLICY_IGNORE) << "an unbuilt table";
    table.Build();
    for (int bad : {-1, 14, 100, -2147483647 - 1}) {
        // Group 6 resolves against every valid group, so an ignore here can come only from the
        // range check.
        EXPECT_EQ(table.Policy(bad, 6), POLICY_IGNORE) << bad;
        EXPECT_EQ(table.Policy(6, bad), POLICY_IGNORE) << bad;
    }
    table.SetPolicy(14, 0, POLICY_RESOLVE);  // no out-of-range write
    EXPECT_EQ(table.Policy(13, 0), POLICY_IGNORE);
}
