#pragma once
/// ReplayCheck: compares what a replay logs with what its recording logged (ReplayFile checks), in order.
/// The first difference is kept, with the frame it showed at; later lines are not compared.

#include "engine/input/ReplayFile.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine
{

class ReplayCheck
{
public:
    explicit ReplayCheck(std::vector<ReplayFile::Check> pExpected) : mExpected(std::move(pExpected)) {}

    /// The replay logged pText at frame pFrame.
    void Saw(long pFrame, const std::string& pText)
    {
        if (!mProblem.empty())
        {
            return;
        }
        if (mNext >= mExpected.size())
        {
            mProblem = "at frame " + std::to_string(pFrame) + " it logged \"" + pText +
                       "\", after everything the recording logged";
            return;
        }
        const ReplayFile::Check& want = mExpected[mNext++];
        if (want.mFrame != pFrame || want.mText != pText)
        {
            mProblem = "at frame " + std::to_string(pFrame) + " it logged \"" + pText +
                       "\" where the recording logged \"" + want.mText + "\" at frame " +
                       std::to_string(want.mFrame);
        }
    }

    /// After the run: empty when the replay logged exactly what the recording did, else what differed.
    std::string Problem() const
    {
        if (mProblem.empty() && mNext < mExpected.size())
        {
            return "it ended without logging \"" + mExpected[mNext].mText +
                   "\", which the recording logged at frame " + std::to_string(mExpected[mNext].mFrame);
        }
        return mProblem;
    }

private:
    std::vector<ReplayFile::Check> mExpected;
    std::size_t mNext = 0;
    std::string mProblem;
};

} // namespace engine
