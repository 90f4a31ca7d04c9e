#pragma once
/// DiggerManager: the pool of diggers. It lives on its own object that survives scene loads, with the
/// diggers as its children; the pool grows to the largest number of simultaneous digs and never shrinks.

#include "engine/core/Handle.h"
#include "engine/core/MonoSingleton.h"

#include <functional>
#include <memory>
#include <vector>

namespace game
{

class Digger;
class MatchServices;
class Road;

class DiggerManager : public engine::D_MonoSingleton<DiggerManager>
{
    ENGINE_COMPONENT(DiggerManager)
public:
    /// Every digger ever made, in creation order.
    std::vector<engine::Handle<Digger>> mDiggerList;

    /// Called by the dig orders: an idle digger starts on pRoad (when there is one) for the match of
    /// pServices, which it keeps while it digs; pDelOver runs once the road is finished. Returns the digger,
    /// or null when none could be made.
    Digger* StartDigging(const MatchServices& pServices, const std::shared_ptr<Road>& pRoad,
                         std::function<void()> pDelOver);
    /// The first idle digger, or a new one from "Prefabs/Digger" under the manager; null (one error line)
    /// when the template is missing.
    Digger* RequestNewDigger();
    /// Called before every scene load: every digger back to the pool, its dig dropped unfinished.
    void ClearAll();
};

} // namespace game
