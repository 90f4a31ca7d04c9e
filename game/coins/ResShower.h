#pragma once
/// ResShower: an animated coin counter, a coin icon with a number and a small change label. It flies a
/// burst of coin sprites from a point of the 3D world into the icon while the number counts up in steps,
/// pops a change label such as "+25", punches the icon and shakes the number red when coins are short.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"

#include <cstdint>

namespace game
{

class ResShower : public engine::Component
{
    ENGINE_COMPONENT(ResShower)
public:
    /// Where the number and the change label rest, beside the icon.
    static constexpr engine::Vector2 kLabelRest{32.0f, 0.0f};
    /// Seconds between two coins landing and between two steps of the count.
    static constexpr float kFlyDelta = 0.05f;
    /// Seconds from the burst to the first step of the count.
    static constexpr float kCountWait = 1.0f;
    /// Colour of a gain.
    static constexpr engine::Color kGainColor{0.153f, 0.682f, 0.376f, 1.0f};
    /// Colour of a loss or of nothing, and of the short-of-coins shake.
    static constexpr engine::Color kLossColor{0.922f, 0.341f, 0.341f, 1.0f};

    /// Called by prefab loading and cloning; lists the template, the icon, the two texts and the cameras.
    void Visit(engine::FieldVisitor& pVisitor) override;

    /// Called by the owner: the camera of the 3D world and the camera of the UI canvas.
    void SetCamera(engine::Camera* pMainCam, engine::Camera* pUICam);
    /// The full fly-in: pFlyCount coins burst out from pWorldPos and land in the icon kFlyDelta apart, the
    /// change label shows pCoinCount, and after kCountWait the number counts up in pFlyCount steps of
    /// kFlyDelta, the last one showing pFinalCount.
    void FlyCoins(engine::Vector3 pWorldPos, int pFlyCount, int pCoinCount, int pFinalCount);
    /// One coin: a clone of mTplCurrency under the icon at pWorldPos's place jumps out at once (0.5 s),
    /// then after pDelay + 0.5 s moves into the icon (0.5 s) and is removed.
    void FlyOneCoin(engine::Vector3 pWorldPos, float pDelay);
    /// The change label: "+N" (or "-N"), green for a gain and red otherwise, drops and fades in, stays,
    /// then rises and fades out; a new label restarts both animations.
    void PopCoinChange(int pChangedNum);
    /// The displayed number (the text read as an integer, 0 when it is none) plus pAddCount.
    void RefreshCoins(int pAddCount);
    /// The displayed number becomes mFinalCount.
    void RefreshCoinsWithoutAni();
    /// Punches pRect's scale by 1.2 over 0.3 s (10 swings, full elasticity); it ends at scale 1.
    void PunchIcon(engine::RectTransform& pRect);
    /// The number turns red and shakes up and down (0.5 s), then is white again at kLabelRest.
    void ShowNotEnoughCoin();

    /// pWorldPos in pRect's own space: projected to the screen through pMainCam (world x and y when there
    /// is none), then into pRect through pUICam; (0, 0) when the conversion fails.
    static engine::Vector2 GetLocalPosInRect(engine::Vector3 pWorldPos, const engine::RectTransform& pRect,
                                             const engine::Camera* pMainCam, const engine::Camera* pUICam);

    /// Template of one flying coin sprite (with a RectTransform).
    engine::Handle<engine::GameObject> mTplCurrency;
    /// The coin icon: parent and target of the flying coins.
    engine::Handle<engine::RectTransform> mRctCurrencyIcon;
    /// The displayed coin number.
    engine::Handle<engine::Text> mTxtCurrency;
    /// The change label.
    engine::Handle<engine::Text> mTxtCurrencyChange;
    /// Movement of the change label.
    engine::Sequence mPopTweenSequence;
    /// Fading of the change label.
    engine::Sequence mFadeTweenSequence;
    /// Camera of the 3D world.
    engine::Handle<engine::Camera> mMainCam;
    /// Camera of the UI canvas.
    engine::Handle<engine::Camera> mUICam;
    /// Number shown when a fly-in finishes.
    std::int32_t mFinalCount = 0;

private:
    /// The stepped count of a fly-in.
    void StartCount(float pFlyDelta, int pFlyCount, int pCoinCount);
    /// Sets the displayed number.
    void SetNumber(int pNumber);
};

} // namespace game
