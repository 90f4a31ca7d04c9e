/*
 * Hands each dig to an idle digger and makes a new one only when the list has none. Being returned
 * does not reserve a digger: it counts as busy once its own StartDigging has set IsDigging, so a
 * dig that starts nothing leaves it free for the next request.
 */
#include "battle/digging/DiggerManager.h"

#include "battle/digging/Digger.h"
#include "battle/match/MatchServices.h"
#include "battle/resources/Spawn.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "storage/Const.h"

namespace game
{

Digger* DiggerManager::StartDigging(const MatchServices& pServices, const std::shared_ptr<Road>& pRoad,
                                    std::function<void()> pDelOver)
{
    Digger* digger = RequestNewDigger();
    if (digger != nullptr && pRoad)
    {
        // shared_from_this needs services already owned by a shared_ptr; the digger's share keeps
        // them alive while it digs.
        digger->StartDigging(pServices.shared_from_this(), pRoad, std::move(pDelOver));
    }
    return digger;
}

Digger* DiggerManager::RequestNewDigger()
{
    for (const engine::Handle<Digger>& digger : mDiggerList)
    {
        // The handle is tested first, as a listed digger may have been destroyed.
        if (digger && !digger->IsDigging)
        {
            return digger.Get();
        }
    }
    engine::GameObject* made = SpawnResourceUnder(Const::Path::Digger, GetTransform());
    Digger* digger = made != nullptr ? made->GetComponent<Digger>() : nullptr;
    if (made != nullptr && digger == nullptr)
    {
        engine::Debug::LogError("\"{}\" has no Digger.", Const::Path::Digger);
        engine::Object::Destroy(made);
    }
    if (digger != nullptr)
    {
        mDiggerList.emplace_back(digger);
    }
    return digger;
}

void DiggerManager::ClearAll()
{
    for (const engine::Handle<Digger>& digger : mDiggerList)
    {
        if (digger)
        {
            digger->Recycle();
        }
    }
}

} // namespace game
