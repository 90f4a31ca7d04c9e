#pragma once
// A tuned marching-squares builder kept beside the terrain benchmarks as a yardstick: the same kind of
// mesh the terrain builds (interpolated edge vertices shared by both squares, fan triangles a square,
// outline loops, wall quads), written for speed. Compiled at -O2 on its own. Its test fields are a
// 4.5 x 4.5 region of N x N nodes with an empty border ring: a plate with four bites and holes, and the
// same plate crossed by a 30-disc tunnel.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace reference
{

/// The field of pTunnel ? the tunnel : the plate at pNodes x pNodes, row by row (index y * N + x).
std::vector<float> MakeField(int pNodes, bool pTunnel);
/// The spacing of the test fields' nodes.
inline float Spacing(int pNodes)
{
    return 4.5f / static_cast<float>(pNodes - 1);
}

/// What one build made.
struct Counts
{
    std::size_t mTriangles = 0;
    std::size_t mLoops = 0;
    std::size_t mLoopVertices = 0;
    std::size_t mWallTriangles = 0;
};

/// The tuned builder, keeping its buffers from one build to the next.
class Builder
{
public:
    Builder(int pWidth, int pHeight, float pSpacing);
    ~Builder();
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    /// One whole build of pField (row by row, iso 0.7).
    Counts Build(const float* pField);

private:
    struct State;
    std::unique_ptr<State> mState;
};

} // namespace reference
