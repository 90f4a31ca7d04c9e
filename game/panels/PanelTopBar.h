#pragma once
/// PanelTopBar: the coin counter at the top of the home and battle screens, with the settings button at
/// home. Panels that change the coins call UpdateCoin afterwards.

#include "engine/core/Handle.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "ui/BasePanel.h"

#include <functional>
#include <string_view>

namespace game
{

class PanelTopBar : public BasePanel
{
    ENGINE_COMPONENT(PanelTopBar)
public:
    /// Room beside the coin number for the coin icon and the box's rounded ends, in canvas units.
    static constexpr float kCoinBoxPadding = 120.0f;

    /// Called by prefab loading and cloning; lists the settings button, the coin text and the coin box.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Type name of the settings panel the settings button opens.
    static constexpr std::string_view kSettingsPanel = "PanelSettings";

    /// Called once, when the panel first becomes active: the settings button runs DelSettings, or without
    /// one opens the scene's settings panel.
    void Awake() override;
    /// Shows the coins (UpdateCoin).
    void OnOpen() override;

    /// Shows or hides the settings button (the battle hides it).
    void ShowSettings(bool pShow);
    /// Shows PlayerData's coins and fits the coin box to them: the number's preferred width plus
    /// kCoinBoxPadding; the box's height stays.
    void UpdateCoin();
    /// The coin icon of the coin box (the box itself when it has none), where won coins fly to; null
    /// without a box.
    const engine::RectTransform* CoinIcon() const;

    /// Run by the settings button instead of opening the settings panel, when set.
    std::function<void()> DelSettings;

    /// Opens the settings (home only).
    engine::Handle<engine::Button> mBtnSettings;
    /// The coins, in decimal.
    engine::Handle<engine::Text> mTxtCoin;
    /// The coin box around the icon and the number.
    engine::Handle<engine::RectTransform> mRctCoin;

private:
    /// The settings button.
    void OnClickSettings();
};

/// Called by panels after they change the coins: refreshes the top bar of the scene's UI root, when it
/// has one.
void RefreshTopBarCoin();

} // namespace game
