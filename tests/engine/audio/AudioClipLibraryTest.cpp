// AudioClipLibrary: clips by name, made on the first request and shared after.

#include "engine/audio/AudioClipLibrary.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace engine;

namespace
{

// Exercises a library that maps names to maker functions and keeps the clip a maker returns. Two
// makers produce clips of the same name but different length, so the frame count tells which one
// ran, while this counter shows how often the first was called. The library is reached through
// static calls, and the tests keep to separate names so that they do not disturb one another.
int gMade = 0;

std::shared_ptr<const AudioClip> MakeCounted()
{
    ++gMade;
    return std::make_shared<const AudioClip>("Test/Counted", 1000, 1, std::vector<float>{0.5f});
}

std::shared_ptr<const AudioClip> MakeOther()
{
    // Two samples against MakeCounted's one, which is how the test recognises the replacement.
    return std::make_shared<const AudioClip>("Test/Counted", 1000, 1, std::vector<float>{0.25f, 0.25f});
}

TEST(AudioClipLibraryTest, AClipIsMadeOnItsFirstRequestAndSharedAfter)
{
    // The counter is global, so a repeated run in the same process would otherwise start from the
    // old count.
    gMade = 0;
    AudioClipLibrary::Register("Test/Counted", &MakeCounted);
    EXPECT_TRUE(AudioClipLibrary::IsRegistered("Test/Counted"));
    // Registering only stores the maker; nothing is made until Find.
    EXPECT_EQ(gMade, 0);
    const auto first = AudioClipLibrary::Find("Test/Counted");
    ASSERT_TRUE(first);
    // Compares the shared pointers, so it must be the same clip object and not an equal copy.
    EXPECT_EQ(AudioClipLibrary::Find("Test/Counted"), first);
    // Registering the same maker again keeps the clip; another maker replaces it.
    AudioClipLibrary::Register("Test/Counted", &MakeCounted);
    EXPECT_EQ(AudioClipLibrary::Find("Test/Counted"), first);
    EXPECT_EQ(gMade, 1);
    AudioClipLibrary::Register("Test/Counted", &MakeOther);
    const auto replaced = AudioClipLibrary::Find("Test/Counted");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->FrameCount(), 2u);
    // Changing the maker back drops MakeOther's clip, so a repeated run makes its own clip and
    // counts one again.
    AudioClipLibrary::Register("Test/Counted", &MakeCounted);
}

TEST(AudioClipLibraryTest, AnUnknownNameFindsNothingAndAFieldSaysSoOnce)
{
    LogCapture logs;
    EXPECT_FALSE(AudioClipLibrary::Find("Test/Nothing"));
    EXPECT_FALSE(AudioClipLibrary::IsRegistered("Test/Nothing"));
    EXPECT_FALSE(AudioClipLibrary::FindForField("Test/Nothing", "Pack.myClips"));
    EXPECT_EQ(logs.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Pack.myClips: no audio clip is named \"Test/Nothing\"; it plays nothing."}));
    logs.Clear();
    // An empty name also finds nothing but logs nothing, unlike an unknown one.
    EXPECT_FALSE(AudioClipLibrary::FindForField("", "Pack.myClips"));
    EXPECT_TRUE(logs.Lines().empty());
}

TEST(AudioClipLibraryTest, NamesAreListedInOrder)
{
    // Registered in reverse, so listing them in order of registration would fail.
    AudioClipLibrary::Register("Test/Zeta", &MakeOther);
    AudioClipLibrary::Register("Test/Alpha", &MakeOther);
    const std::vector<std::string> names = AudioClipLibrary::Names();
    // Looked up by value because the list may hold other names too.
    const auto alpha = std::find(names.begin(), names.end(), "Test/Alpha");
    const auto zeta = std::find(names.begin(), names.end(), "Test/Zeta");
    ASSERT_NE(alpha, names.end());
    ASSERT_NE(zeta, names.end());
    EXPECT_LT(alpha, zeta);
}

} // namespace
