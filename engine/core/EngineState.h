#pragma once
/// EngineState: the state that lives exactly as long as one engine (single-instance slots, loaded
/// records and configuration, stand-in services), keyed by type. An entry is default-made on first use
/// and destroyed with its engine, in reverse order of creation, so state made while building another
/// outlives it. Game code reaches it through Engine::State<T>(); no class-wide statics are needed.

#include "engine/core/Contract.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine
{

class EngineState
{
public:
    EngineState() = default;
    /// Destroys every entry, newest first.
    ~EngineState() { Clear(); }
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

    /// The T of this engine; default-made on first use. The reference stays valid until Clear().
    template <class T> T& Get()
    {
        if (T* found = Find<T>())
        {
            return *found;
        }
        const void* key = KeyOf<T>();
        // A T whose constructor asks for itself would recurse for ever.
        ENGINE_ASSERT(mIndex.find(key) == mIndex.end());
        mIndex.emplace(key, kUnderConstruction);
        std::unique_ptr<Holder<T>> holder;
        try
        {
            holder = std::make_unique<Holder<T>>();
        }
        catch (...)
        {
            mIndex.erase(key);
            throw;
        }
        T* value = &holder->mValue;
        // Entries made by T's constructor went in first, so they are destroyed after T.
        mIndex[key] = mEntries.size();
        mEntries.push_back({key, std::move(holder)});
        return *value;
    }

    /// The T of this engine if one was made, else null; never creates one.
    template <class T> T* Find() const
    {
        const auto it = mIndex.find(KeyOf<T>());
        if (it == mIndex.end() || it->second == kUnderConstruction)
        {
            return nullptr;
        }
        return &static_cast<Holder<T>*>(mEntries[it->second].mHolder.get())->mValue;
    }

    /// Number of entries made so far.
    std::size_t Count() const { return mEntries.size(); }

    /// Destroys every entry, newest first. An entry made by a destructor on the way is destroyed too.
    void Clear()
    {
        while (!mEntries.empty())
        {
            Entry last = std::move(mEntries.back());
            mEntries.pop_back();
            mIndex.erase(last.mKey);
            last.mHolder.reset();
        }
    }

private:
    static constexpr std::size_t kUnderConstruction = static_cast<std::size_t>(-1);

    struct HolderBase
    {
        virtual ~HolderBase() = default;
    };
    template <class T> struct Holder final : HolderBase
    {
        T mValue{};
    };
    struct Entry
    {
        const void* mKey;
        std::unique_ptr<HolderBase> mHolder;
    };

    /// One distinct address per type: a key that needs no run-time type information.
    template <class T> static const void* KeyOf()
    {
        static constexpr char kTag = 0;
        return &kTag;
    }

    std::vector<Entry> mEntries; // creation order
    std::unordered_map<const void*, std::size_t> mIndex;
};

} // namespace engine
