#include "battle/bot/BotHand.h"

#include <cmath>

namespace game
{

namespace
{

engine::Vector3 Shaken(engine::Vector3 pPoint, float pJitter, engine::RandomSource& pRandom)
{
    // Uniform over the disc: the radius grows with the square root of the draw.
    const float angle = pRandom.Range(0.0f, 6.2831853f);
    const float radius = pJitter * std::sqrt(pRandom.Value01());
    return {pPoint.x + radius * std::cos(angle), pPoint.y + radius * std::sin(angle), 0.0f};
}

} // namespace

std::vector<engine::Vector3> BotHand::Stroke(const std::vector<engine::Vector3>& pWay, float pSpacing,
                                             float pJitter, engine::RandomSource& pRandom)
{
    std::vector<engine::Vector3> points;
    if (pWay.empty() || pSpacing <= 0.0f)
    {
        return points;
    }
    std::vector<engine::Vector3> samples{pWay.front()};
    // Distance still to walk before the next sample, carried across the way's corners.
    float toNext = pSpacing;
    for (std::size_t i = 1; i < pWay.size(); ++i)
    {
        const engine::Vector3 from = pWay[i - 1];
        const engine::Vector3 leg = pWay[i] - from;
        const float length = glm::length(leg);
        float walked = 0.0f;
        while (length - walked > toNext)
        {
            walked += toNext;
            samples.push_back(from + leg * (walked / length));
            toNext = pSpacing;
        }
        toNext -= length - walked;
    }
    samples.push_back(pWay.back());
    points.reserve(samples.size());
    for (const engine::Vector3& sample : samples)
    {
        points.push_back(Shaken(sample, pJitter, pRandom));
    }
    return points;
}

} // namespace game
