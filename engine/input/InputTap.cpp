/*
 * Finds, for each frame, the scripted events that lead from the last frame's input to the current
 * one, and hands them to a delegate. The search is by trial: short event sequences are played
 * through a ScriptedInput and the first whose result matches is kept, for the pointer and then for
 * each key. Poll compares against the state it stored in mLast on its previous call, so frames
 * must come through it in order.
 */
#include "engine/input/InputTap.h"

#include <array>
#include <initializer_list>

namespace engine
{

namespace
{

using Type = ScriptedInput::EventType;

/// The state of a frame that starts from pBefore and plays pEvents (all of one frame).
InputFrame Played(const InputFrame& pBefore, const std::vector<ScriptedInput::Event>& pEvents)
{
    InputFrame state = pBefore;
    // Edges last one frame: without this a press of frame 5 would still show in frame 6, and a
    // pointer merely held would look pressed again.
    state.BeginFrame();
    ScriptedInput script;
    for (const ScriptedInput::Event& e : pEvents)
    {
        switch (e.mType)
        {
        case Type::Press:
            script.Press(e.mFrame, e.mPoint);
            break;
        case Type::Move:
            script.Move(e.mFrame, e.mPoint);
            break;
        case Type::Release:
            script.Release(e.mFrame, e.mPoint);
            break;
        case Type::KeyDown:
            script.KeyDown(e.mFrame, e.mKey);
            break;
        case Type::KeyUp:
            script.KeyUp(e.mFrame, e.mKey);
            break;
        }
    }
    if (!pEvents.empty())
    {
        // One Poll is enough because the events share a frame; with no events the cleared state is
        // the result.
        script.Poll(pEvents.front().mFrame, state);
    }
    return state;
}

// Leaves out keys and mMultiTouchEnabled, so a key that changed in the same frame cannot spoil the
// pointer match.
bool SamePointer(const InputFrame& pA, const InputFrame& pB)
{
    return pA.mPointerPressed == pB.mPointerPressed && pA.mPointerHeld == pB.mPointerHeld &&
           pA.mPointerReleased == pB.mPointerReleased && pA.mPointerPosition == pB.mPointerPosition;
}

bool SameKey(const InputFrame& pA, const InputFrame& pB, std::size_t pKey)
{
    return pA.mKeysHeld.test(pKey) == pB.mKeysHeld.test(pKey) &&
           pA.mKeysPressed.test(pKey) == pB.mKeysPressed.test(pKey) &&
           pA.mKeysReleased.test(pKey) == pB.mKeysReleased.test(pKey);
}

/// The shortest of the sequences that one frame can show: nothing, one edge, or edges that undo each other.
const std::array<std::vector<bool>, 7>& Sequences()
{
    // true: down (press, keydown); false: up (release, keyup).
    static const std::array<std::vector<bool>, 7> sequences{std::vector<bool>{},
                                                            {true},
                                                            {false},
                                                            {false, true},
                                                            {true, false},
                                                            {false, true, false},
                                                            std::vector<bool>{true, false, true}};
    return sequences;
}

} // namespace

std::vector<ScriptedInput::Event> InputTap::Difference(long pFrame, const InputFrame& pBefore,
                                                       const InputFrame& pAfter)
{
    std::vector<ScriptedInput::Event> events;
    const Vector2 at = pAfter.mPointerPosition;
    bool pointerDone = false;
    // The first match wins and the sequences run from short to long, so the fewest events are
    // kept.
    for (const std::vector<bool>& sequence : Sequences())
    {
        std::vector<ScriptedInput::Event> tried;
        tried.reserve(sequence.size() + 1);
        for (const bool down : sequence)
        {
            tried.push_back({pFrame, down ? Type::Press : Type::Release, at, KeyCode::Space});
        }
        // With no edge to carry the new point, a change of position alone needs a Move.
        if (tried.empty() && pBefore.mPointerPosition != at)
        {
            tried.push_back({pFrame, Type::Move, at, KeyCode::Space});
        }
        if (SamePointer(Played(pBefore, tried), pAfter))
        {
            events = tried;
            pointerDone = true;
            break;
        }
    }
    if (!pointerDone)
    {
        // No script gives this state (a release without a press); the nearest is a move to the point.
        events.push_back({pFrame, Type::Move, at, KeyCode::Space});
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(KeyCode::Count); ++k)
    {
        const auto key = static_cast<KeyCode>(k);
        for (const std::vector<bool>& sequence : Sequences())
        {
            std::vector<ScriptedInput::Event> tried;
            tried.reserve(sequence.size());
            for (const bool down : sequence)
            {
                tried.push_back({pFrame, down ? Type::KeyDown : Type::KeyUp, Vector2(0.0f), key});
            }
            // Only key k is played and compared, so other keys may still differ here; each gets
            // its events in its own turn.
            if (SameKey(Played(pBefore, tried), pAfter, k))
            {
                events.insert(events.end(), tried.begin(), tried.end());
                break;
            }
        }
    }
    return events;
}

void InputTap::Poll(long pFrame, InputFrame& pState)
{
    if (mInner)
    {
        mInner->Poll(pFrame, pState);
    }
    // mLast must still hold the previous frame here, and is replaced even without a delegate, so
    // that the next call compares neighbouring frames.
    const std::vector<ScriptedInput::Event> events = Difference(pFrame, mLast, pState);
    mLast = pState;
    if (!events.empty() && mDelEvents)
    {
        mDelEvents(events);
    }
}

} // namespace engine
