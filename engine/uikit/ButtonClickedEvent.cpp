#include "engine/uikit/ButtonClickedEvent.h"

namespace engine
{

void ButtonClickedEvent::AddListener(std::function<void()> pListener)
{
    if (pListener)
    {
        mListeners.push_back(std::move(pListener));
    }
}

void ButtonClickedEvent::RemoveAllListeners()
{
    mListeners.clear();
}

void ButtonClickedEvent::Invoke() const
{
    // A copy: listeners may change the list, or destroy the button that owns it.
    const std::vector<std::function<void()>> listeners = mListeners;
    for (const auto& listener : listeners)
    {
        listener();
    }
}

} // namespace engine
