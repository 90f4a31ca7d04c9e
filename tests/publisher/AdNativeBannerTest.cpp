/*
 * Covers how the ad manager handles native ads and banners. The native size is saved the first
 * time it is set and read back by a later manager, while the show, load and hide calls leave
 * nothing ready and are checked by their log lines.
 */
#include "tests/publisher/AdTestEngine.h"

#include <string>

using namespace game;

namespace
{

class AdNativeBannerTest : public ad_testing::AdTestEngine
{
};

TEST_F(AdNativeBannerTest, TheFirstNativeBoundsStayAndAreReadAtStartUp)
{
    Manager().Init();
    Manager().SetNativeBoundsFist(320.5f, 50.0f);
    // The first size wins: this second call changes neither the sizes nor the saved text, and logs
    // nothing.
    Manager().SetNativeBoundsFist(640.0f, 100.0f);
    EXPECT_FLOAT_EQ(Manager().NativeWidth(), 320.5f);
    EXPECT_FLOAT_EQ(Manager().NativeHeight(), 50.0f);
    EXPECT_EQ(Logs().Count("inner ---- SetNativeBoundsFist, width : "), 1);
    EXPECT_EQ(GetEngine().GetPreferences().GetString("Ravlo_NativeWidthSaved"), "320.5");
    EXPECT_EQ(GetEngine().GetPreferences().GetString("Ravlo_NativeHeightSaved"), "50");

    GetEngine().GetPreferences().SetInt("Ravlo_HasRemoveAds", 1);
    // One frame is stepped after Destroy so that the old manager is gone before Manager() is used
    // again. The new one then has to take both the size and the flag from the preferences.
    engine::Object::Destroy(&Manager().GetGameObject());
    StepFrames(1);
    Manager().Init();
    EXPECT_FLOAT_EQ(Manager().NativeWidth(), 320.5f);
    EXPECT_FLOAT_EQ(Manager().NativeHeight(), 50.0f);
    EXPECT_TRUE(Manager().NoAds());
}

TEST_F(AdNativeBannerTest, NativeAdsAndBannersAreOffAndOnlyLog)
{
    Manager().Init();
    EXPECT_FALSE(Manager().ShowNative(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_TRUE(Logs().Contains("[RavloAdManager] ShowNative with frame, before isReadyNative"));
    // The line with the coordinates is missing, so the call stopped at the readiness check.
    EXPECT_FALSE(Logs().Contains("Ravlo: ShowNative, x : "));
    EXPECT_FALSE(Manager().IsReadyNative());
    EXPECT_FALSE(Manager().IsReadyBanner());
    Manager().LoadBanner();
    Manager().ForceReloadBanner();
    Manager().HideBanner(false);
    EXPECT_TRUE(Logs().Contains("Ravlo: LoadBanner"));
    EXPECT_TRUE(Logs().Contains("Ravlo: ForceReloadBanner"));
    EXPECT_TRUE(Logs().Contains("in RavloAdManager, HideBanner, _clean:False"));
    for (int call = 0; call < 5; ++call) // 3, 2, 1, 0, then refilled to 3 and one more
    {
        Manager().ReloadNative();
    }
    EXPECT_EQ(Manager().NativeRetryTimes(), 2);
    EXPECT_TRUE(Logs().Contains("Ravlo: ReloadNative. times : 0"));
}

} // namespace
