/*
 * Sets up a small battle world for tests: the constructor registers the component types and writes
 * tiny JSON prefabs into the in-memory file tree, and the helpers load those by path, instantiate
 * them and hand back the component a test works on. Types are registered before any prefab is
 * instantiated, because the JSON names its components by type. Options that carry an asset folder
 * skip the in-memory prefabs, which is how ShippedBattleFixture runs on real assets. Files are
 * stored under "Resources/" with a ".json" ending, while loads and nested prefabs leave out both,
 * so renaming a prefab means changing both spellings.
 */
#include "tests/battle/BattleFixture.h"

#include "battle/BattleRegistration.h"
#include "battle/forts/FortBase.h"
#include "battle/game/BattleBoard.h"
#include "battle/map/MapManager.h"
#include "battle/match/MatchServices.h"
#include "battle/match/MatchSetup.h"
#include "battle/plates/SetBuffer.h"
#include "battle/roads/Road.h"
#include "battle/units/SoldierBase.h"
#include "battle/units/SoldierMonster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/uikit/UiKitRegistration.h"
#include "game/GameRegistration.h"
#include "game/flow/GameManager.h"
#include "storage/StorageRegistration.h"
#include "terrain/TerrainRegistration.h"
#include "ui/UiRegistration.h"

#include <fmt/format.h>

