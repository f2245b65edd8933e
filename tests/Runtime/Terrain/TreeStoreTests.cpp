// The tree store's run-time prototypes over the real mesh, filter, renderer,
// material and shader classes: each prefab's defects reported with their
// fixed messages, the private material copies and their billboard shaders,
// the colours, cut-offs and sizes.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/ScriptingHooks.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class TreeStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeObjectRegistry();
        CreateNameConversionTables();
        RegisterStandInClassCallbacksExcept({Mesh::kClassID, Renderer::kClassID, MeshRenderer::kClassID,
                                             MeshFilter::kClassID, Texture::kClassID, Texture2D::kClassID});
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                       &Mesh::CleanupClass);
        Renderer::ClassRegistrationStub();
        MeshRenderer::ClassRegistrationStub();
        MeshFilter::ClassRegistrationStub();
        RegisterTerrainClasses();
        world.Start(device);
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        world.Mapper().AddShader(world.NewShader(FakeProgramShader("Tree Billboard", "", "")), "Tree Billboard");
        barkShader = world.NewShader(R"(Shader "Bark" { Properties { _Color ("Main", Color) = (0.5, 0.25, 1, 1) }
            SubShader { Pass { Program "vp" { SubProgram { "ok bark" } } } } })");
        leafShader = world.NewShader(R"(Shader "Leaves" { Properties { _Cutoff ("Cut", Float) = 0.25 }
            SubShader { Pass { Program "vp" { SubProgram { "ok leaves" } } } }
            Dependency "BillboardShader" = "Tree Billboard" })");
        terrain = world.New<TerrainData>();
        terrain->SetName("Forest");
        terrain_assets::FillHeightmap(terrain->GetHeightmap(), 0, Vector3f(1, 1, 1), &terrain_assets::Flat);
        world.TakeConsole();
    }
    void TearDown() override
    {
        std::vector<Object*> renderers;
        Object::FindAllDerivedObjectPointers(Renderer::kClassID, &renderers, false);
        for (Object* renderer : renderers)
            DeleteObjectImmediate(renderer);
        // The asset deletes its material copies: it goes before the sweep of what is left.
        DeleteObjectImmediate(terrain);
        world.Stop();
        DeleteAllLiveObjects();
        SetScriptingHooks(ScriptingHooks());
        DestroyComponentRuleTables();
        Object::CleanupAllClasses();
        DestroyMessageHandler();
        DestroyNameConversionTables();
        CleanupObjectRegistry();
    }

    // A prefab with the named components; a mesh filter gets a mesh from (-1, 0, -3) to (1, 4, 3).
    GameObject* NewPrefab(const char* name, std::vector<const char*> components)
    {
        components.push_back(nullptr);
        GameObject* prefab = CreateGameObject(name, components.data());
        if (auto* filter = static_cast<MeshFilter*>(prefab->QueryComponentExact(MeshFilter::kClassID)))
        {
            Mesh* mesh = world.New<Mesh>();
            const Vector3f corners[] = {{-1, 0, -3}, {1, 4, 3}, {0, 2, 0}};
            mesh->SetVertices(corners, 3);
            const uint32_t triangle[] = {0, 1, 2};
            mesh->SetIndices(triangle, 3, 0, 0);
            filter->SetSharedMesh(PPtr<Mesh>(mesh));
        }
        terrain->GetTreeDatabase().m_TreePrototypes.push_back(TreePrototype{PPtr<GameObject>(prefab), 0.75f});
        return prefab;
    }

    Material* NewMaterial(Shader* shader)
    {
        Material* material = world.New<Material>();
        material->SetShader(shader);
        return material;
    }

    FakeShaderDevice device;
    MaterialWorld world;
    TerrainData* terrain = nullptr;
    Shader* barkShader = nullptr;
    Shader* leafShader = nullptr;
};
} // namespace

