/*
 * Decides what a dig between two forts would do and then carries it out. Check queries the forts'
 * roads and returns an outcome with the road involved. Execute calls it first, switches on the
 * outcome and updates both forts, so that a road is registered at each end. The event record is
 * written after the switch, because the new-road case can still turn into a refusal there.
 */
#include "battle/orders/DigOrder.h"

#include "battle/digging/DiggerManager.h"
#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "battle/match/BattleEvents.h"
#include "battle/match/MatchServices.h"
#include "battle/match/MatchSetup.h"
#include "battle/roads/Road.h"
#include "engine/log/Debug.h"

#include <fmt/format.h>

#include <string>

namespace game
{

namespace
{

// One debug text per decision. The tables below are filled by position, so their strings must
// follow this field order.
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
// An AI that plays the player's own camp (autoplay) is no enemy of the player.
constexpr Texts kAutoTexts{"自动:已有输出路径", "自动:从已有输入路径杀出去", "自动:同阵营输入路径需要切换",
                           "自动:都没有，挖新的", "自动:输出路径已经满了！"};

// The issuer is tested before the camp. With the player on blue, an AI order for blue gets the
// autoplay texts and an AI order for red gets the enemy texts.
const Texts& TextsOf(const DigOrder& pOrder, FortCamp pPlayerCamp)
{
    if (pOrder.mIssuer == DigIssuer::Player)
    {
        return kPlayerTexts;
    }
    return pOrder.mCamp == pPlayerCamp ? kAutoTexts : kEnemyTexts;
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
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "NoTarget";
}

DigResult DigOrder::Check() const
{
    const FortBase* start = mFrom.Get();
    const FortBase* end = mTo.Get();
    if (start == nullptr || end == nullptr || start == end)
    {
        return {DigOutcome::NoTarget, nullptr};
    }
    // Tested before the capacity, so a full fort that already has a road to the target reports
    // OutRoadExists rather than OutRoadsFull.
    if (std::shared_ptr<Road> road = start->CheckOutConnected(end))
    {
        return {DigOutcome::OutRoadExists, road};
    }
    std::shared_ptr<Road> inRoad = start->CheckInConnected(end);
    // Reusing an in-road also needs a free out-road, because Execute adds that road to the start
    // fort's out-roads.
    if (start->IsOutRoadMax())
    {
        return {DigOutcome::OutRoadsFull, nullptr};
    }
    if (inRoad)
    {
        // A blue fort ordered along a road from a red fort breaks out; along a road from another
        // blue fort it switches.
        return {start->Camp() != end->Camp() ? DigOutcome::BrokeOut : DigOutcome::Switched, inRoad};
    }
    return {DigOutcome::NewRoad, nullptr};
}

DigResult DigOrder::Execute(const MatchServices& pServices, std::function<void()> pDelOver) const
{
    // The order is judged again here, so an earlier Check need not still hold. Past the NoTarget
    // return both forts exist and differ, which the dereferences below rely on.
    DigResult result = Check();
    if (result.mOutcome == DigOutcome::NoTarget)
    {
        return result;
    }
    FortBase& start = *mFrom;
    FortBase& end = *mTo;
    const Texts& texts = TextsOf(*this, pServices.Setup().mPlayerCamp);
    switch (result.mOutcome)
    {
    case DigOutcome::OutRoadExists:
        engine::Debug::Log(texts.mOutRoadExists);
        break;
    case DigOutcome::BrokeOut:
    case DigOutcome::Switched:
        engine::Debug::Log(texts.mBreakOut);
        // Shared by both outcomes: the road gains the direction from start to end. For BrokeOut
        // the existing entries stay, so it serves both ways.
        start.AddOutRoad(result.mRoad);
        end.AddInRoad(result.mRoad);
        if (result.mOutcome == DigOutcome::Switched)
        {
            engine::Debug::Log(texts.mSwitch);
            // The old direction is dropped after the new one is added, so the road never leaves
            // either fort's lists entirely during the switch.
            start.RemoveInRoad(result.mRoad);
            end.RemoveOutRoad(result.mRoad);
        }
        break;
    case DigOutcome::NewRoad:
        engine::Debug::Log(texts.mNewRoad);
        if (MapManager* map = pServices.Map())
        {
            // The road is entered at both forts before StartDigging runs, so the digger starts on
            // a road they already list.
            result.mRoad = map->CreateRoad(&start, &end, mPath);
            start.AddOutRoad(result.mRoad);
            end.AddInRoad(result.mRoad);
            // The only use of pDelOver: with any other outcome it is discarded without being
            // called.
            pServices.Diggers().StartDigging(pServices, result.mRoad, std::move(pDelOver));
        }
        else
        {
            engine::Debug::LogError("A dig was ordered with no battle map in the scene.");
            // Replacing the result makes Changed() return false and puts NoTarget in the event
            // record.
            result = {DigOutcome::NoTarget, nullptr};
        }
        break;
    case DigOutcome::OutRoadsFull:
        engine::Debug::Log(texts.mFull);
        break;
    case DigOutcome::NoTarget:
        break;
    }
    BattleEvents& events = pServices.Events();
    // Record makes the same test, but asking first avoids the fort list searches and the
    // formatting while recording is off.
    if (events.Recording())
    {
        events.Record(fmt::format("dig {} {} {} -> {} {}: {}", mIssuer == DigIssuer::Player ? "player" : "ai",
                                  BattleEvents::FortName(&start), CampName(start.Camp()),
                                  BattleEvents::FortName(&end), CampName(end.Camp()),
                                  DigOutcomeName(result.mOutcome)));
    }
    return result;
}

} // namespace game
