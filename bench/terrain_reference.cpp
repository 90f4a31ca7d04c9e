// The yardstick's builder (see terrain_reference.h), kept as it was tuned: row-major field, one pass for
// the vertices, one for the triangles and the boundary successors, loops walked from the boundary starts,
// wall quads from the loops.

#include "bench/terrain_reference.h"

#include <algorithm>
#include <cmath>

namespace reference
{

namespace
{

struct V2
{
    float x, y;
};
struct V3
{
    float x, y, z;
};
struct Disc
{
    float cx, cy, r;
};

// Two of these discs cross the rim of the 0..4.5 region and bite into it; the other two lie wholly
// inside and cut holes.
std::vector<Disc> PlateDiscs()
{
    return {{0.0f, 2.0f, 1.0f}, {3.8f, 0.6f, 0.9f}, {2.6f, 2.4f, 0.7f}, {1.3f, 3.5f, 0.45f}};
}

std::vector<Disc> TunnelDiscs()
{
    std::vector<Disc> d = PlateDiscs();
    for (int k = 0; k < 30; ++k)
    {
        // t runs from 0 to 1 inclusive. Neighbouring centres are at most about 0.31 apart, 3.9 /
        // 29 in x and up to 0.9 * 9 / 29 in y, which is under the 0.35 radius, so the discs merge
        // into one unbroken channel.
        const float t = static_cast<float>(k) / 29.0f;
        d.push_back({0.3f + 3.9f * t, 1.2f + 0.9f * std::sin(t * 9.0f), 0.35f});
    }
    return d;
}

// Polygon slots walked counter-clockwise round a square: 0 = corner (x, y), 1 = bottom edge, 2 = corner
// (x + 1, y), 3 = right edge, 4 = corner (x + 1, y + 1), 5 = top edge, 6 = corner (x, y + 1), 7 = left edge.
struct CaseTable
{
    std::uint8_t n[16];
    std::uint8_t slot[16][6];
    std::uint8_t nb[16];
    std::uint8_t a[16][2];
    std::uint8_t b[16][2];
    // Bit k of a code says corner slot 2k is inside. A polygon takes the inside corners and the
    // edges whose two ends differ. Code 1 gives slots 0, 1, 7 and the boundary segment 1 to 7;
    // code 5, two opposite corners, gives 0, 1, 3, 4, 5, 7, one hexagon with segments 1 to 3 and 5
    // to 7.
    CaseTable()
    {
        for (int c = 0; c < 16; ++c)
        {
            n[c] = 0;
            for (int s = 0; s < 8; ++s)
            {
                bool inc = false;
                if ((s & 1) == 0)
                {
                    inc = ((c >> (s / 2)) & 1) != 0;
                }
                else
                {
                    const int j = s / 2;
                    inc = ((c >> j) & 1) != ((c >> ((j + 1) & 3)) & 1);
                }
                if (inc)
                {
                    slot[c][n[c]++] = static_cast<std::uint8_t>(s);
                }
            }
            nb[c] = 0;
            for (int k = 0; k < n[c]; ++k)
            {
                const int sa = slot[c][k];
                const int sb = slot[c][(k + 1) % n[c]];
                // Two edge slots in a row mean the side cuts across the square, so it is outline.
                // A side touching a corner slot runs along the square's own edge.
                if ((sa & 1) != 0 && (sb & 1) != 0)
                {
                    a[c][nb[c]] = static_cast<std::uint8_t>(sa);
                    b[c][nb[c]] = static_cast<std::uint8_t>(sb);
                    ++nb[c];
                }
            }
        }
    }
};
const CaseTable kCases;

// Growing replaces the memory without copying or initialising it, and reserve sets n back to 0.
// Take data() after the reserve, and write an element before reading it.
template <class T> struct Buf
{
    std::unique_ptr<T[]> p;
    std::size_t n = 0;
    std::size_t cap = 0;
    void reserve(std::size_t c)
    {
        if (c > cap)
        {
            p = std::make_unique_for_overwrite<T[]>(c);
            cap = c;
        }
        n = 0;
    }
    T* data() { return p.get(); }
};

} // namespace

std::vector<float> MakeField(int pNodes, bool pTunnel)
{
    const std::vector<Disc> discs = pTunnel ? TunnelDiscs() : PlateDiscs();
    const float h = Spacing(pNodes);
    const auto n = static_cast<std::size_t>(pNodes);
    std::vector<float> f(n * n);
    for (int y = 0; y < pNodes; ++y)
    {
        for (int x = 0; x < pNodes; ++x)
        {
            float v = 1.0f;
            if (x == 0 || y == 0 || x == pNodes - 1 || y == pNodes - 1)
            {
                // The ring stays below the 0.7 level, so the outline never runs off the grid and
                // every loop closes, which the walk in Builder::Build needs.
                v = 0.0f;
            }
            else
            {
                const float px = static_cast<float>(x) * h;
                const float py = static_cast<float>(y) * h;
                for (const Disc& d : discs)
                {
                    const float dist = std::sqrt((px - d.cx) * (px - d.cx) + (py - d.cy) * (py - d.cy));
                    // The value is 0.7 exactly on the circle and changes by 0.3 per node spacing:
                    // one spacing outside gives 1.0, one spacing inside 0.4. The interpolated
                    // crossing at level 0.7 thus falls close to the circle.
                    const float c = 0.7f + (dist - d.r) * 0.3f / h;
                    v = std::min(v, std::clamp(c, 0.0f, 1.0f));
                }
            }
            f[static_cast<std::size_t>(y) * n + static_cast<std::size_t>(x)] = v;
        }
    }
    return f;
}

struct Builder::State
{
    int W = 0;
    int H = 0;
    float h = 1;
    float iso = 0.7f;
    // nodeV, hV and vV give the vertex number made at a node, on a horizontal edge and on a
    // vertical edge; next gives the following outline vertex. Build does not reset them, so an
    // entry counts only if the current build wrote it.
    std::vector<std::int32_t> nodeV, hV, vV, next;
    std::vector<std::uint8_t> inb, visited;
    std::vector<std::uint32_t> bStart;
    Buf<V2> verts;
    Buf<std::uint32_t> tris, loopOff, loopVerts;
    Buf<V3> wallVerts;
    Buf<std::uint32_t> wallTris;
};

Builder::Builder(int pWidth, int pHeight, float pSpacing) : mState(std::make_unique<State>())
{
    State& s = *mState;
    s.W = pWidth;
    s.H = pHeight;
    s.h = pSpacing;
    const auto w = static_cast<std::size_t>(pWidth);
    const auto hh = static_cast<std::size_t>(pHeight);
    s.nodeV.assign(w * hh, -1);
    s.hV.assign((w - 1) * hh, -1);
    s.vV.assign(w * (hh - 1), -1);
    s.inb.assign(w * hh, 0);
    const std::size_t maxV = w * hh + s.hV.size() + s.vV.size();
    s.next.assign(maxV, -1);
    s.visited.assign(maxV, 0);
    s.bStart.reserve(w * hh);
}

// Defaulted here, where State is complete, because unique_ptr must see the whole type to delete
// it.
Builder::~Builder() = default;

// Needs width * height values with an outer ring below iso. A 3 x 3 field of zeros with 1 in the
// middle makes 5 vertices, 4 triangles, one loop of 4 vertices and 8 wall triangles.
Counts Builder::Build(const float* f)
{
    State& s = *mState;
    const int W = s.W;
    const int H = s.H;
    const float h = s.h;
    const float iso = s.iso;
    const std::size_t maxV =
        static_cast<std::size_t>(W) * static_cast<std::size_t>(H) + s.hV.size() + s.vV.size();
    s.verts.reserve(maxV);
    // The largest polygon is the six-sided one: 4 triangles, or 12 indices.
    s.tris.reserve(static_cast<std::size_t>(W - 1) * static_cast<std::size_t>(H - 1) * 12);
    V2* V = s.verts.data();
    std::uint32_t nv = 0;
    for (std::size_t i = 0, n = static_cast<std::size_t>(W) * static_cast<std::size_t>(H); i < n; ++i)
    {
        s.inb[i] = f[i] >= iso ? 1 : 0;
    }
    for (int y = 0; y < H; ++y)
    {
        const std::size_t yy = static_cast<std::size_t>(y);
        const float* row = f + yy * static_cast<std::size_t>(W);
        const std::uint8_t* ir = s.inb.data() + yy * static_cast<std::size_t>(W);
        std::int32_t* nr = s.nodeV.data() + yy * static_cast<std::size_t>(W);
        std::int32_t* hr = s.hV.data() + yy * static_cast<std::size_t>(W - 1);
        std::int32_t* vr = s.vV.data() + yy * static_cast<std::size_t>(W);
        const float fy = static_cast<float>(y) * h;
        for (int x = 0; x < W; ++x)
        {
            const float fx = static_cast<float>(x);
            if (ir[x] != 0)
            {
                nr[x] = static_cast<std::int32_t>(nv);
                V[nv++] = {fx * h, fy};
            }
            if (x + 1 < W && ir[x] != ir[x + 1])
            {
                // One end is at or above iso and the other below, so the divisor is not zero. With
                // 1.0 here and 0.4 to the right, t = -0.3 / -0.6 = 0.5. The vertex is made once,
                // from the edge's left node, and both squares beside the edge share it.
                const float t = (iso - row[x]) / (row[x + 1] - row[x]);
                hr[x] = static_cast<std::int32_t>(nv);
                V[nv++] = {(fx + t) * h, fy};
            }
            if (y + 1 < H && ir[x] != ir[x + W])
            {
                const float t = (iso - row[x]) / (row[x + W] - row[x]);
                vr[x] = static_cast<std::int32_t>(nv);
                V[nv++] = {fx * h, fy + t * h};
            }
        }
    }
    s.verts.n = nv;
    std::uint32_t* T = s.tris.data();
    std::size_t nt = 0;
    std::size_t nb = 0;
    s.bStart.resize(s.bStart.capacity());
    std::uint32_t* BS = s.bStart.data();
    const auto at = [&](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    for (int y = 0; y + 1 < H; ++y)
    {
        const std::uint8_t* i0 = s.inb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(W);
        const std::uint8_t* i1 = i0 + W;
        for (int x = 0; x + 1 < W; ++x)
        {
            // The bit order must match the corner slots 0, 2, 4, 6 of CaseTable.
            const int code = i0[x] | i0[x + 1] << 1 | i1[x + 1] << 2 | i1[x] << 3;
            if (code == 0)
            {
                continue;
            }
            const std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(W) + static_cast<std::size_t>(x);
            const std::size_t w = static_cast<std::size_t>(W);
            if (code == 15)
            {
                const std::uint32_t a = at(s.nodeV[i]);
                const std::uint32_t b = at(s.nodeV[i + 1]);
                const std::uint32_t c = at(s.nodeV[i + w + 1]);
                const std::uint32_t d = at(s.nodeV[i + w]);
                T[nt] = a;
                T[nt + 1] = b;
                T[nt + 2] = c;
                T[nt + 3] = a;
                T[nt + 4] = c;
                T[nt + 5] = d;
                nt += 6;
                continue;
            }
            // Rows of hV are w - 1 long, so horizontal edges need their own index; hy + w - 1 is
            // the edge one row up.
            const std::size_t hy = static_cast<std::size_t>(y) * (w - 1) + static_cast<std::size_t>(x);
            // Slots outside the polygon may hold -1 or a number left from an earlier build; only
            // those listed for this code are read.
            const std::int32_t p[8] = {s.nodeV[i],         s.hV[hy],         s.nodeV[i + 1], s.vV[i + 1],
                                       s.nodeV[i + w + 1], s.hV[hy + w - 1], s.nodeV[i + w], s.vV[i]};
            const int n = kCases.n[code];
            const std::uint8_t* sl = kCases.slot[code];
            const std::uint32_t p0 = at(p[sl[0]]);
            for (int k = 1; k + 1 < n; ++k)
            {
                T[nt] = p0;
                T[nt + 1] = at(p[sl[k]]);
                T[nt + 2] = at(p[sl[k + 1]]);
                nt += 3;
            }
            for (int k = 0; k < kCases.nb[code]; ++k)
            {
                // Each segment runs with the inside on its left, so an edge vertex that ends a
                // segment in one square starts one in the neighbouring square and gets a single
                // successor.
                const std::int32_t a = p[kCases.a[code][k]];
                s.next[static_cast<std::size_t>(a)] = p[kCases.b[code][k]];
                BS[nb++] = at(a);
            }
        }
    }
    s.tris.n = nt;
    // Visited flags are cleared again after the walk: no reset over every vertex.
    s.loopOff.reserve(nb + 1);
    s.loopVerts.reserve(nb);
    std::uint32_t* LO = s.loopOff.data();
    std::uint32_t* LV = s.loopVerts.data();
    std::size_t nl = 0;
    std::size_t nlv = 0;
    for (std::size_t k = 0; k < nb; ++k)
    {
        const std::uint32_t s0 = BS[k];
        if (s.visited[s0] != 0)
        {
            continue;
        }
        LO[nl++] = static_cast<std::uint32_t>(nlv);
        std::uint32_t v = s0;
        do
        {
            s.visited[v] = 1;
            LV[nlv++] = v;
            v = at(s.next[v]);
        } while (v != s0);
    }
    // The extra offset closes the last loop, so loop k spans LO[k] up to, but not including, LO[k
    // + 1].
    LO[nl] = static_cast<std::uint32_t>(nlv);
    s.loopOff.n = nl + 1;
    s.loopVerts.n = nlv;
    for (std::size_t k = 0; k < nlv; ++k)
    {
        s.visited[LV[k]] = 0;
    }
    s.wallVerts.reserve(nlv * 4);
    s.wallTris.reserve(nlv * 6);
    V3* WV = s.wallVerts.data();
    std::uint32_t* WT = s.wallTris.data();
    std::uint32_t nwv = 0;
    std::size_t nwt = 0;
    for (std::size_t k = 0; k < nl; ++k)
    {
        for (std::uint32_t j = LO[k]; j < LO[k + 1]; ++j)
        {
            const V2 a = V[LV[j]];
            // The last vertex of a loop joins back to its first. Each segment gets four vertices
            // of its own, from z 0 down to -1, and so two triangles per loop vertex.
            const V2 b = V[LV[j + 1 < LO[k + 1] ? j + 1 : LO[k]]];
            WV[nwv] = {a.x, a.y, 0};
            WV[nwv + 1] = {b.x, b.y, 0};
            WV[nwv + 2] = {b.x, b.y, -1};
            WV[nwv + 3] = {a.x, a.y, -1};
            WT[nwt] = nwv;
            WT[nwt + 1] = nwv + 1;
            WT[nwt + 2] = nwv + 2;
            WT[nwt + 3] = nwv;
            WT[nwt + 4] = nwv + 2;
            WT[nwt + 5] = nwv + 3;
            nwv += 4;
            nwt += 6;
        }
    }
    s.wallVerts.n = nwv;
    s.wallTris.n = nwt;
    return Counts{nt / 3, nl, nlv, nwt / 3};
}

} // namespace reference
