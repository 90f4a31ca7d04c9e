// The terrain folder's component types can be created by name once registered.

#include "terrain/TerrainRegistration.h"
#include "engine/resources/ComponentRegistry.h"
#include "terrain/MeshGenerator.h"
#include "terrain/RegionGenerator.h"
#include "terrain/Stamp.h"

#include <gtest/gtest.h>

namespace
{

// The null check covers a name the registry does not know, and the cast covers a name registered
// for another type.
template <class T> bool CreatesA(const char* pName)
{
    const auto component = engine::ComponentRegistry::Create(pName);
    return component != nullptr && dynamic_cast<T*>(component.get()) != nullptr;
}

// Registers twice on purpose: a repeated call must leave all three names usable, as
// TerrainFixture::SetUp makes the same call before each of its tests.
TEST(TerrainRegistrationTest, TerrainComponentsAreCreatableByName)
{
    game::RegisterTerrainComponents();
    game::RegisterTerrainComponents();
    EXPECT_TRUE(CreatesA<game::RegionGenerator>("RegionGenerator"));
    EXPECT_TRUE(CreatesA<game::MeshGenerator>("MeshGenerator"));
    EXPECT_TRUE(CreatesA<game::Stamp>("Stamp"));
}

} // namespace
