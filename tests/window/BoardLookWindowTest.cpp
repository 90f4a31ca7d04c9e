// The board's ground and labels as a player sees them: ground with a grain that stays in its theme's
// colours, and troop digits drawn bold.

#include "tests/window/WindowFixture.h"

#include "battle/forts/FortBase.h"
#include "battle/hud/HUDFort.h"
#include "battle/map/MapManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "game/flow/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;
using namespace window_testing;

namespace
{

// Adds to the window fixture a way to find the renderers with grain switched on, so that a test
// can draw the same board with and without it.
class BoardLookWindowTest : public WindowFixture
{
protected:
    /// Every renderer of the battle scene that draws its ground grained.
    static std::vector<MeshRenderer*> GrainedRenderers()
    {
        std::vector<MeshRenderer*> out;
        for (GameObject* root : Engine::Get().ActiveScene().RootObjects())
        {
            // A root slot may hold null, and it is skipped before its children are searched.
            if (root == nullptr)
            {
                continue;
            }
            for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>(true))
            {
                // Selects by the flag's present value, so the list has to be taken before a test
                // clears the flags: afterwards it would come back empty and nothing could be
                // switched on again.
                if (renderer->mGrain)
                {
                    out.push_back(renderer);
                }
            }
        }
        return out;
    }
};

/// Mean length of the horizontal runs of pixels near white inside pBox: how thick the strokes are.
double MeanWhiteRun(const Screenshot& pShot, Rect pBox)
{
    // Rounds outwards to whole pixels and clamps to the frame, with x1 and y1 exclusive. A box at
    // 10.4 that is 5.2 wide covers columns 10 to 15.
    const int x0 = std::max(0, static_cast<int>(std::floor(pBox.mX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(pBox.mY)));
    const int x1 = std::min(pShot.mWidth, static_cast<int>(std::ceil(pBox.mX + pBox.mWidth)));
    const int y1 = std::min(pShot.mHeight, static_cast<int>(std::ceil(pBox.mY + pBox.mHeight)));
    long pixels = 0;
    long runs = 0;
    for (int y = y0; y < y1; ++y)
    {
        // Starts afresh on each row, so a run touching the right edge is not joined to one at the
        // left edge of the next row.
        bool inside = false;
        for (int x = x0; x < x1; ++x)
        {
            const bool white = Near(pShot.At(x, y), {255, 255, 255, 255}, 40);
            pixels += white ? 1 : 0;
            // A run is counted at its first white pixel. A row of white, white, dark, white gives
            // 3 pixels in 2 runs, a mean of 1.5.
            runs += white && !inside ? 1 : 0;
            inside = white;
        }
    }
    // With no white pixel the result is 0, which fails the caller's check that digits are drawn.
    return runs > 0 ? static_cast<double>(pixels) / static_cast<double>(runs) : 0.0;
}

TEST_F(BoardLookWindowTest, EveryThemesGroundHasAGrainWithinItsOwnColour)
{
    struct Case
    {
        int mLevel;
        int mMap;
        const char* mTheme;
    };
    const Case cases[] = {{1, 0, "forest"}, {6, 1, "ice age"}, {11, 2, "desert"}};
    StartGame(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mTheme);
        StartLevel(c.mLevel);
        Step(30, false);
        ASSERT_EQ(game::GameManager::Instance().CurrentMapID(), c.mMap);
        // The grained frame comes first, then the flags are cleared for the flat one. They are set
        // again before the next assertion, which could leave the test early.
        const Screenshot grained = Shoot();
        const std::vector<MeshRenderer*> renderers = GrainedRenderers();
        for (MeshRenderer* renderer : renderers)
        {
            renderer->mGrain = false;
        }
        const Screenshot flat = Shoot();
        for (MeshRenderer* renderer : renderers)
        {
            renderer->mGrain = true;
        }
        // The loops below use the same coordinates in both frames, so their sizes have to agree.
        ASSERT_EQ(grained.mWidth, flat.mWidth);

        // Without the grain the lit surface is one colour, the commonest on the board.
        std::map<std::tuple<int, int, int>, int> counts;
        for (int y = 0; y < flat.mHeight; ++y)
        {
            for (int x = 0; x < flat.mWidth; ++x)
            {
                const Color32 p = flat.At(x, y);
                ++counts[{p.r, p.g, p.b}];
            }
        }
        // Picks the colour with the highest pixel count; on a tie the first in red, green, blue
        // order wins.
        const auto surface =
            std::max_element(counts.begin(), counts.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; })
                ->first;
        const Color32 flatColour{static_cast<std::uint8_t>(std::get<0>(surface)),
                                 static_cast<std::uint8_t>(std::get<1>(surface)),
                                 static_cast<std::uint8_t>(std::get<2>(surface)), 255};

        double sum = 0.0;
        double squares = 0.0;
        long ground = 0;
        long outside = 0;
        for (int y = 0; y < flat.mHeight; ++y)
        {
            for (int x = 0; x < flat.mWidth; ++x)
            {
                // The flat frame decides which pixels are ground, by exact match, and the grained
                // frame is then measured at those places. Pieces, labels and shaded parts in other
                // colours stay out of the sums.
                if (!Near(flat.At(x, y), flatColour, 0))
                {
                    continue;
                }
                const Color32 p = grained.At(x, y);
                const double luma = Luma(p);
                sum += luma;
                squares += luma * luma;
                ++ground;
                // The theme's own colour, a little lighter or darker: each channel within a tenth.
                const auto far = [](int pGrained, int pFlat)
                { return std::abs(pGrained - pFlat) > pFlat / 10 + 2; };
                // The allowance uses integer division: a flat channel of 120 may move by 120 / 10
                // + 2 = 14. A pixel counts once, however many of its channels stray.
                outside += far(p.r, flatColour.r) || far(p.g, flatColour.g) || far(p.b, flatColour.b) ? 1 : 0;
            }
        }
        // Also keeps the divisions by ground below from dividing by zero.
        ASSERT_GT(ground, flat.mWidth * flat.mHeight / 10) << "the surface covers much of the board";
        const double mean = sum / static_cast<double>(ground);
        // Standard deviation as the mean of squares less the square of the mean. Lumas of 100 and
        // 110 in equal parts give 11050 - 11025 = 25, a spread of 5. Rounding can push the
        // difference just below zero, so it is clamped before the root.
        const double spread = std::sqrt(std::max(0.0, squares / static_cast<double>(ground) - mean * mean));
        EXPECT_GT(spread, 2.5) << "the ground's brightness varies";
        EXPECT_LT(spread, 12.0) << "but quietly";
        EXPECT_NEAR(mean, Luma(flatColour), Luma(flatColour) * 0.04) << "around the theme's colour";
        // Pieces move between the two frames and cover a few of the pixels sampled.
        EXPECT_LT(outside, ground / 200) << "the ground keeps to the theme's colour, within a tenth";
        RecordProperty(std::string("spread_") + std::to_string(c.mMap), std::to_string(spread));
    }
}

