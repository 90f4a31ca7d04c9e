#pragma once
/// FormatLocalTime: the one text form of a local date and time used by the publisher layer and its
/// stand-ins ("YYYY-MM-DD HH:MM:SS").

#include "engine/device/Device.h"

#include <fmt/format.h>

#include <chrono>
#include <string>

namespace game
{

/// Called wherever a local time becomes text; always 19 characters for years 0 to 9999.
inline std::string FormatLocalTime(engine::LocalTime pTime)
{
    const auto day = std::chrono::floor<std::chrono::days>(pTime);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{pTime - day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

} // namespace game
