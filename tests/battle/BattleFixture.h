#pragma once
// The battle tests' fixture: the headless fixture (1/60 s frames) with the battle, terrain, ui and engine
// components registered, and a small in-memory asset tree: fort models, soldiers, a monster, effects,
// markers, the digger, a fort and a plate to place by hand, small terrain regions and a map with its
// containers. Shipped-asset tests use ShippedBattleFixture instead.

#include "battle/forts/FortTypes.h"
#include "engine/math/Math.h"
#include "tests/testing/HeadlessFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
}

namespace game
{
class FortBase;
class MapManager;
class Road;
class SetBuffer;
class SoldierBase;
class SoldierMonster;
} // namespace game

namespace battletest
{

/// Registers every component type the battle's files name (repeat calls are harmless).
void RegisterAll();

class BattleFixture : public testing_support::HeadlessFixture
{
protected:
    BattleFixture();
    explicit BattleFixture(testing_support::TestEngineOptions pOptions);

    /// Adds the test prefabs to the in-memory tree (called by the constructor).
    void AddTestAssets();

    /// A map component (with "MapTrans" and the four "Terrains/..." containers) in the active scene.
    game::MapManager& NewMap();
    /// A fort of pCamp with pTroops at pPosition, initialised (its model loaded), registered on pMap when
    /// given; not active.
    game::FortBase& NewFort(game::FortCamp pCamp, int pTroops, engine::Vector3 pPosition,
                            game::MapManager* pMap = nullptr);
    /// An ordinary soldier object at pPosition, not activated.
    game::SoldierBase& NewSoldier(engine::Vector3 pPosition);
    /// A monster at pPosition, not activated.
    game::SoldierMonster& NewMonster(engine::Vector3 pPosition);
    /// A plate of multiplier pNumber with a 1.5 x 1.5 box at pPosition.
    game::SetBuffer& NewPlate(int pNumber, engine::Vector3 pPosition);
    /// A road of pMap from pFrom to pTo along the straight path between them, listed on both forts.
    static std::shared_ptr<game::Road> NewRoad(game::MapManager& pMap, game::FortBase& pFrom,
                                               game::FortBase& pTo);
    /// A straight path from pFrom to pTo with points pStep apart, both ends included.
    static std::vector<engine::Vector3> StraightPath(engine::Vector3 pFrom, engine::Vector3 pTo,
                                                     float pStep = 0.6f);

    /// Live components of type T in the loaded scenes.
    template <class T> std::size_t CountLive() const;
    /// Live soldiers and monsters.
    std::size_t CountUnits() const;
};

/// The battle fixture on the shipped assets folder.
class ShippedBattleFixture : public BattleFixture
{
protected:
    ShippedBattleFixture();
    /// Builds the loaded battle scene's board for the player's current level, its map chosen by the scene
    /// flow as the battle controller does; false as BattleBoard::Build.
    static bool BuildBoard();
};

} // namespace battletest
