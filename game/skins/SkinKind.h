#pragma once
/// SkinKind: the facts that tell the three skin kinds (soldier, fort, monster) apart in the home lists:
/// tab, catalogue, saved lists, icon, ad placement and the home model that previews them.

#include "engine/math/Math.h"
#include "storage/SkinType.h"

#include <string>
#include <string_view>
#include <vector>

namespace game
{

class PlayerData;
class MainLogic;

struct SkinKind
{
    /// Index of the kind's tab on the home panel.
    int mTabIndex = 0;
    /// Rewarded-ad placement of the kind's list.
    std::string_view mPlacement;
    /// Icon sprite path, {0} the two-digit skin id.
    std::string_view mIconPath;
    /// The record's kind, which names the owned list and the equipped skin.
    SkinType mType = SkinType::Soldier;
    /// Owns, equips and saves a skin.
    bool (PlayerData::*mGetNew)(int) = nullptr;
    /// Shows a skin on the home model.
    void (MainLogic::*mPreview)(int) = nullptr;
    /// Blue model path, {0} the skin name.
    std::string_view mModelPath;
    /// Path in the model of the part that carries the skin's own colour.
    std::string_view mAccentPart;

    /// The icon path of pSkinID.
    std::string IconPath(int pSkinID) const;
    /// The colour of pSkinID's model at mAccentPart, which tells the skins of a kind apart; white when the
    /// model or the part is missing.
    engine::Color IconTint(int pSkinID) const;
    /// Whether the player owns pSkinID.
    bool IsOwned(int pSkinID) const;
    /// The equipped skin id.
    int Equipped() const;
    /// Equips pSkinID and saves; false (nothing changed) when the record refuses it.
    bool Equip(int pSkinID) const;
    /// Owns, equips and saves pSkinID.
    void GetNew(int pSkinID) const;
    /// Shows pSkinID on the home scene's model; nothing outside the home scene.
    void Preview(int pSkinID) const;
    /// Whether the home panel shows this kind's tab now.
    bool IsTabShown() const;
    /// Sends the ad-shown event of the kind's placement.
    void LogAdShown() const;

    /// Soldier skins: tab 0, "main_army".
    static const SkinKind& Soldier();
    /// Fort skins: tab 1, "main_building".
    static const SkinKind& Fort();
    /// Monster skins: tab 2, "main_monster".
    static const SkinKind& Monster();
};

} // namespace game
