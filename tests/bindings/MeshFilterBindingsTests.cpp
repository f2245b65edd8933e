/*
 * Checks that a mesh filter and the mesh renderer on the same game object stay on the same mesh
 * while scripts share, copy, replace and clear it, and how meshes are combined and cleared.
 * Scripts do the work through the wrapper made in SetUp; the tests then look at the native
 * components behind it. It needs the graphics fixture because the renderer class is registered
 * there, so these tests are skipped without a context.
 */
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/objects/GameObject.h"
#include "tests/bindings/MaterialBindingsFixture.h"

#include <string>

namespace
{
// A game object with a filter and a mesh renderer, both added by a script.
class MeshFilterBindings : public MaterialBindingsFixture
{
protected:
    void SetUp() override
    {
        MaterialBindingsFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here before the scripting host is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_Object = Invoke("MeshFilterScenarios", "FilteredObject");
        GameObject* gameObject = EngineObject<GameObject>(m_Object);
        ASSERT_NE(gameObject, nullptr);
        // The static casts rely on the exact class ID asked for: the component found is of that
        // class, or null, which the checks below stop on.
        m_Filter = static_cast<MeshFilter*>(gameObject->QueryComponentExact(MeshFilter::kClassID));
        m_Renderer = static_cast<MeshRenderer*>(gameObject->QueryComponentExact(MeshRenderer::kClassID));
        ASSERT_NE(m_Filter, nullptr);
        ASSERT_NE(m_Renderer, nullptr);
    }

    MonoObject* m_Object = nullptr;
    MeshFilter* m_Filter = nullptr;
    MeshRenderer* m_Renderer = nullptr;
};

TEST_F(MeshFilterBindings, TheSharedMeshReachesTheRendererBesideTheFilter)
{
    Mesh* mesh = EngineObject<Mesh>(Invoke("MeshFilterScenarios", "ShareQuad", {m_Object}));
    ASSERT_NE(mesh, nullptr);
    EXPECT_STREQ(mesh->GetName(), "Shared");
    // Compares instance IDs, the identity that a mesh reference stands for.
    EXPECT_EQ(m_Filter->GetSharedMesh().GetInstanceID(), mesh->GetInstanceID());
    EXPECT_EQ(m_Renderer->GetSharedMesh().GetInstanceID(), mesh->GetInstanceID());
}

TEST_F(MeshFilterBindings, TheFiltersOwnMeshIsACopyMadeOnceThatChangesAlone)
{
    // Reading the filter's own mesh replaces the shared one with a copy: its name gains "
    // Instance", its owner is the filter's instance ID, and the renderer is switched to it as
    // well.
    EXPECT_EQ(Call("MeshFilterScenarios", "OwnCopy", {m_Object}), "False | True | True | 4 | (1, 1, 0) | (0, 0, 0)");
    Mesh* own = m_Filter->GetSharedMesh();
    ASSERT_NE(own, nullptr);
    EXPECT_STREQ(own->GetName(), "Shared Instance");
    EXPECT_EQ(own->GetOwner(), m_Filter->GetInstanceID());
    EXPECT_EQ(m_Renderer->GetSharedMesh().GetInstanceID(), own->GetInstanceID());
}

TEST_F(MeshFilterBindings, AGivenMeshIsTakenAndNullClearsIt)
{
    EXPECT_EQ(Call("MeshFilterScenarios", "SetAndClear", {m_Object}), "True | True");
    // Clearing has to reach the renderer too, or it would keep drawing a mesh the filter no longer
    // has.
    EXPECT_TRUE(m_Filter->GetSharedMesh().IsNull());
    EXPECT_TRUE(m_Renderer->GetSharedMesh().IsNull());
}

TEST_F(MeshFilterBindings, ADestroyedFilterRaisesTheMissingObject)
{
    EXPECT_EQ(Call("MeshFilterScenarios", "DestroyedFilter"),
              "System.NullReferenceException:  | System.NullReferenceException: ");
}

TEST_F(MeshFilterBindings, CombiningMergesSubmeshesAndPlacesEachInstanceByDefault)
{
    // 8 vertices, the second quad's third corner (1, 1) moved to (11, 1); one
    // submesh of both quads, or two with the second's indices after the first's
    // four vertices; a missing mesh is skipped with a warning, and a mesh
    // cannot take itself.
    EXPECT_EQ(Call("MeshFilterScenarios", "Combine"), "8 | 1 | (11, 1, 0) | 12 | 2 | (11, 1, 0) | 4 | 4 | 4");
    EXPECT_EQ(LoggedContaining("Combine mesh instance 1 is null.").size(), 1u);
    // The message ends with the name of the mesh that was both target and input.
    EXPECT_EQ(LoggedContaining("Cannot combine into a mesh that is also in the CombineInstances input: Target").size(),
              1u);
}

TEST_F(MeshFilterBindings, ClearingKeepsTheVertexLayoutUnlessToldOtherwise)
{
    EXPECT_EQ(Call("MeshFilterScenarios", "ClearKeepsLayout"), "0 | 0 | 3 | 0");
}
} // namespace
