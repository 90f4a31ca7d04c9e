#include "battle/orders/DigOrder.h"

#include "battle/digging/DiggerManager.h"
#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "battle/match/BattleEvents.h"
#include "battle/roads/Road.h"
#include "engine/log/Debug.h"
#include "publisher/VibrateManager.h"

#include <fmt/format.h>

namespace game
{

namespace
{

struct Texts
{
    std::string_view mOutRoadExists;
    std::string_view mBreakOut;
    std::string_view mSwitch;
    std::string_view mNewRoad;
    std::string_view mFull;
};

constexpr Texts kPlayerTexts{"已有输出路径", "从已有输入路径杀出去", "同阵营输入路径需要切换",
                             "都没有，挖新的", "输出路径已经满了！"};
constexpr Texts kEnemyTexts{"敌人:已有输出路径", "敌人:从已有输入路径杀出去", "敌人:同阵营输入路径需要切换",
                            "敌人:都没有，挖新的", "敌人:输出路径已经满了！"};

DigResult Decide(DigIssuer pIssuer, FortBase& pStart, FortBase& pEnd,
                 const std::vector<engine::Vector3>& pPath, std::function<void()> pDelOver)
{
    const bool player = pIssuer == DigIssuer::Player;
    const Texts& texts = player ? kPlayerTexts : kEnemyTexts;
    if (std::shared_ptr<Road> road = pStart.CheckOutConnected(&pEnd))
    {
        engine::Debug::Log(texts.mOutRoadExists);
        if (player)
        {
            road->BlinkPath(&pStart, true);
        }
        return {DigOutcome::OutRoadExists, road};
    }
    std::shared_ptr<Road> inRoad = pStart.CheckInConnected(&pEnd);
    if (inRoad && !pStart.IsOutRoadMax())
    {
        engine::Debug::Log(texts.mBreakOut);
        if (player)
        {
            inRoad->BlinkPath(&pStart, true);
        }
        pStart.AddOutRoad(inRoad);
        pEnd.AddInRoad(inRoad);
        if (pStart.Camp() != pEnd.Camp())
        {
            return {DigOutcome::BrokeOut, inRoad};
        }
        engine::Debug::Log(texts.mSwitch);
        pStart.RemoveInRoad(inRoad);
        pEnd.RemoveOutRoad(inRoad);
        return {DigOutcome::Switched, inRoad};
    }
    if (!inRoad && !pStart.IsOutRoadMax())
    {
        engine::Debug::Log(texts.mNewRoad);
        MapManager* map = MapManager::Instance();
        if (map == nullptr)
        {
            engine::Debug::LogError("A dig was ordered with no battle map in the scene.");
            return {DigOutcome::NoTarget, nullptr};
        }
        std::shared_ptr<Road> road = map->CreateRoad(&pStart, &pEnd, pPath);
        pStart.AddOutRoad(road);
        pEnd.AddInRoad(road);
        DiggerManager::Instance().StartDigging(road, std::move(pDelOver));
        return {DigOutcome::NewRoad, road};
    }
    engine::Debug::Log(texts.mFull);
    if (player)
    {
        VibrateManager::Instance().Shake();
    }
    return {DigOutcome::OutRoadsFull, nullptr};
}

} // namespace

std::string_view DigOutcomeName(DigOutcome pOutcome)
{
    switch (pOutcome)
    {
    case DigOutcome::NoTarget:
        return "NoTarget";
    case DigOutcome::OutRoadExists:
        return "OutRoadExists";
    case DigOutcome::BrokeOut:
        return "BrokeOut";
    case DigOutcome::Switched:
        return "Switched";
    case DigOutcome::NewRoad:
        return "NewRoad";
    case DigOutcome::OutRoadsFull:
        return "OutRoadsFull";
    }
    return "NoTarget";
}

DigResult DigOrder::DigStart(DigIssuer pIssuer, FortBase* pStartFort, FortBase* pEndFort,
                             const std::vector<engine::Vector3>& pPath, std::function<void()> pDelOver)
{
    if (pStartFort == nullptr || pEndFort == nullptr || pStartFort == pEndFort)
    {
        return {DigOutcome::NoTarget, nullptr};
    }
    DigResult result = Decide(pIssuer, *pStartFort, *pEndFort, pPath, std::move(pDelOver));
    BattleEvents& events = BattleEvents::Current();
    if (events.Recording())
    {
        events.Record(fmt::format("dig {} {} {} -> {} {}: {}", pIssuer == DigIssuer::Player ? "player" : "ai",
                                  BattleEvents::FortName(pStartFort), CampName(pStartFort->Camp()),
                                  BattleEvents::FortName(pEndFort), CampName(pEndFort->Camp()),
                                  DigOutcomeName(result.mOutcome)));
    }
    return result;
}

} // namespace game
