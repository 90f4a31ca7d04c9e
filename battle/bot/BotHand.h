#pragma once
/// BotHand: the points a hand passes through when it draws a way with a finger: one point a frame, as far
/// apart as the finger records them, each shaken a little off the way.

#include "engine/math/Math.h"
#include "engine/random/RandomSource.h"

#include <vector>

namespace game
{

class BotHand
{
public:
    BotHand() = delete;

    /// The way pWay (world points, z = 0) sampled every pSpacing along it, from its first point to its last
    /// (both included), each sample moved by at most pJitter in a direction drawn from pRandom.
    static std::vector<engine::Vector3> Stroke(const std::vector<engine::Vector3>& pWay, float pSpacing,
                                               float pJitter, engine::RandomSource& pRandom);
};

} // namespace game
