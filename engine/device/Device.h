#pragma once
/// Facts and services of the device the game runs on. Tests use FixedDevice to make them exact.

#include <chrono>
#include <string>
#include <vector>

namespace engine
{

/// Local wall-clock time (the device's time zone), to the second.
using LocalTime = std::chrono::local_seconds;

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
    /// The local date and time now; the only way game code reads the wall clock.
    virtual LocalTime LocalNow() const = 0;
    /// Whether the network can be reached (a setting on the desktop; reachable by default).
    virtual bool NetworkReachable() const = 0;
    /// Opens pUrl in the system browser, never through a shell; false when it could not.
    virtual bool OpenUrl(const std::string& pUrl) = 0;
    /// The device's default vibration for pMilliseconds (a connected controller's rumble on the desktop).
    virtual void Vibrate(int pMilliseconds) = 0;
};

/// A device with given facts that records what was asked of it.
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
    LocalTime LocalNow() const override { return mNow; }
    bool NetworkReachable() const override { return mReachable; }
    bool OpenUrl(const std::string& pUrl) override
    {
        mOpenedUrls.push_back(pUrl);
        return true;
    }
    void Vibrate(int pMilliseconds) override { mVibrations.push_back(pMilliseconds); }

    void SetLanguage(std::string pLanguage) { mLanguage = std::move(pLanguage); }
    void SetBuild(std::string pBuild) { mBuild = std::move(pBuild); }
    /// Sets the model name DeviceModel reports ("iPhone10,3").
    void SetModel(std::string pModel) { mModel = std::move(pModel); }
    /// Sets the clock; it stands still until set again (2026-01-01 00:00:00 at first).
    void SetLocalNow(LocalTime pNow) { mNow = pNow; }
    void SetNetworkReachable(bool pReachable) { mReachable = pReachable; }
    /// Addresses opened so far, in order.
    const std::vector<std::string>& OpenedUrls() const { return mOpenedUrls; }
    /// Vibrations asked for so far, in milliseconds.
    const std::vector<int>& Vibrations() const { return mVibrations; }

private:
    std::string mLanguage;
    std::string mBuild;
    std::string mModel;
    LocalTime mNow = std::chrono::local_days{std::chrono::year{2026} / 1 / 1};
    bool mReachable = true;
    std::vector<std::string> mOpenedUrls;
    std::vector<int> mVibrations;
};

} // namespace engine
