#pragma once
/// LogOnce: the problems already reported, so that a problem met again on every spawn, load or event
/// gives one line per run rather than one per occurrence. An engine keeps one in its state
/// (Engine::State<LogOnce>()), which makes "once" mean once per engine: every run, and every engine a
/// test builds, reports afresh.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace engine
{

class LogOnce
{
public:
    /// Called before writing the line of a problem that may recur: true the first time pTopic (who
    /// reports, e.g. "spawn") with pKey (which problem, e.g. the path) is asked, false every time after.
    bool First(std::string_view pTopic, std::string_view pKey)
    {
        return mSeen.emplace(std::string(pTopic), std::string(pKey)).second;
    }

    /// How many distinct problems were reported so far.
    std::size_t Count() const { return mSeen.size(); }

private:
    std::set<std::pair<std::string, std::string>> mSeen;
};

} // namespace engine
