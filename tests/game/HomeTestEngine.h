#pragma once
/// The home screen tests' fixture: the shipped assets with the home scene loaded (its controller has
/// built the models and opened the top bar and the home panel), on top of the panel tests' fixture.

#include "battle/forts/FortBase.h"
#include "battle/forts/FortModel.h"
#include "battle/units/SoldierBase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/home/MainLogic.h"
#include "game/home/PanelMain.h"
#include "storage/PlayerData.h"
#include "tests/game/PanelTestEngine.h"
#include "ui/ResourceManager.h"

#include <string>
#include <vector>

namespace home_testing
{

class HomeTestEngine : public panel_testing::PanelTestEngine
{
protected:
    /// Loads the home scene for a player at pLevel with pCoins and lets its controller start.
    void LoadHome(int pLevel = 1, int pCoins = 100)
    {
        game::PlayerData::Instance().SetLevel(pLevel);
        // Through the record's own operation: tests hold the record across this call.
        game::PlayerData::Instance().ChangeCoin(pCoins - game::PlayerData::Instance().Coin());
        ASSERT_TRUE(GetEngine().LoadScene(game::GameManager::kHomeScene));
        StepFrames(2);
        ASSERT_TRUE(Logs().Texts(engine::LogLevel::Error).empty())
            << Logs().Texts(engine::LogLevel::Error)[0];
        ASSERT_NE(game::UIManager::Instance(), nullptr);
        ASSERT_NE(Main(), nullptr);
        ASSERT_TRUE(Main()->IsOpened());
    }

    /// The home panel.
    static game::PanelMain* Main() { return UI().GetUI<game::PanelMain>(); }
    /// The home controller.
    static game::MainLogic& Logic()
    {
        auto* logic = engine::FindObjectOfType<game::MainLogic>();
        EXPECT_NE(logic, nullptr);
        return *logic;
    }

    /// The colours of every mesh under pModel, in tree order: what tells one skin's model from another's.
    static std::vector<std::string> Look(const engine::GameObject& pModel)
    {
        std::vector<std::string> out;
        for (const engine::MeshRenderer* mesh : pModel.GetComponentsInChildren<engine::MeshRenderer>(true))
        {
            const engine::Color c = mesh->mColor;
            out.push_back(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
        }
        return out;
    }
    /// Whether pModel looks like the prefab at pPath (a clone of it).
    static bool LooksLike(const engine::GameObject* pModel, const std::string& pPath)
    {
        const engine::Handle<engine::GameObject> prefab =
            game::ResourceManager::Instance().LoadRes<engine::GameObject>(pPath);
        return pModel != nullptr && prefab && Look(*pModel) == Look(*prefab);
    }
    /// The fort model path of fort skin pSkinID.
    static std::string FortPath(int pSkinID)
    {
        return "Prefabs/Fort/Infantry/Skin0" + std::to_string(pSkinID) + "/Blue";
    }
    /// The soldier model path of soldier skin pSkinID.
    static std::string SoldierPath(int pSkinID)
    {
        return "Prefabs/Soldier/Infantry/Skin0" + std::to_string(pSkinID) + "/Blue";
    }
    /// The monster model path of monster skin pSkinID.
    static std::string MonsterPath(int pSkinID)
    {
        return "Prefabs/Monster/Skin0" + std::to_string(pSkinID) + "/Blue";
    }
};

} // namespace home_testing
