// A wrapper's typed view must follow the object it holds, however that object was replaced.
#include <gtest/gtest.h>

#include "Resources/Resource.h"

namespace {

struct Wanted : QEZ::IBase {
    int value = 1;
};
// The same size as Wanted, so a freed Wanted's memory usually comes back for it.
struct OtherKind : QEZ::IBase {
    int value = 2;
};

TEST(Resource, TypedViewFollowsEachReplacementOfTheObject) {
    QEZ::Resource<Wanted> wrapper;
    EXPECT_EQ(wrapper.Get(), nullptr);

    auto* first = new Wanted();
    wrapper.SetRaw(first);
    EXPECT_EQ(wrapper.Get(), first);

    // Replaced by another kind at what is usually the same address, with no look in between.
    wrapper.SetRaw(nullptr);
    wrapper.SetRaw(new OtherKind());
    EXPECT_EQ(wrapper.Get(), nullptr) << "a stale view of the freed object";

    auto* second = new Wanted();
    wrapper.SetRaw(second);
    EXPECT_EQ(wrapper.Get(), second);

    // Written directly, as a test harness may.
    auto* third = new Wanted();
    QEZ::IBase* held = wrapper.raw;
    wrapper.raw = third;
    EXPECT_EQ(wrapper.Get(), third);
    wrapper.raw = held;
    delete third;
    EXPECT_EQ(wrapper.Get(), second);
}

}  // namespace
