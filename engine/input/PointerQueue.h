#pragma once
/// PointerQueue: the primary pointer's events as a device reports them, handed to the frames one edge at a
/// time. A tap whose press and release arrive between two frames still shows the pointer held for one
/// frame: the release waits for the next frame, as does any later event, so game code that reads
/// "pressed", then "held", then "released" sees every touch.

#include "engine/input/Input.h"
#include "engine/math/Math.h"

#include <deque>

namespace engine
{

class PointerQueue
{
public:
    /// What happened to the pointer.
    enum class Kind
    {
        Press,
        Move,
        Release,
    };

    /// Called for each device event, in order; pPosition in screen pixels (origin bottom-left).
    void Add(Kind pKind, Vector2 pPosition) { mEvents.push_back({pKind, pPosition}); }

    /// Called once a frame after InputFrame::BeginFrame: applies queued events up to the second edge
    /// (press or release) of this frame, which stays queued with everything after it.
    void Apply(InputFrame& pState)
    {
        bool edge = false;
        while (!mEvents.empty())
        {
            const Event event = mEvents.front();
            const bool isEdge = event.mKind != Kind::Move;
            if (isEdge && edge)
            {
                return;
            }
            mEvents.pop_front();
            pState.mPointerPosition = event.mPosition;
            if (event.mKind == Kind::Press && !pState.mPointerHeld)
            {
                pState.mPointerPressed = true;
                pState.mPointerHeld = true;
                edge = true;
            }
            else if (event.mKind == Kind::Release && pState.mPointerHeld)
            {
                pState.mPointerReleased = true;
                pState.mPointerHeld = false;
                edge = true;
            }
        }
    }

    /// Number of events not yet applied.
    std::size_t Pending() const { return mEvents.size(); }

private:
    struct Event
    {
        Kind mKind;
        Vector2 mPosition;
    };
    std::deque<Event> mEvents;
};

} // namespace engine
