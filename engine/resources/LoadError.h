#pragma once
/// The one failure of asset loading: what went wrong and where (a field path inside the file).
/// Thrown and caught only inside engine/resources; callers see an empty result and one error line.

#include <stdexcept>
#include <string>

namespace engine
{

class LoadError : public std::runtime_error
{
public:
    explicit LoadError(const std::string& pMessage) : std::runtime_error(pMessage), mMessage(pMessage) {}
    /// The whole message, NUL bytes from the file included (what() ends at the first one).
    const std::string& Message() const { return mMessage; }

private:
    std::string mMessage;
};

/// A load that went past a limit of LoadTracker.h: it ends the whole load, nested files included; only the
/// top-level file reports it, and no nested file is cached as failed for it.
class LoadLimitError final : public LoadError
{
public:
    explicit LoadLimitError(const std::string& pMessage) : LoadError(pMessage) {}
};

} // namespace engine
