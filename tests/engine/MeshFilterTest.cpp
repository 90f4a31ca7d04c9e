// A mesh holder asks its source to finish a pending rebuild before it hands out its mesh.

#include "engine/render/MeshFilter.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshSource.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace engine;

/// Owes its filter one rebuild after each change, and pays it when asked.
class LazySource : public MeshSource
{
    ENGINE_COMPONENT(LazySource)
public:
    void Change() { mPending = true; }
    void EnsureBuilt() override
    {
        ++mAsked;
        if (mPending)
        {
            mPending = false;
            ++mBuilds;
            mFilter->SetMesh(std::make_shared<Mesh>());
        }
    }
    Handle<MeshFilter> mFilter;
    bool mPending = false;
    int mAsked = 0;
    int mBuilds = 0;
};

class MeshFilterTest : public testing_support::HeadlessFixture
{
};

TEST_F(MeshFilterTest, ReadingTheMeshLetsItsSourceBuildFirst)
{
    GameObject* object = NewObject("Holder");
    auto* filter = object->AddComponent<MeshFilter>();
    auto* source = object->AddComponent<LazySource>();
    source->mFilter = filter;
    EXPECT_EQ(filter->GetMesh(), nullptr);
    EXPECT_EQ(source->mAsked, 0);

    filter->SetSource(Handle<MeshSource>(source));
    source->Change();
    const std::shared_ptr<Mesh> built = filter->GetMesh();
    EXPECT_NE(built, nullptr);
    EXPECT_EQ(source->mBuilds, 1);
    // Asked at every read; builds only what it owes.
    EXPECT_EQ(filter->GetMesh(), built);
    EXPECT_EQ(source->mAsked, 2);
    EXPECT_EQ(source->mBuilds, 1);

    source->Change();
    Object::DestroyImmediate(source);
    // A source that is gone asks nobody; the holder keeps the mesh it has.
    EXPECT_EQ(filter->GetMesh(), built);
}

} // namespace