TEST_F(BoardLookWindowTest, TroopDigitsAreDrawnWithBoldStrokes)
{
    mProgramFont = true;
    StartGame(3);
    StartLevel(1);
    Step(30, false);
    game::MapManager* map = game::MapManager::Instance();
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(map->FortList().empty());
    const game::FortBase* fort = map->FortList().front().Get();
    ASSERT_NE(fort, nullptr);
    ASSERT_TRUE(fort->mHUD);
    Text* text = fort->mHUD->mTxtTroops.Get();
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(text->mText.empty());
    EXPECT_TRUE(text->mBold) << "the fort's label is bold as shipped";
    // Taken once, so the bold and the plain strokes are measured over the same area.
    const Rect box = text->GetGameObject().GetComponent<RectTransform>()->ScreenRect();

    text->mBold = true;
    const double bold = MeanWhiteRun(Shoot(), box);
    text->mBold = false;
    const double plain = MeanWhiteRun(Shoot(), box);
    text->mBold = true;
    // Every run is at least one pixel long, so a mean above 1 needs some strokes wider than that,
    // and an empty box gives 0.
    ASSERT_GT(plain, 1.0) << "the digits are drawn";
    // Plain strokes averaging 4 px would need bold ones above 5 px.
    EXPECT_GT(bold, plain * 1.25) << "bold strokes are wider: " << bold << " px beside " << plain << " px";
}

} // namespace
