/*
 * Passes a run's match lines to up to three places: a plain event log, a recording and a
 * comparison with an earlier recording. Lines arrive from the battle events or from Result and
 * meet in Line, where only dig orders and results go on to the recording and the comparison.
 * Finish must come last, as it unhooks the listener, closes the files and reports the first
 * problem.
 */
#include "game/replay/RunLogs.h"

#include "battle/match/BattleEvents.h"
#include "engine/core/Engine.h"
#include "game/controllers/MatchReport.h"

#include <string_view>

namespace game
{

namespace
{

/// Whether an event log line ("  12.000 dig ai fort 0 ...") is a dig order.
bool IsDigOrder(std::string_view pLine)
{
    // In "  12.000 dig ai fort 0" the stamp starts at 2 and the gap is at 8, so the four
    // characters from 9 are "dig ". The trailing blank keeps longer words that begin with dig out.
    // A blank line, or one with nothing after its stamp, is no dig order.
    const std::size_t stamp = pLine.find_first_not_of(' ');
    const std::size_t gap = stamp == std::string_view::npos ? stamp : pLine.find(' ', stamp);
    return gap != std::string_view::npos && pLine.substr(gap + 1, 4) == "dig ";
}

} // namespace

bool RunLogs::OpenEventLog(const std::string& pPath, std::string& pError)
{
    mEventLog.open(pPath, std::ios::binary | std::ios::trunc);
    if (!mEventLog)
    {
        pError = "it cannot be opened for writing";
        return false;
    }
    return true;
}

bool RunLogs::OpenRecord(const std::string& pPath, const engine::ReplayFile& pHeader, std::string& pError)
{
    return mRecord.Open(pPath, pHeader, pError);
}

void RunLogs::Listen(engine::Engine& pEngine)
{
    BattleEvents& events = BattleEvents::Current();
    events.SetRecording(true);
    mListening = true;
    // The callback keeps this object and pEngine by address, so both must stay alive and in place
    // until Finish clears it.
    events.DelLine = [this, &pEngine](const std::string& pLine)
    { Line(pEngine.GetTime().mFrameCount, pLine, IsDigOrder(pLine)); };
}

void RunLogs::Result(long pFrame, const MatchResult& pResult)
{
    Line(pFrame, "result " + pResult.Describe(), true);
}

void RunLogs::Line(long pFrame, const std::string& pLine, bool pChecked)
{
    if (mEventLog.is_open())
    {
        mEventLog << pLine << '\n';
    }
    if (!pChecked)
    {
        return;
    }
    mRecord.Check(pFrame, pLine);
    if (mCheck)
    {
        mCheck->Saw(pFrame, pLine);
    }
}

bool RunLogs::Finish(long pFrames, std::string& pProblem)
{
    if (mListening)
    {
        BattleEvents::Current().DelLine = nullptr;
        mListening = false;
    }
    if (mEventLog.is_open())
    {
        mEventLog.close();
        // Tested after closing, because buffered text is written out only then; a write that
        // failed earlier still shows in the stream's state.
        if (mEventLog.fail())
        {
            pProblem = "the event log could not be written";
            return false;
        }
    }
    if (mRecord.IsOpen() && !mRecord.Finish(pFrames))
    {
        pProblem = "the recording could not be written";
        return false;
    }
    if (mCheck)
    {
        const std::string problem = mCheck->Problem();
        if (!problem.empty())
        {
            pProblem = "the replay went apart from its recording: " + problem;
            return false;
        }
    }
    return true;
}

} // namespace game
