#include "storage/ConfigBase.h"

#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "storage/JsonText.h"

namespace game
{

using namespace engine;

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
    return std::move(parsed.mValue);
}

void ConfigAsset::LogUnusable(std::string_view pTypeName, const std::string& pReason)
{
    Debug::LogError("{}: {} cannot be used ({}); using built-in defaults.", pTypeName, FileName(pTypeName),
                    pReason);
}

} // namespace game
