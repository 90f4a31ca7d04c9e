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

/// Linear RGBA colour, each channel 0..1.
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
    bool Contains(Vector2 p) const
    {
        return p.x >= mX && p.x <= mX + mWidth && p.y >= mY && p.y <= mY + mHeight;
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

inline float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
inline float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
inline bool Approximately(float a, float b, float eps = 1e-5f)
{
    return std::fabs(a - b) <= eps;
}

/// Colour interpolation without clamping, as tweens need for overshooting eases.
inline Color LerpUnclamped(const Color& a, const Color& b, float t)
{
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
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
