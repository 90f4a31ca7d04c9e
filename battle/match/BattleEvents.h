#pragma once
/// BattleEvents: the match's event log, one line per thing that decides a match (digs ordered, roads
/// finished, captures, monster strikes, plate copies, the result, stage events), stamped with the match
/// clock. It records only while switched on (the golden match tests switch it on; the program does not
/// yet); otherwise a record is one branch. Forts are named by their place in the map's fort list ("fort 3"),
/// so a log reads the same in every run of a seed.

#include "battle/forts/FortTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

class FortBase;

class BattleEvents
{
public:
    /// The log of the current engine.
    static BattleEvents& Current();

    /// Starts (or stops) recording; switching on also clears what was recorded and starts the clock.
    void SetRecording(bool pRecording);
    /// Called when a match starts: the clock of the lines restarts at 0.
    void MarkMatchStart();
    /// Whether lines are recorded now.
    bool Recording() const { return mRecording; }
    /// Every line recorded since recording started, oldest first.
    const std::vector<std::string>& Lines() const { return mLines; }
    /// When set, hears each line as it is recorded (nothing in the program sets it today).
    std::function<void(const std::string&)> DelLine;

    /// Records "<seconds> <pText>" when recording.
    void Record(std::string_view pText);
    /// "fort <index in the map's list>", or "fort ?" for a fort the map does not list.
    static std::string FortName(const FortBase* pFort);

private:
    bool mRecording = false;
    double mOrigin = 0.0;
    std::vector<std::string> mLines;
};

} // namespace game
