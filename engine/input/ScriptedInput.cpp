/*
 * Plays a timed list of pointer and key events into the engine's per-frame input state. The
 * chained builder calls and Parse both fill the list through Add, which keeps it sorted by frame.
 * Poll then walks it forwards with the cursor mNext and never goes back, so the script should be
 * complete before the first Poll and frames should be polled in rising order. Describe turns one
 * event back into script words, using the same key name table as Parse.
 */
#include "engine/input/ScriptedInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine
{

// Inserts before the first event of a later frame: with events at frames 1, 3, 3 and 5, a new one
// for 3 lands just before 5. mNext is not adjusted here.
void ScriptedInput::Add(Event pEvent)
{
    // Stable insert keeps same-frame events in the order they were written.
    const auto at = std::upper_bound(mEvents.begin(), mEvents.end(), pEvent.mFrame,
                                     [](long pFrame, const Event& pE) { return pFrame < pE.mFrame; });
    mEvents.insert(at, pEvent);
}

ScriptedInput& ScriptedInput::Press(long pFrame, Vector2 pPoint)
{
    // Space only fills the key field; Poll changes no key bits for pointer events.
    Add({pFrame, EventType::Press, pPoint, KeyCode::Space});
    return *this;
}

ScriptedInput& ScriptedInput::Move(long pFrame, Vector2 pPoint)
{
    Add({pFrame, EventType::Move, pPoint, KeyCode::Space});
    return *this;
}

ScriptedInput& ScriptedInput::Release(long pFrame, Vector2 pPoint)
{
    Add({pFrame, EventType::Release, pPoint, KeyCode::Space});
    return *this;
}

ScriptedInput& ScriptedInput::Hold(long pFrom, long pTo, Vector2 pPoint)
{
    // No moves are needed in between, because Poll changes the pointer position only when an event
    // says so.
    Press(pFrom, pPoint);
    return Release(pTo, pPoint);
}

ScriptedInput& ScriptedInput::Drag(long pFrom, long pTo, Vector2 pStart, Vector2 pEnd)
{
    Press(pFrom, pStart);
    const long span = pTo - pFrom;
    // The press and the release own the end frames, so only frames strictly between them get a
    // move. From frame 10 to 14 with x going 0 to 8, frames 11, 12 and 13 give t = 0.25, 0.5, 0.75
    // and x = 2, 4, 6. With a span of 0 the loop does not run, so nothing is divided by zero.
    for (long f = pFrom + 1; f < pTo; ++f)
    {
        const float t = static_cast<float>(f - pFrom) / static_cast<float>(span);
        Move(f, pStart + (pEnd - pStart) * t);
    }
    return Release(pTo, pEnd);
}

ScriptedInput& ScriptedInput::KeyDown(long pFrame, KeyCode pKey)
{
    Add({pFrame, EventType::KeyDown, Vector2(0.0f), pKey});
    return *this;
}

ScriptedInput& ScriptedInput::KeyUp(long pFrame, KeyCode pKey)
{
    Add({pFrame, EventType::KeyUp, Vector2(0.0f), pKey});
    return *this;
}

// The pressed and released flags are written only by a matching event and are not cleared on a
// quiet frame, so the caller must pass pState with them already reset. The held state has to carry
// over between calls.
void ScriptedInput::Poll(long pFrame, InputFrame& pState)
{
    // Events of frames already gone (a script longer than the run) are skipped, not replayed late.
    while (mNext < mEvents.size() && mEvents[mNext].mFrame < pFrame)
    {
        ++mNext;
    }
    while (mNext < mEvents.size() && mEvents[mNext].mFrame == pFrame)
    {
        const Event& e = mEvents[mNext++];
        const auto key = static_cast<std::size_t>(e.mKey);
        switch (e.mType)
        {
        case EventType::Press:
            // The old held state decides whether this is a new press, so it must be read before
            // the next line overwrites it.
            pState.mPointerPressed = !pState.mPointerHeld;
            pState.mPointerHeld = true;
            pState.mPointerPosition = e.mPoint;
            break;
        case EventType::Move:
            pState.mPointerPosition = e.mPoint;
            break;
        case EventType::Release:
            // A release without a preceding press reports nothing. A press and a release in one
            // frame, starting from up, leave both flags set and the pointer up.
            pState.mPointerReleased = pState.mPointerHeld;
            pState.mPointerHeld = false;
            pState.mPointerPosition = e.mPoint;
            break;
        case EventType::KeyDown:
            pState.mKeysPressed.set(key, !pState.mKeysHeld.test(key));
            pState.mKeysHeld.set(key);
            break;
        case EventType::KeyUp:
            pState.mKeysReleased.set(key, pState.mKeysHeld.test(key));
            pState.mKeysHeld.reset(key);
            break;
        }
    }
}

namespace
{
struct KeyName
{
    std::string_view mName;
    KeyCode mKey;
};
// Parse looks up names here and Describe looks up keys, so one new entry serves both directions.
constexpr KeyName KeyNames[] = {
    {"space", KeyCode::Space},
    {"escape", KeyCode::Escape},
    {"return", KeyCode::Return},
    {"backspace", KeyCode::Backspace},
    {"left", KeyCode::Left},
    {"right", KeyCode::Right},
    {"up", KeyCode::Up},
    {"down", KeyCode::Down},
    {"f1", KeyCode::F1},
    {"f11", KeyCode::F11},
    {"backquote", KeyCode::Backquote},
};

bool ParseNumber(const std::string& pText, float& pOut)
{
    const char* end = pText.data() + pText.size();
    const auto result = std::from_chars(pText.data(), end, pOut);
    // The whole word must be consumed: "10px" stops at the p and fails. The finite check is needed
    // because from_chars accepts "inf" and "nan" as numbers.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(pOut);
}

bool ParseFrame(const std::string& pText, long& pOut)
{
    const char* end = pText.data() + pText.size();
    const auto result = std::from_chars(pText.data(), end, pOut);
    return result.ec == std::errc() && result.ptr == end && pOut >= 1;
}
} // namespace

std::string ScriptedInput::Describe(const Event& pEvent)
{
    switch (pEvent.mType)
    {
    case EventType::Press:
    case EventType::Move:
    case EventType::Release:
    {
        const char* action = pEvent.mType == EventType::Press  ? "press"
                             : pEvent.mType == EventType::Move ? "move"
                                                               : "release";
        // The shortest text that reads back to the same float.
        return fmt::format("{} {} {}", action, pEvent.mPoint.x, pEvent.mPoint.y);
    }
    case EventType::KeyDown:
    case EventType::KeyUp:
        break;
    }
    const auto it = std::find_if(std::begin(KeyNames), std::end(KeyNames),
                                 [&](const KeyName& pKey) { return pKey.mKey == pEvent.mKey; });
    return fmt::format("{} {}", pEvent.mType == EventType::KeyDown ? "keydown" : "keyup",
                       it == std::end(KeyNames) ? std::string_view("?") : it->mName);
}

// Stops at the first bad line and drops the events read so far. Lines may come in any frame order,
// since Add sorts them.
std::optional<ScriptedInput> ScriptedInput::Parse(std::string_view pText, std::string& pError)
{
    ScriptedInput script;
    std::istringstream lines{std::string(pText)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the text.
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos)
        {
            line.resize(hash);
        }
        std::istringstream words(line);
        std::string frameText;
        std::string action;
        if (!(words >> frameText))
        {
            continue;
        }
        long frame = 0;
        if (!ParseFrame(frameText, frame) || !(words >> action))
        {
            pError = "line " + std::to_string(number) + ": expected a frame number (1 or more) and an action";
            return std::nullopt;
        }
        std::string extra;
        if (action == "press" || action == "move" || action == "release")
        {
            std::string xs;
            std::string ys;
            Vector2 p{0.0f};
            // The last read has to fail: a third word after X and Y makes the line an error.
            if (!(words >> xs >> ys) || !ParseNumber(xs, p.x) || !ParseNumber(ys, p.y) || (words >> extra))
            {
                pError = "line " + std::to_string(number) + ": " + action + " needs exactly two numbers X Y";
                return std::nullopt;
            }
            const EventType type = action == "press"  ? EventType::Press
                                   : action == "move" ? EventType::Move
                                                      : EventType::Release;
            script.Add({frame, type, p, KeyCode::Space});
        }
        else if (action == "keydown" || action == "keyup")
        {
            std::string name;
            // If the word is missing, name stays empty, matches no table entry and takes the error
            // path below.
            words >> name;
            const auto it = std::find_if(std::begin(KeyNames), std::end(KeyNames),
                                         [&](const KeyName& pKey) { return pKey.mName == name; });
            if (it == std::end(KeyNames) || (words >> extra))
            {
                pError = "line " + std::to_string(number) + ": unknown key \"" + name + "\"";
                return std::nullopt;
            }
            script.Add({frame, action == "keydown" ? EventType::KeyDown : EventType::KeyUp, Vector2(0.0f),
                        it->mKey});
        }
        else
        {
            pError = "line " + std::to_string(number) + ": unknown action \"" + action + "\"";
            return std::nullopt;
        }
    }
    return script;
}

} // namespace engine
