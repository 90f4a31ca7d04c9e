// Regression runs of whole matches: for a few levels and a seed, two AIs play the match headless and its
// event log (digs ordered, roads finished, captures, monster strikes and takeovers, plate copies, the
// result and the stage events) must equal the expected file in tests/game/golden/. A file changes only
// when behaviour is meant to change; run with FORTDIG_UPDATE_GOLDEN=1 to rewrite them, then read the diff.

#include "battle/BattleRegistration.h"
#include "battle/match/BattleEvents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/uikit/UiKitRegistration.h"
#include "game/GameRegistration.h"
#include "game/controllers/MatchReport.h"
#include "game/flow/GameManager.h"
#include "publisher/PublisherRegistration.h"
#include "storage/PlayerData.h"
#include "storage/StorageRegistration.h"
#include "terrain/TerrainRegistration.h"
#include "tests/testing/HeadlessFixture.h"
#include "ui/UiRegistration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace game;

namespace
{

struct GoldenCase
{
    int mLevel;
    std::uint64_t mSeed;
};

class GoldenMatchTest : public testing_support::HeadlessFixture,
                        public ::testing::WithParamInterface<GoldenCase>
{
protected:
    GoldenMatchTest()
        : HeadlessFixture(testing_support::TestEngineOptions{.mSeed = GetParam().mSeed,
                                                             .mAssetFolder = testing_support::kShippedAssets})
    {
        engine::RegisterEngineComponents();
        engine::RegisterUiKitComponents();
        RegisterUiComponents();
        RegisterTerrainComponents();
        RegisterStorageComponents();
        RegisterPublisherComponents();
        RegisterBattleComponents();
        RegisterGameComponents();
    }

    static std::string GoldenPath(int pLevel)
    {
        // The expected files sit in the source tree beside this test, next to the assets folder.
        return std::string(FORTDIG_ASSET_DIR) + "/../tests/game/golden/level" + std::to_string(pLevel) +
               ".txt";
    }

    /// Plays the level with an AI on each side; the event log of the match, one line per event.
    std::vector<std::string> Play(int pLevel)
    {
        GetEngine().RegisterScene(1, "Scenes/Home");
        GetEngine().RegisterScene(2, "Scenes/Battle");
        MatchRun& run = MatchRun::Current();
        run.mAutoplay = true;
        std::optional<MatchResult> result;
        run.DelMatchOver = [&result](const MatchResult& pResult) { result = pResult; };
        BattleEvents::Current().SetRecording(true);
        PlayerData::Instance().SetLevel(pLevel);
        GameManager::Instance().LoadGame();
        for (long frame = 0; frame < 60L * 150L && !result; ++frame)
        {
            StepFrames(1);
        }
        EXPECT_TRUE(result) << "the match ended";
        std::vector<std::string> lines = BattleEvents::Current().Lines();
        if (result)
        {
            lines.push_back("result " + result->Describe());
        }
        return lines;
    }
};

} // namespace

TEST_P(GoldenMatchTest, TheMatchLogIsTheExpectedOne)
{
    const std::vector<std::string> lines = Play(GetParam().mLevel);
    const std::string path = GoldenPath(GetParam().mLevel);
    if (const char* update = std::getenv("FORTDIG_UPDATE_GOLDEN");
        update != nullptr && std::string(update) == "1")
    {
        std::ofstream out(path);
        for (const std::string& line : lines)
        {
            out << line << '\n';
        }
        GTEST_SKIP() << "rewrote " << path;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in.good()) << path << " is missing; run with FORTDIG_UPDATE_GOLDEN=1 to write it";
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
    {
        expected.push_back(line);
    }
    // Line by line, so a failure points at the first event that differs.
    for (std::size_t i = 0; i < std::max(lines.size(), expected.size()); ++i)
    {
        const std::string got = i < lines.size() ? lines[i] : "<end>";
        const std::string want = i < expected.size() ? expected[i] : "<end>";
        ASSERT_EQ(got, want) << "event " << i + 1 << " of " << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GoldenMatchTest,
                         ::testing::Values(GoldenCase{1, 1}, GoldenCase{5, 7}, GoldenCase{10, 3},
                                           GoldenCase{40, 2}),
                         [](const auto& pInfo) { return "Level" + std::to_string(pInfo.param.mLevel); });