namespace battletest
{

using namespace engine;
using namespace game;

// The fixture's constructor calls this for every test, so within one test process the same types
// are registered again and again; each function called here has to tolerate that.
void RegisterAll()
{
    RegisterEngineComponents();
    RegisterUiKitComponents();
    RegisterUiComponents();
    RegisterTerrainComponents();
    RegisterStorageComponents();
    RegisterBattleComponents();
    // The battle scene's UI root holds the match panels.
    RegisterGameComponents();
}

BattleFixture::BattleFixture() : BattleFixture(testing_support::TestEngineOptions{}) {}

BattleFixture::BattleFixture(testing_support::TestEngineOptions pOptions)
    : HeadlessFixture(std::move(pOptions))
{
    RegisterAll();
    // Asks the base for the options, since pOptions was moved into it and can no longer be read.
    // An empty folder name stands for the in-memory tree.
    if (Options().mAssetFolder.empty())
    {
        AddTestAssets();
    }
}

void BattleFixture::AddTestAssets()
{
    MemoryFileSystem& files = Files();
    for (const char* camp : {"Empty", "Blue", "Red"})
    {
        // Three camps times seven skins, with a fort model, a soldier and a monster model each: 63
        // files. Any camp and skin from 0 to 6 that a test or the player data picks therefore has
        // its prefab.
        for (int skin = 0; skin <= 6; ++skin)
        {
            // Pads to two digits, so skin 1 becomes "Skin01", the folder NewSoldier loads from.
            const std::string folder = fmt::format("Skin{:02d}", skin);
            // The JSON is an argument of its own and does not pass through fmt::format, so its
            // braces stay single; only the path is formatted.
            files.Add(fmt::format("Resources/Prefabs/Fort/Infantry/{}/{}.json", folder, camp),
                      R"({"components": [{"type": "FortModel"}],
                          "children": [{"name": "Level1"}, {"name": "Level2"}, {"name": "Level3"}]})");
            files.Add(fmt::format("Resources/Prefabs/Soldier/Infantry/{}/{}.json", folder, camp),
                      R"({"tag": "Charactor",
                          "components": [{"type": "SoldierBase", "MoveSpeed": 3, "DeathEffect": "@Prefabs/Effect/Death"},
                                         {"type": "Collider", "mRadius": 0.25}]})");
            files.Add(fmt::format("Resources/Prefabs/Monster/{}/{}.json", folder, camp),
                      R"({"name": "MonsterModel", "components": [{"type": "Animator"}]})");
        }
    }
    // "ModelTrans" in the component's fields refers to the child of that name further down; the
    // two must be renamed together.
    files.Add("Resources/Prefabs/Monster/Monster.json",
              R"({"tag": "Charactor",
                  "components": [{"type": "SoldierMonster", "SodierType": "Monster", "MonsterHP": 50, "MoveSpeed": 2,
                                  "mModelTrans": "ModelTrans", "DeathEffect": "@Prefabs/Effect/Death",
                                  "AttackEffect": "@Prefabs/Effect/Attack"},
                                 {"type": "Collider", "mRadius": 0.5}],
                  "children": [{"name": "ModelTrans"}, {"name": "HP", "components": [{"type": "Text"}]}]})");
    for (const char* effect : {"AddEffect", "BarrackEffect", "FX_Change", "Death", "Attack"})
    {
        files.Add(fmt::format("Resources/Prefabs/Effect/{}.json", effect),
                  R"({"components": [{"type": "AutoDestroy", "Delay": 1}]})");
    }
    files.Add("Resources/Prefabs/Points/RoadPoint.json", R"({"name": "RoadPoint"})");
    // DiggingFx names the child "Dust" in the same way, and that particle system does not play on
    // awake.
    files.Add("Resources/Prefabs/Digger.json", R"({"components": [{"type": "Digger", "DiggingFx": "Dust"}],
        "children": [{"name": "Dust", "components": [{"type": "ParticleSystem", "mPlayOnAwake": false, "mLoop": true}]}]})");
    files.Add("Resources/Prefabs/Test/Fort.json",
              R"({"tag": "Barrack", "components": [{"type": "FortBase"},
                  {"type": "Collider", "mRadius": 1, "mStatic": true}], "children": [{"name": "ModelTrans"}]})");
    files.Add("Resources/Prefabs/Test/Plate.json",
              R"({"components": [{"type": "SetBuffer"},
                  {"type": "Collider", "mShape": "Box", "mHalfSize": [0.75, 0.75], "mStatic": true}]})");
    files.Add("Resources/Prefabs/Test/Map.json",
              R"({"name": "Map", "components": [{"type": "MapManager"}],
                  "children": [{"name": "MapTrans"},
                               {"name": "Terrains", "children": [{"name": "Ground"}, {"name": "Enemy"},
                                                                 {"name": "Player"}, {"name": "Plate"}]}]})");
    // Small regions: the builder's tests count and place them; digging is tested on the shipped ones.
    const char* region =
        R"({"components": [{"type": "RegionGenerator", "scale": 0.5, "width": 10, "height": 10},
                              {"type": "MeshGenerator"}, {"type": "MeshFilter"}]})";
    // The common base of the region prefabs below: they refer to it by path, so a change to its
    // size reaches all of them.
    files.Add("Resources/Prefabs/Region/RegionPlate.json", region);
    for (const char* stamp : {"RegionStampEnemy", "RegionStampNormal", "RegionStampPlayer"})
    {
        files.Add(
            fmt::format("Resources/Prefabs/Region/{}.json", stamp),
            R"({"prefab": "Prefabs/Region/RegionPlate", "children": [{"prefab": "Prefabs/Test/Fort", "name": "Fort"}]})");
    }
    files.Add(
        "Resources/Prefabs/Region/RegionPlateMonster_1.json",
        R"({"prefab": "Prefabs/Region/RegionPlate", "children": [{"prefab": "Prefabs/Monster/Monster"}]})");
    for (const int number : {2, 3, 5})
    {
        // Here the JSON itself is a format string: doubled braces come out single and the one lone
        // pair takes the number, so for 2 the plate's override ends up as "RandomNumber": 2.
        files.Add(fmt::format("Resources/Prefabs/Region/RegionPlateBufferx{}.json", number),
                  fmt::format(R"({{"prefab": "Prefabs/Region/RegionPlate",
                      "children": [{{"prefab": "Prefabs/Test/Plate", "overrides": {{"": {{"SetBuffer": {{"RandomNumber": {}}}}}}}}}]}})",
                              number));
    }
    for (int map = 0; map < 3; ++map)
    {
        files.Add(fmt::format("Resources/Prefabs/MapBattle/Map{:02d}.json", map), R"({"name": "Art"})");
    }
}

MapManager& BattleFixture::NewMap()
{
    // The helpers dereference the loaded prefab and the component straight away, so both must
    // exist: the file from AddTestAssets and the component type from RegisterAll.
    const Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Test/Map");
    GameObject* map = Instantiate(*prefab);
    return *map->GetComponent<MapManager>();
}

