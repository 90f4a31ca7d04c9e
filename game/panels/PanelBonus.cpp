/*
 * Offers a skin in exchange for a rewarded video. OnOpen settles the kind and id of the offer in
 * mSkinType and mSkinID, and everything after it reads those two: the ad placement, the model
 * path, the preview and the text. OnClickGet starts the video and hands over a callback that
 * grants the skin. Claiming does not leave the panel; only the skip button moves on.
 */
#include "game/panels/PanelBonus.h"

#include "battle/forts/FortModel.h"
#include "battle/forts/FortTypes.h"
#include "engine/core/Engine.h"
#include "engine/resources/FieldVisitor.h"
#include "game/flow/GameManager.h"
#include "game/panels/PanelSupport.h"
#include "publisher/RavloSDKManager.h"
#include "storage/Const.h"
#include "storage/LanguageConfig.h"
#include "storage/PlayerData.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace game
{

using namespace engine;

namespace
{
/// pText with every "{0}" replaced by pValue.
std::string ReplacePlaceholder(std::string pText, const std::string& pValue)
{
    constexpr std::string_view kPlaceholder = "{0}";
    // The search resumes behind the inserted value, so a value that itself contains "{0}" is not
    // expanded again. In "A {0}!" with "Fort" the match is at 2 and the search goes on from 6.
    for (std::size_t at = pText.find(kPlaceholder); at != std::string::npos;
         at = pText.find(kPlaceholder, at + pValue.size()))
    {
        pText.replace(at, kPlaceholder.size(), pValue);
    }
    return pText;
}
} // namespace

void PanelBonus::Visit(FieldVisitor& pVisitor)
{
    BasePanel::Visit(pVisitor);
    pVisitor.Field("mBtnGet", mBtnGet);
    pVisitor.Field("mBtnSkip", mBtnSkip);
    pVisitor.Field("mAVIBonus", mAVIBonus);
    pVisitor.Field("mTxtDesc", mTxtDesc);
    pVisitor.Field("mDSSkipBtn", mDSSkipBtn);
}

void PanelBonus::Awake()
{
    WireClick(mBtnGet, *this, &PanelBonus::OnClickGet);
    WireClick(mBtnSkip, *this, &PanelBonus::OnClickSkip);
}

void PanelBonus::OnOpen()
{
    const PlayerData& player = PlayerData::Instance();
    if (Random::Range(0, 2) == 1)
    {
        mSkinType = kFortSkin;
        mSkinID = player.NextFortSkin();
        // An id of -1 means this kind has nothing left to offer, so the other kind is tried. Type
        // and id change together, as the id only has meaning within its kind.
        if (mSkinID == -1)
        {
            mSkinType = kSoldierSkin;
            mSkinID = player.NextSoldierSkin();
        }
    }
    else
    {
        mSkinType = kSoldierSkin;
        mSkinID = player.NextSoldierSkin();
        if (mSkinID == -1)
        {
            mSkinType = kFortSkin;
            mSkinID = player.NextFortSkin();
        }
    }

    // Placement reads mSkinType, so the event can only be sent once the kind is settled.
    RavloSDKManager::Instance().LogEventByUmengAdShow(Placement());
    if (UIAvatarImage* preview = mAVIBonus.Get())
    {
        if (mSkinType == kFortSkin)
        {
            if (GameObject* model = preview->LoadAvatar(ModelPath(), kFortScale, {0.0f, 0.0f, 0.0f}))
            {
                if (FortModel* fort = model->GetComponent<FortModel>())
                {
                    fort->SetLevel(kFortLevel);
                }
            }
        }
        else
        {
            preview->LoadAvatar(ModelPath(), kSoldierScale, {0.0f, 0.0f, kSoldierRotationZ});
        }
    }

    if (Text* desc = mTxtDesc.Get())
    {
        const LanguageConfig& texts = LanguageConfig::Instance();
        desc->mText = ReplacePlaceholder(texts.GetText("Bonus"),
                                         texts.GetText(mSkinType == kFortSkin ? "Fort" : "Charactor"));
    }
    if (DelayShow* skip = mDSSkipBtn.Get())
    {
        skip->SetDelay(kSkipDelay);
    }
    // Undoes the hiding done by an earlier payout when the same panel opens again with a new
    // offer.
    ShowButton(mBtnGet, true);
}

void PanelBonus::OnClickGet()
{
    const Handle<PanelBonus> self(this);
    // Kind and id are copied at the click, so the payout grants the skin that was on offer then,
    // even if the panel has since moved to another one.
    auto onPaid = [self, skinType = mSkinType, skinID = mSkinID]
    {
        if (skinType == kFortSkin)
        {
            PlayerData::Instance().GetNewFortSkin(skinID);
        }
        else
        {
            PlayerData::Instance().GetNewSoldierSkin(skinID);
        }
        // The grant above goes through PlayerData and does not need the panel; only hiding the
        // button does, and that is skipped if the panel is gone.
        if (PanelBonus* panel = self.Get())
        {
            ShowButton(panel->mBtnGet, false);
        }
    };
    RavloSDKManager::Instance().PlayRewardAd(Placement(), std::move(onPaid));
}

void PanelBonus::OnClickSkip()
{
    GameManager::Instance().ToNext();
}

std::string PanelBonus::ModelPath() const
{
    // Both formats are filled with the same three arguments in the same order: type name, skin
    // folder, camp name. A change to one format's placeholders has to fit that order.
    const std::string_view format =
        mSkinType == kFortSkin ? Const::Path::FortModel : Const::Path::SoldierModel;
    return fmt::format(fmt::runtime(format), FortTypeName(FortType::Infantry),
                       Const::Path::FormatSkin(mSkinID), CampName(GameManager::PlayerCamp()));
}

std::string PanelBonus::Placement() const
{
    return std::string(mSkinType == kFortSkin ? Const::AdsValue::ResultFort : Const::AdsValue::ResultSoldier);
}

} // namespace game
