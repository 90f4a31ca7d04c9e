/*
 * Prepares the battle scene for play and sums up its state in one line. Build takes the map from
 * the services it is given, while DescribeCamps goes through MapManager::Instance() and so needs
 * no services.
 */
#include "battle/game/BattleBoard.h"

#include "battle/hud/PanelHUD.h"
#include "battle/map/MapManager.h"
#include "battle/match/MatchServices.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

namespace game
{

bool BattleBoard::Build(const std::shared_ptr<const MatchServices>& pServices)
{
    MapManager* map = pServices->Map();
    if (map == nullptr)
    {
        engine::Debug::LogError("The battle scene has no map; there is nothing to play on.");
        return false;
    }
    // The forts ask the panel for their labels while the map is built, so it must be open first.
    if (UIManager* ui = UIManager::Instance())
    {
        // The panel is optional: without a UI manager or panel the map is still built.
        if (PanelHUD* hud = ui->OpenUI<PanelHUD>())
        {
            hud->SetCanvasAndCamera(ui->UICanvas(), engine::Camera::Main());
        }
    }
    map->Init(pServices);
    return true;
}

std::string BattleBoard::DescribeCamps()
{
    const MapManager* map = MapManager::Instance();
    if (map == nullptr)
    {
        return "no forts";
    }
    const CampTotals forts = map->FortsByCamp();
    const CampTotals troops = map->TroopsByCamp();
    std::string text;
    // Troops are looked up by camp, so only the fort totals decide the order. The separator
    // depends on the text so far, which leaves the first entry without a comma.
    for (const auto& [camp, count] : forts.mEntries)
    {
        text += fmt::format("{}{} {} fort{} {} troops", text.empty() ? "" : ", ", CampName(camp), count,
                            count == 1 ? "" : "s", troops.Of(camp));
    }
    return text.empty() ? "no forts" : text;
}

} // namespace game