FortBase& BattleFixture::NewFort(FortCamp pCamp, int pTroops, Vector3 pPosition, MapManager* pMap)
{
    const Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Test/Fort");
    // The quaternion is the identity, written with w first: the object is not turned.
    GameObject* object = Instantiate(*prefab, pPosition, Quaternion(1, 0, 0, 0));
    FortBase& fort = *object->GetComponent<FortBase>();
    if (pMap != nullptr)
    {
        // Comes before InitFort, so the fort is already on its map while it is initialised.
        // Without a map this step is left out, which EnemyAITest uses for forts that the AI must
        // not consider.
        pMap->RegisterFort(fort);
    }
    // The type is fixed to Infantry, matching the "Fort/Infantry" folder AddTestAssets fills;
    // another type would need model prefabs of its own.
    fort.InitFort(game::MatchServices::Live(), pCamp, FortType::Infantry, pTroops, false);
    return fort;
}

SoldierBase& BattleFixture::NewSoldier(Vector3 pPosition)
{
    const Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Soldier/Infantry/Skin01/Blue");
    return *Instantiate(*prefab, pPosition, Quaternion(1, 0, 0, 0))->GetComponent<SoldierBase>();
}

SoldierMonster& BattleFixture::NewMonster(Vector3 pPosition)
{
    const Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Monster/Monster");
    return *Instantiate(*prefab, pPosition, Quaternion(1, 0, 0, 0))->GetComponent<SoldierMonster>();
}

SetBuffer& BattleFixture::NewPlate(int pNumber, Vector3 pPosition)
{
    const Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Test/Plate");
    SetBuffer& plate = *Instantiate(*prefab, pPosition, Quaternion(1, 0, 0, 0))->GetComponent<SetBuffer>();
    // Set on the instance after it is made, so one prefab serves plates of any number.
    plate.RandomNumber = pNumber;
    return plate;
}

std::shared_ptr<game::Road> BattleFixture::NewRoad(game::MapManager& pMap, game::FortBase& pFrom,
                                                   game::FortBase& pTo)
{
    std::shared_ptr<game::Road> road = pMap.CreateRoad(
        &pFrom, &pTo, StraightPath(pFrom.GetTransform().Position(), pTo.GetTransform().Position()));
    // Creating the road does not replace these two calls: they list it at its ends. EnemyAITest
    // fills a fort's out-roads by looping over this method until the fort is full, so it depends
    // on the first of them.
    pFrom.AddOutRoad(road);
    pTo.AddInRoad(road);
    return road;
}

std::vector<Vector3> BattleFixture::StraightPath(Vector3 pFrom, Vector3 pTo, float pStep)
{
    std::vector<Vector3> path{pFrom};
    const float length = glm::length(pTo - pFrom);
    // Coinciding ends would divide by zero; with a zero direction the loop below does not run and
    // the path is the same point twice.
    const Vector3 dir = length > 0.0f ? (pTo - pFrom) / length : Vector3(0.0f);
    // The strict comparison leaves the end to the push after the loop, so the last gap may be
    // shorter: a length of 1.5 with a step of 0.6 gives points at 0, 0.6, 1.2 and 1.5. pStep must
    // be positive, or the loop would not end.
    for (float at = pStep; at < length; at += pStep)
    {
        path.push_back(pFrom + dir * at);
    }
    path.push_back(pTo);
    return path;
}

template <class T> std::size_t BattleFixture::CountLive() const
{
    std::size_t count = 0;
    for (T* component : Engine::Get().FindObjectsOfType<T>(true))
    {
        // An object whose destruction is pending can still turn up in the search; it counts as
        // gone.
        count += component->GetGameObject().IsDestroyPending() ? 0 : 1;
    }
    return count;
}

std::size_t BattleFixture::CountUnits() const
{
    return CountLive<SoldierBase>();
}

// The template's body is in this source file, so other test files can link just the types
// instantiated here. Counting a further type needs a line of its own.
template std::size_t BattleFixture::CountLive<SoldierBase>() const;
template std::size_t BattleFixture::CountLive<SoldierMonster>() const;
template std::size_t BattleFixture::CountLive<FortBase>() const;
template std::size_t BattleFixture::CountLive<SetBuffer>() const;

ShippedBattleFixture::ShippedBattleFixture()
    : BattleFixture(testing_support::TestEngineOptions{.mAssetFolder = testing_support::kShippedAssets})
{
}

bool ShippedBattleFixture::BuildBoard()
{
    // The map id goes into the current match setup before Build runs, so that the board is built
    // for the player's current level.
    game::MatchSetup::Current().mMapId = game::GameManager::Instance().CurrentMapID();
    return game::BattleBoard::Build(game::MatchServices::Live());
}

} // namespace battletest
