#pragma once
/// MainLogic: the controller of the home scene. It shows the equipped soldier, fort and monster and the
/// current map as models under its containers, registers itself with the game manager and opens the top
/// bar and the home panel. The skin lists preview skins through its Refresh operations.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <string>

namespace game
{

class SoldierBase;
class FortModel;

class MainLogic : public engine::Component
{
    ENGINE_COMPONENT(MainLogic)
public:
    /// Level the home fort model shows.
    static constexpr int kFortLevel = 3;

    /// Called by scene loading and cloning; lists the four containers.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Before the first frame: registers as the home controller (no battle controller), builds the models
    /// from the saved skins and the current map, opens the top bar with its settings button and the home
    /// panel, whose play button then runs StartGame; starts the background music.
    void Start() override;

    /// Replaces the soldier model by soldier skin pSkinID ("Prefabs/Soldier/Infantry/SkinNN/Blue").
    void RefreshSoldier(int pSkinID);
    /// Replaces the fort model by fort skin pSkinID, shown at kFortLevel.
    void RefreshFort(int pSkinID);
    /// Replaces the monster model by monster skin pSkinID ("Prefabs/Monster/SkinNN/Blue").
    void RefreshMonster(int pSkinID);
    /// Replaces the map display by map pMapID ("Prefabs/MapDisplay/MapNN").
    void RefreshMap(int pMapID);
    /// The play button: loads the battle of the current level.
    void StartGame();

    // NOLINTBEGIN(readability-identifier-naming): field names shared with the scene layout.
    /// Parent of the soldier model.
    engine::Handle<engine::Transform> mCtn_Soldier;
    /// Parent of the fort model.
    engine::Handle<engine::Transform> mCtn_Fort;
    /// Parent of the monster model.
    engine::Handle<engine::Transform> mCtn_Monster;
    /// Parent of the map display.
    engine::Handle<engine::Transform> mCtn_Map;
    // NOLINTEND(readability-identifier-naming)

    /// The soldier model's soldier component; empty until built.
    engine::Handle<SoldierBase> mSoldier;
    /// The fort model's FortModel; empty until built.
    engine::Handle<FortModel> mFort;
    /// The monster model; empty until built.
    engine::Handle<engine::GameObject> mMonster;
    /// The map display; empty until built.
    engine::Handle<engine::GameObject> mMap;

private:
    /// Destroys pOld's object when there is one, then clones the model at pPath under pContainer; null
    /// when the path names no model or the container is missing.
    engine::GameObject* Rebuild(engine::GameObject* pOld, const engine::Handle<engine::Transform>& pContainer,
                                std::string pPath);
};

} // namespace game
