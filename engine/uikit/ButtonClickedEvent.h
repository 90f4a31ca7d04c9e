#pragma once
/// ButtonClickedEvent: the listeners a button calls when clicked.

#include <functional>
#include <vector>

namespace engine
{

class ButtonClickedEvent
{
public:
    /// Adds pListener after the existing ones.
    void AddListener(std::function<void()> pListener);
    /// Forgets every listener (an Invoke in progress still finishes its own list).
    void RemoveAllListeners();
    /// Runs the listeners in the order added. The list is taken when Invoke starts: listeners added or
    /// removed by a listener take effect from the next Invoke.
    void Invoke() const;
    /// Number of listeners.
    std::size_t ListenerCount() const { return mListeners.size(); }

private:
    std::vector<std::function<void()>> mListeners;
};

} // namespace engine
