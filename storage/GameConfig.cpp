#include "storage/GameConfig.h"

#include "engine/resources/FieldVisitor.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/LoadError.h"
#include "storage/StrictJsonReader.h"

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

std::string GameConfig::Read(const nlohmann::json& pDocument)
{
    const std::string where(TypeName());
    if (!pDocument.is_object())
    {
        return where + ": expected an object, got " + StrictJsonReader::KindOf(pDocument);
    }
    // The engine's field reader reports a bad field by throwing; the error stays inside this function.
    try
    {
        std::vector<PendingReference> noReferences;
        JsonFieldReader reader(pDocument, where, noReferences);
        Visit(reader);
        reader.CheckAllUsed({});
    }
    catch (const LoadError& error)
    {
        return error.what();
    }
    const std::pair<const char*, const std::vector<int>*> lists[] = {{"AllSoldierSkin", &AllSoldierSkin},
                                                                     {"AllFortSkin", &AllFortSkin},
                                                                     {"AllMonsterSkin", &AllMonsterSkin}};
    for (const auto& [name, list] : lists)
    {
        if (list->empty())
        {
            return where + "." + name + ": needs at least one skin id";
        }
    }
    if (TotalMap < 1)
    {
        return where + ".TotalMap: must be at least 1";
    }
    if (GameTime < 1)
    {
        return where + ".GameTime: must be at least 1";
    }
    if (MaxTroops < 1)
    {
        return where + ".MaxTroops: must be at least 1";
    }
    return {};
}

} // namespace game
