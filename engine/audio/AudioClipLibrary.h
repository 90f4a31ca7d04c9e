#pragma once
/// AudioClipLibrary: clips by name ("Synth/KickNormal") for files and game code. Each code folder registers
/// a maker per name at start-up, as it registers its component types. A clip is made on its first request
/// and then shared for the rest of the process: clips never change, the same maker always makes the same
/// samples, and making them takes time that a test run should pay once, not once per engine.

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class AudioClipLibrary
{
public:
    /// Makes one clip; it must not ask the library for clips.
    using Maker = std::shared_ptr<const AudioClip> (*)();

    /// Makes pName available. Registering the same maker again keeps the clip made; another maker replaces
    /// it, and the next request makes the clip anew.
    static void Register(std::string_view pName, Maker pMaker);
    /// The clip named pName, made on its first request; null for a name never registered (or a maker that
    /// made none).
    static std::shared_ptr<const AudioClip> Find(std::string_view pName);
    /// Called by fields that name clips in files: Find(pName), but an unknown name gets one error line
    /// naming pWhere and gives null; "" is no clip and stays quiet.
    static std::shared_ptr<const AudioClip> FindForField(std::string_view pName, std::string_view pWhere);
    /// Whether pName is registered.
    static bool IsRegistered(std::string_view pName);
    /// Registered names in alphabetical order.
    static std::vector<std::string> Names();
};

} // namespace engine
