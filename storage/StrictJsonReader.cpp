/*
 * Turns the members of one JSON object into typed C++ values, collecting error texts instead of
 * throwing. Every typed read first goes through Member, which finds the member, marks it as used
 * and, under Stop, returns null once an error exists; the value is then converted and assigned, or
 * an error is recorded through FailText. The error list thus doubles as the stop switch, and the
 * set of used names later tells which members nobody asked for. The JSON object is held by
 * reference, so it must outlive the reader.
 */
#include "storage/StrictJsonReader.h"

#include "engine/resources/JsonFieldReader.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace game
{

using nlohmann::json;

StrictJsonReader::StrictJsonReader(const json& pObject, std::string pWhere, OnError pOnError)
    : mObject(pObject), mWhere(std::move(pWhere)), mOnError(pOnError)
{
    // Under Stop this error makes every later read return at once; under Continue, Member's own
    // object check does that.
    if (!mObject.is_object())
    {
        Fail(mWhere, "an object", mObject);
    }
}

std::string StrictJsonReader::KindOf(const json& pValue)
{
    return engine::JsonFieldReader::KindOf(pValue);
}

std::optional<int> StrictJsonReader::ToInt(const json& pValue)
{
    // Unsigned comes first because is_number_integer is also true for unsigned values, and one
    // above the int64 range would wrap in the signed read below. 3000000000 is unsigned and
    // exceeds INT_MAX, so it gives nothing; 5.0 is held as a float and gives nothing either.
    if (pValue.is_number_unsigned())
    {
        const auto v = pValue.get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(INT_MAX) ? std::optional<int>(static_cast<int>(v))
                                                        : std::nullopt;
    }
    if (pValue.is_number_integer())
    {
        const auto v = pValue.get<std::int64_t>();
        return v >= INT_MIN && v <= INT_MAX ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<float> StrictJsonReader::ToFloat(const json& pValue)
{
    if (!pValue.is_number())
    {
        return std::nullopt;
    }
    // The range is checked as a double because casting a double beyond float's range is undefined:
    // 1e39 is refused here. Precision is not checked, so 16777217 passes and becomes 16777216.
    const double v = pValue.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX))
    {
        return std::nullopt;
    }
    return static_cast<float>(v);
}

std::string StrictJsonReader::Printable(std::string_view pText)
{
    // Names from stored data end up in one log line: no control characters, bounded length.
    constexpr std::size_t MaxLength = 40;
    std::string out;
    for (const char c : pText.substr(0, MaxLength))
    {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there,
        // compare below 0x20 and turn into question marks.
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    }
    // The limit counts bytes: a 50-byte text yields 40 bytes plus the dots.
    if (pText.size() > MaxLength)
    {
        out += "...";
    }
    return out;
}

std::string StrictJsonReader::Where(std::string_view pName) const
{
    return mWhere + "." + std::string(pName);
}

void StrictJsonReader::Fail(const std::string& pWhere, std::string_view pExpected, const json& pGot)
{
    FailText(pWhere + ": expected " + std::string(pExpected) + ", got " + KindOf(pGot));
}

void StrictJsonReader::FailInt(const std::string& pWhere, const json& pGot)
{
    if (pGot.is_number_integer())
    {
        FailText(pWhere + ": integer out of the 32-bit range");
        return;
    }
    Fail(pWhere, "an integer", pGot);
}

void StrictJsonReader::FailText(std::string pMessage)
{
    // Every recorded error passes this test, so under Stop the list never grows past one entry.
    if (mOnError == OnError::Continue || mErrors.empty())
    {
        mErrors.push_back(std::move(pMessage));
    }
}

void StrictJsonReader::Absorb(const StrictJsonReader& pNested)
{
    for (const std::string& error : pNested.Errors())
    {
        FailText(error);
    }
    const std::vector<std::string> unknown = pNested.UnknownPaths();
    mNestedUnknown.insert(mNestedUnknown.end(), unknown.begin(), unknown.end());
}

const json* StrictJsonReader::Member(std::string_view pName)
{
    if (mOnError == OnError::Stop && !Ok())
    {
        return nullptr;
    }
    if (!mObject.is_object())
    {
        return nullptr;
    }
    const auto it = mObject.find(pName);
    if (it == mObject.end())
    {
        return nullptr;
    }
    // Marked before the caller checks the type, so a member of the wrong type is reported as an
    // error and not also as unknown.
    mUsed.emplace(pName);
    return &*it;
}

void StrictJsonReader::Field(std::string_view pName, bool& pValue)
{
    if (const json* v = Member(pName))
    {
        if (v->is_boolean())
        {
            pValue = v->get<bool>();
        }
        else
        {
            Fail(Where(pName), "a boolean", *v);
        }
    }
}

void StrictJsonReader::Field(std::string_view pName, int& pValue)
{
    if (const json* v = Member(pName))
    {
        if (const auto i = ToInt(*v))
        {
            pValue = *i;
        }
        else
        {
            FailInt(Where(pName), *v);
        }
    }
}

void StrictJsonReader::Field(std::string_view pName, float& pValue)
{
    if (const json* v = Member(pName))
    {
        if (const auto f = ToFloat(*v))
        {
            pValue = *f;
        }
        else
        {
            Fail(Where(pName), "a finite number", *v);
        }
    }
}

void StrictJsonReader::Field(std::string_view pName, std::string& pValue)
{
    if (const json* v = Member(pName))
    {
        if (v->is_string())
        {
            pValue = v->get<std::string>();
        }
        else
        {
            Fail(Where(pName), "a string", *v);
        }
    }
}

void StrictJsonReader::Field(std::string_view pName, std::vector<int>& pValue)
{
    const json* v = Member(pName);
    if (v == nullptr)
    {
        return;
    }
    if (!v->is_array())
    {
        Fail(Where(pName), "an array of integers", *v);
        return;
    }
    // Elements gather in a local vector and replace pValue only after the last one converts: [1,
    // 2, "x"] reports element [2] and leaves pValue as it was.
    std::vector<int> out;
    out.reserve(v->size());
    for (std::size_t i = 0; i < v->size(); ++i)
    {
        const auto element = ToInt((*v)[i]);
        if (!element)
        {
            FailInt(Where(pName) + "[" + std::to_string(i) + "]", (*v)[i]);
            return;
        }
        out.push_back(*element);
    }
    pValue = std::move(out);
}

// Shared body of the three map overloads. pConvert returns an empty optional for an element it
// refuses, and pExpected words that error. The local map means one bad element discards the whole
// object's values.
template <class V, class Convert>
void StrictJsonReader::MapField(std::string_view pName, std::map<std::string, V>& pValue,
                                std::string_view pExpected, Convert pConvert)
{
    const json* v = Member(pName);
    if (v == nullptr)
    {
        return;
    }
    if (!v->is_object())
    {
        Fail(Where(pName), "an object", *v);
        return;
    }
    std::map<std::string, V> out;
    for (const auto& [key, element] : v->items())
    {
        const std::optional<V> converted = pConvert(element);
        if (!converted)
        {
            Fail(Where(pName) + "." + Printable(key), pExpected, element);
            return;
        }
        out[key] = *converted;
    }
    pValue = std::move(out);
}

void StrictJsonReader::Field(std::string_view pName, std::map<std::string, bool>& pValue)
{
    MapField(pName, pValue, "a boolean",
             [](const json& pElement)
             { return pElement.is_boolean() ? std::optional<bool>(pElement.get<bool>()) : std::nullopt; });
}

void StrictJsonReader::Field(std::string_view pName, std::map<std::string, int>& pValue)
{
    MapField(pName, pValue, "an integer in the 32-bit range",
             [](const json& pElement) { return ToInt(pElement); });
}

void StrictJsonReader::Field(std::string_view pName, std::map<std::string, float>& pValue)
{
    MapField(pName, pValue, "a finite number", [](const json& pElement) { return ToFloat(pElement); });
}

void StrictJsonReader::EnumField(std::string_view pName, int& pValue,
                                 const std::vector<std::string_view>& pNames)
{
    const json* v = Member(pName);
    if (v == nullptr)
    {
        return;
    }
    if (v->is_string())
    {
        // Names match exactly, case included, and the position in pNames is the value: with three
        // names, the second gives 1. A string holding digits is not taken as an index.
        for (std::size_t i = 0; i < pNames.size(); ++i)
        {
            if (pNames[i] == v->get_ref<const std::string&>())
            {
                pValue = static_cast<int>(i);
                return;
            }
        }
    }
    else if (const auto index = ToInt(*v); index && *index >= 0 && *index < static_cast<int>(pNames.size()))
    {
        pValue = *index;
        return;
    }
    // Reached by an unknown name, an index outside pNames or another type. A string gets its own
    // message because its kind alone would not show which name was wrong.
    std::string names;
    for (std::string_view name : pNames)
    {
        names += names.empty() ? "" : ", ";
        names += name;
    }
    if (v->is_string())
    {
        FailText(Where(pName) + ": expected one of " + names + ", got \"" + Printable(v->get<std::string>()) +
                 "\"");
        return;
    }
    Fail(Where(pName), "one of " + names, *v);
}

// Under Stop, members skipped after an error count as unused too, so the list is a reliable sign
// of unknown names only while Ok() holds.
std::vector<std::string> StrictJsonReader::UnusedMembers() const
{
    std::vector<std::string> out;
    if (!mObject.is_object())
    {
        return out;
    }
    for (const auto& [key, value] : mObject.items())
    {
        (void)value;
        if (mUsed.find(key) == mUsed.end())
        {
            out.push_back(key);
        }
    }
    return out;
}

std::vector<std::string> StrictJsonReader::UnknownPaths() const
{
    std::vector<std::string> out;
    for (const std::string& name : UnusedMembers())
    {
        out.push_back(Where(Printable(name)));
    }
    out.insert(out.end(), mNestedUnknown.begin(), mNestedUnknown.end());
    return out;
}

} // namespace game
