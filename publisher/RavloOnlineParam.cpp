/*
 * Resolves a setting on demand: a read pulls the remote text, the rule judges it, and an accepted
 * text becomes the current value, an optional analytics event and a stored preference in one pass.
 * DefaultValue drives that path through UpdateValueByKey and CheckRemoteValue, while IntValue and
 * FloatValue convert its answer. InitCachedValue sets the same current value without reporting it
 * or writing it back. Reads therefore have side effects.
 */
#include "publisher/RavloOnlineParam.h"

#include "engine/core/Contract.h"
#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/log/LogOnce.h"
#include "publisher/RLTools.h"
#include "publisher/RavloAnalyticsManager.h"
#include "publisher/RavloUtils.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): names of the publisher layer.

RavloOnlineParam::RavloOnlineParam(std::string _key, std::string _defaultValue, bool _uploadDirectly,
                                   OnlineValueRule _rule)
    : Key(std::move(_key)), needUploadDirectly(_uploadDirectly), defaultValue(_defaultValue),
      mBuiltInValue(std::move(_defaultValue)), mRule(_rule)
{
    // The built-in value is what every refusal falls back to.
    ENGINE_ASSERT(!mRule.Refusal(mBuiltInValue).has_value());
}

std::string RavloOnlineParam::DefaultValue()
{
    const std::optional<std::string> tempOnlineValue = RLTools::configValueForKeyAndroid(Key);
    engine::Debug::Log("value ----- tempOnlineValue : " + ShortenedForLog(tempOnlineValue.value_or("")));
    if (tempOnlineValue.has_value() && !tempOnlineValue->empty())
    {
        // A refusal needs no branch here, because defaultValue is then untouched and returned as
        // it was. A fitting value is reported and stored again on each read, even when it equals
        // the current one.
        UpdateValueByKey(*tempOnlineValue);
    }
    return defaultValue;
}

bool RavloOnlineParam::CheckRemoteValue(const std::string& _value)
{
    const std::optional<std::string> refusal = mRule.Refusal(_value);
    if (!refusal)
    {
        // Forgetting the last refusal means that bad, good, bad warns twice, while bad, bad, bad
        // warns once.
        mLastRefused.reset();
        return true;
    }
    // The remote side answers the same value on every read: one warning until it changes.
    if (mLastRefused != _value)
    {
        mLastRefused = _value;
        engine::Debug::LogWarning(fmt::format("[StaticOnlineParams] remote value of {} refused, {}: \"{}\"; "
                                              "keeping \"{}\"",
                                              Key, *refusal, ShortenedForLog(_value),
                                              ShortenedForLog(defaultValue)));
    }
    return false;
}

bool RavloOnlineParam::UpdateValueByKey(const std::string& newValue)
{
    if (!CheckRemoteValue(newValue))
    {
        return false;
    }
    defaultValue = newValue;
    if (needUploadDirectly)
    {
        RavloAnalyticsManager::Instance().LogEventByUmeng(Key + "_" + newValue);
    }
    RavloUtils::SavePrefsStringByKeyValue(Key, newValue);
    return true;
}

void RavloOnlineParam::InitCachedValue(const std::string& _value)
{
    // The rule is asked directly, so mLastRefused stays as it was and the same text arriving
    // remotely still gets its own warning.
    if (const std::optional<std::string> refusal = mRule.Refusal(_value))
    {
        engine::Debug::LogWarning(fmt::format("[StaticOnlineParams] cached value of {} refused, {}: \"{}\"; "
                                              "keeping \"{}\"",
                                              Key, *refusal, ShortenedForLog(_value),
                                              ShortenedForLog(defaultValue)));
        return;
    }
    defaultValue = _value;
}

int RavloOnlineParam::IntValue()
{
    const std::string value = DefaultValue();
    // The text can still be unfit after DefaultValue, since SetDefaultValue and InitValue store it
    // without asking the rule.
    if (const std::optional<int> parsed = mRule.WholeValue(value))
    {
        return *parsed;
    }
    WarnRefusedRead(value, mRule.Refusal(value).value_or("not a whole number"));
    // defaultValue is not reset, so the next read works out the fallback again. Zero remains only
    // for a built-in text that is no whole number itself.
    return mRule.WholeValue(mBuiltInValue).value_or(0);
}

float RavloOnlineParam::FloatValue()
{
    const std::string value = DefaultValue();
    if (const std::optional<float> parsed = mRule.NumberValue(value))
    {
        return *parsed;
    }
    WarnRefusedRead(value, mRule.Refusal(value).value_or("not a number"));
    return mRule.NumberValue(mBuiltInValue).value_or(0.0f);
}

void RavloOnlineParam::WarnRefusedRead(const std::string& pValue, const std::string& pReason) const
{
    // Pacing reads its parameters at every ad point: one warning a run for each value.
    if (!engine::Engine::Get().State<engine::LogOnce>().First("online param read", Key + "=" + pValue))
    {
        return;
    }
    engine::Debug::LogWarning(fmt::format("[StaticOnlineParams] online param {} refused on read, {}: \"{}\"; "
                                          "using the built-in value {}",
                                          Key, pReason, ShortenedForLog(pValue), mBuiltInValue));
}

// NOLINTEND(readability-identifier-naming)

} // namespace game
