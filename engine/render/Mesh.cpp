#include "engine/render/Mesh.h"

namespace engine
{

void Mesh::SetVertices(std::vector<Vector3> pVertices)
{
    mVertices = std::move(pVertices);
    mNormals.clear();
    ++mRevision;
}

bool Mesh::SetTriangles(std::vector<int> pTriangles)
{
    if (pTriangles.size() % 3 != 0)
    {
        return false;
    }
    for (int index : pTriangles)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= mVertices.size())
        {
            return false;
        }
    }
    mTriangles = std::move(pTriangles);
    ++mRevision;
    return true;
}

void Mesh::RecalculateNormals()
{
    mNormals.assign(mVertices.size(), Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < mTriangles.size(); i += 3)
    {
        const auto a = static_cast<std::size_t>(mTriangles[i]);
        const auto b = static_cast<std::size_t>(mTriangles[i + 1]);
        const auto c = static_cast<std::size_t>(mTriangles[i + 2]);
        // Area-weighted: the unnormalised cross product.
        const Vector3 face = glm::cross(mVertices[b] - mVertices[a], mVertices[c] - mVertices[a]);
        mNormals[a] += face;
        mNormals[b] += face;
        mNormals[c] += face;
    }
    for (Vector3& n : mNormals)
    {
        const float length = glm::length(n);
        n = length > 1e-12f ? n / length : Vector3(0.0f, 0.0f, -1.0f);
    }
    ++mRevision;
}

} // namespace engine
