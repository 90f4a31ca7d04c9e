// The bonus-skin panel's preview shows the offered fort whole, inside its frame, seen from the front and a
// little above as the new-monster preview shows its monster: the lit roof over the shaded walls.

#include "tests/window/WindowFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/panels/PanelBonus.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"
#include "tests/testing/PlayerRecordSeed.h"
#include "ui/UIManager.h"
#include "ui/effects/UIAvatarImage.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace window_testing;

namespace
{

class BonusPreviewWindowTest : public WindowFixture
{
};

TEST_F(BonusPreviewWindowTest, TheFortPreviewShowsTheWholeFortTiltedInsideItsFrame)
{
    StartGame(5);
    StartLevel(1);
    Step(30, false);
    ASSERT_EQ(GetEngine().ActiveSceneIndex(), 2);
    // With every soldier skin owned the panel offers a fort skin.
    testing_support::SeedPlayerRecord({{"OwnedSoldierSkins", game::GameConfig::Instance().AllSoldierSkin}});
    auto* panel = game::UIManager::Instance()->OpenUI<game::PanelBonus>();
    ASSERT_NE(panel, nullptr);
    Step(30, false);
    ASSERT_EQ(panel->mSkinType, game::PanelBonus::kFortSkin);
    ASSERT_TRUE(panel->mAVIBonus && panel->mAVIBonus->mAvatar) << "the panel shows the offered fort";

    const Rect frame = BoxOf(panel->GetTransform(), "Card/Preview");
    ASSERT_GT(frame.mWidth, 100.0f);
    const Screenshot shot = Shoot();
    // The model: what is not the frame's pale ground.
    const Color32 ground{0xEA, 0xF2, 0xFB, 0xFF};
    int total = 0;
    const int model = CountInside(
        shot, frame, [&](Color32 p) { return !Near(p, ground, 10); }, total);
    ASSERT_GT(model, total / 20) << "the fort shows in the preview";

    // Its box on the screen, and the brightness of its upper and lower thirds.
    int x0 = shot.mWidth;
    int y0 = shot.mHeight;
    int x1 = -1;
    int y1 = -1;
    auto inFrame = [&](int pX, int pY) {
        return frame.Contains({static_cast<float>(pX) + 0.5f, static_cast<float>(pY) + 0.5f});
    };
    for (int y = 0; y < shot.mHeight; ++y)
    {
        for (int x = 0; x < shot.mWidth; ++x)
        {
            if (inFrame(x, y) && !Near(shot.At(x, y), ground, 10))
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    ASSERT_GE(x1, x0);
    // Cut by the frame, the model would run into its edges: it keeps a margin on every side.
    const float marginX = frame.mWidth * 0.04f;
    const float marginY = frame.mHeight * 0.04f;
    EXPECT_GT(static_cast<float>(x0), frame.mX + marginX) << "left";
    EXPECT_LT(static_cast<float>(x1 + 1), frame.mX + frame.mWidth - marginX) << "right";
    EXPECT_GT(static_cast<float>(y0), frame.mY + marginY);
    EXPECT_LT(static_cast<float>(y1 + 1), frame.mY + frame.mHeight - marginY);

    // Seen from above, a round tower is a disc, alike at both ends; tilted, its walls stand up under the
    // roof, so it stays nearly as high as wide (a bare disc tilted as far would be a flat ellipse), its
    // roof in light at one end and its walls in shade at the other.
    const int width = x1 - x0 + 1;
    const int height = y1 - y0 + 1;
    EXPECT_GT(height, width * 4 / 5) << width << " x " << height << " pixels";
    auto thirdLuma = [&](int pFrom, int pTo)
    {
        double sum = 0.0;
        int count = 0;
        for (int y = pFrom; y < pTo; ++y)
        {
            for (int x = x0; x <= x1; ++x)
            {
                if (inFrame(x, y) && !Near(shot.At(x, y), ground, 10))
                {
                    sum += Luma(shot.At(x, y));
                    ++count;
                }
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    const double first = thirdLuma(y0, y0 + height / 3);
    const double last = thirdLuma(y1 + 1 - height / 3, y1 + 1);
    EXPECT_GT(std::fabs(first - last), 20.0) << "the two ends of the fort look alike (" << first << ", "
                                             << last << "): it is seen from straight above";
}

} // namespace
