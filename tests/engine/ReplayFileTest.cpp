// Replay files: what a writer writes reads back the same, and the reader refuses, in one sentence, a file
// that is empty, foreign, of another format or rules, cut short, damaged or malformed.

#include "engine/input/ReplayFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace engine;

namespace
{

constexpr std::string_view kRules = "1-00000000000000aa";

/// pBody (lines after the first, each closed by a newline) made a whole file with its end line.
std::string Sealed(const std::string& pBody, const std::string& pFirst = "fortdig replay 1\n")
{
    // The hash covers the first line and the body with their newlines, but not the end line. A
    // case that changes the first line is therefore sealed with a matching hash, and is refused
    // for that line and not as damaged.
    const std::string text = pFirst + pBody;
    // The end line takes 22 bytes: "end " is 4, the hash 16 hex digits, then the newline and the
    // closing zero.
    char end[32];
    std::snprintf(end, sizeof end, "end %016llx\n", static_cast<unsigned long long>(ReplayHash(text)));
    return text + end;
}

// The rules line must equal kRules, or each case built on this body would be refused for its rules
// first. Frame numbers rise from 2 to 5, and the frames line comes last with a count no smaller
// than any of them.
const std::string kGoodBody =
    "rules 1-00000000000000aa\nseed 9\noption level 1\noption autoplay\nscreen 540 960\n"
    "step 2 0.02\ninput 3 press 10 20.5\ninput 4 release 10 20.5\ncheck 5 result won\n"
    "frames 6\n";

TEST(ReplayFileTest, AWrittenFileReadsBackTheSame)
{
    const std::string path = (std::filesystem::path(testing::TempDir()) / "written.replay").string();
    ReplayFile header;
    header.mRules = std::string(kRules);
    // The largest unsigned 64-bit value, so a seed read through a signed or floating type would
    // not come back whole. SeedTooLarge below is this number plus one.
    header.mSeed = 18446744073709551615ULL;
    header.mOptions = {{"level", "40"}, {"offline", ""}};
    header.mScreen = {540.0f, 960.0f};
    ReplayWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(path, header, error)) << error;
    writer.Step(1, 0.016f);
    writer.Input(2, "press 1.25 2");
    writer.Input(2, "keydown space");
    // A newline inside the text would split the check into two lines of the file. The writer is
    // expected to put a space in its place and to keep the leading spaces.
    writer.Check(3, "   9.983 dig ai\nfort 2");
    // The file is read only after Finish has succeeded, since the reader refuses one without its
    // frames and end lines.
    ASSERT_TRUE(writer.Finish(7));

    // Binary mode keeps the newlines as written on every platform, so the bytes hashed on reading
    // are those in the file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<ReplayFile> file = ReplayFile::Read(text.str(), kRules, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->mSeed, header.mSeed);
    EXPECT_EQ(file->mOptions, header.mOptions);
    EXPECT_EQ(file->Option("level"), "40");
    EXPECT_EQ(file->Option("offline"), "");
    // An option that was never written gives no value, while "offline", written without one, gives
    // an empty string. Callers can tell the two apart.
    EXPECT_FALSE(file->Option("autoplay"));
    EXPECT_EQ(file->mScreen, header.mScreen);
    ASSERT_EQ(file->mSteps.size(), 1u);
    // Compared exactly: the step has to survive being turned to text and back without losing a
    // bit.
    EXPECT_EQ(file->mSteps[0], std::make_pair(1L, 0.016f));
    ASSERT_EQ(file->mInput.Events().size(), 2u);
    EXPECT_EQ(file->mInput.Events()[0].mType, ScriptedInput::EventType::Press);
    EXPECT_EQ(file->mInput.Events()[0].mPoint, Vector2(1.25f, 2.0f));
    EXPECT_EQ(file->mInput.Events()[1].mKey, KeyCode::Space);
    ASSERT_EQ(file->mChecks.size(), 1u);
    EXPECT_EQ(file->mChecks[0], (ReplayFile::Check{3, "   9.983 dig ai fort 2"}));
    EXPECT_EQ(file->mFrames, 7);
}

