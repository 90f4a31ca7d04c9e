#pragma once
/// Facts and services of the device the game runs on. Tests use FixedDevice to make them exact.

#include <string>

namespace engine
{

class IDevice
{
public:
    virtual ~IDevice() = default;
    /// The system language as a BCP 47 tag ("zh-Hans", "zh-TW", "ja", "en-US", "fr"); "" when unknown.
    virtual std::string SystemLanguage() const = 0;
    /// Identifier of this build of the application (the source revision it was built from).
    virtual std::string BuildIdentifier() const = 0;
    /// Device model name for analytics ("Desktop" on a computer).
    virtual std::string DeviceModel() const = 0;
};

/// A device with given facts.
class FixedDevice final : public IDevice
{
public:
    FixedDevice(std::string pLanguage = "en", std::string pBuild = "test", std::string pModel = "Headless")
        : mLanguage(std::move(pLanguage)), mBuild(std::move(pBuild)), mModel(std::move(pModel))
    {
    }
    std::string SystemLanguage() const override { return mLanguage; }
    std::string BuildIdentifier() const override { return mBuild; }
    std::string DeviceModel() const override { return mModel; }
    void SetLanguage(std::string pLanguage) { mLanguage = std::move(pLanguage); }

private:
    std::string mLanguage;
    std::string mBuild;
    std::string mModel;
};

} // namespace engine
