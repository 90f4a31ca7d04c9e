// Feeds arbitrary bytes as the text of remote_config.json to the remote-configuration reader. Beyond "no
// crash, leak or UB" it checks that what was read writes back to a document that reads the same, so no
// value is cut or changed on its way in. The text goes straight to the parser: the file around it is
// plain file reading, and writing a real file per input would make the run a disk benchmark.

#include "fuzz/FuzzCheck.h"
#include "publisher/backends/RemoteConfigPlugin.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    fuzzing::QuietLogs();
    const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
    const auto values = game::RemoteConfigPlugin::ParseValues(text);
    if (!values)
    {
        return 0;
    }
    nlohmann::json again = nlohmann::json::object();
    for (const auto& [key, value] : *values)
    {
        again[key] = value;
    }
    fuzzing::Check(game::RemoteConfigPlugin::ParseValues(again.dump()) == values);
    return 0;
}
