#pragma once
/// StorageBase<T>: the base of every saved record (PlayerData, Settings). It gives T one lazily loaded
/// instance, a first-run initialisation, a once-per-build initialisation and a save of the whole record under
/// T's type name. The instance lives in the current engine's state: it goes with that engine, and every
/// engine loads its own from its stores.
///
/// T provides: static constexpr std::string_view TypeName(); void Read(StrictJsonReader&) (reads every
/// stored field that is present, strictly typed); nlohmann::json ToJson() const (every field).

#include "engine/core/Engine.h"
#include "storage/JsonText.h"
#include "storage/RecordStore.h"
#include "storage/StrictJsonReader.h"

#include <memory>
#include <optional>
#include <string>

namespace game
{

template <class T> class StorageBase
{
public:
    /// Records are destroyed with their replacement or with their engine.
    virtual ~StorageBase() = default;

    /// The record of the current engine; loads it (see Load) on first use. Needs a current engine.
    static T& Instance()
    {
        Slot& slot = CurrentSlot();
        if (!slot.mInstance)
        {
            Load();
        }
        return *slot.mInstance;
    }

    /// Drops the current engine's record without saving it; the next Instance() loads it again. For code
    /// that replaced the stores underneath, as the record fuzz program does between inputs.
    static void Unload() { CurrentSlot() = Slot{}; }

    /// Fills first-run defaults; runs once per installation (and for a record that could not be read).
    virtual void InitFirstDefault() {}
    /// Fills defaults that each new build applies once.
    virtual void InitBuildDefault() {}
    /// Called by Load on a record read from the store, before the per-build defaults and the save: puts
    /// values that read cleanly but are out of range back in range, so the saved record holds them.
    virtual void CheckLoaded() {}

    /// Loads the stored record (then runs CheckLoaded), or makes a new one (first-run defaults when the
    /// first-run marker is not set), applies the per-build defaults once per build, and saves. A stored
    /// record that does not parse, holds a NUL byte or has a member of the wrong type is kept byte for byte
    /// under "<TypeName>.damaged-<seconds>" (the device clock, see RecordStore::KeepDamagedCopy) and the
    /// record starts from first-run defaults; one error line tells the key of the copy.
    static void Load()
    {
        const std::string key(T::TypeName());
        Slot& slot = CurrentSlot();
        slot.mSaveBlocked = false;
        std::unique_ptr<T> loaded;
        bool damaged = false;
        if (const std::optional<std::string> text = RecordStore::LoadText(key))
        {
            loaded = std::make_unique<T>();
            if (const std::string error = ReadInto(*text, *loaded); !error.empty())
            {
                loaded.reset();
                damaged = true;
                const std::optional<std::string> copy = RecordStore::KeepDamagedCopy(key, *text);
                // Without a copy the damaged record must not be overwritten.
                slot.mSaveBlocked = !copy.has_value();
                RecordStore::LogDamaged(key, error, copy);
            }
        }
        else if (RecordStore::Holds(key))
        {
            damaged = true;
            slot.mSaveBlocked = true;
            RecordStore::LogDamaged(key, "the store could not return its text", std::nullopt);
        }

        // In place before the initialisations, which may save (and so reach Instance()).
        if (loaded)
        {
            slot.mInstance = std::move(loaded);
            slot.mInstance->CheckLoaded();
        }
        else
        {
            slot.mInstance = std::make_unique<T>();
            const std::string firstMarker = "FirstDefault_" + key;
            if (damaged)
            {
                // A broken record is replaced by a playable one, whatever the marker says.
                RecordStore::SetMarker(firstMarker);
                slot.mInstance->InitFirstDefault();
            }
            else if (RecordStore::TakeMarker(firstMarker))
            {
                slot.mInstance->InitFirstDefault();
            }
        }
        if (RecordStore::TakeMarker("BuildDefault_" + key + RecordStore::BuildIdentifier()))
        {
            slot.mInstance->InitBuildDefault();
        }
        Save();
    }

    /// Writes the whole current record under its type name (nothing while a damaged record could not be
    /// copied, see Load).
    static void Save() { Instance().WriteRecord(); }

    /// Writes this record whole under its type name, as Save does for the current one.
    void WriteRecord() const
    {
        if (CurrentSlot().mSaveBlocked)
        {
            return;
        }
        RecordStore::Write(T::TypeName(), DumpJson(static_cast<const T&>(*this).ToJson()));
    }

    /// The read step of Load: pText into pRecord, logging members this build does not know; the reason
    /// when it cannot be read, else empty. Touches no store (the record fuzz target reads through it).
    static std::string ReadInto(const std::string& pText, T& pRecord)
    {
        // The parser takes a NUL byte for the end of the text and would drop what follows unread. No record
        // this game writes holds one (a NUL inside a JSON string is written escaped).
        if (const std::size_t nul = pText.find('\0'); nul != std::string::npos)
        {
            return "a NUL byte at byte " + std::to_string(nul) + " of " + std::to_string(pText.size()) +
                   " bytes";
        }
        const ParsedJson parsed = ParseJsonText(pText);
        if (!parsed.Ok())
        {
            return parsed.mError;
        }
        StrictJsonReader reader(parsed.mValue, std::string(T::TypeName()));
        pRecord.Read(reader);
        if (!reader.Ok())
        {
            return reader.Error();
        }
        RecordStore::LogUnknownMembers(T::TypeName(), reader.UnusedMembers());
        return {};
    }

private:
    /// The engine-owned home of the loaded record.
    struct Slot
    {
        std::unique_ptr<T> mInstance;
        /// A damaged record that could not be copied aside must not be overwritten.
        bool mSaveBlocked = false;
    };
    static Slot& CurrentSlot() { return engine::Engine::Get().State<Slot>(); }
};

} // namespace game
