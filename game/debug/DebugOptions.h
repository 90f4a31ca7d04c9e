#pragma once
/// DebugOptions: what testers change from the debug panel: the coins, the current level, and a button
/// that unlocks every monster skin. OnStartup hands the entries to the engine's debug registry; the
/// window's debug console lists them, headless runs have no console. Nothing else in the game reads or
/// writes through this object.

#include "engine/debug/DebugAttributes.h"
#include "engine/debug/DebugRegistry.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game
{

class DebugOptions
{
public:
    /// The shown name of an entry.
    struct DisplayNameAttribute : engine::DisplayNameAttribute
    {
        /// Names the entry pDisplayName.
        explicit DisplayNameAttribute(std::string pDisplayName)
            : engine::DisplayNameAttribute(std::move(pDisplayName))
        {
        }
    };
    /// The step of a number entry's arrows.
    struct IncrementAttribute : engine::IncrementAttribute
    {
        /// Steps by pIncrement.
        explicit IncrementAttribute(double pIncrement) : engine::IncrementAttribute(pIncrement) {}
    };
    /// The range a number entry is kept in.
    struct NumberRangeAttribute : engine::NumberRangeAttribute
    {
        /// Keeps values in [pMin, pMax].
        NumberRangeAttribute(double pMin, double pMax) : engine::NumberRangeAttribute(pMin, pMax) {}
    };
    /// The order of an entry among the others.
    struct SortAttribute : engine::SortAttribute
    {
        /// Sorts at pPriority.
        explicit SortAttribute(int pPriority) : engine::SortAttribute(pPriority) {}
    };

    /// What a property-changed handler hears besides the sender.
    struct PropertyChangedEventArgs
    {
        /// The changed property's name.
        std::string mPropertyName;
    };
    /// A handler of PropertyChanged: (sender, property name).
    using PropertyChangedHandler = std::function<void(DebugOptions&, const std::string&)>;
    /// A handler of the notification-interface form: (sender, arguments carrying the name).
    using InterfacePropertyChangedEventHandler =
        std::function<void(DebugOptions&, const PropertyChangedEventArgs&)>;

    /// The title of the group the panel shows.
    static constexpr const char* kTitle = "DebugOptions";
    /// The coin entry's name.
    static constexpr const char* kCoinName = "金币";
    /// The level entry's name.
    static constexpr const char* kLevelName = "关卡";
    /// The unlock button's name.
    static constexpr const char* kUnlockMonstersName = "解锁全部怪兽";

    /// The options object of the current engine, made on first use.
    static DebugOptions& Current();
    /// Called once at start-up: registers Current's entries with the engine's debug registry.
    static void OnStartup();
    /// The three entries as the registry takes them; each reaches Current when used.
    static engine::DebugOptionsGroup Entries();

    /// Adds a PropertyChanged handler; the number removes it again.
    int AddPropertyChanged(PropertyChangedHandler pHandler);
    /// Removes the PropertyChanged handler added under pId (nothing when there is none).
    void RemovePropertyChanged(int pId);
    /// Adds a handler of the interface form; the number removes it again.
    int AddInterfacePropertyChanged(InterfacePropertyChangedEventHandler pHandler);
    /// Removes the interface-form handler added under pId (nothing when there is none).
    void RemoveInterfacePropertyChanged(int pId);
    /// Tells every PropertyChanged handler, then every interface-form handler, that pPropertyName
    /// changed. Handlers may add or remove handlers: those removed meanwhile are not called, those added
    /// meanwhile hear the next change.
    void OnPropertyChanged(const std::string& pPropertyName);

    /// "金币": the player's coins.
    int Coin() const;
    /// "金币": moves the coins by (pValue - coins) through PlayerData::ChangeCoin (saved; a value below 0
    /// spends every coin), then refreshes the top bar's coins and the home panel where they are open.
    void SetCoin(int pValue);
    /// "关卡": the current level.
    int Level() const;
    /// "关卡": PlayerData::SetLevel (at least 1, saved); during a battle the battle scene is loaded again,
    /// else the home panel and the home map are refreshed.
    void SetLevel(int pValue);
    /// "解锁全部怪兽": unlocks and obtains every monster skin in catalogue order, then refreshes the home
    /// panel. Skins already owned send no event; the catalogue's last skin ends up equipped.
    void UnlockAllMonsters();

private:
    template <class THandler> struct Slot
    {
        int mId;
        THandler mHandler;
    };
    std::vector<Slot<PropertyChangedHandler>> mPropertyChanged;
    std::vector<Slot<InterfacePropertyChangedEventHandler>> mInterfacePropertyChanged;
    int mNextId = 1;
};

} // namespace game
