#pragma once
/// SoundPack: one bank of clips for a sound type, as a scene's AudioManager lists them.

#include "engine/audio/AudioClip.h"
#include "ui/audio/SoundType.h"

#include <memory>
#include <vector>

namespace engine
{
class FieldVisitor;
}

namespace game
{

struct SoundPack
{
    // NOLINTBEGIN(readability-identifier-naming): field names written in scene files.
    /// The type the clips serve.
    SoundType myType = SoundType::None;
    /// The clips, one of which plays each time; files name them by their AudioClipLibrary names.
    std::vector<std::shared_ptr<const engine::AudioClip>> myClips;
    // NOLINTEND(readability-identifier-naming)

    /// Called by scene loading and cloning: myType by name, myClips by clip name (an unknown name gets one
    /// error line and is left out).
    void Visit(engine::FieldVisitor& pVisitor);
};

} // namespace game
