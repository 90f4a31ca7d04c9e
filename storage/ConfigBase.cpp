/*
 * Turns a named text asset into a JSON object and writes the log lines for whatever could not be
 * used. ConfigBase calls LoadDocument first, which stops at the first failed check: asset present,
 * text parsed, value an object. Once the type has read its members, LogProblems reports what the
 * reader collected.
 */
#include "storage/ConfigBase.h"

#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "storage/JsonText.h"
#include "storage/StrictJsonReader.h"

namespace game
{

using namespace engine;

// Serves the log messages; LoadDocument itself loads by the bare type name.
std::string ConfigAsset::FileName(std::string_view pTypeName)
{
    return "Resources/" + std::string(pTypeName) + ".json";
}

std::optional<nlohmann::json> ConfigAsset::LoadDocument(std::string_view pTypeName)
{
    const Handle<TextAsset> text = Resources::Load<TextAsset>(pTypeName);
    if (text.IsEmpty())
    {
        Debug::LogError("{}: the asset {} is missing; using built-in defaults.", pTypeName,
                        FileName(pTypeName));
        return std::nullopt;
    }
    ParsedJson parsed = ParseJsonText(text->Text());
    if (!parsed.Ok())
    {
        LogUnusable(pTypeName, parsed.mError);
        return std::nullopt;
    }
    // Valid JSON such as [1, 2] still stops here, since members are read by name.
    if (!parsed.mValue.is_object())
    {
        LogUnusable(pTypeName, std::string(pTypeName) + ": expected an object, got " +
                                   StrictJsonReader::KindOf(parsed.mValue));
        return std::nullopt;
    }
    // A member of a local is not moved implicitly, so without std::move the document would be
    // copied.
    return std::move(parsed.mValue);
}

void ConfigAsset::LogUnusable(std::string_view pTypeName, const std::string& pReason)
{
    Debug::LogError("{}: {} cannot be used ({}); using built-in defaults.", pTypeName, FileName(pTypeName),
                    pReason);
}

void ConfigAsset::LogProblems(std::string_view pTypeName, const StrictJsonReader& pReader)
{
    for (const std::string& error : pReader.Errors())
    {
        Debug::LogError("{}: {}: {}; that part keeps its built-in value.", pTypeName, FileName(pTypeName),
                        error);
    }
    for (const std::string& path : pReader.UnknownPaths())
    {
        Debug::LogWarning("{}: {}: {} is not a member this build knows; ignored.", pTypeName,
                          FileName(pTypeName), path);
    }
}

} // namespace game
