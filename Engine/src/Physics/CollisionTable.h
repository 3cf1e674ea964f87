#pragma once
#include <vector>

namespace QEZ {

constexpr int kCollisionGroupCount = 14;

// What happens when bodies of two groups overlap.
enum CollisionPolicy : int {
    POLICY_RESOLVE = 0,  // pushed apart, bounced and reported
    POLICY_REPORT = 1,   // reported only
    POLICY_IGNORE = 2,   // not even tested
};

inline bool IsValidGroup(int group) { return group >= 0 && group < kCollisionGroupCount; }

// The designers' table, symmetric; row a, column b is the policy of groups a and b.
extern const int kGroupPolicies[kCollisionGroupCount][kCollisionGroupCount];

// Triangular store of the policies: row i holds 14 - i entries for the groups 13 down to i,
// so groups a and b live in row min(a, b) at entry 13 - max(a, b).
class CollisionTable {
public:
    // Rows of zeros, then every non-zero policy of kGroupPolicies.
    void Build();
    void Clear() {
        rows.clear();
        built_ = false;
    }
    bool Built() const { return rows.size() == kCollisionGroupCount; }

    // Groups outside 0..13 (or an unbuilt table) never meet.
    int Policy(int a, int b) const {
        if (!IsValidGroup(a) || !IsValidGroup(b) || !built_) return POLICY_IGNORE;
        return square_[a][b];
    }
    void SetPolicy(int a, int b, int policy);

    // Written through Build and SetPolicy only.
    std::vector<std::vector<int>> rows;

private:
    // The same policies by both groups, for the collision pass's look-ups.
    int square_[kCollisionGroupCount][kCollisionGroupCount] = {};
    bool built_ = false;
};

}  // namespace QEZ
