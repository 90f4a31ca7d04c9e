#include "storage/GameConfig.h"

#include "engine/resources/FieldVisitor.h"
#include "storage/ConfigFieldReader.h"
#include "storage/StrictJsonReader.h"

#include <utility>

namespace game
{

using namespace engine;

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
}

void GameConfig::Read(StrictJsonReader& pReader)
{
    ConfigFieldReader fields(pReader);
    Visit(fields);

    // Values that read but cannot be played with fall back alone, like a member of the wrong type.
    const GameConfig defaults;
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
        if (this->*value < 1)
        {
            pReader.FailText(pReader.Where(name) + ": must be at least 1");
            this->*value = defaults.*value;
        }
    }
}

} // namespace game
