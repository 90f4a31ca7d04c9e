// Feeds arbitrary bytes as the stored text of one record through the read step of its load and the range
// check that follows it: the first byte picks the record (even: PlayerData, odd: Settings; the seeds start
// with 'P' and 'S'), the rest is the text. Beyond "no crash, leak or UB" it checks that what Load would
// save reads back to the same record. The stores, the damaged-record path and the record operations are
// left to fuzz_record_ops: saving and copying records cost more than reading them, and would slow this
// target several times over.

#include "fuzz/FuzzCheck.h"
#include "fuzz/RecordHarness.h"
#include "storage/JsonText.h"
#include "storage/PlayerData.h"
#include "storage/Settings.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{

/// Reads pText as record T and, when it reads, puts it in range and reads back what it would save.
template <class T> void FuzzRead(const std::string& pText)
{
    T record;
    if (!T::ReadInto(pText, record).empty())
    {
        return;
    }
    record.CheckLoaded();
    // What Load would save must read back cleanly to the same record, which is already in range.
    const std::string saved = game::DumpJson(record.ToJson());
    T again;
    fuzzing::Check(T::ReadInto(saved, again).empty());
    again.CheckLoaded();
    fuzzing::Check(game::DumpJson(again.ToJson()) == saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    if (pSize == 0)
    {
        return 0;
    }
    // The range check reads the game configuration of the current engine.
    fuzzing::RecordHarness::Get();
    const std::string text(reinterpret_cast<const char*>(pData) + 1, pSize - 1);
    if (pData[0] % 2 == 0)
    {
        FuzzRead<game::PlayerData>(text);
    }
    else
    {
        FuzzRead<game::Settings>(text);
    }
    return 0;
}