TEST_F(TreeStoreTest, APrefabWithAMeshAndMaterials_GetsItsCopies_ColoursCutoffsBillboardsAndSize)
{
    GameObject* prefab = NewPrefab("Oak", {"Transform", "MeshFilter", "MeshRenderer"});
    auto* renderer = static_cast<MeshRenderer*>(prefab->QueryComponentExact(MeshRenderer::kClassID));
    Material* bark = NewMaterial(barkShader);
    Material* leaves = NewMaterial(leafShader);
    renderer->SetMaterialCount(2);
    renderer->SetMaterial(PPtr<Material>(bark), 0);
    renderer->SetMaterial(PPtr<Material>(leaves), 1);
    terrain->GetTreeDatabase().RefreshPrototypes();

    const auto& prototypes = terrain->GetTreeDatabase().GetPrototypes();
    ASSERT_EQ(prototypes.size(), 1u);
    const TreeStore::Prototype& oak = prototypes[0];
    EXPECT_EQ(static_cast<GameObject*>(oak.prefab), prefab);
    ASSERT_EQ(oak.materials.size(), 2u);
    for (size_t m = 0; m < 2; ++m)
    {
        ASSERT_NE(static_cast<Material*>(oak.materials[m]), nullptr);
        EXPECT_NE(static_cast<Material*>(oak.materials[m]), m == 0 ? bark : leaves) << "a private copy";
        EXPECT_EQ(oak.materials[m]->GetHideFlags(), 13);
        EXPECT_EQ(oak.billboardMaterials[m]->GetHideFlags(), 13);
    }
    // The bark's shader has no billboard shader: its copy keeps the bark's, with the warning.
    EXPECT_EQ(oak.billboardMaterials[0]->GetShader(), barkShader);
    EXPECT_STREQ(oak.billboardMaterials[1]->GetShader()->GetName(), "Tree Billboard");
    EXPECT_NE(world.TakeConsole().find("The tree Oak must use the Nature/Soft Occlusion shader. Otherwise "
                                       "billboarding/lighting will not work correctly."),
              std::string::npos);
    EXPECT_FLOAT_EQ(oak.inverseAlphaCutoff[0], 1.0f) << "no _Cutoff";
    EXPECT_FLOAT_EQ(oak.inverseAlphaCutoff[1], 2.0f) << "0.5 / 0.25";
    EXPECT_FLOAT_EQ(oak.originalMaterialColors[0].g, 0.25f);
    EXPECT_FLOAT_EQ(oak.originalMaterialColors[1].r, 1.0f) << "no _Color: white";
    // Bounds centre (0, 2, 0), extents (1, 2, 3).
    EXPECT_FLOAT_EQ(oak.treeHeight, 4.0f);
    EXPECT_FLOAT_EQ(oak.treeVisibleHeight, 4.0f);
    EXPECT_FLOAT_EQ(oak.treeWidth, 5.7f);
    EXPECT_FLOAT_EQ(oak.treeAspectRatio, 1.425f);
    EXPECT_FLOAT_EQ(oak.bendFactor, 0.75f);

    // A second refresh replaces the copies.
    const int oldCopy = oak.materials[0]->GetInstanceID();
    terrain->GetTreeDatabase().RefreshPrototypes();
    EXPECT_EQ(Object::FindLoadedObject(oldCopy), nullptr) << "the old copies are gone";
}

TEST_F(TreeStoreTest, PrefabDefects_AreReportedWithTheirMessages_AndLeaveWhatWasPrepared)
{
    terrain->GetTreeDatabase().m_TreePrototypes.push_back(TreePrototype{});
    NewPrefab("Bush", {"Transform", "MeshFilter"});
    GameObject* bare = NewPrefab("Pine", {"Transform", "MeshFilter", "MeshRenderer"});
    auto* renderer = static_cast<MeshRenderer*>(bare->QueryComponentExact(MeshRenderer::kClassID));
    renderer->SetMaterialCount(1);
    terrain->GetTreeDatabase().RefreshPrototypes();

    const std::string console = world.TakeConsole();
    EXPECT_NE(console.find("A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of "
                           "the Forest asset in a scene and make it reference only tree prefabs that exist."),
              std::string::npos);
    EXPECT_NE(console.find("The tree Bush couldn't be instanced because the prefab contains no valid mesh renderer"),
              std::string::npos);
    EXPECT_NE(console.find("The tree Pine couldn't be instanced because one of the materials is missing"),
              std::string::npos);
    const auto& prototypes = terrain->GetTreeDatabase().GetPrototypes();
    ASSERT_EQ(prototypes.size(), 3u);
    EXPECT_TRUE(prototypes[0].mesh.IsNull());
    EXPECT_FLOAT_EQ(prototypes[0].treeHeight, 1.0f) << "a missing prefab keeps the new prototype's values";
    EXPECT_TRUE(prototypes[1].mesh.IsNull());
    EXPECT_FALSE(prototypes[2].mesh.IsNull()) << "a missing material keeps the mesh";
    EXPECT_TRUE(prototypes[2].materials.empty());
}
