#include "game/panels/PanelTopBar.h"

#include "engine/core/GameObject.h"
#include "engine/resources/FieldVisitor.h"
#include "game/panels/PanelSupport.h"
#include "storage/PlayerData.h"
#include "ui/UIManager.h"

#include <string>

namespace game
{

using namespace engine;

void PanelTopBar::Visit(FieldVisitor& pVisitor)
{
    BasePanel::Visit(pVisitor);
    pVisitor.Field("mBtnSettings", mBtnSettings);
    pVisitor.Field("mTxtCoin", mTxtCoin);
    pVisitor.Field("mRctCoin", mRctCoin);
}

void PanelTopBar::Awake()
{
    WireClick(mBtnSettings, *this, &PanelTopBar::OnClickSettings);
}

void PanelTopBar::OnClickSettings()
{
    if (DelSettings)
    {
        DelSettings();
        return;
    }
    // The settings panel is found by its type's name: the top bar is shared by scenes that have none.
    if (UIManager* manager = UIManager::Instance())
    {
        manager->OpenUIByName(kSettingsPanel);
    }
}

void PanelTopBar::OnOpen()
{
    UpdateCoin();
}

void PanelTopBar::ShowSettings(bool pShow)
{
    ShowButton(mBtnSettings, pShow);
}

void PanelTopBar::UpdateCoin()
{
    Text* coin = mTxtCoin.Get();
    if (coin == nullptr)
    {
        return;
    }
    coin->mText = std::to_string(PlayerData::Instance().Coin());
    if (RectTransform* box = mRctCoin.Get())
    {
        // The width comes from the size delta and the anchors' spread; only the size delta is ours to set.
        const float stretched = box->GetRect().mWidth - box->mSizeDelta.x;
        // A box 300 wide with a size delta of 100 gets 200 from its anchors; for a number 130 wide
        // the delta becomes 130 + 120 - 200 = 50, making the box 250 wide.
        box->mSizeDelta.x = coin->PreferredWidth() + kCoinBoxPadding - stretched;
    }
}

void RefreshTopBarCoin()
{
    if (UIManager* manager = UIManager::Instance())
    {
        if (PanelTopBar* topBar = manager->GetUI<PanelTopBar>())
        {
            topBar->UpdateCoin();
        }
    }
}

const engine::RectTransform* PanelTopBar::CoinIcon() const
{
    const engine::RectTransform* box = mRctCoin.Get();
    if (box == nullptr)
    {
        return nullptr;
    }
    const engine::Transform* icon = box->GetTransform().Find("ImgCoin");
    const auto* iconRect =
        icon != nullptr ? icon->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    return iconRect != nullptr ? iconRect : box;
}

} // namespace game
