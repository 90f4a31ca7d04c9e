#pragma once
/// The desktop (and later phone) device, asked through SDL.

#include "engine/device/Device.h"

#include <memory>
#include <string>

namespace engine
{

class SdlDevice final : public IDevice
{
public:
    /// pBuild is the build identifier baked in at configure time.
    explicit SdlDevice(std::string pBuild);
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;
    /// The user's first preferred locale ("zh-TW"), else the POSIX locale variables, else "".
    std::string SystemLanguage() const override;
    std::string BuildIdentifier() const override { return mBuild; }
    /// "Desktop" unless SetDeviceModel said otherwise (SDL 2 has no model query).
    std::string DeviceModel() const override { return mModel; }
    /// The system clock in the local time zone.
    LocalTime LocalNow() const override;
    bool NetworkReachable() const override { return mReachable; }
    /// SDL_OpenURL: the system's own opener, no shell.
    bool OpenUrl(const std::string& pUrl) override;
    /// Rumble of the first game controller that has one; nothing without one.
    void Vibrate(int pMilliseconds) override;
    /// The desktop has no reachability probe: it is a setting.
    void SetNetworkReachable(bool pReachable) { mReachable = pReachable; }
    /// Called by the program's --notch option: the model name to report, so that a desktop run can play
    /// a tall-notch phone.
    void SetDeviceModel(std::string pModel) { mModel = std::move(pModel); }

private:
    /// The opened game controller; defined in the source so that this header needs no SDL.
    struct Pad;

    std::string mBuild;
    bool mReachable = true;
    std::string mModel = "Desktop";
    std::unique_ptr<Pad> mPad;
};

} // namespace engine
