#pragma once
/// PlayerData: everything the player keeps between runs: level, coins, skins, monster-skin progress and
/// two result-screen flags. Stored whole under "PlayerData" (see StorageBase). Operations run on
/// PlayerData::Instance(). Every operation that changes the record saves it before it returns (or, under a
/// OneSave, at its end), so a change survives the process being killed right after. Every field is private:
/// the operations keep coins at 0 or more, the monster progress within 0..100, skins within GameConfig's
/// catalogues and the equipped skins among the owned ones. Publisher calls go through PlayerDataEvents.

#include "storage/SkinType.h"
#include "storage/StorageBase.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace game
{

class StrictJsonReader;

class PlayerData : public StorageBase<PlayerData>
{
public:
    /// Record key and type name.
    static constexpr std::string_view TypeName() { return "PlayerData"; }

    /// Equipped soldier skin id.
    int CurSoldierSkin() const { return mCurSoldierSkin; }
    /// Equipped fort skin id.
    int CurFortSkin() const { return mCurFortSkin; }
    /// Equipped monster skin id.
    int CurMonsterSkin() const { return mCurMonsterSkin; }
    /// Soldier skins the player owns.
    const std::vector<int>& OwnedSoldierSkins() const { return mOwnedSoldierSkins; }
    /// Fort skins the player owns.
    const std::vector<int>& OwnedFortSkins() const { return mOwnedFortSkins; }
    /// Monster skins the player owns.
    const std::vector<int>& OwnedMonsterSkins() const { return mOwnedMonsterSkins; }
    /// Monster skins whose progress reached 100 % (owned ones included).
    const std::vector<int>& UnlockedMonsterSkins() const { return mUnlockedMonsterSkins; }
    /// The equipped skin of pKind.
    int EquippedSkin(SkinType pKind) const;
    /// The skins of pKind the player owns.
    const std::vector<int>& OwnedSkins(SkinType pKind) const;
    /// Level to be played next.
    int CurrentLevel() const { return mCurLevel; }
    /// Coins.
    int Coin() const { return mCoin; }
    /// Progress towards the monster skin in progress, 0..100.
    int MSkinProgress() const { return mMonsterSkinProgress; }
    /// Whether the store-review prompt was shown once.
    bool HasShowComment() const { return mHasShowComment; }
    /// Whether a result-screen rewarded ad paid out since the last level increase.
    bool HasClickedResultAd() const { return mHasClickedResultAd; }
    /// The monster skin in progress; -1 = none.
    int CurUnlockedMSkin() const { return mCurUnlockedMSkin; }
    /// Catalogue index where the next monster-skin search starts; -1 = never searched.
    int SkinDisplayIndex() const { return mSkinDisplayIndex; }

    /// While one lives, the record's operations change it without writing it, and its end writes the
    /// record once when anything changed: changes that must never be stored apart (a payment and what it
    /// pays for) are made under one. They nest; the outermost one writes.
    class OneSave
    {
    public:
        explicit OneSave(PlayerData& pRecord);
        ~OneSave();
        OneSave(const OneSave&) = delete;
        OneSave& operator=(const OneSave&) = delete;

    private:
        PlayerData& mRecord;
    };

    /// First run: equips, owns (and for monsters unlocks) element 0 of each skin catalogue.
    void InitFirstDefault() override;
    /// Called by Load on a stored record: one warning per field it changes, and Load then saves the
    /// result, so a bad value is reported once, not at every start. Against GameConfig's catalogues:
    ///  - mCurLevel below 1 becomes 1; mCoin below 0 becomes 0; mMonsterSkinProgress is clamped to 0..100.
    ///  - CurSoldierSkin, CurFortSkin, CurMonsterSkin outside their catalogue become its first skin (the
    ///    first-run skin), not a clamped id: a neighbouring id would hand out a skin never earned.
    ///  - OwnedSoldierSkins, OwnedFortSkins, OwnedMonsterSkins and UnlockedMonsterSkins lose ids outside
    ///    their catalogue; an owned list always holds its equipped skin (added when missing).
    ///  - mCurUnlockedMSkin neither -1 nor in the monster catalogue becomes -1 (the next call searches).
    void CheckLoaded() override;

    /// Sets the level to max(pLevel, 1); saves.
    void SetLevel(int pLevel);
    /// After a won level: the new-user attribution event when the remote "NewUserPassXLevel" equals the
    /// level just won and the user is new; clears mHasClickedResultAd; next level; saves.
    void AddLevel();
    /// Adds pCoinDelta (negative to spend; a gain stops at the largest int) and saves. A spend of more
    /// than the coins is refused with a warning: the coins stay as they are and the result is false.
    bool ChangeCoin(int pCoinDelta);
    /// Spends pPrice coins on what pGrant gives (a skin): both land in the same save, so a stored record
    /// never holds the coins spent without what they bought. Refused like ChangeCoin (pGrant not run) when
    /// the coins are short.
    bool BuyWith(int pPrice, const std::function<void()>& pGrant);
    /// Opens the store-review prompt the first time only; saves when it notes that.
    void CheckComment();
    /// CheckComment's note without the prompt: true when this call noted the first showing (the caller
    /// then opens the prompt), and saves then; false once noted.
    bool TakeCommentTurn();
    /// Notes that a result-screen rewarded ad paid out. Saves.
    void MarkResultAd();
    /// A random soldier skin id the player does not own, or -1 when every one is owned.
    int NextSoldierSkin() const;
    /// A random fort skin id the player does not own, or -1 when every one is owned.
    int NextFortSkin() const;
    /// Owns (with the unlock event when new) and equips soldier skin pSkinID; saves. An id outside
    /// GameConfig's catalogue is refused with a warning (false).
    bool GetNewSoldierSkin(int pSkinID);
    /// Owns (with the unlock event when new) and equips fort skin pSkinID; saves. Refused as above.
    bool GetNewFortSkin(int pSkinID);
    /// Owns (with the unlock event when new) and equips monster skin pSkinID; saves. Refused as above.
    bool GetNewMonsterSkin(int pSkinID);
    /// Equips skin pSkinID of pKind and saves. Refused with a warning (false, nothing changed) when the id is
    /// outside the kind's catalogue or not owned: owning goes through the buy and unlock operations.
    bool Equip(SkinType pKind, int pSkinID);
    /// Whether the bonus-skin offer is shown after a win: never after a paid result ad or when every
    /// soldier and fort skin is owned, else with the configured chance.
    bool NeedShowBonus() const;
    /// Adds the configured progress, kept within 0..100; saves.
    void AddMSkinProgress();
    /// The progress AddMSkinProgress would leave, changing nothing.
    int MSkinProgressAfterStep() const;
    /// The monster skin in progress (found anew when progress is 0 or 100), or -1 when every monster skin
    /// is unlocked; saves unless a skin is already in progress at 1..99 %.
    int NextMonsterSkin();
    /// The skin NextMonsterSkin would return now, changing nothing.
    int PeekMonsterSkin() const;
    /// Unlocks monster skin pSkinID and resets the progress to 0; saves. An id outside the monster
    /// catalogue is refused with a warning (false).
    bool UnlockNewMonsterSkin(int pSkinID);

    /// Called by StorageBase with the stored object: reads every field present, strictly typed.
    void Read(StrictJsonReader& pReader);
    /// Called by StorageBase: every field by its name.
    nlohmann::json ToJson() const;

private:
    /// Equipped soldier skin id; stored as "CurSoldierSkin" (and so on for the skin fields below).
    int mCurSoldierSkin = 0;
    /// Equipped fort skin id.
    int mCurFortSkin = 0;
    /// Equipped monster skin id.
    int mCurMonsterSkin = 0;
    /// Soldier skins the player owns.
    std::vector<int> mOwnedSoldierSkins;
    /// Fort skins the player owns.
    std::vector<int> mOwnedFortSkins;
    /// Monster skins the player owns.
    std::vector<int> mOwnedMonsterSkins;
    /// Monster skins whose progress reached 100 % (owned ones included).
    std::vector<int> mUnlockedMonsterSkins;
    /// Level to be played next, 1-based.
    int mCurLevel = 1;
    /// Coins, never below 0.
    int mCoin = 100;
    /// Whether the store-review prompt was shown once.
    bool mHasShowComment = false;
    /// Whether a result-screen rewarded ad paid out since the last level increase.
    bool mHasClickedResultAd = false;
    /// Progress 0..100 towards the monster skin in progress.
    int mMonsterSkinProgress = 0;
    /// Id of the monster skin in progress; -1 = none.
    int mCurUnlockedMSkin = -1;
    /// Index into AllMonsterSkin where the next monster-skin search starts; -1 = never searched.
    int mSkinDisplayIndex = -1;
    /// Open OneSave scopes; while above 0 a save only marks mSaveDue.
    int mSavesHeld = 0;
    /// A save was held back by a OneSave.
    bool mSaveDue = false;

    /// The record's own save: written now, or at the end of the outermost OneSave.
    void SaveChange();
    /// AddLevel without the save.
    void RaiseLevel();
    /// Changes the coins by pCoinDelta without saving; false (with a warning) for a spend of more than
    /// the coins, which changes nothing.
    bool MoveCoins(int pCoinDelta);
    /// The monster skin NextMonsterSkin settles on and its catalogue index (-1, -1 when none), with
    /// pSearchFrom the index its search starts at.
    std::pair<int, int> FindMonsterSkin(int pSearchFrom) const;
};

} // namespace game
