#pragma once
/// A fixture for the ad facade, pacing, online parameter and vibration tests: the publisher base fixture
/// plus writing the remote values of remote_config.json.

#include "tests/publisher/PublisherTestEngine.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace facade_testing
{

class FacadeTestEngine : public publisher_testing::PublisherTestEngine
{
protected:
    /// Replaces the remote values; each version gets its own modification time so the plug-in sees it.
    void WriteRemote(const nlohmann::json& pValues)
    {
        const std::filesystem::path path = std::filesystem::path(DataDir()) / "remote_config.json";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << pValues.dump();
        }
        ++mRemoteVersion;
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() +
                                                   std::chrono::seconds(mRemoteVersion));
    }
    /// Removes every remote value.
    void RemoveRemote()
    {
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(DataDir()) / "remote_config.json", ignored);
    }

private:
    int mRemoteVersion = 0;
};

} // namespace facade_testing
