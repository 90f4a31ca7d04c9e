// Feeds arbitrary bytes as cell text to the designer-table cell parsers: the first byte picks the parser
// and its separators, the rest is the cell. Beyond "no crash, leak or UB" it checks that the list parser
// agrees with the pieces it was given.

#include "fuzz/FuzzCheck.h"
#include "storage/tables/SheetGenCommonFunc.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace
{

/// Runs the parser that pParser picks, with the separators it picks, on pText.
void FuzzOneParser(std::uint8_t pParser, std::string_view pText)
{
    using Sheet = game::SheetGenCommonFunc;
    constexpr char kSplits[] = {',', ';', '|'};
    constexpr std::pair<char, char> kPairs[] = {{',', ':'}, {';', ','}, {'|', '='}};
    const char split = kSplits[pParser % 3];
    const auto [split1, split2] = kPairs[pParser % 3];
    switch ((pParser / 3) % 15)
    {
    case 0:
        (void)Sheet::GetListInt(pText, split);
        break;
    case 1:
        (void)Sheet::GetListFloat(pText, split);
        break;
    case 2:
        (void)Sheet::GetListString(pText, split);
        break;
    case 3:
        (void)Sheet::GetVector2(pText, split);
        break;
    case 4:
        (void)Sheet::GetVector3(pText, split);
        break;
    case 5:
        (void)Sheet::GetVector4(pText, split);
        break;
    case 6:
        (void)Sheet::GetDictIntInt(pText, split1, split2);
        break;
    case 7:
        (void)Sheet::GetDictIntFloat(pText, split1, split2);
        break;
    case 8:
        (void)Sheet::GetDictIntString(pText, split1, split2);
        break;
    case 9:
        (void)Sheet::GetDictStringInt(pText, split1, split2);
        break;
    case 10:
        (void)Sheet::GetDictStringFloat(pText, split1, split2);
        break;
    case 11:
        (void)Sheet::GetDictStringString(pText, split1, split2);
        break;
    case 12:
        (void)Sheet::GetListVector2(pText, split1, split2);
        break;
    case 13:
        (void)Sheet::GetListVector3(pText, split1, split2);
        break;
    default:
        (void)Sheet::GetListVector4(pText, split1, split2);
        break;
    }
}

/// The list parser must agree with the pieces it was given.
void CheckListsAgree(std::string_view pText)
{
    using Sheet = game::SheetGenCommonFunc;
    const auto strings = Sheet::GetListString(pText, ',');
    const auto ints = Sheet::GetListInt(pText, ',');
    fuzzing::Check(strings.has_value());
    if (ints.has_value() && pText != "NULL")
    {
        fuzzing::Check(ints->size() == strings->size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    fuzzing::QuietLogs();
    if (pSize == 0)
    {
        return 0;
    }
    // The first byte picks one parser and its separators, so each run is one parse and the fuzzer
    // still reaches every parser.
    const std::string_view text(reinterpret_cast<const char*>(pData) + 1, pSize - 1);
    FuzzOneParser(pData[0], text);
    CheckListsAgree(text);
    return 0;
}
