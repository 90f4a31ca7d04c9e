#pragma once
/// Const: the fixed names the game uses: analytics event names and parameter keys, ad placement names and
/// resource paths ({n} are fmt-style format arguments).

#include <string>
#include <string_view>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names shared with the analytics dashboards and designer assets.
struct Const
{
    /// Analytics event names.
    struct AdsEvent
    {
        static constexpr std::string_view Unlock_Fort = "unlock_building";
        static constexpr std::string_view Unlock_Soldier = "unlock_army";
        static constexpr std::string_view Unlock_Monster = "unlock_monster";
        static constexpr std::string_view Use_Fort = "use_building";
        static constexpr std::string_view Use_Soldier = "use_army";
        static constexpr std::string_view Use_Monster = "use_monster";
        static constexpr std::string_view DrawLine = "draw line";
        static constexpr std::string_view TakeEmptyFort = "new_base";
        static constexpr std::string_view TakeEnemyFort = "new_area";
        static constexpr std::string_view LoseFort = "lose_base";
    };

    /// Analytics parameter keys.
    struct AdsKey
    {
        static constexpr std::string_view Level = "stage_level";
        static constexpr std::string_view FortName = "building_name";
        static constexpr std::string_view SoldierName = "army_name";
        static constexpr std::string_view MonsterName = "monster_name";
    };

    /// Ad placement names, and the analytics names of skins.
    struct AdsValue
    {
        static constexpr std::string_view InGame = "in_game";
        static constexpr std::string_view LevelEnd = "stage_end";
        static constexpr std::string_view Home = "home";
        static constexpr std::string_view MainFort = "main_building";
        static constexpr std::string_view MainSoldier = "main_army";
        static constexpr std::string_view MainMonster = "main_monster";
        static constexpr std::string_view ResultFort = "end_building";
        static constexpr std::string_view ResultSoldier = "end_army";
        static constexpr std::string_view ResultMonster = "end_monster";
        static constexpr std::string_view ResultSpeedUp = "end_speedup";
        static constexpr std::string_view ResultCoin = "end_coin";

        /// "Fort_" + the id padded with "0" to two characters (7 gives "Fort_07", 123 gives "Fort_123").
        static std::string GetFortName(int pSkinID);
        /// "Soldier_" + the padded id.
        static std::string GetSoldierName(int pSkinID);
        /// "Monster_" + the padded id.
        static std::string GetMonsterName(int pSkinID);
    };

    /// Resource paths.
    struct Path
    {
        static constexpr std::string_view RoadPoint = "Prefabs/Points/RoadPoint";
        static constexpr std::string_view Digger = "Prefabs/Digger";
        static constexpr std::string_view FortUpgradeFx = "Prefabs/Effect/AddEffect";
        static constexpr std::string_view FortDestroyFx = "Prefabs/Effect/BarrackEffect";
        static constexpr std::string_view FortSupplyFx = "Prefabs/Effect/AddEffect";
        static constexpr std::string_view FortConsumeFx = "Prefabs/Effect/BarrackEffect";
        static constexpr std::string_view FortChangeFx = "Prefabs/Effect/FX_Change";
        static constexpr std::string_view MonsterBase = "Prefabs/Monster/Monster";
        /// {0} fort type name, {1} skin name, {2} camp name.
        static constexpr std::string_view FortModel = "Prefabs/Fort/{0}/{1}/{2}";
        /// {0} fort type name, {1} skin name, {2} camp name.
        static constexpr std::string_view SoldierModel = "Prefabs/Soldier/{0}/{1}/{2}";
        /// {0} skin name, {1} camp name.
        static constexpr std::string_view MonsterModel = "Prefabs/Monster/{0}/{1}";
        /// {0} two-digit map id.
        static constexpr std::string_view MapBattle = "Prefabs/MapBattle/Map{0}";
        /// {0} two-digit map id.
        static constexpr std::string_view MapDisplay = "Prefabs/MapDisplay/Map{0}";
        /// {0} two-digit skin id (the same for the three icon paths below).
        static constexpr std::string_view SoldierIcon = "UIs/UISprites/Icons/SoldierIcons/Soldier{0}";
        static constexpr std::string_view FortIcon = "UIs/UISprites/Icons/FortIcons/Fort{0}";
        static constexpr std::string_view MonsterIcon = "UIs/UISprites/Icons/MonsterIcons/Monster{0}";
        /// {0} two-digit map id.
        static constexpr std::string_view MapIcon = "UIs/UISprites/Icons/MapIcons/Map{0}";

        /// "Skin" + the id padded with "0" to two characters (3 gives "Skin03", 123 gives "Skin123").
        static std::string FormatSkin(int pSkinID);
    };

    /// pId in decimal, left-padded with "0" to two characters (a minus sign counts as one).
    static std::string TwoDigits(int pId);
};
// NOLINTEND(readability-identifier-naming)

} // namespace game
