#pragma once
/// Input for headless runs: pointer and key events at given frames and screen points.

#include "engine/input/Input.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class ScriptedInput final : public IInputSource
{
public:
    enum class EventType
    {
        Press,
        Move,
        Release,
        KeyDown,
        KeyUp,
    };
    struct Event
    {
        long mFrame = 0;
        EventType mType = EventType::Press;
        Vector2 mPoint{0.0f};
        KeyCode mKey = KeyCode::Space;
    };

    /// Pointer goes down at pPoint in frame pFrame.
    ScriptedInput& Press(long pFrame, Vector2 pPoint);
    /// Pointer moves to pPoint in frame pFrame (held or not).
    ScriptedInput& Move(long pFrame, Vector2 pPoint);
    /// Pointer goes up at pPoint in frame pFrame.
    ScriptedInput& Release(long pFrame, Vector2 pPoint);
    /// Press at pFrom, stay at pPoint, release at pTo.
    ScriptedInput& Hold(long pFrom, long pTo, Vector2 pPoint);
    /// Press at pStart in pFrom, move in a straight line one step per frame, release at pEnd in pTo.
    ScriptedInput& Drag(long pFrom, long pTo, Vector2 pStart, Vector2 pEnd);
    ScriptedInput& KeyDown(long pFrame, KeyCode pKey);
    ScriptedInput& KeyUp(long pFrame, KeyCode pKey);

    /// Parses a script: one event a line, "FRAME press|move|release X Y" or "FRAME keydown|keyup KEY";
    /// '#' starts a comment. On a bad line returns nothing and sets pError to "line N: why".
    static std::optional<ScriptedInput> Parse(std::string_view pText, std::string& pError);

    /// pEvent as a script line without its frame ("press 10 20", "keydown space"); Parse reads it back
    /// to the same event.
    static std::string Describe(const Event& pEvent);

    const std::vector<Event>& Events() const { return mEvents; }

    void Poll(long pFrame, InputFrame& pState) override;

private:
    void Add(Event pEvent);
    std::vector<Event> mEvents; // sorted by frame, stable
    std::size_t mNext = 0;
};

} // namespace engine
