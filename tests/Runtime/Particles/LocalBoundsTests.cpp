// The local bounds of what a game object shows, for the colliders that size
// themselves by them.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Particles/LocalBounds.h"
#include "tests/Runtime/Particles/ParticleSystemFixture.h"
#include "tests/support/meshes/CubeMesh.h"

#include <string>

class LocalBoundsTest : public ParticleSystemFixture
{
protected:
    void RegisterExtraClasses() override
    {
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                       &Mesh::CleanupClass);
        MeshFilter::ClassRegistrationStub();
        MeshRenderer::ClassRegistrationStub();
    }

    // A game object at the position, scaled, showing a cube of the size
    // through a mesh filter and, when asked, a mesh renderer.
    GameObject* NewShown(const Vector3f& position, const Vector3f& scale, float size, bool withRenderer)
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject("Shown", components);
        gameObject->GetTransform()->SetPosition(position);
        gameObject->GetTransform()->SetLocalScale(scale);
        auto* mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        FillCubeMesh(*mesh, size);
        std::string error;
        auto* filter = static_cast<MeshFilter*>(AddComponent(*gameObject, MeshFilter::kClassID, nullptr, &error));
        filter->SetSharedMesh(PPtr<Mesh>(mesh));
        if (withRenderer)
            AddComponent(*gameObject, MeshRenderer::kClassID, nullptr, &error);
        return gameObject;
    }
};

TEST_F(LocalBoundsTest, AVisibleRenderersBounds_InTheObjectsOwnSpace_RefreshedWhenTheObjectMoved)
{
    // Scaled and placed: the renderer's world matrix is the transform's, so
    // its local box comes back unchanged.
    GameObject* shown = NewShown(Vector3f(3, 0, 0), Vector3f(2, 2, 2), 1.0f, true);
    AABB box;
    ASSERT_TRUE(CalculateLocalAABB(*shown, box));
    EXPECT_NEAR(box.m_Extent.x, 0.5f, 1e-5f);
    EXPECT_NEAR(box.m_Center.x, 0.0f, 1e-5f);
    // Moved since the renderer's last refresh: never a stale world matrix.
    AABB world;
    static_cast<Renderer*>(shown->QueryComponentDerived(Renderer::kClassID))->GetWorldAABB(world);
    shown->GetTransform()->SetPosition(Vector3f(-7, 1, 0));
    ASSERT_TRUE(CalculateLocalAABB(*shown, box));
    EXPECT_NEAR(box.m_Center.x, 0.0f, 1e-4f);
    EXPECT_NEAR(box.m_Extent.y, 0.5f, 1e-5f);
}

TEST_F(LocalBoundsTest, WithoutAVisibleRenderer_TheMeshFiltersMesh_WithoutEitherAZeroBoxAndFalse)
{
    struct Case
    {
        const char* name;
        bool renderer, active, visible;
    } cases[] = {
        {"no renderer", false, true, true},
        {"inactive object", true, false, true},
        {"renderer not visible", true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* shown = NewShown(Vector3f(0, 0, 0), Vector3f(1, 1, 1), 3.0f, c.renderer);
        if (c.renderer)
            static_cast<Renderer*>(shown->QueryComponentDerived(Renderer::kClassID))->SetVisible(c.visible);
        shown->SetActive(c.active);
        AABB box;
        ASSERT_TRUE(CalculateLocalAABB(*shown, box));
        EXPECT_NEAR(box.m_Extent.z, 1.5f, 1e-5f);
    }
    const char* components[] = {"Transform", nullptr};
    GameObject* bare = CreateGameObject("Bare", components);
    AABB box(Vector3f(1, 1, 1), Vector3f(1, 1, 1));
    EXPECT_FALSE(CalculateLocalAABB(*bare, box));
    EXPECT_EQ(box, AABB::zero);
}
