// The tree store's run-time prototypes over the real mesh, filter, renderer,
// material and shader classes: each prefab's defects reported with their
// fixed messages, the private material copies and their billboard shaders,
// the colours, cut-offs and sizes.
#include "tests/Runtime/Terrain/TreeStoreFixture.h"

#include <gtest/gtest.h>

#include <string>

// Follows one sound prefab through a refresh. Slot 0 holds the bark and slot 1 the leaves, so each
// pair of expectations below shows the fallback beside the value read from a shader.
TEST_F(TreeStoreTest, APrefabWithAMeshAndMaterials_GetsItsCopies_ColoursCutoffsBillboardsAndSize)
{
    GameObject* prefab = NewPrefab("Oak", {"Transform", "MeshFilter", "MeshRenderer"});
    auto* renderer = static_cast<MeshRenderer*>(prefab->QueryComponentExact(MeshRenderer::kClassID));
    Material* bark = NewMaterial(barkShader);
    Material* leaves = NewMaterial(leafShader);
    // The slots must exist before the two SetMaterial calls can fill them by index.
    renderer->SetMaterialCount(2);
    renderer->SetMaterial(PPtr<Material>(bark), 0);
    renderer->SetMaterial(PPtr<Material>(leaves), 1);
    terrain->GetTreeDatabase().RefreshPrototypes();

    const auto& prototypes = terrain->GetTreeDatabase().GetPrototypes();
    ASSERT_EQ(prototypes.size(), 1u);
    const TreeStore::Prototype& oak = prototypes[0];
    EXPECT_EQ(static_cast<GameObject*>(oak.prefab), prefab);
    ASSERT_EQ(oak.materials.size(), 2u);
    // Both slots are checked for a copy that exists, that is a different object from the prefab's
    // material, and that carries the hide flags. Billboard materials are a second set of copies
    // with the same flags.
    for (size_t m = 0; m < 2; ++m)
    {
        ASSERT_NE(static_cast<Material*>(oak.materials[m]), nullptr);
        EXPECT_NE(static_cast<Material*>(oak.materials[m]), m == 0 ? bark : leaves) << "a private copy";
        EXPECT_EQ(oak.materials[m]->GetHideFlags(), 13);
        EXPECT_EQ(oak.billboardMaterials[m]->GetHideFlags(), 13);
    }
    // The bark's shader has no billboard shader: its copy keeps the bark's, with the warning.
    EXPECT_EQ(oak.billboardMaterials[0]->GetShader(), barkShader);
    // The name comes from the leaf shader's Dependency line, which leads to the shader that the
    // fixture entered in the mapper.
    EXPECT_STREQ(oak.billboardMaterials[1]->GetShader()->GetName(), "Tree Billboard");
    // The warning belongs to the bark, whose shader names no billboard shader. It is a warning and
    // no failure: the prototype still has both its materials.
    EXPECT_NE(world.TakeConsole().find("The tree Oak must use the Nature/Soft Occlusion shader. Otherwise "
                                       "billboarding/lighting will not work correctly."),
              std::string::npos);
    // The stored value is 0.5 divided by the cut-off, so 0.25 gives 2. A shader without the
    // property gets 1, the value that a cut-off of 0.5 would give.
    EXPECT_FLOAT_EQ(oak.inverseAlphaCutoff[0], 1.0f) << "no _Cutoff";
    EXPECT_FLOAT_EQ(oak.inverseAlphaCutoff[1], 2.0f) << "0.5 / 0.25";
    // The green of the bark shader's default colour (0.5, 0.25, 1, 1), since the material sets no
    // colour of its own.
    EXPECT_FLOAT_EQ(oak.originalMaterialColors[0].g, 0.25f);
    EXPECT_FLOAT_EQ(oak.originalMaterialColors[1].r, 1.0f) << "no _Color: white";
    // Bounds centre (0, 2, 0), extents (1, 2, 3).
    EXPECT_FLOAT_EQ(oak.treeHeight, 4.0f);
    // The mesh runs from y = 0 to y = 4, so the height and the visible height are both 4.
    EXPECT_FLOAT_EQ(oak.treeVisibleHeight, 4.0f);
    // The mesh is 2 wide and 6 deep. The expected 5.7 is 0.95 of the larger of the two, so the
    // depth decides here and not the x extent.
    EXPECT_FLOAT_EQ(oak.treeWidth, 5.7f);
    // Width over height: 5.7 / 4 = 1.425.
    EXPECT_FLOAT_EQ(oak.treeAspectRatio, 1.425f);
    EXPECT_FLOAT_EQ(oak.bendFactor, 0.75f);

    // A second refresh replaces the copies.
    const int oldCopy = oak.materials[0]->GetInstanceID();
    // The ID was saved beforehand because it can still be looked up once the copy is destroyed,
    // while a pointer to the copy could not be used. The oak reference is not read again after
    // this call.
    terrain->GetTreeDatabase().RefreshPrototypes();
    EXPECT_EQ(Object::FindLoadedObject(oldCopy), nullptr) << "the old copies are gone";
}

// Three defects in one refresh, in prototype order: no prefab, a prefab without a renderer, and a
// renderer with an empty material slot. One broken entry must not stop the ones after it from
// being looked at.
TEST_F(TreeStoreTest, PrefabDefects_AreReportedWithTheirMessages_AndLeaveWhatWasPrepared)
{
    // Pushed directly and ahead of the NewPrefab calls, so the entry without a prefab has index 0,
    // Bush has 1 and Pine has 2.
    terrain->GetTreeDatabase().m_TreePrototypes.push_back(TreePrototype{});
    NewPrefab("Bush", {"Transform", "MeshFilter"});
    GameObject* bare = NewPrefab("Pine", {"Transform", "MeshFilter", "MeshRenderer"});
    auto* renderer = static_cast<MeshRenderer*>(bare->QueryComponentExact(MeshRenderer::kClassID));
    // One slot is made and nothing is put in it, which is the missing material that the Pine
    // message reports.
    renderer->SetMaterialCount(1);
    terrain->GetTreeDatabase().RefreshPrototypes();

    // Taken once and kept, because the three messages are searched for in the same text.
    const std::string console = world.TakeConsole();
    EXPECT_NE(console.find("A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of "
                           "the Forest asset in a scene and make it reference only tree prefabs that exist."),
              std::string::npos);
    EXPECT_NE(console.find("The tree Bush couldn't be instanced because the prefab contains no valid mesh renderer"),
              std::string::npos);
    EXPECT_NE(console.find("The tree Pine couldn't be instanced because one of the materials is missing"),
              std::string::npos);
    const auto& prototypes = terrain->GetTreeDatabase().GetPrototypes();
    // Defective prototypes keep their place, so an index into the asset's list still fits the
    // run-time list.
    ASSERT_EQ(prototypes.size(), 3u);
    EXPECT_TRUE(prototypes[0].mesh.IsNull());
    EXPECT_FLOAT_EQ(prototypes[0].treeHeight, 1.0f) << "a missing prefab keeps the new prototype's values";
    EXPECT_TRUE(prototypes[1].mesh.IsNull());
    EXPECT_FALSE(prototypes[2].mesh.IsNull()) << "a missing material keeps the mesh";
    // No partial material list is left behind, although the mesh found earlier stays.
    EXPECT_TRUE(prototypes[2].materials.empty());
}
