/*
 * Repairs a loaded record in place so that it meets the rules the other operations count on.
 * CheckLoaded clamps the numbers, passes each skin kind to CheckSkinKind as a bundle of references
 * into the record, and then handles the unlocked monster skins and the skin in progress, which
 * belong to no bundle. Each repair is logged with the old value or the ids involved, while a
 * record that needs none passes silently.
 */
#include "engine/core/Contract.h"
#include "engine/log/Debug.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

using namespace engine;

namespace
{
bool Contains(const std::vector<int>& pList, int pValue)
{
    return std::find(pList.begin(), pList.end(), pValue) != pList.end();
}

/// Up to a few ids for one log line; a stored list can be arbitrarily long.
std::string IdList(const std::vector<int>& pIds)
{
    constexpr std::size_t kShown = 5;
    std::string out;
    for (std::size_t i = 0; i < pIds.size() && i < kShown; ++i)
    {
        // Seven ids 1 to 7 come out as "1, 2, 3, 4, 5, ... (7 in all)".
        out += (i == 0 ? "" : ", ") + std::to_string(pIds[i]);
    }
    if (pIds.size() > kShown)
    {
        out += ", ... (" + std::to_string(pIds.size()) + " in all)";
    }
    return out;
}

void ClampField(int& pValue, int pMin, int pMax, std::string_view pField)
{
    const int clamped = std::clamp(pValue, pMin, pMax);
    if (clamped != pValue)
    {
        // Logged before the assignment, because the message quotes the old value.
        Debug::LogWarning("PlayerData.{}: the stored value {} is outside {}..{}; set to {}.", pField, pValue,
                          pMin, pMax, clamped);
        pValue = clamped;
    }
}

/// One skin kind: the equipped id, the owned list that must hold it, and their catalogue.
struct SkinKind
{
    // The references bind to the record's own members, so CheckSkinKind can change them even
    // though it takes the bundle as const.
    int& mEquipped;
    std::vector<int>& mOwned;
    std::string_view mEquippedField;
    std::string_view mOwnedField;
    const std::vector<int>& mCatalogue;
    std::string_view mCatalogueField;
};

/// Ids of pList outside pCatalogue, removed from pList.
std::vector<int> DropOutside(std::vector<int>& pList, const std::vector<int>& pCatalogue)
{
    std::vector<int> dropped;
    // The predicate notes each id it rejects, so one pass both filters and reports. It captures by
    // reference because the algorithm may copy it. The ids that stay keep their order.
    std::erase_if(pList,
                  [&](int pId)
                  {
                      const bool outside = !Contains(pCatalogue, pId);
                      if (outside)
                      {
                          dropped.push_back(pId);
                      }
                      return outside;
                  });
    return dropped;
}

void CheckSkinKind(const SkinKind& pKind)
{
    // GameConfig never keeps an empty catalogue.
    ENGINE_ASSERT(!pKind.mCatalogue.empty());
    // The equipped skin is settled before the owned list, which has to hold the final one. With
    // catalogue {1, 2, 3}, equipped 9 and owned {9, 2}, the equipped skin becomes 1, 9 is dropped
    // and the owned list ends as {2, 1}.
    if (!Contains(pKind.mCatalogue, pKind.mEquipped))
    {
        Debug::LogWarning("PlayerData.{}: the stored skin {} is not in GameConfig.{}; equipped the first-run "
                          "skin {}.",
                          pKind.mEquippedField, pKind.mEquipped, pKind.mCatalogueField,
                          pKind.mCatalogue.front());
        pKind.mEquipped = pKind.mCatalogue.front();
    }
    const std::vector<int> dropped = DropOutside(pKind.mOwned, pKind.mCatalogue);
    // The equipped skin is in the catalogue by now, so it is missing only if the stored list
    // lacked it.
    const bool addEquipped = !Contains(pKind.mOwned, pKind.mEquipped);
    if (addEquipped)
    {
        pKind.mOwned.push_back(pKind.mEquipped);
    }
    if (dropped.empty() && !addEquipped)
    {
        return;
    }
    // Both changes to the owned list go into one message; " and " appears only when ids were
    // dropped and the equipped skin was added.
    std::string change;
    if (!dropped.empty())
    {
        change = "dropped the skins not in GameConfig." + std::string(pKind.mCatalogueField) + " (" +
                 IdList(dropped) + ")";
    }
    if (addEquipped)
    {
        change +=
            (change.empty() ? "" : " and ") + ("added the equipped skin " + std::to_string(pKind.mEquipped));
    }
    Debug::LogWarning("PlayerData.{}: {}.", pKind.mOwnedField, change);
}
} // namespace

void PlayerData::CheckLoaded()
{
    const GameConfig& config = GameConfig::Instance();
    ClampField(mCurLevel, 1, std::numeric_limits<int>::max(), "mCurLevel");
    ClampField(mCoin, 0, std::numeric_limits<int>::max(), "mCoin");
    ClampField(mMonsterSkinProgress, 0, 100, "mMonsterSkinProgress");

    CheckSkinKind({mCurSoldierSkin, mOwnedSoldierSkins, "CurSoldierSkin", "OwnedSoldierSkins",
                   config.AllSoldierSkin, "AllSoldierSkin"});
    CheckSkinKind(
        {mCurFortSkin, mOwnedFortSkins, "CurFortSkin", "OwnedFortSkins", config.AllFortSkin, "AllFortSkin"});
    CheckSkinKind({mCurMonsterSkin, mOwnedMonsterSkins, "CurMonsterSkin", "OwnedMonsterSkins",
                   config.AllMonsterSkin, "AllMonsterSkin"});

    // No skin has to be in this list, so it is only filtered and may end up empty.
    if (const std::vector<int> dropped = DropOutside(mUnlockedMonsterSkins, config.AllMonsterSkin);
        !dropped.empty())
    {
        Debug::LogWarning(
            "PlayerData.UnlockedMonsterSkins: dropped the skins not in GameConfig.AllMonsterSkin "
            "({}).",
            IdList(dropped));
    }
    // -1 means none and is in no catalogue, so it is let through first. mSkinDisplayIndex gets no
    // check here because FindMonsterSkin wraps it into the catalogue.
    if (mCurUnlockedMSkin != -1 && !Contains(config.AllMonsterSkin, mCurUnlockedMSkin))
    {
        Debug::LogWarning(
            "PlayerData.mCurUnlockedMSkin: the stored skin {} is not in GameConfig.AllMonsterSkin; "
            "set to -1 (none in progress).",
            mCurUnlockedMSkin);
        mCurUnlockedMSkin = -1;
    }
}

} // namespace game
