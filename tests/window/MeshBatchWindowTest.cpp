// Plain meshes drawn once each go into batches (GlMeshBatch): the frame must look as it does when the same
// objects are drawn one instanced call per mesh, and must follow the objects when they move or change.

#include "tests/window/WindowFixture.h"

#include "engine/backends/SdlFileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/resources/ComponentRegistry.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace window_testing;

namespace
{

/// One kind of object of the scene: its shape, colour and where its copies stand.
struct Kind
{
    PrimitiveShape mShape;
    Color mColor;
    Vector3 mEuler;
    Vector3 mScale;
    float mY;
};

const Kind Kinds[] = {
    // Flat quads facing the camera: one plane, so the batch carries its light in its colour.
    {PrimitiveShape::Quad, Color{0.48f, 0.78f, 0.49f, 1.0f}, Vector3(0.0f), Vector3(0.7f), 2.0f},
    // Turned boxes: lit face by face, back faces culled.
    {PrimitiveShape::Box, Color{0.95f, 0.60f, 0.20f, 1.0f}, Vector3(30.0f, 40.0f, 0.0f), Vector3(0.6f), 0.0f},
    // Mirrored boxes: their faces wind the other way, so they are culled in a batch of their own.
    {PrimitiveShape::Box, Color{0.95f, 0.60f, 0.20f, 1.0f}, Vector3(-25.0f, 35.0f, 10.0f),
     Vector3(-0.6f, 0.6f, 0.6f), -2.0f},
};
constexpr int kCopies = 5;

class MeshBatchWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        Debug::SetConsoleEnabled(false);
        RegisterEngineComponents();
        auto services = EngineServices::Headless(std::make_unique<SdlFileSystem>(FORTDIG_ASSET_DIR), 1);
        std::string error;
        std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(mWindow, error);
        ASSERT_TRUE(renderer) << error;
        mRenderer = renderer.get();
        services.mRenderer = std::move(renderer);
        services.mScreenSize = mWindow->DrawableSize();
        mEngine.emplace(std::move(services));
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        mCamera = eye->AddComponent<Camera>();
    }

    /// The scene's objects, each kind's copies sharing one mesh (pShared) or each with a copy of its own.
    std::vector<GameObject*> Populate(const std::string& pName, bool pShared)
    {
        std::vector<GameObject*> objects;
        for (const Kind& kind : Kinds)
        {
            GameObject* model = GameObject::Create(pName + "Model");
            auto* primitive = model->AddComponent<PrimitiveMesh>();
            primitive->mShape = kind.mShape;
            primitive->Rebuild();
            const std::shared_ptr<Mesh> mesh = primitive->GetMesh();
            model->SetActive(false);
            for (int i = 0; i < kCopies; ++i)
            {
                GameObject* go = GameObject::Create(pName);
                go->GetTransform().SetPosition({-2.4f + 1.2f * static_cast<float>(i), kind.mY, 0.0f});
                go->GetTransform().SetLocalEulerAngles(kind.mEuler);
                go->GetTransform().SetLocalScale(kind.mScale);
                std::shared_ptr<Mesh> own = mesh;
                if (!pShared)
                {
                    own = std::make_shared<Mesh>();
                    own->SetVertices(mesh->Vertices());
                    own->SetTriangles(mesh->Triangles());
                    own->SetClosed(mesh->Closed());
                }
                go->AddComponent<MeshFilter>()->SetMesh(own);
                go->AddComponent<MeshRenderer>()->mColor = kind.mColor;
                objects.push_back(go);
            }
        }
        return objects;
    }

    static void Show(const std::vector<GameObject*>& pObjects, bool pShown)
    {
        for (GameObject* go : pObjects)
        {
            go->SetActive(pShown);
        }
    }

    /// The pixel where pWorld shows.
    Color32 PixelAt(const Screenshot& pShot, Vector3 pWorld) const
    {
        const Vector3 screen = mCamera->WorldToScreenPoint(pWorld);
        return pShot.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    Camera* mCamera = nullptr;
};

int Difference(Color32 pA, Color32 pB)
{
    return std::max({std::abs(pA.r - pB.r), std::abs(pA.g - pB.g), std::abs(pA.b - pB.b)});
}

TEST_F(MeshBatchWindowTest, BatchedMeshesLookAsTheyDoDrawnOneMeshAtATime)
{
    const std::vector<GameObject*> shared = Populate("Shared", true);
    const std::vector<GameObject*> own = Populate("Own", false);
    Show(own, false);
    const Screenshot reference = Shoot();
    EXPECT_EQ(Renderer().Stats().mBatched, 0);
    Show(shared, false);
    Show(own, true);
    const Screenshot batched = Shoot();
    EXPECT_EQ(Renderer().Stats().mBatched, static_cast<int>(own.size()));
    EXPECT_EQ(Renderer().Stats().mDrawCalls, 3) << "one call for each look, colour and culling";

    ASSERT_EQ(batched.mWidth, reference.mWidth);
    ASSERT_EQ(batched.mHeight, reference.mHeight);
    int differing = 0;
    int worst = 0;
    for (int y = 0; y < reference.mHeight; ++y)
    {
        for (int x = 0; x < reference.mWidth; ++x)
        {
            const int difference = Difference(batched.At(x, y), reference.At(x, y));
            worst = std::max(worst, difference);
            differing += difference > 2 ? 1 : 0;
        }
    }
    // Vertices moved to the world on the CPU may round a hair apart from the shader's: an edge pixel or two.
    EXPECT_LE(differing, 8) << "worst difference " << worst;
    // The scene is there at all: each kind shows its colour lit, not the background.
    const Color32 background = reference.At(2, 2);
    for (const GameObject* go : own)
    {
        EXPECT_GT(Difference(PixelAt(batched, go->GetTransform().Position()), background), 20) << go->Name();
    }
}

TEST_F(MeshBatchWindowTest, ABatchFollowsItsMembersWhenTheyMoveOrChange)
{
    const std::vector<GameObject*> own = Populate("Own", false);
    const Screenshot before = Shoot();
    const Color32 background = before.At(2, 2);
    const Color32 quad = PixelAt(before, own[0]->GetTransform().Position());
    ASSERT_GT(Difference(quad, background), 20);

    // One quad moves down into the empty row; another quad's mesh shrinks to nothing in place.
    const Vector3 from = own[1]->GetTransform().Position();
    const Vector3 to = from + Vector3(0.0f, -3.0f, 0.0f);
    own[1]->GetTransform().SetPosition(to);
    const Vector3 shrunk = own[3]->GetTransform().Position();
    const std::shared_ptr<Mesh> mesh = own[3]->GetComponent<MeshFilter>()->GetMesh();
    mesh->SetVertices(std::vector<Vector3>(mesh->VertexCount(), Vector3(0.0f)));
    const Screenshot after = Shoot();
    EXPECT_EQ(Renderer().Stats().mBatched, static_cast<int>(own.size()));
    EXPECT_LE(Difference(PixelAt(after, from), background), 2);
    EXPECT_LE(Difference(PixelAt(after, to), quad), 2);
    EXPECT_LE(Difference(PixelAt(after, shrunk), background), 2);
    EXPECT_LE(Difference(PixelAt(after, own[4]->GetTransform().Position()), quad), 2);
}

} // namespace
