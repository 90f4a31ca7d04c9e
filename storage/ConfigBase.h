#pragma once
/// ConfigBase<T>: a read-only designer asset found by T's type name among the built-in resources
/// ("GameConfig" reads Resources/GameConfig.json). The asset is loaded on first use and held in the current
/// engine's state, so it goes with that engine and every engine loads its own.
/// An asset that is missing, is not valid JSON or is no JSON object logs one error line and T's built-in
/// defaults are used, so the game still runs. Otherwise each member stands alone: a member of the wrong
/// type or out of range logs one error line naming it and keeps its built-in value, an unknown member logs
/// one warning line naming it, and every other member keeps its value from the file. The same holds inside
/// nested objects (an item of a list).
///
/// T provides: static constexpr std::string_view TypeName(); void Read(StrictJsonReader&) that reads every
/// member it knows from a reader that carries on after errors, leaves a bad member at its built-in value
/// and records its own range problems with FailText. A default-constructed T holds the built-in defaults.

#include "engine/core/Engine.h"
#include "storage/StrictJsonReader.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

/// The non-template half of ConfigBase: reading and parsing the asset text, and the error lines.
class ConfigAsset
{
public:
    /// The parsed document of asset pTypeName, a JSON object, or nothing after one error line (missing, not
    /// JSON, not an object).
    static std::optional<nlohmann::json> LoadDocument(std::string_view pTypeName);
    /// The one error line for an asset whose content could not be used at all.
    static void LogUnusable(std::string_view pTypeName, const std::string& pReason);
    /// After reading: one error line per member that kept its built-in value, one warning line per unknown
    /// member.
    static void LogProblems(std::string_view pTypeName, const StrictJsonReader& pReader);
    /// Path of the asset file for messages ("Resources/GameConfig.json").
    static std::string FileName(std::string_view pTypeName);
};

template <class T> class ConfigBase
{
public:
    /// Assets are destroyed with their engine.
    virtual ~ConfigBase() = default;

    /// The asset of the current engine, loaded on first use (built-in defaults when it cannot be used).
    /// Needs a current engine.
    static T& Instance()
    {
        std::unique_ptr<T>& instance = engine::Engine::Get().State<Slot>().mInstance;
        if (!instance)
        {
            instance = Load();
        }
        return *instance;
    }

private:
    /// The engine-owned home of the loaded asset.
    struct Slot
    {
        std::unique_ptr<T> mInstance;
    };

    static std::unique_ptr<T> Load()
    {
        auto asset = std::make_unique<T>();
        const std::optional<nlohmann::json> document = ConfigAsset::LoadDocument(T::TypeName());
        if (!document)
        {
            return asset;
        }
        StrictJsonReader reader(*document, std::string(T::TypeName()), StrictJsonReader::OnError::Continue);
        asset->Read(reader);
        ConfigAsset::LogProblems(T::TypeName(), reader);
        return asset;
    }
};

} // namespace game
