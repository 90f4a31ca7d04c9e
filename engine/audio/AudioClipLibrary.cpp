/*
 * Keeps one process-wide table from name to maker and clip, with every access under one mutex.
 * Register stores the maker, and Find runs it on the first request and then hands out the same
 * shared clip. FindForField adds an error line when a name yields no clip. A name has to be
 * registered before Find can return anything for it.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/log/Debug.h"

#include <functional>
#include <map>
#include <mutex>

namespace engine
{

namespace
{
struct Entry
{
    AudioClipLibrary::Maker mMaker = nullptr;
    std::shared_ptr<const AudioClip> mClip;
};

struct Library
{
    std::mutex mMutex;
    std::map<std::string, Entry, std::less<>> mEntries;
};

// Built on the first call, so registering during static initialisation works whatever the order of
// the files.
Library& TheLibrary()
{
    static Library library;
    return library;
}
} // namespace

void AudioClipLibrary::Register(std::string_view pName, Maker pMaker)
{
    Library& library = TheLibrary();
    const std::lock_guard lock(library.mMutex);
    Entry& entry = library.mEntries[std::string(pName)];
    if (entry.mMaker != pMaker)
    {
        // Holders of the old clip keep it alive through their own shared_ptr.
        entry = Entry{pMaker, nullptr};
    }
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view pName)
{
    Library& library = TheLibrary();
    const std::lock_guard lock(library.mMutex);
    const auto it = library.mEntries.find(pName);
    if (it == library.mEntries.end() || it->second.mMaker == nullptr)
    {
        return nullptr;
    }
    if (!it->second.mClip)
    {
        // Runs with the mutex held, so a maker that calls the library would lock it twice. A null
        // result is not remembered, and the maker runs again on the next request.
        it->second.mClip = it->second.mMaker();
    }
    return it->second.mClip;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::FindForField(std::string_view pName,
                                                                std::string_view pWhere)
{
    if (pName.empty())
    {
        return nullptr;
    }
    std::shared_ptr<const AudioClip> clip = Find(pName);
    if (!clip)
    {
        Debug::LogError("{}: no audio clip is named \"{}\"; it plays nothing.", pWhere,
                        Debug::Escaped(pName));
    }
    return clip;
}

bool AudioClipLibrary::IsRegistered(std::string_view pName)
{
    Library& library = TheLibrary();
    const std::lock_guard lock(library.mMutex);
    return library.mEntries.find(pName) != library.mEntries.end();
}

std::vector<std::string> AudioClipLibrary::Names()
{
    Library& library = TheLibrary();
    const std::lock_guard lock(library.mMutex);
    std::vector<std::string> names;
    for (const auto& entry : library.mEntries)
    {
        names.push_back(entry.first);
    }
    return names;
}

} // namespace engine
