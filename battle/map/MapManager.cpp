/*
 * Keeps the forts of a level and turns their notifications into map-wide reports. RegisterFort
 * binds two callbacks on a fort: a troop change leads to a per-camp sum for DelTroopsChanged, a
 * camp change to a count of forts that may call DelWinnerOut. Both totals are rebuilt from
 * mFortList on each call, so there is no running count to keep in step.
 */
#include "battle/map/MapManager.h"

#include "battle/forts/FortBase.h"
#include "battle/roads/Road.h"
#include "engine/core/Transform.h"
#include "engine/resources/FieldVisitor.h"

namespace game
{

void MapManager::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("Plate_Arix_X", Plate_Arix_X);
    pVisitor.Field("Plate_Arix_Y", Plate_Arix_Y);
    pVisitor.Field("PlatePosOffset", PlatePosOffset);
}

void MapManager::Initialize()
{
    engine::Transform* mapTrans = GetTransform().Find("MapTrans");
    // Falls back to the map's own transform, so mMapTrans is set even without that child.
    mMapTrans = mapTrans != nullptr ? mapTrans : &GetTransform();
}

void MapManager::RegisterFort(FortBase& pFort)
{
    mFortList.emplace_back(&pFort);
    // The callbacks capture a handle instead of this, so a fort that outlives the map calls
    // nothing rather than a dead object.
    const engine::Handle<MapManager> self(this);
    pFort.DelFortCampSwitch = [self]
    {
        if (self)
        {
            self->OnFortCampSwitch();
        }
    };
    pFort.DelTroopsChanged = [self]
    {
        if (self)
        {
            self->OnTroopsChanged();
        }
    };
}

void MapManager::ActiveAllFort(bool pActive)
{
    for (const engine::Handle<FortBase>& fort : mFortList)
    {
        if (fort)
        {
            fort->Active(pActive);
        }
    }
    if (pActive)
    {
        OnTroopsChanged();
    }
}

CampTotals MapManager::TroopsByCamp() const
{
    CampTotals totals;
    for (const engine::Handle<FortBase>& fort : mFortList)
    {
        if (fort)
        {
            totals.Add(fort->Camp(), fort->Troops());
        }
    }
    return totals;
}

CampTotals MapManager::FortsByCamp() const
{
    CampTotals totals;
    for (const engine::Handle<FortBase>& fort : mFortList)
    {
        if (fort)
        {
            totals.Add(fort->Camp(), 1);
        }
    }
    return totals;
}

void MapManager::OnTroopsChanged()
{
    if (DelTroopsChanged)
    {
        DelTroopsChanged(TroopsByCamp());
    }
}

void MapManager::OnFortCampSwitch()
{
    const CampTotals forts = FortsByCamp();
    // Empty forts do not block a win: Blue 3 and Empty 2 give one holder, so Blue is reported. One
    // fort in a third camp makes it two holders and nothing is reported; with Empty forts alone it
    // stays 0.
    int holders = 0;
    FortCamp holder = FortCamp::Empty;
    for (const auto& [camp, count] : forts.mEntries)
    {
        if (camp != FortCamp::Empty && count > 0)
        {
            ++holders;
            holder = camp;
        }
    }
    // An announced win is not remembered here, so a later switch that still leaves one holder
    // calls DelWinnerOut again.
    if (holders == 1 && DelWinnerOut)
    {
        DelWinnerOut(holder);
    }
}

std::shared_ptr<Road> MapManager::CreateRoad(FortBase* pSFort, FortBase* pEFort,
                                             const std::vector<engine::Vector3>& pPoints)
{
    auto road = std::make_shared<Road>(pSFort, pEFort, pPoints, &GetTransform());
    mRoadList.push_back(road);
    return road;
}

} // namespace game
