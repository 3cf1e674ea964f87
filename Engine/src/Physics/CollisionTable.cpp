/*
 * Fills the lookup of what happens when two collision groups meet. Build starts from
 * POLICY_RESOLVE everywhere and applies the cells of the fixed matrix that differ, while SetPolicy
 * writes each change to both the triangular rows and the symmetric square so that they agree.
 */
#include "Physics/CollisionTable.h"

#include <algorithm>

namespace QEZ {

// clang-format off
const int kGroupPolicies[kCollisionGroupCount][kCollisionGroupCount] = {
    //0  1  2  3  4  5  6  7  8  9 10 11 12 13
    { 2, 2, 1, 0, 2, 2, 0, 2, 2, 2, 0, 2, 0, 2 },  // 0
    { 2, 2, 1, 2, 2, 2, 0, 2, 0, 1, 0, 1, 0, 2 },  // 1
    { 1, 1, 2, 1, 2, 2, 0, 1, 0, 2, 2, 2, 0, 0 },  // 2
    { 0, 2, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1 },  // 3 the player
    { 2, 2, 2, 1, 2, 2, 0, 2, 0, 2, 0, 2, 0, 0 },  // 4 gone at first contact
    { 2, 2, 2, 1, 2, 2, 0, 2, 0, 2, 2, 2, 0, 0 },  // 5
    { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },  // 6
    { 2, 2, 1, 0, 2, 2, 0, 0, 2, 1, 0, 0, 0, 2 },  // 7
    { 2, 0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 2, 0, 2 },  // 8
    { 2, 1, 2, 0, 2, 2, 0, 1, 0, 0, 0, 2, 0, 0 },  // 9
    { 0, 0, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0 },  // 10
    { 2, 1, 2, 1, 2, 2, 0, 0, 2, 2, 0, 1, 0, 0 },  // 11
    { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },  // 12
    { 2, 2, 0, 1, 0, 0, 0, 2, 2, 0, 0, 0, 0, 2 },  // 13
};
// clang-format on

void CollisionTable::Build() {
    rows.assign(kCollisionGroupCount, {});
    for (int i = 0; i < kCollisionGroupCount; ++i) rows[i].assign(kCollisionGroupCount - i, POLICY_RESOLVE);
    for (auto& row : square_)
        for (int& policy : row) policy = POLICY_RESOLVE;
    // Must come before the loop, since SetPolicy ignores calls until Built() holds.
    built_ = true;
    // Reads only the diagonal and the cells above it, so an edit below has no effect.
    for (int a = 0; a < kCollisionGroupCount; ++a)
        for (int b = a; b < kCollisionGroupCount; ++b)
            if (kGroupPolicies[a][b] != POLICY_RESOLVE) SetPolicy(a, b, kGroupPolicies[a][b]);
}

void CollisionTable::SetPolicy(int a, int b, int policy) {
    if (!IsValidGroup(a) || !IsValidGroup(b) || !Built()) return;
    // Rows run backwards from the highest group: with 14 groups, pair (5, 3) is rows[3][8].
    rows[std::min(a, b)][kCollisionGroupCount - 1 - std::max(a, b)] = policy;
    square_[a][b] = square_[b][a] = policy;
}

}  // namespace QEZ
