// A replay's checks against its recording's: the first difference is told with its frame.

#include "engine/input/ReplayCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{

struct Seen
{
    long mFrame;
    const char* mText;
};

// The name becomes the test's suffix through the generator at the end of the suite, so it has to
// be unique and made of letters and digits.
struct CheckCase
{
    const char* mName;
    std::vector<Seen> mSeen;
    const char* mProblem; // "" when the replay matches
};

class ReplayCheckTest : public ::testing::TestWithParam<CheckCase>
{
};

TEST_P(ReplayCheckTest, TellsTheFirstDifference)
{
    // Every case is held against this one recording of three lines. The lines seen are fed in
    // order, and the verdict is asked for only after the last one.
    ReplayCheck check({{10, "dig a"}, {20, "dig b"}, {30, "result won"}});
    for (const Seen& seen : GetParam().mSeen)
    {
        check.Saw(seen.mFrame, seen.mText);
    }
    EXPECT_EQ(check.Problem(), GetParam().mProblem);
}

// OtherText differs twice, at frames 20 and 30, and only the first may be told. OtherFrame shows
// that the right text one frame late, 21 for 20, is a difference too. In EndsEarly each line seen
// matches, so the shortfall shows only when Problem is asked.
INSTANTIATE_TEST_SUITE_P(
    Runs, ReplayCheckTest,
    ::testing::Values(
        CheckCase{"Same", {{10, "dig a"}, {20, "dig b"}, {30, "result won"}}, ""},
        CheckCase{"OtherText",
                  {{10, "dig a"}, {20, "dig c"}, {30, "result lost"}},
                  "at frame 20 it logged \"dig c\" where the recording logged \"dig b\" at frame 20"},
        CheckCase{"OtherFrame",
                  {{10, "dig a"}, {21, "dig b"}, {30, "result won"}},
                  "at frame 21 it logged \"dig b\" where the recording logged \"dig b\" at frame 20"},
        CheckCase{"EndsEarly",
                  {{10, "dig a"}, {20, "dig b"}},
                  "it ended without logging \"result won\", which the recording logged at frame 30"},
        CheckCase{"LogsMore",
                  {{10, "dig a"}, {20, "dig b"}, {30, "result won"}, {31, "dig d"}},
                  "at frame 31 it logged \"dig d\", after everything the recording logged"}),
    [](const auto& pInfo) { return std::string(pInfo.param.mName); });

} // namespace
