#pragma once
/// RunLogs: what a run of the program writes or compares about its matches. The event log (BattleEvents,
/// switched on for the run) and one "result ..." line per match go to the --log-events file as they come,
/// the lines that decide a match (dig orders, results) become checks of a --record file, and in a
/// --replay they are compared with the recording's checks.

#include "engine/input/ReplayCheck.h"
#include "engine/input/ReplayFile.h"

#include <fstream>
#include <optional>
#include <string>

namespace engine
{
class Engine;
}

namespace game
{

struct MatchResult;

class RunLogs
{
public:
    /// Writes the event log to pPath; false with pError set when it cannot be written.
    bool OpenEventLog(const std::string& pPath, std::string& pError);
    /// Records the run to pPath, starting with pHeader; false with pError set when it cannot be written.
    bool OpenRecord(const std::string& pPath, const engine::ReplayFile& pHeader, std::string& pError);
    /// Compares the run's checks with pRecording's.
    void Expect(const engine::ReplayFile& pRecording) { mCheck.emplace(pRecording.mChecks); }
    /// Whether anything is written or compared: the event log must then be on.
    bool Active() const { return mEventLog.is_open() || mRecord.IsOpen() || mCheck.has_value(); }
    /// The recording's writer (closed unless recording).
    engine::ReplayWriter& Record() { return mRecord; }

    /// Switches pEngine's event log on and hears its lines.
    void Listen(engine::Engine& pEngine);
    /// A match ended with pResult in frame pFrame.
    void Result(long pFrame, const MatchResult& pResult);
    /// After the run of pFrames frames: closes the files. False, with pProblem set, when a file could not
    /// be written or a replay logged other checks than its recording.
    bool Finish(long pFrames, std::string& pProblem);

private:
    void Line(long pFrame, const std::string& pLine, bool pChecked);
    std::ofstream mEventLog;
    engine::ReplayWriter mRecord;
    std::optional<engine::ReplayCheck> mCheck;
    bool mListening = false;
};

} // namespace game
