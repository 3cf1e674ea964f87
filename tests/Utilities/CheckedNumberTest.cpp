/*
 * Tries the number ranges directly through Holds, then through ReadNumber on a file that mixes
 * good, bad and missing values. The second test loads the file before it creates the recorder, so
 * the boxes counted come from the reads alone. They are compared in the order of the calls, Bad
 * before Far.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Support/ErrorRecorder.h"
#include "Support/TempFiles.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/XMLSerializer.h"

using QEZ::NumberRange;
using testing_support::ErrorRecorder;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

}  // namespace

// The ranges are tried at their edges: kNotNegative takes 0 but not -0.001, kAboveZero refuses 0
// but takes 1e-6, and kFraction takes 1 but not 1.0001. The NaN rows matter because NaN compares
// false with everything, so a test written as "below or above the limits" would let it pass.
TEST(CheckedNumber, RangesAcceptOnlyFiniteValuesWithinThem) {
    struct Case {
        NumberRange range;
        float value;
        bool holds;
    };
    const Case cases[] = {
        {QEZ::kAnyFinite, -1e30f, true},   {QEZ::kAnyFinite, kNaN, false},   {QEZ::kAnyFinite, -kInf, false},
        {QEZ::kNotNegative, 0.0f, true},   {QEZ::kNotNegative, -0.001f, false}, {QEZ::kNotNegative, kInf, false},
        {QEZ::kAboveZero, 0.0f, false},    {QEZ::kAboveZero, 1e-6f, true},   {QEZ::kFraction, 1.0f, true},
        {QEZ::kFraction, 1.0001f, false},  {QEZ::kFraction, 1e30f, false},   {QEZ::kFraction, kNaN, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.range.Holds(c.value), c.holds) << c.value;
}

TEST(CheckedNumber, ABadValueIsReportedOnceWithFileLineKeyAndValueAndTheDefaultStays) {
    const std::string path = testing_support::WriteTempFile("checked.info",
                                                            "<root>\n"
                                                            "  <Group>\n"
                                                            "    <Good value=\"0.25\"/>\n"
                                                            "    <Bad value=\"nan\"/>\n"
                                                            "    <Far x=\"1\" y=\"inf\"/>\n"
                                                            "  </Group>\n"
                                                            "</root>\n");
    QEZ::XMLSerializer root(QEZ::ISerializer::eRead);
    ASSERT_TRUE(root.LoadFile(path.c_str()));
    QEZ::ISerializer* group = root.FirstChild("Group");
    ErrorRecorder rec;

    // absent starts at -1, which kAboveZero would refuse. The true result below therefore shows
    // that the range is applied to values from the file and not to a default that stays.
    float good = 1.0f, bad = 1.0f, absent = -1.0f;
    QZVec2 far(3.0f, 4.0f);
    EXPECT_TRUE(QEZ::ReadNumber(group, "Good", &good, QEZ::kFraction));
    EXPECT_FALSE(QEZ::ReadNumber(group, "Bad", &bad, QEZ::kFraction));
    EXPECT_TRUE(QEZ::ReadNumber(group, "Absent", &absent, QEZ::kAboveZero));
    EXPECT_FALSE(QEZ::ReadNumber(group, "Far", &far, QEZ::kAnyFinite));

    EXPECT_EQ(good, 0.25f);
    EXPECT_EQ(bad, 1.0f);
    EXPECT_EQ(absent, -1.0f) << "a missing key is not a bad value";
    // x="1" is a good value, yet x keeps its 3: one refused component leaves the whole vector as
    // it was.
    EXPECT_EQ(far.x, 3.0f);
    EXPECT_EQ(far.y, 4.0f);
    ASSERT_EQ(rec.Count(), 2u);
    const std::string first = rec.boxes[0].Message();
    EXPECT_NE(first.find(path + " line 4: "), std::string::npos) << first;
    EXPECT_NE(first.find("\"Group/Bad\" is nan"), std::string::npos) << first;
    EXPECT_NE(first.find("from 0 to 1"), std::string::npos) << first;
    const std::string second = rec.boxes[1].Message();
    EXPECT_NE(second.find(" line 5: "), std::string::npos) << second;
    // The key goes down to the component, so the message tells y from x.
    EXPECT_NE(second.find("\"Group/Far/y\" is inf"), std::string::npos) << second;
}
