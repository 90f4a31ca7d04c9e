#pragma once
/// Vector, rotation and colour types shared by the engine and the game, with the few helpers game code uses.

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// Linear RGBA colour, each channel 0..1. Channels keep the short names of the vector types.
struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// Axis-aligned rectangle in some 2-D space: origin at (mX, mY), extending right and up.
struct Rect
{
    float mX = 0;
    float mY = 0;
    float mWidth = 0;
    float mHeight = 0;

    /// Whether p lies inside, edges included.
    bool Contains(Vector2 pPoint) const
    {
        return pPoint.x >= mX && pPoint.x <= mX + mWidth && pPoint.y >= mY && pPoint.y <= mY + mHeight;
    }
    Vector2 Min() const { return {mX, mY}; }
    Vector2 Max() const { return {mX + mWidth, mY + mHeight}; }
    Vector2 Center() const { return {mX + mWidth * 0.5f, mY + mHeight * 0.5f}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

namespace mathf
{
inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

/// pV limited to 0..1.
inline float Clamp01(float pV)
{
    return std::clamp(pV, 0.0f, 1.0f);
}
/// Interpolation with pT limited to 0..1.
inline float Lerp(float pA, float pB, float pT)
{
    return pA + (pB - pA) * Clamp01(pT);
}
/// Interpolation that extrapolates outside 0..1.
inline float LerpUnclamped(float pA, float pB, float pT)
{
    return pA + (pB - pA) * pT;
}
/// Whether pA and pB differ by at most pEps.
inline bool Approximately(float pA, float pB, float pEps = 1e-5f)
{
    return std::fabs(pA - pB) <= pEps;
}

/// Colour interpolation without clamping, as tweens need for overshooting eases.
inline Color LerpUnclamped(const Color& pA, const Color& pB, float pT)
{
    return {LerpUnclamped(pA.r, pB.r, pT), LerpUnclamped(pA.g, pB.g, pT), LerpUnclamped(pA.b, pB.b, pT),
            LerpUnclamped(pA.a, pB.a, pT)};
}

/// Rotation from Euler angles in degrees, applied Z, then X, then Y (the usual game-engine order).
inline Quaternion EulerDegrees(Vector3 pEuler)
{
    const Quaternion qx = glm::angleAxis(pEuler.x * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(pEuler.y * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(pEuler.z * Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

/// Shortest rotation that turns direction pFrom into direction pTo (both non-zero).
inline Quaternion FromToRotation(Vector3 pFrom, Vector3 pTo)
{
    const Vector3 a = glm::normalize(pFrom);
    const Vector3 b = glm::normalize(pTo);
    const float d = glm::dot(a, b);
    if (d >= 1.0f - 1e-6f)
    {
        return Quaternion(1, 0, 0, 0);
    }
    if (d <= -1.0f + 1e-6f)
    {
        Vector3 axis = glm::cross(Vector3(1, 0, 0), a);
        if (glm::dot(axis, axis) < 1e-6f)
        {
            axis = glm::cross(Vector3(0, 1, 0), a);
        }
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Vector3 axis = glm::cross(a, b);
    return glm::normalize(Quaternion(1.0f + d, axis.x, axis.y, axis.z));
}
} // namespace mathf

} // namespace engine