struct Refusal
{
    const char* mName;
    std::string mText;
    const char* mWords; // part of the one sentence expected
};

class ReplayRefusalTest : public ::testing::TestWithParam<Refusal>
{
};

TEST_P(ReplayRefusalTest, IsRefusedWithOneSentence)
{
    std::string error;
    EXPECT_FALSE(ReplayFile::Read(GetParam().mText, kRules, error));
    EXPECT_NE(error.find(GetParam().mWords), std::string::npos) << error;
    // The message must stay on one line, even when the refused text holds newlines itself.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

std::string Damaged()
{
    // The digit is changed after sealing, so the file still has its length and a well-formed
    // option line. Only the hash can tell that "level 1" became "level 2".
    std::string text = Sealed(kGoodBody);
    text[text.find("level 1") + 6] = '2';
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplayRefusalTest,
    ::testing::Values(
        Refusal{"Empty", "", "empty"},
        Refusal{"Garbage", "\x89PNG\r\n\x1a\n\x00\x01", "not a fortdig replay"},
        Refusal{"Foreign", Sealed(kGoodBody, "some other file 1\n"), "not a fortdig replay"},
        Refusal{"OtherFormat", Sealed(kGoodBody, "fortdig replay 2\n"), "replay format 2"},
        Refusal{"OtherRules", Sealed("rules 2-00000000000000aa\nseed 1\nscreen 1 1\nframes 1\n"),
                "recorded under rules 2-00000000000000aa; this program plays rules 1-00000000000000aa"},
        Refusal{"CutShort", Sealed(kGoodBody).substr(0, Sealed(kGoodBody).size() - 30), "cut short"},
        Refusal{"CutInTheEndLine", Sealed(kGoodBody).substr(0, Sealed(kGoodBody).size() - 3), "cut short"},
        Refusal{"FirstLineOnly", "fortdig replay 1\n", "cut short"}, Refusal{"Damaged", Damaged(), "damaged"},
        Refusal{"UnknownLine", Sealed("rules 1-00000000000000aa\nwhat 1\n"), "line 3"},
        Refusal{"InputNotAnEvent", Sealed("rules 1-00000000000000aa\ninput 3 jump 1 2\n"), "line 3"},
        Refusal{"FramesGoBack", Sealed("rules 1-00000000000000aa\ninput 3 press 1 2\ninput 2 move 1 2\n"),
                "line 4"},
        Refusal{"StepTooLong", Sealed("rules 1-00000000000000aa\nstep 3 7\n"), "line 3"},
        Refusal{"SeedTooLarge", Sealed("rules 1-00000000000000aa\nseed 18446744073709551616\n"), "line 3"},
        Refusal{"LineAfterFrames", Sealed(kGoodBody + "seed 3\n"), "frames line"},
        Refusal{"NoFramesLine", Sealed("rules 1-00000000000000aa\nseed 1\nscreen 2 2\n"), "no frames line"},
        Refusal{"TooManyFrames", Sealed("rules 1-00000000000000aa\nframes 1000000001\n"), "line 3"},
        Refusal{"FramesBeforeItsInput", Sealed("rules 1-00000000000000aa\ninput 9 press 1 2\nframes 8\n"),
                "line 4"}),
    [](const auto& pInfo) { return std::string(pInfo.param.mName); });

TEST(ReplayFileTest, TheGoodBodyOfTheRefusalsReads)
{
    // The refusals above differ from this file in the one way each names.
    std::string error;
    const std::optional<ReplayFile> file = ReplayFile::Read(Sealed(kGoodBody), kRules, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->mFrames, 6);
    EXPECT_EQ(file->mInput.Events().size(), 2u);
}

} // namespace
