#include "battle/geometry/Utility.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"

#include <cmath>

namespace game
{

using namespace engine;

std::vector<Vector3> Utility::GenerateSmoothPoints(Vector3 pStartP, Vector3 pEndP, float pDelta)
{
    std::vector<Vector3> points;
    const float length = glm::length(pEndP - pStartP);
    // A non-positive (or NaN) step, or an unbounded distance, would never end.
    if (!(pDelta > 0.0f) || !(length > 0.0f) || !std::isfinite(length))
    {
        return points;
    }
    const Vector3 dir = (pEndP - pStartP) / length;
    // Multiplying instead of accumulating keeps rounding errors from piling up along long paths.
    for (int k = 1; static_cast<float>(k) * pDelta < length; ++k)
    {
        points.push_back(pStartP + (static_cast<float>(k) * pDelta) * dir);
    }
    return points;
}

Vector3 Utility::GetVerticalNoZ(Vector3 pDir)
{
    if (pDir.x == 0.0f)
    {
        return {1.0f, 0.0f, 0.0f};
    }
    if (pDir.y == 0.0f)
    {
        return {0.0f, 1.0f, 0.0f};
    }
    return glm::normalize(Vector3(-pDir.y / pDir.x, 1.0f, 0.0f));
}

float Utility::DistanceOfPToV(Vector3 pPoint, Vector3 pVStart, Vector3 pVEnd)
{
    const Vector3 w = pPoint - pVStart;
    const Vector3 s = pVEnd - pVStart;
    const float along = glm::dot(w, s);
    if (along < 0.0f)
    {
        return -1.0f;
    }
    const float segmentSq = glm::dot(s, s);
    // Projecting onto a zero-length segment gives the zero vector rather than a division by zero.
    const Vector3 q = segmentSq > 1e-12f ? (along / segmentSq) * s : Vector3(0.0f);
    if (glm::dot(q, q) > segmentSq)
    {
        return -1.0f;
    }
    return glm::length(q - w);
}

int Utility::GetRandomElement(const std::vector<int>& pList, int pExclude)
{
    std::vector<int> candidates;
    candidates.reserve(pList.size());
    for (const int value : pList)
    {
        if (value != pExclude)
        {
            candidates.push_back(value);
        }
    }
    if (candidates.empty())
    {
        Debug::LogError("GetRandomElement: no element other than {} among {} element(s).", pExclude,
                        pList.size());
        return pExclude;
    }
    const int index = Random::Range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(index)];
}

} // namespace game
