#pragma once
/// The desktop (and later phone) device, asked through SDL.

#include "engine/device/Device.h"

namespace engine
{

class SdlDevice final : public IDevice
{
public:
    /// pBuild is the build identifier baked in at configure time.
    explicit SdlDevice(std::string pBuild) : mBuild(std::move(pBuild)) {}
    /// The user's first preferred locale ("zh-TW"), else the POSIX locale variables, else "".
    std::string SystemLanguage() const override;
    std::string BuildIdentifier() const override { return mBuild; }
    std::string DeviceModel() const override { return "Desktop"; }

private:
    std::string mBuild;
};

} // namespace engine
