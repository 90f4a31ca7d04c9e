#include "publisher/RavloOnlineParam.h"

#include "engine/log/Debug.h"
#include "publisher/RLTools.h"
#include "publisher/RavloAnalyticsManager.h"
#include "publisher/RavloUtils.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer.

namespace
{

std::string_view Trimmed(std::string_view pText)
{
    const auto first = pText.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
    {
        return {};
    }
    const auto last = pText.find_last_not_of(" \t\r\n");
    std::string_view trimmed = pText.substr(first, last - first + 1);
    // from_chars rejects a leading '+', which a number typed into the remote console may carry.
    if (trimmed.size() > 1 && trimmed.front() == '+' && trimmed[1] != '-')
    {
        trimmed.remove_prefix(1);
    }
    return trimmed;
}

template <class T> std::optional<T> ParseWhole(const std::string& pText)
{
    const std::string_view text = Trimmed(pText);
    if (text.empty())
    {
        return std::nullopt;
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return value;
}

} // namespace

RavloOnlineParam::RavloOnlineParam(std::string _key, std::string _defaultValue, bool _uploadDirectly)
    : Key(std::move(_key)), needUploadDirectly(_uploadDirectly), defaultValue(_defaultValue),
      mBuiltInValue(std::move(_defaultValue))
{
}

std::string RavloOnlineParam::DefaultValue()
{
    const std::optional<std::string> tempOnlineValue = RLTools::configValueForKeyAndroid(Key);
    engine::Debug::Log("value ----- tempOnlineValue : " + tempOnlineValue.value_or(""));
    if (tempOnlineValue.has_value() && !tempOnlineValue->empty())
    {
        UpdateValueByKey(*tempOnlineValue);
    }
    return defaultValue;
}

void RavloOnlineParam::UpdateValueByKey(const std::string& newValue)
{
    defaultValue = newValue;
    if (needUploadDirectly)
    {
        RavloAnalyticsManager::Instance().LogEventByUmeng(Key + "_" + newValue);
    }
    RavloUtils::SavePrefsStringByKeyValue(Key, newValue);
}

int RavloOnlineParam::IntValue()
{
    const std::string value = DefaultValue();
    if (const std::optional<int> parsed = ParseWhole<int>(value))
    {
        return *parsed;
    }
    engine::Debug::LogWarning("[StaticOnlineParams] online param " + Key + " is not an integer: \"" + value +
                              "\", using the built-in value " + mBuiltInValue);
    return ParseWhole<int>(mBuiltInValue).value_or(0);
}

float RavloOnlineParam::FloatValue()
{
    const std::string value = DefaultValue();
    if (const std::optional<float> parsed = ParseWhole<float>(value))
    {
        return *parsed;
    }
    engine::Debug::LogWarning("[StaticOnlineParams] online param " + Key + " is not a number: \"" + value +
                              "\", using the built-in value " + mBuiltInValue);
    return ParseWhole<float>(mBuiltInValue).value_or(0.0f);
}

// NOLINTEND(readability-identifier-naming)

} // namespace game
