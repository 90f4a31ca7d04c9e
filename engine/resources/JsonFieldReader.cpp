/*
 * Fills described fields from a JSON object, one visitor call per field. A field absent from the
 * object keeps its current value; a present one is type-checked, converted and marked as used, so
 * that CheckAllUsed can report the leftovers afterwards. References are not resolved here: their
 * slot addresses and path strings are queued in a list shared with the nested readers made for
 * records. Bad values throw LoadError with a location such as "X.mPacks[2].mCount", which grows as
 * readers nest.
 */
#include "engine/resources/JsonFieldReader.h"

#include "engine/resources/LoadError.h"

#include <climits>
#include <cmath>

namespace engine
{

using nlohmann::json;

namespace
{
// Gives 0 to 15 for a hex digit of either case and -1 for any other character, which ToColor uses
// to reject the string.
int HexDigit(char pC)
{
    if (pC >= '0' && pC <= '9')
    {
        return pC - '0';
    }
    if (pC >= 'a' && pC <= 'f')
    {
        return pC - 'a' + 10;
    }
    if (pC >= 'A' && pC <= 'F')
    {
        return pC - 'A' + 10;
    }
    return -1;
}
} // namespace

std::string JsonFieldReader::KindOf(const json& pValue)
{
    switch (pValue.type())
    {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a boolean";
    // The library stores non-negative integers as unsigned and negative ones as signed; messages
    // make no difference between them.
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "an integer";
    case json::value_t::number_float:
        return "a number";
    case json::value_t::string:
        return "a string";
    case json::value_t::array:
        return "an array";
    case json::value_t::object:
        return "an object";
    default:
        return "an unusable value";
    }
}

void JsonFieldReader::Fail(const std::string& pWhere, const std::string& pWhat, const json& pGot)
{
    throw LoadError(pWhere + ": expected " + pWhat + ", got " + KindOf(pGot));
}

float JsonFieldReader::ToFloat(const json& pValue, const std::string& pWhere)
{
    if (!pValue.is_number())
    {
        Fail(pWhere, "a number", pValue);
    }
    const double v = pValue.get<double>();
    // The limit lies just below the largest float (about 3.4e38), so the narrowing cast below
    // cannot overflow: 1e39 is a valid double but is refused here. Integers are accepted as well,
    // since is_number covers them.
    if (!std::isfinite(v) || std::fabs(v) > 3.0e38)
    {
        throw LoadError(pWhere + ": number out of range");
    }
    return static_cast<float>(v);
}

namespace
{
// Needs exactly N elements; neither missing nor extra ones are tolerated. An element that is not a
// number is reported under the location of the whole vector, without its index.
template <int N> glm::vec<N, float> ToVector(const json& pValue, const std::string& pWhere)
{
    if (!pValue.is_array() || pValue.size() != static_cast<std::size_t>(N))
    {
        JsonFieldReader::Fail(pWhere, "an array of " + std::to_string(N) + " numbers", pValue);
    }
    glm::vec<N, float> out(0.0f);
    for (int i = 0; i < N; ++i)
    {
        out[i] = JsonFieldReader::ToFloat(pValue[static_cast<std::size_t>(i)], pWhere);
    }
    return out;
}

int ToInt(const json& pValue, const std::string& pWhere)
{
    // Unsigned values are checked first and in their own type. Read as a signed 64-bit number,
    // 18446744073709551615 would turn into -1 and pass the range check below. A literal such as
    // 1.0 is stored as a float, so it matches neither integer branch and is refused.
    if (pValue.is_number_unsigned())
    {
        if (pValue.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX))
        {
            throw LoadError(pWhere + ": integer out of range");
        }
        return static_cast<int>(pValue.get<std::uint64_t>());
    }
    if (!pValue.is_number_integer())
    {
        JsonFieldReader::Fail(pWhere, "an integer", pValue);
    }
    const std::int64_t v = pValue.get<std::int64_t>();
    if (v < INT_MIN || v > INT_MAX)
    {
        throw LoadError(pWhere + ": integer out of range");
    }
    return static_cast<int>(v);
}

Color ToColor(const json& pValue, const std::string& pWhere)
{
    if (pValue.is_string())
    {
        const std::string& s = pValue.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#')
        {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // Each step reads the two digits after position i and fills channel i / 2. "#FF8000"
            // runs with i = 0, 2, 4 and gives 1, 128/255 (about 0.5) and 0, while alpha keeps its
            // preset 1; nine characters add a step for alpha. A bad digit still writes a channel,
            // but ok then stops the result from being returned.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2)
            {
                const int hi = HexDigit(s[i + 1]);
                const int lo = HexDigit(s[i + 2]);
                ok = ok && hi >= 0 && lo >= 0;
                c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok)
            {
                return {c[0], c[1], c[2], c[3]};
            }
        }
        throw LoadError(pWhere + ": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
    }
    if (!pValue.is_array() || (pValue.size() != 3 && pValue.size() != 4))
    {
        JsonFieldReader::Fail(pWhere, "a colour (3 or 4 numbers, or \"#RRGGBB\")", pValue);
    }
    Color c;
    c.r = JsonFieldReader::ToFloat(pValue[0], pWhere);
    c.g = JsonFieldReader::ToFloat(pValue[1], pWhere);
    c.b = JsonFieldReader::ToFloat(pValue[2], pWhere);
    // Array channels are taken as they are, with no division by 255 and no clamping to 0..1.
    c.a = pValue.size() == 4 ? JsonFieldReader::ToFloat(pValue[3], pWhere) : 1.0f;
    return c;
}

void CheckArray(const json& pValue, const std::string& pWhere)
{
    if (!pValue.is_array())
    {
        JsonFieldReader::Fail(pWhere, "an array", pValue);
    }
}
} // namespace

Vector3 JsonFieldReader::ToVector3(const json& pValue, const std::string& pWhere)
{
    return ToVector<3>(pValue, pWhere);
}

// Keeps references to pObject and pPending, so both must outlive the reader.
JsonFieldReader::JsonFieldReader(const json& pObject, std::string pWhere,
                                 std::vector<PendingReference>& pPending)
    : mObject(pObject), mWhere(std::move(pWhere)), mPending(pPending)
{
}

std::string JsonFieldReader::Where(std::string_view pName) const
{
    return mWhere + "." + std::string(pName);
}

// Looks up a member and records it as consumed. The returned pointer refers into mObject, not to a
// copy. A JSON null counts as present, so only callers that test for null accept it.
const json* JsonFieldReader::Take(std::string_view pName)
{
    const auto it = mObject.find(pName);
    if (it == mObject.end())
    {
        return nullptr;
    }
    mUsed.insert(std::string(pName));
    return &*it;
}

// Call this only after the visit has finished, because members not yet taken would be reported as
// unknown. It throws at the first one it meets.
void JsonFieldReader::CheckAllUsed(const std::set<std::string>& pIgnored) const
{
    for (auto it = mObject.begin(); it != mObject.end(); ++it)
    {
        if (pIgnored.count(it.key()) == 0 && mUsed.find(it.key()) == mUsed.end())
        {
            throw LoadError(Where(it.key()) + ": unknown field");
        }
    }
}

void JsonFieldReader::Field(std::string_view pName, bool& pValue)
{
    if (const json* v = Take(pName))
    {
        if (!v->is_boolean())
        {
            Fail(Where(pName), "a boolean", *v);
        }
        pValue = v->get<bool>();
    }
}

void JsonFieldReader::Field(std::string_view pName, int& pValue)
{
    if (const json* v = Take(pName))
    {
        pValue = ToInt(*v, Where(pName));
    }
}

void JsonFieldReader::Field(std::string_view pName, float& pValue)
{
    if (const json* v = Take(pName))
    {
        pValue = ToFloat(*v, Where(pName));
    }
}

void JsonFieldReader::Field(std::string_view pName, std::string& pValue)
{
    if (const json* v = Take(pName))
    {
        if (!v->is_string())
        {
            Fail(Where(pName), "a string", *v);
        }
        pValue = v->get<std::string>();
    }
}

void JsonFieldReader::Field(std::string_view pName, Vector2& pValue)
{
    if (const json* v = Take(pName))
    {
        pValue = ToVector<2>(*v, Where(pName));
    }
}

void JsonFieldReader::Field(std::string_view pName, Vector3& pValue)
{
    if (const json* v = Take(pName))
    {
        pValue = ToVector<3>(*v, Where(pName));
    }
}

void JsonFieldReader::Field(std::string_view pName, Vector4& pValue)
{
    if (const json* v = Take(pName))
    {
        pValue = ToVector<4>(*v, Where(pName));
    }
}

void JsonFieldReader::Field(std::string_view pName, Color& pValue)
{
    if (const json* v = Take(pName))
    {
        pValue = ToColor(*v, Where(pName));
    }
}

void JsonFieldReader::Field(std::string_view pName, Quaternion& pValue)
{
    if (const json* v = Take(pName))
    {
        // The file holds three Euler angles in degrees, not four quaternion components.
        pValue = mathf::EulerDegrees(ToVector<3>(*v, Where(pName)));
    }
}

void JsonFieldReader::Field(std::string_view pName, std::vector<int>& pValue)
{
    if (const json* v = Take(pName))
    {
        CheckArray(*v, Where(pName));
        // Built aside and moved in at the end, so a bad element throws before the field is
        // touched. The other array overloads do the same, and an empty array empties the field.
        std::vector<int> out;
        for (std::size_t i = 0; i < v->size(); ++i)
        {
            out.push_back(ToInt((*v)[i], Where(pName) + "[" + std::to_string(i) + "]"));
        }
        pValue = std::move(out);
    }
}

void JsonFieldReader::Field(std::string_view pName, std::vector<float>& pValue)
{
    if (const json* v = Take(pName))
    {
        CheckArray(*v, Where(pName));
        std::vector<float> out;
        for (std::size_t i = 0; i < v->size(); ++i)
        {
            out.push_back(ToFloat((*v)[i], Where(pName) + "[" + std::to_string(i) + "]"));
        }
        pValue = std::move(out);
    }
}

void JsonFieldReader::Field(std::string_view pName, std::vector<std::string>& pValue)
{
    if (const json* v = Take(pName))
    {
        CheckArray(*v, Where(pName));
        std::vector<std::string> out;
        for (std::size_t i = 0; i < v->size(); ++i)
        {
            if (!(*v)[i].is_string())
            {
                Fail(Where(pName) + "[" + std::to_string(i) + "]", "a string", (*v)[i]);
            }
            out.push_back((*v)[i].get<std::string>());
        }
        pValue = std::move(out);
    }
}

void JsonFieldReader::Field(std::string_view pName, std::vector<Vector3>& pValue)
{
    if (const json* v = Take(pName))
    {
        CheckArray(*v, Where(pName));
        std::vector<Vector3> out;
        for (std::size_t i = 0; i < v->size(); ++i)
        {
            out.push_back(ToVector<3>((*v)[i], Where(pName) + "[" + std::to_string(i) + "]"));
        }
        pValue = std::move(out);
    }
}

// Accepts either a name, matched exactly including case, or an integer index. With the names
// Empty, Blue and Red, both "Red" and 2 store 2, while 3 or "red" throws.
void JsonFieldReader::EnumField(std::string_view pName, int& pValue,
                                std::initializer_list<std::string_view> pNames)
{
    const json* v = Take(pName);
    if (v == nullptr)
    {
        return;
    }
    if (v->is_string())
    {
        int index = 0;
        for (std::string_view name : pNames)
        {
            if (name == v->get_ref<const std::string&>())
            {
                pValue = index;
                return;
            }
            ++index;
        }
        std::string names;
        for (std::string_view name : pNames)
        {
            names += names.empty() ? "" : ", ";
            names += name;
        }
        throw LoadError(Where(pName) + ": \"" + v->get<std::string>() + "\" is not one of " + names);
    }
    const int index = ToInt(*v, Where(pName));
    if (index < 0 || index >= static_cast<int>(pNames.size()))
    {
        throw LoadError(Where(pName) + ": enum index " + std::to_string(index) + " out of range");
    }
    pValue = index;
}

// Absent leaves the field alone, null clears it at once, and a string is queued with the address
// of the anchor. That anchor must therefore stay where it is until the queue is resolved; the
// object holding it must not move or be destroyed before then.
void JsonFieldReader::Reference(std::string_view pName, std::shared_ptr<ObjectAnchor>& pAnchor,
                                const ReferenceKind& pKind)
{
    const json* v = Take(pName);
    if (v == nullptr)
    {
        return;
    }
    if (v->is_null())
    {
        pAnchor.reset();
        return;
    }
    if (!v->is_string())
    {
        Fail(Where(pName), "a path string or null", *v);
    }
    mPending.push_back({&pAnchor, v->get<std::string>(), &pKind, Where(pName)});
}

std::size_t JsonFieldReader::ReferenceListSize(std::string_view pName, std::size_t pCurrent)
{
    const auto it = mObject.find(pName);
    if (it == mObject.end())
    {
        // Keeping the current length pairs with ReferenceElement, which returns early for an
        // absent member, so the existing elements survive. An empty array instead returns 0 and
        // clears the list.
        return pCurrent;
    }
    CheckArray(*it, Where(pName));
    mUsed.insert(std::string(pName));
    return it->size();
}

void JsonFieldReader::ReferenceElement(std::string_view pName, std::size_t pIndex,
                                       std::shared_ptr<ObjectAnchor>& pAnchor, const ReferenceKind& pKind)
{
    // Uses find rather than Take because ReferenceListSize has already checked that the member is
    // an array and marked it as used. The caller has also resized the list by then, so the element
    // address queued below is not shifted by that resize.
    const auto it = mObject.find(pName);
    if (it == mObject.end() || pIndex >= it->size())
    {
        return;
    }
    const json& v = (*it)[pIndex];
    const std::string where = Where(pName) + "[" + std::to_string(pIndex) + "]";
    if (v.is_null())
    {
        pAnchor.reset();
        return;
    }
    if (!v.is_string())
    {
        Fail(where, "a path string or null", v);
    }
    mPending.push_back({&pAnchor, v.get<std::string>(), &pKind, where});
}

std::size_t JsonFieldReader::RecordListSize(std::string_view pName, std::size_t pCurrent)
{
    // Record lists follow the same length rules: absent keeps the current length, and a value that
    // is not an array throws.
    return ReferenceListSize(pName, pCurrent);
}

void JsonFieldReader::RecordElement(std::string_view pName, std::size_t pIndex,
                                    const std::function<void(FieldVisitor&)>& pVisitRecord)
{
    const auto it = mObject.find(pName);
    if (it == mObject.end() || pIndex >= it->size())
    {
        return;
    }
    const json& v = (*it)[pIndex];
    const std::string where = Where(pName) + "[" + std::to_string(pIndex) + "]";
    if (!v.is_object())
    {
        Fail(where, "an object", v);
    }
    // A separate reader gives the record its own set of used members and its own location prefix,
    // while references still go to the shared queue. Record fields absent from the JSON keep the
    // values the element already had.
    JsonFieldReader record(v, where, mPending);
    pVisitRecord(record);
    // Checked per record, since the outer reader sees only the array's name as used. Nothing is
    // exempt, so a misspelt member in any record throws.
    record.CheckAllUsed({});
}

} // namespace engine
