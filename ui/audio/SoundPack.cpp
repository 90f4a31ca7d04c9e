/*
 * Reads and writes one sound pack through a FieldVisitor, turning the type into a list index and
 * the clips into names, and back afterwards.
 */
#include "ui/audio/SoundPack.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/resources/FieldVisitor.h"

#include <string>

namespace game
{

void SoundPack::Visit(engine::FieldVisitor& pVisitor)
{
    // The enumeration starts at -1 (None); files list the names from None on.
    int index = static_cast<int>(myType) + 1;
    // The names must keep the order of SoundType without gaps. Kick_Door has value 1, so it goes
    // in as index 2, and index 2 comes back as 1.
    pVisitor.EnumField("myType", index,
                       {"None", "Kick_Normal", "Kick_Door", "Enemy_Die", "Crumble_Wood", "Crumble_Pot",
                        "Crumble_Wall", "Fall_Water", "Bomb_Explode", "Fort_Capture", "Music_Background"});
    myType = static_cast<SoundType>(index - 1);

    std::vector<std::string> before;
    for (const std::shared_ptr<const engine::AudioClip>& clip : myClips)
    {
        if (clip)
        {
            before.push_back(clip->Name());
        }
    }
    std::vector<std::string> names = before;
    pVisitor.Field("myClips", names);
    // Unchanged names mean the visitor set nothing new, so the clips already held stay and no
    // library look-up is made.
    if (names == before)
    {
        return;
    }
    myClips.clear();
    for (const std::string& name : names)
    {
        if (std::shared_ptr<const engine::AudioClip> clip =
                engine::AudioClipLibrary::FindForField(name, "SoundPack.myClips"))
        {
            myClips.push_back(std::move(clip));
        }
    }
}

} // namespace game
