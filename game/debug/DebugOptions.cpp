/*
 * Puts three tester controls into the engine's debug registry and carries their edits into the
 * player record, then refreshes the screen that shows the result. The entries' callbacks look the
 * options object up on each use and read the record live, so no copy of a value can go stale. The
 * object itself keeps only two lists of change handlers, which draw their ids from one counter and
 * are called one after the other through Raise.
 */
#include "game/debug/DebugOptions.h"

#include "engine/core/Engine.h"
#include "game/debug/HomeRefresh.h"
#include "game/flow/GameManager.h"
#include "game/panels/PanelTopBar.h"
#include "storage/GameConfig.h"
#include "storage/PlayerData.h"

#include <algorithm>
#include <limits>

namespace game
{

namespace
{

template <class TSlots> void RemoveSlot(TSlots& pSlots, int pId)
{
    std::erase_if(pSlots, [pId](const auto& pSlot) { return pSlot.mId == pId; });
}

/// Runs each handler of pSlots that is still registered when its turn comes.
template <class TSlots, class... TArgs> void Raise(const TSlots& pSlots, TArgs&... pArgs)
{
    // The ids are copied first because a handler may add or remove slots, which would invalidate
    // iterators into the vector. With ids 1, 2 and 3, if handler 1 removes 2 and adds 4, the loop
    // finds no 2, calls 3 and does not reach 4.
    std::vector<int> ids;
    ids.reserve(pSlots.size());
    for (const auto& slot : pSlots)
    {
        ids.push_back(slot.mId);
    }
    for (const int id : ids)
    {
        const auto it =
            std::find_if(pSlots.begin(), pSlots.end(), [id](const auto& pSlot) { return pSlot.mId == id; });
        // An empty std::function is passed over here, since calling one throws
        // std::bad_function_call.
        if (it != pSlots.end() && it->mHandler)
        {
            // A copy: the handler may remove itself while it runs.
            const auto handler = it->mHandler;
            handler(pArgs...);
        }
    }
}

} // namespace

DebugOptions& DebugOptions::Current()
{
    return engine::Engine::Get().State<DebugOptions>();
}

void DebugOptions::OnStartup()
{
    // Creates the object at start-up, before any entry can ask for it.
    Current();
    engine::DebugRegistry::Current().Register(Entries());
}

engine::DebugOptionsGroup DebugOptions::Entries()
{
    engine::DebugOptionsGroup group;
    group.mTitle = kTitle;

    engine::DebugEntry coin = engine::DebugEntry::Int(
        DisplayNameAttribute(kCoinName), [] { return Current().Coin(); },
        [](int pValue) { Current().SetCoin(pValue); });
    coin.mIncrement = IncrementAttribute(100.0);
    coin.mSort = SortAttribute(0);
    group.mEntries.push_back(std::move(coin));

    engine::DebugEntry level = engine::DebugEntry::Int(
        DisplayNameAttribute(kLevelName), [] { return Current().Level(); },
        [](int pValue) { Current().SetLevel(pValue); });
    level.mIncrement = IncrementAttribute(1.0);
    level.mSort = SortAttribute(1);
    group.mEntries.push_back(std::move(level));

    engine::DebugEntry unlock = engine::DebugEntry::Button(DisplayNameAttribute(kUnlockMonstersName),
                                                           [] { Current().UnlockAllMonsters(); });
    unlock.mSort = SortAttribute(2);
    group.mEntries.push_back(std::move(unlock));
    return group;
}

int DebugOptions::AddPropertyChanged(PropertyChangedHandler pHandler)
{
    mPropertyChanged.push_back({mNextId, std::move(pHandler)});
    // Returns the id just stored and moves the counter on. Counting starts at 1 and both lists
    // share it, so an id from one list does not match a slot in the other.
    return mNextId++;
}

void DebugOptions::RemovePropertyChanged(int pId)
{
    RemoveSlot(mPropertyChanged, pId);
}

int DebugOptions::AddInterfacePropertyChanged(InterfacePropertyChangedEventHandler pHandler)
{
    mInterfacePropertyChanged.push_back({mNextId, std::move(pHandler)});
    return mNextId++;
}

void DebugOptions::RemoveInterfacePropertyChanged(int pId)
{
    RemoveSlot(mInterfacePropertyChanged, pId);
}

void DebugOptions::OnPropertyChanged(const std::string& pPropertyName)
{
    std::string name = pPropertyName; // the caller's text may belong to a handler that goes
    Raise(mPropertyChanged, *this, name);
    PropertyChangedEventArgs args{name};
    Raise(mInterfacePropertyChanged, *this, args);
}

int DebugOptions::Coin() const
{
    return PlayerData::Instance().Coin();
}

void DebugOptions::SetCoin(int pValue)
{
    PlayerData& data = PlayerData::Instance();
    // Coins never go below 0: a wanted value below it spends them all. Widened: a wanted value far below
    // the coins would overflow the difference.
    const long long delta = static_cast<long long>(std::max(pValue, 0)) - data.Coin();
    // The record takes a change, not a total: with 250 coins, a wanted 100 sends -150 and a wanted
    // -5 sends -250. The clamp keeps the narrowing back to int within range.
    data.ChangeCoin(static_cast<int>(
        std::clamp<long long>(delta, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    RefreshTopBarCoin();
    RefreshHomePanel();
}

int DebugOptions::Level() const
{
    return PlayerData::Instance().CurrentLevel();
}

void DebugOptions::SetLevel(int pValue)
{
    PlayerData::Instance().SetLevel(pValue);
    GameManager& manager = GameManager::Instance();
    // The level is stored before this test because both paths depend on it. A running battle is
    // reloaded and the home refreshes are skipped; otherwise CurrentMapID below already derives
    // the map from the new level.
    if (manager.CurrentGame() != nullptr)
    {
        manager.LoadGame();
        return;
    }
    RefreshHomePanel();
    RefreshHomeMap(manager.CurrentMapID());
}

void DebugOptions::UnlockAllMonsters()
{
    // A copy: obtaining a skin must not depend on the catalogue staying put meanwhile.
    const std::vector<int> skins = GameConfig::Instance().AllMonsterSkin;
    PlayerData& data = PlayerData::Instance();
    for (const int id : skins)
    {
        // Each skin is unlocked before it is obtained, and the panel is refreshed once after the
        // loop instead of once per skin.
        data.UnlockNewMonsterSkin(id);
        data.GetNewMonsterSkin(id);
    }
    RefreshHomePanel();
}

} // namespace game
