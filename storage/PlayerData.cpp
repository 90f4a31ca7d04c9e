/*
 * Changes the player's record in memory and keeps the writing apart from the changing. An
 * operation that can be refused checks its input first, against the fields or GameConfig's
 * catalogues, and returns false before it touches anything; otherwise it changes the fields and
 * ends in SaveChange. SaveChange writes at once, unless a OneSave is alive: then it sets a flag
 * that the outermost scope acts on when it ends. MoveCoins and RaiseLevel change fields without
 * saving, so their callers decide when the write happens. Read and ToJson share the stored field
 * names and must stay in step.
 */
#include "storage/PlayerData.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "storage/Const.h"
#include "storage/GameConfig.h"
#include "storage/PlayerDataEvents.h"
#include "storage/StrictJsonReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <utility>

namespace game
{

namespace
{
bool Contains(const std::vector<int>& pList, int pValue)
{
    return std::find(pList.begin(), pList.end(), pValue) != pList.end();
}

/// A random id of pAll that pOwned lacks, or -1.
int RandomUnowned(const std::vector<int>& pAll, const std::vector<int>& pOwned)
{
    // Choosing among the missing ids takes one draw, with no retry on an owned one: pAll {1, 2, 3}
    // and pOwned {2} leave {1, 3}. The draw is used as an index, so Range must leave out its upper
    // bound.
    std::vector<int> candidates;
    for (const int id : pAll)
    {
        if (!Contains(pOwned, id))
        {
            candidates.push_back(id);
        }
    }
    // Must come before the draw, which would otherwise index an empty list. The -1 is passed on by
    // NextSoldierSkin and NextFortSkin and tested in NeedShowBonus.
    if (candidates.empty())
    {
        return -1;
    }
    return candidates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

/// The whole text as a decimal integer (surrounding blanks and a leading sign allowed), like the platform's
/// integer parse of remote parameters.
std::optional<int> ParseInteger(std::string_view pText)
{
    // The cast matters: std::isspace is undefined for a negative char, which a byte above 127 can
    // be.
    while (!pText.empty() && std::isspace(static_cast<unsigned char>(pText.front())))
    {
        pText.remove_prefix(1);
    }
    while (!pText.empty() && std::isspace(static_cast<unsigned char>(pText.back())))
    {
        pText.remove_suffix(1);
    }
    // from_chars takes a leading minus but not a plus, so "+7" is read as "7".
    if (!pText.empty() && pText.front() == '+')
    {
        pText.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), value);
    // from_chars stops quietly at the first character it cannot use, so "12a" would pass as 12
    // without the test of end. A value outside int comes back as an error.
    if (pText.empty() || error != std::errc() || end != pText.data() + pText.size())
    {
        return std::nullopt;
    }
    return value;
}

/// Whether pSkinID is in pCatalogue; a warning naming pWhat and the catalogue when not.
bool InCatalogue(int pSkinID, const std::vector<int>& pCatalogue, std::string_view pWhat,
                 std::string_view pCatalogueName)
{
    if (Contains(pCatalogue, pSkinID))
    {
        return true;
    }
    engine::Debug::LogWarning("PlayerData.{}: skin {} is not in GameConfig.{}; refused.", pWhat, pSkinID,
                              pCatalogueName);
    return false;
}

/// Owns (sending the unlock event when new) and equips one skin kind.
void GetNewSkin(int pSkinID, std::vector<int>& pOwned, int& pEquipped, std::string_view pEvent,
                std::string_view pKey, const std::string& pName)
{
    // An id already owned is neither added twice nor reported again, but it is still equipped. The
    // callers check the catalogue before this and save after it.
    if (!Contains(pOwned, pSkinID))
    {
        pOwned.push_back(pSkinID);
        PlayerDataEvents::Current().LogEventByUmeng(std::string(pEvent), std::string(pKey), pName);
    }
    pEquipped = pSkinID;
}
} // namespace

PlayerData::OneSave::OneSave(PlayerData& pRecord) : mRecord(pRecord)
{
    ++mRecord.mSavesHeld;
}

PlayerData::OneSave::~OneSave()
{
    // The decrement comes first, so of two nested scopes the inner one takes the count from 2 to 1
    // and writes nothing. The exchange clears the flag, so a later scope in which nothing changes
    // does not write.
    if (--mRecord.mSavesHeld == 0 && std::exchange(mRecord.mSaveDue, false))
    {
        mRecord.WriteRecord();
    }
}

void PlayerData::SaveChange()
{
    if (mSavesHeld > 0)
    {
        mSaveDue = true;
        return;
    }
    WriteRecord();
}

void PlayerData::InitFirstDefault()
{
    const GameConfig& config = GameConfig::Instance();
    // at(0) throws on an empty catalogue instead of reading past its end.
    mCurSoldierSkin = config.AllSoldierSkin.at(0);
    mCurFortSkin = config.AllFortSkin.at(0);
    mCurMonsterSkin = config.AllMonsterSkin.at(0);
    // The ids are appended, so this expects the empty lists of a fresh record.
    mOwnedSoldierSkins.push_back(mCurSoldierSkin);
    mOwnedFortSkins.push_back(mCurFortSkin);
    mOwnedMonsterSkins.push_back(mCurMonsterSkin);
    mUnlockedMonsterSkins.push_back(mCurMonsterSkin);
}

void PlayerData::SetLevel(int pLevel)
{
    mCurLevel = std::max(pLevel, 1);
    SaveChange();
}

void PlayerData::AddLevel()
{
    RaiseLevel();
    SaveChange();
}

void PlayerData::RaiseLevel()
{
    const PlayerDataEvents& events = PlayerDataEvents::Current();
    // Text that is not an integer gives an empty optional, which equals no level, so no event is
    // sent.
    const std::optional<int> newUserLevel = ParseInteger(events.OnlineParam("NewUserPassXLevel"));
    // Compared before the level goes up: a parameter of "5" matches when level 5 has just been
    // won.
    if (newUserLevel == mCurLevel && events.IsNewUser())
    {
        events.LogEventByTenjin("new_user_pass_level");
    }
    mHasClickedResultAd = false;
    // At the largest int the level stays put, since incrementing it would overflow.
    if (mCurLevel < std::numeric_limits<int>::max())
    {
        ++mCurLevel;
    }
}

bool PlayerData::ChangeCoin(int pCoinDelta)
{
    if (!MoveCoins(pCoinDelta))
    {
        return false;
    }
    SaveChange();
    return true;
}

bool PlayerData::BuyWith(int pPrice, const std::function<void()>& pGrant)
{
    // Opened before the coins move, so saves made by operations inside pGrant are held back and
    // the payment is written together with what it bought.
    const OneSave save(*this);
    // Widened: the price of a spend may be the most negative int's opposite.
    if (!MoveCoins(static_cast<int>(std::clamp<long long>(-static_cast<long long>(pPrice),
                                                          std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()))))
    {
        // Nothing is marked as due on this path, so the end of the scope causes no write of its
        // own.
        return false;
    }
    pGrant();
    // With the scope open this only sets the flag; the write comes when save is destroyed on
    // return. It is needed because MoveCoins marks nothing, and pGrant may not call a saving
    // operation.
    SaveChange();
    return true;
}

bool PlayerData::MoveCoins(int pCoinDelta)
{
    // Widened so that a large delta cannot overflow.
    const long long coins = static_cast<long long>(mCoin) + pCoinDelta;
    // With 30 coins a delta of -50 gives -20 and is refused, while -30 gives 0 and passes.
    if (coins < 0)
    {
        // Widened before negating, because the opposite of the most negative int does not fit in
        // an int.
        engine::Debug::LogWarning("PlayerData.mCoin: a spend of {} with {} coins; refused.",
                                  -static_cast<long long>(pCoinDelta), mCoin);
        return false;
    }
    mCoin = static_cast<int>(std::min<long long>(coins, std::numeric_limits<int>::max()));
    return true;
}

void PlayerData::CheckComment()
{
    // The turn is noted before the prompt opens, so a second call finds the flag set and opens
    // nothing.
    if (TakeCommentTurn())
    {
        PlayerDataEvents::Current().OpenSystemReviewPop();
    }
}

bool PlayerData::TakeCommentTurn()
{
    if (mHasShowComment)
    {
        return false;
    }
    mHasShowComment = true;
    SaveChange();
    return true;
}

void PlayerData::MarkResultAd()
{
    mHasClickedResultAd = true;
    SaveChange();
}

int PlayerData::NextSoldierSkin() const
{
    return RandomUnowned(GameConfig::Instance().AllSoldierSkin, mOwnedSoldierSkins);
}

int PlayerData::NextFortSkin() const
{
    return RandomUnowned(GameConfig::Instance().AllFortSkin, mOwnedFortSkins);
}

bool PlayerData::GetNewSoldierSkin(int pSkinID)
{
    if (!InCatalogue(pSkinID, GameConfig::Instance().AllSoldierSkin, "OwnedSoldierSkins", "AllSoldierSkin"))
    {
        return false;
    }
    GetNewSkin(pSkinID, mOwnedSoldierSkins, mCurSoldierSkin, Const::AdsEvent::Unlock_Soldier,
               Const::AdsKey::SoldierName, Const::AdsValue::GetSoldierName(pSkinID));
    SaveChange();
    return true;
}

bool PlayerData::GetNewFortSkin(int pSkinID)
{
    if (!InCatalogue(pSkinID, GameConfig::Instance().AllFortSkin, "OwnedFortSkins", "AllFortSkin"))
    {
        return false;
    }
    GetNewSkin(pSkinID, mOwnedFortSkins, mCurFortSkin, Const::AdsEvent::Unlock_Fort, Const::AdsKey::FortName,
               Const::AdsValue::GetFortName(pSkinID));
    SaveChange();
    return true;
}

bool PlayerData::GetNewMonsterSkin(int pSkinID)
{
    if (!InCatalogue(pSkinID, GameConfig::Instance().AllMonsterSkin, "OwnedMonsterSkins", "AllMonsterSkin"))
    {
        return false;
    }
    // Owning does not unlock: mUnlockedMonsterSkins stays as it is, and FindMonsterSkin goes by
    // that list, not by the owned one.
    GetNewSkin(pSkinID, mOwnedMonsterSkins, mCurMonsterSkin, Const::AdsEvent::Unlock_Monster,
               Const::AdsKey::MonsterName, Const::AdsValue::GetMonsterName(pSkinID));
    SaveChange();
    return true;
}

int PlayerData::EquippedSkin(SkinType pKind) const
{
    switch (pKind)
    {
    case SkinType::Soldier:
        return mCurSoldierSkin;
    case SkinType::Fort:
        return mCurFortSkin;
    // Monster leaves the switch for the shared return below, so a value outside the enumerators
    // gets the monster skin as well and every path returns.
    case SkinType::Monster:
        break;
    }
    return mCurMonsterSkin;
}

const std::vector<int>& PlayerData::OwnedSkins(SkinType pKind) const
{
    switch (pKind)
    {
    case SkinType::Soldier:
        return mOwnedSoldierSkins;
    case SkinType::Fort:
        return mOwnedFortSkins;
    case SkinType::Monster:
        break;
    }
    return mOwnedMonsterSkins;
}

bool PlayerData::Equip(SkinType pKind, int pSkinID)
{
    const GameConfig& config = GameConfig::Instance();
    // Starts out as the monster kind, and the branches below redirect all four variables together.
    // A new kind needs its own branch here as well as cases in EquippedSkin and OwnedSkins, or it
    // would be treated as a monster.
    int* equipped = &mCurMonsterSkin;
    const std::vector<int>* catalogue = &config.AllMonsterSkin;
    std::string_view field = "CurMonsterSkin";
    std::string_view catalogueName = "AllMonsterSkin";
    if (pKind == SkinType::Soldier)
    {
        equipped = &mCurSoldierSkin;
        catalogue = &config.AllSoldierSkin;
        field = "CurSoldierSkin";
        catalogueName = "AllSoldierSkin";
    }
    else if (pKind == SkinType::Fort)
    {
        equipped = &mCurFortSkin;
        catalogue = &config.AllFortSkin;
        field = "CurFortSkin";
        catalogueName = "AllFortSkin";
    }
    if (!InCatalogue(pSkinID, *catalogue, field, catalogueName))
    {
        return false;
    }
    // Tested after the catalogue, so an unknown id and a known but unowned one give different
    // warnings.
    if (!Contains(OwnedSkins(pKind), pSkinID))
    {
        engine::Debug::LogWarning("PlayerData.{}: skin {} is not owned; refused.", field, pSkinID);
        return false;
    }
    *equipped = pSkinID;
    SaveChange();
    return true;
}

bool PlayerData::NeedShowBonus() const
{
    if (mHasClickedResultAd)
    {
        return false;
    }
    // With rolls of 0 to 99 and a strict comparison, a chance of 30 is met by the rolls 0 to 29,
    // and a chance of 0 by none.
    const int roll = engine::Random::Range(0, 100);
    // The two searches only tell whether something is left to offer. Their random picks are thrown
    // away, so a later call may return another id.
    return GameConfig::Instance().SoldierAndFortSkinChance > static_cast<float>(roll) &&
           (NextSoldierSkin() != -1 || NextFortSkin() != -1);
}

void PlayerData::AddMSkinProgress()
{
    mMonsterSkinProgress = MSkinProgressAfterStep();
    SaveChange();
}

int PlayerData::MSkinProgressAfterStep() const
{
    // Widened: the configured step is any 32-bit value.
    const long long progress =
        static_cast<long long>(mMonsterSkinProgress) + GameConfig::Instance().MonsterSkinProgressDelta;
    // A progress of 90 with a step of 25 gives 115 and is kept as 100; a negative step stops at 0.
    return static_cast<int>(std::clamp<long long>(progress, 0, 100));
}

int PlayerData::NextMonsterSkin()
{
    // At 1 to 99 the skin is settled and must not change under the player. At 0 or 100 the search
    // runs again, even if a skin is still noted.
    if (mCurUnlockedMSkin != -1 && mMonsterSkinProgress >= 1 && mMonsterSkinProgress <= 99)
    {
        return mCurUnlockedMSkin;
    }
    if (mSkinDisplayIndex == -1)
    {
        mSkinDisplayIndex = 0;
    }
    const auto [skin, index] = FindMonsterSkin(mSkinDisplayIndex);
    mCurUnlockedMSkin = skin;
    // The index of the find itself is kept, so another call at progress 0 starts on the same skin
    // and returns it until it is unlocked. When nothing is found the old index stays and only the
    // skin becomes -1.
    if (index != -1)
    {
        mSkinDisplayIndex = index;
    }
    SaveChange();
    return mCurUnlockedMSkin;
}

int PlayerData::PeekMonsterSkin() const
{
    // Must stay the same test as in NextMonsterSkin, or the peeked skin could differ from the one
    // that follows.
    if (mCurUnlockedMSkin != -1 && mMonsterSkinProgress >= 1 && mMonsterSkinProgress <= 99)
    {
        return mCurUnlockedMSkin;
    }
    return FindMonsterSkin(mSkinDisplayIndex == -1 ? 0 : mSkinDisplayIndex).first;
}

std::pair<int, int> PlayerData::FindMonsterSkin(int pSearchFrom) const
{
    const std::vector<int>& all = GameConfig::Instance().AllMonsterSkin;
    // A remainder takes the sign of the dividend, hence the added count below: with 5 skins, 7
    // starts at 2 and -2 starts at 3. An empty catalogue skips the division by zero and the loop.
    const int count = static_cast<int>(all.size());
    // A stored index from a longer catalogue (or a damaged value) still walks the whole list once.
    const int start = count > 0 ? ((pSearchFrom % count) + count) % count : 0;
    // Wraps past the end: with 5 skins and a start of 3 the order is 3, 4, 0, 1, 2.
    for (int i = 0; i < count; ++i)
    {
        const int j = (i + start) % count;
        if (!Contains(mUnlockedMonsterSkins, all[static_cast<std::size_t>(j)]))
        {
            return {all[static_cast<std::size_t>(j)], j};
        }
    }
    return {-1, -1};
}

bool PlayerData::UnlockNewMonsterSkin(int pSkinID)
{
    if (!InCatalogue(pSkinID, GameConfig::Instance().AllMonsterSkin, "UnlockedMonsterSkins",
                     "AllMonsterSkin"))
    {
        return false;
    }
    if (!Contains(mUnlockedMonsterSkins, pSkinID))
    {
        mUnlockedMonsterSkins.push_back(pSkinID);
    }
    // Reset even when the skin was already unlocked. mCurUnlockedMSkin still names the old skin,
    // but a progress of 0 makes NextMonsterSkin search again.
    mMonsterSkinProgress = 0;
    SaveChange();
    return true;
}

void PlayerData::Read(StrictJsonReader& pReader)
{
    // Values are taken as stored; ranges and catalogues are checked in CheckLoaded. The keys are
    // the storage format, so renaming one would orphan the value in existing records.
    pReader.Field("CurSoldierSkin", mCurSoldierSkin);
    pReader.Field("CurFortSkin", mCurFortSkin);
    pReader.Field("CurMonsterSkin", mCurMonsterSkin);
    pReader.Field("OwnedSoldierSkins", mOwnedSoldierSkins);
    pReader.Field("OwnedFortSkins", mOwnedFortSkins);
    pReader.Field("OwnedMonsterSkins", mOwnedMonsterSkins);
    pReader.Field("UnlockedMonsterSkins", mUnlockedMonsterSkins);
    pReader.Field("mCurLevel", mCurLevel);
    pReader.Field("mCoin", mCoin);
    pReader.Field("mHasShowComment", mHasShowComment);
    pReader.Field("mHasClickedResultAd", mHasClickedResultAd);
    pReader.Field("mMonsterSkinProgress", mMonsterSkinProgress);
    pReader.Field("mCurUnlockedMSkin", mCurUnlockedMSkin);
    pReader.Field("mSkinDisplayIndex", mSkinDisplayIndex);
}

nlohmann::json PlayerData::ToJson() const
{
    // Member by member: a braced list builds each pair as a two-element array and then takes it apart,
    // 86 allocations for this record against 30, on every save.
    nlohmann::json json = nlohmann::json::object();
    // mSavesHeld and mSaveDue are left out, as they describe open scopes and not the player. A new
    // stored field needs a line here and one in Read.
    json["CurSoldierSkin"] = mCurSoldierSkin;
    json["CurFortSkin"] = mCurFortSkin;
    json["CurMonsterSkin"] = mCurMonsterSkin;
    json["OwnedSoldierSkins"] = mOwnedSoldierSkins;
    json["OwnedFortSkins"] = mOwnedFortSkins;
    json["OwnedMonsterSkins"] = mOwnedMonsterSkins;
    json["UnlockedMonsterSkins"] = mUnlockedMonsterSkins;
    json["mCurLevel"] = mCurLevel;
    json["mCoin"] = mCoin;
    json["mHasShowComment"] = mHasShowComment;
    json["mHasClickedResultAd"] = mHasClickedResultAd;
    json["mMonsterSkinProgress"] = mMonsterSkinProgress;
    json["mCurUnlockedMSkin"] = mCurUnlockedMSkin;
    json["mSkinDisplayIndex"] = mSkinDisplayIndex;
    return json;
}

} // namespace game
