/*
 * Fills the config object from JSON and hands out level strings on demand. Read passes a
 * reader-backed visitor through Visit, then puts built-in values back where the asset's own are
 * unusable. The level list takes a separate path: GetLevelData triggers LoadLevelData, which
 * prefers the online text and falls back to the document named by mLevelJson, so that field must
 * be read before the first level is asked for.
 */
#include "storage/GameConfig.h"

#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Resources.h"
#include "storage/ConfigFieldReader.h"
#include "storage/LevelDocument.h"
#include "storage/PlayerDataEvents.h"
#include "storage/StrictJsonReader.h"

#include <utility>

namespace game
{

using namespace engine;

// mLevelList is left out because it is run-time data that LoadLevelData produces, not a setting of
// the asset.
void GameConfig::Visit(FieldVisitor& pVisitor)
{
    pVisitor.Field("MonsterOut", MonsterOut);
    pVisitor.Field("GameTime", GameTime);
    pVisitor.Field("MaxTroops", MaxTroops);
    pVisitor.Field("NormalCoinReward", NormalCoinReward);
    pVisitor.Field("AdCoinReward", AdCoinReward);
    pVisitor.Field("SoldierAndFortSkinChance", SoldierAndFortSkinChance);
    pVisitor.Field("MonsterSkinProgressDelta", MonsterSkinProgressDelta);
    pVisitor.Field("InterstitialCD", InterstitialCD);
    pVisitor.Field("TotalMap", TotalMap);
    pVisitor.Field("AllSoldierSkin", AllSoldierSkin);
    pVisitor.Field("AllFortSkin", AllFortSkin);
    pVisitor.Field("AllMonsterSkin", AllMonsterSkin);
    pVisitor.Field("mLevelJson", mLevelJson);
}

void GameConfig::LoadLevelData()
{
    const std::string remote = PlayerDataEvents::Current().OnlineParam("LevelData");
    if (!remote.empty())
    {
        LevelDocument document = ParseLevelDocument(remote);
        if (document.mError.empty())
        {
            // The remote list replaces the local one as a whole; the two are not merged level by
            // level.
            mLevelList = std::move(document.mLevels);
            return;
        }
        Debug::LogError("The remote level document cannot be read ({}); using the shipped one.",
                        Debug::Escaped(document.mError));
    }
    // Set to an empty list before the local attempt, so both failing exits below still leave a
    // list that GetLevelData can ask for its size.
    mLevelList.emplace();
    const Handle<TextAsset> local = Resources::Load<TextAsset>(mLevelJson);
    if (!local)
    {
        Debug::LogError("No level document \"{}\"; every level is laid out at random.",
                        Debug::Escaped(mLevelJson));
        return;
    }
    LevelDocument document = ParseLevelDocument(local->Text());
    if (!document.mError.empty())
    {
        Debug::LogError("The level document \"{}\" cannot be read ({}); every level is laid out at random.",
                        Debug::Escaped(mLevelJson), Debug::Escaped(document.mError));
        return;
    }
    mLevelList = std::move(document.mLevels);
}

std::optional<std::string> GameConfig::GetLevelData(int plevel)
{
    // An empty list counts as not loaded, so after a failed load the next call tries both sources
    // again.
    if (!mLevelList || mLevelList->empty())
    {
        LoadLevelData();
    }
    // The lower bound is tested first, so a negative plevel never reaches the unsigned cast, where
    // it would turn into a huge number. With 20 levels, 1 to 20 pass and map to elements 0 to 19.
    if (plevel < 1 || static_cast<std::size_t>(plevel) > mLevelList->size())
    {
        return std::nullopt;
    }
    return (*mLevelList)[static_cast<std::size_t>(plevel) - 1];
}

void GameConfig::Read(StrictJsonReader& pReader)
{
    ConfigFieldReader fields(pReader);
    Visit(fields);

    // Values that read but cannot be played with fall back alone, like a member of the wrong type.
    const GameConfig defaults;
    // Pairs of asset name and member pointer let one loop check several fields on this object and
    // copy the same field from the defaults.
    const std::pair<const char*, std::vector<int> GameConfig::*> lists[] = {
        {"AllSoldierSkin", &GameConfig::AllSoldierSkin},
        {"AllFortSkin", &GameConfig::AllFortSkin},
        {"AllMonsterSkin", &GameConfig::AllMonsterSkin}};
    for (const auto& [name, list] : lists)
    {
        if ((this->*list).empty())
        {
            pReader.FailText(pReader.Where(name) + ": needs at least one skin id");
            this->*list = defaults.*list;
        }
    }
    const std::pair<const char*, int GameConfig::*> atLeastOne[] = {{"TotalMap", &GameConfig::TotalMap},
                                                                    {"GameTime", &GameConfig::GameTime},
                                                                    {"MaxTroops", &GameConfig::MaxTroops}};
    for (const auto& [name, value] : atLeastOne)
    {
        // A GameTime of 0 is reported and becomes 90 again, while the other fields keep what the
        // asset gave them.
        if (this->*value < 1)
        {
            pReader.FailText(pReader.Where(name) + ": must be at least 1");
            this->*value = defaults.*value;
        }
    }
}

} // namespace game
