#include "publisher/backends/AnalyticsEventStore.h"

#include "engine/backends/SqliteEventLog.h"
#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/log/LogOnce.h"
#include "publisher/backends/LocalTimeText.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

namespace game
{

namespace
{

std::string DbPath(const std::string& pDataDir)
{
    return (std::filesystem::path(pDataDir) / "analytics.db").string();
}

/// pText cut to at most pMaxBytes without splitting a UTF-8 character; pCut is set when it was cut.
std::string Bounded(std::string_view pText, std::size_t pMaxBytes, bool& pCut)
{
    if (pText.size() <= pMaxBytes)
    {
        return std::string(pText);
    }
    // The flag is only ever set, never cleared, so Record can pass one flag through all its calls
    // and learn whether any text was cut.
    pCut = true;
    // pText[end] is the first byte left out, and it exists because the text is longer than the
    // bound. With a bound of 64 and a three-byte character at bytes 63 to 65, byte 64 is a
    // continuation byte, so end drops to 63 and the whole character goes.
    std::size_t end = pMaxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the character the bound falls in.
    while (end > 0 && (static_cast<unsigned char>(pText[end]) & 0xC0) == 0x80)
    {
        --end;
    }
    return std::string(pText.substr(0, end));
}

} // namespace

AnalyticsEventStore::AnalyticsEventStore(const std::string& pDataDir)
{
    if (pDataDir.empty())
    {
        mLog = std::make_unique<engine::MemoryEventLog>();
        return;
    }
    // The error code overload does not throw on failure; a folder that could not be made is left
    // for Open to deal with.
    std::error_code ignored;
    std::filesystem::create_directories(pDataDir, ignored);
    mLog = engine::SqliteEventLog::Open(DbPath(pDataDir));
}

AnalyticsEventStore::~AnalyticsEventStore() = default;

namespace
{
/// The engine-owned home of the open event log.
struct StoreSlot
{
    // Empty until Current fills it, because a store cannot be built without its folder.
    std::unique_ptr<AnalyticsEventStore> mStore;
};
} // namespace

AnalyticsEventStore& AnalyticsEventStore::Current()
{
    engine::Engine& current = engine::Engine::Get();
    std::unique_ptr<AnalyticsEventStore>& store = current.State<StoreSlot>().mStore;
    if (!store)
    {
        store = std::make_unique<AnalyticsEventStore>(current.DataDirectory());
        current.State<engine::FrameEventLog>().Watch(store->mLog);
    }
    return *store;
}

void AnalyticsEventStore::Record(std::string_view pService, std::string_view pName,
                                 const AnalyticsAttributes& pAttributes)
{
    bool cut = false;
    AnalyticsEvent event{FormatLocalTime(engine::Engine::Get().GetDevice().LocalNow()),
                         Bounded(pService, kMaxNameBytes, cut),
                         Bounded(pName, kMaxNameBytes, cut),
                         {}};
    event.mAttributes.reserve(pAttributes.size());
    for (const auto& [key, value] : pAttributes)
    {
        event.mAttributes.emplace_back(Bounded(key, kMaxNameBytes, cut), Bounded(value, kMaxValueBytes, cut));
    }
    // An event that is too long once is too long every time it is sent (a remote value is reported on
    // every read): one warning a run for each.
    if (cut && engine::Engine::Get().State<engine::LogOnce>().First("analytics bound",
                                                                    event.mService + "/" + event.mName))
    {
        engine::Debug::LogWarning(
            "[Analytics] event \"{}\" ({} bytes of name) had a name or value over its bound "
            "({} bytes a name, {} a value); it is stored cut.",
            engine::Debug::Escaped(event.mName), pName.size(), kMaxNameBytes, kMaxValueBytes);
    }
    mLog->Append(event);
}

std::vector<AnalyticsEvent> AnalyticsEventStore::Events() const
{
    return mLog->Events();
}

std::vector<AnalyticsEvent> AnalyticsEventStore::EventsOf(std::string_view pService) const
{
    std::vector<AnalyticsEvent> out;
    // Events returns a fresh copy that lives for the whole loop, so moving matches out of it
    // leaves the log untouched.
    for (AnalyticsEvent& event : Events())
    {
        if (event.mService == pService)
        {
            out.push_back(std::move(event));
        }
    }
    return out;
}

int PrintEvents(const std::string& pDataDir, std::FILE* pOut)
{
    // A listing during a run must show the events it has sent so far.
    if (engine::Engine::HasCurrent())
    {
        if (StoreSlot* slot = engine::Engine::Get().FindState<StoreSlot>(); slot != nullptr && slot->mStore)
        {
            slot->mStore->Flush();
        }
    }
    std::string path = DbPath(pDataDir);
    std::error_code error;
    if (pDataDir.empty() || !std::filesystem::exists(path, error))
    {
        return 0;
    }
    std::string why;
    const auto events = engine::SqliteEventLog::ReadFile(path, why);
    if (!events)
    {
        fmt::print(stderr, "cannot read {}: {}\n", path, why);
        return 1;
    }
    for (const AnalyticsEvent& event : *events)
    {
        std::string attributes;
        for (const auto& [key, value] : event.mAttributes)
        {
            attributes += fmt::format("{}{}={}", attributes.empty() ? "" : ", ", key, value);
        }
        fmt::print(pOut, "{}\t{}\t{}\t{}\n", event.mTime, event.mService, event.mName, attributes);
    }
    return 0;
}

} // namespace game
