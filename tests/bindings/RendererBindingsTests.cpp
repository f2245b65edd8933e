/*
 * Checks that renderer properties used by scripts and the state of the engine's renderers agree in
 * both directions. A test builds native objects with the fixture's helpers, passes their managed
 * wrappers to a scenario through Call, and compares the returned text. Many tests then read the
 * native renderer as well, so a value that the managed side merely remembered would not pass. The
 * mesh renderer tests cover scene membership, static batching and material slots; the skinned ones
 * cover bones, bounds, baking and blend shapes.
 */
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/objects/Transform.h"
#include "tests/bindings/RenderingFixture.h"

namespace
{
// The helpers return raw pointers to engine objects, which the tests use without deleting them.
// Scenarios receive the same objects through Wrapper.
class RendererBindings : public RenderingFixture
{
protected:
    // A mesh renderer drawing a one-triangle mesh through a mesh filter on a new active game object.
    MeshRenderer* NewMeshRenderer(const char* name)
    {
        // Created with false and activated only at the end, so that the components and the mesh
        // are already in place when the object becomes active.
        GameObject* gameObject = EngineHost::NewGameObject(name, false);
        auto* mesh = static_cast<Mesh*>(EngineHost::NewLooseObject(Mesh::kClassID));
        mesh->SetName("Triangle");
        const Vector3f vertices[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->SetVertices(vertices, 3);
        const uint32_t indices[] = {0, 1, 2};
        mesh->SetIndices(indices, 3, 0, kPrimitiveTriangles);
        auto* filter = static_cast<MeshFilter*>(EngineHost::NewLooseObject(MeshFilter::kClassID));
        auto* renderer = static_cast<MeshRenderer*>(EngineHost::NewLooseObject(MeshRenderer::kClassID));
        // Made as scripts and the editor make components: one material slot.
        renderer->Reset();
        // The creation defaults supply the single material slot that the subset test counts from.
        renderer->ResetToCreationDefaults();
        gameObject->AttachComponent(*filter);
        gameObject->AttachComponent(*renderer);
        filter->SetSharedMesh(PPtr<Mesh>(mesh));
        gameObject->Activate();
        // Entry into the culling scene is queued; without this call a test could not rely on
        // IsInScene right after creation.
        UpdateQueuedRenderers();
        // Holds the mesh of the latest call only, so a test making several renderers must read it
        // before making the next.
        m_Mesh = mesh;
        return renderer;
    }

    SkinnedMeshRenderer* NewSkinnedRenderer(const char* name)
    {
        GameObject* gameObject = EngineHost::NewGameObject(name, false);
        auto* renderer = static_cast<SkinnedMeshRenderer*>(EngineHost::NewLooseObject(SkinnedMeshRenderer::kClassID));
        gameObject->AttachComponent(*renderer);
        gameObject->Activate();
        return renderer;
    }

    Transform* NewTransform(const char* name) { return EngineHost::NewGameObject(name)->GetTransform(); }

    // A mesh renderer whose slots hold new materials of these names.
    MeshRenderer* NewRendererWithMaterials(const std::vector<const char*>& names)
    {
        MeshRenderer* renderer = NewMeshRenderer("Painted");
        // The count is set first so that every index written below has a slot. An empty list also
        // takes away the default slot and leaves a renderer with none.
        renderer->SetMaterialCount(int(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
            renderer->SetMaterial(PPtr<Material>(NewMaterial(names[i])), int(i));
        return renderer;
    }

    // Reads the slots on the engine side, independently of the text a scenario returns. A null
    // slot keeps its place in the list as "<null>", so positions and counts can still be compared.
    static std::vector<std::string> SlotNames(const Renderer& renderer)
    {
        std::vector<std::string> names;
        for (const PPtr<Material>& slot : renderer.GetMaterials())
            names.push_back(slot.IsNull() ? "<null>" : static_cast<Material*>(slot)->GetName());
        return names;
    }

    Mesh* m_Mesh = nullptr;
};

TEST_F(RendererBindings, NewMeshRendererReadsItsEngineState)
{
    MeshRenderer* renderer = NewMeshRenderer("Solid");
    // The second field is the lightmap index, -1 until one is set, and the third the lightmap
    // tiling and offset. The last is the instance ID of the static batch mesh, 0 while the
    // renderer has no subsets.
    EXPECT_EQ(Call("RendererScenarios", "State", {Wrapper(renderer)}), "True | -1 | (1, 1, 0, 0) | 0");
    renderer->SetLightmapIndex(3);
    renderer->SetLightmapTilingOffset(Vector4f(0.5f, 0.25f, 0.125f, 0.75f));
    EXPECT_EQ(Call("RendererScenarios", "State", {Wrapper(renderer)}), "True | 3 | (0.5, 0.25, 0.125, 0.75) | 0");
}

// A disabled renderer leaves the culling scene and comes back when enabled.
TEST_F(RendererBindings, EnabledSwitchMovesTheRendererInAndOutOfTheScene)
{
    MeshRenderer* renderer = NewMeshRenderer("Solid");
    ASSERT_TRUE(renderer->IsInScene());
    // Value arguments are passed by address, so the variable must have the size of a managed bool.
    // The void* cast at the call drops the const.
    const MonoBoolean off = 0;
    const MonoBoolean on = 1;
    EXPECT_EQ(Call("RendererScenarios", "SetEnabled", {Wrapper(renderer), (void*)&off}), "False");
    EXPECT_FALSE(renderer->GetEnabled());
    // Leaving the scene takes effect at once, with no queue to run. Coming back does not, which is
    // why UpdateQueuedRenderers is called before the last check.
    EXPECT_FALSE(renderer->IsInScene());
    EXPECT_EQ(Call("RendererScenarios", "SetEnabled", {Wrapper(renderer), (void*)&on}), "True");
    UpdateQueuedRenderers();
    EXPECT_TRUE(renderer->IsInScene());
}

// Setting a subset grows the slots to hold the index, with the other slots
// drawing their own submesh; once it has subsets a mesh renderer reports its
// mesh as its static batch. A negative slot sets no subset but still gives
// the renderer its identity subsets.
TEST_F(RendererBindings, SubsetIndexGrowsTheMaterialSlots)
{
    struct Row
    {
        int slot, subset;
        int slots;
        std::vector<UInt32> subsets;
    };
    // The renderer starts with one slot. Slot 2 makes it three: slots 0 and 1 draw submeshes 0 and
    // 1, and slot 2 draws 7. Slot 0 already exists, so only its subset changes. With slot -1 the 4
    // is dropped and the one slot keeps submesh 0.
    const Row rows[] = {
        {2, 7, 3, {0, 1, 7}},
        {0, 4, 1, {4}},
        {-1, 4, 1, {0}},
    };
    for (const Row& row : rows)
    {
        MeshRenderer* renderer = NewMeshRenderer("Batched");
        EXPECT_EQ(Call("RendererScenarios", "SetSubset", {Wrapper(renderer), (void*)&row.slot, (void*)&row.subset}),
                  "ok");
        EXPECT_EQ(renderer->GetMaterialCount(), row.slots) << row.slot;
        const dynamic_array<UInt32>& subsets = renderer->GetSubsetIndices();
        EXPECT_EQ(std::vector<UInt32>(subsets.begin(), subsets.end()), row.subsets) << row.slot;
        // Must follow SetSubset, since the batch field would still be 0 before it. m_Mesh is the
        // mesh made for this row's renderer.
        EXPECT_EQ(Call("RendererScenarios", "State", {Wrapper(renderer)}),
                  "True | -1 | (1, 1, 0, 0) | " + std::to_string(m_Mesh->GetInstanceID()));
    }
}

TEST_F(RendererBindings, StaticBatchRootIsStored)
{
    MeshRenderer* renderer = NewMeshRenderer("Batched");
    Transform* root = NewTransform("Root");
    EXPECT_EQ(Call("RendererScenarios", "SetBatchRoot", {Wrapper(renderer), Wrapper(root)}), "ok");
    EXPECT_EQ(renderer->GetStaticBatchRoot().GetInstanceID(), root->GetInstanceID());
    // A managed null clears the root, and the engine's pointer then reads as instance ID 0.
    EXPECT_EQ(Call("RendererScenarios", "SetBatchRoot", {Wrapper(renderer), nullptr}), "ok");
    EXPECT_EQ(renderer->GetStaticBatchRoot().GetInstanceID(), 0);
}

TEST_F(RendererBindings, GameObjectsRendererPropertyFindsAnyRenderer)
{
    MeshRenderer* solid = NewMeshRenderer("Solid");
    SkinnedMeshRenderer* skinned = NewSkinnedRenderer("Skinned");
    EXPECT_EQ(Call("RendererScenarios", "Found", {Wrapper(solid->GetGameObject())}), "MeshRenderer");
    EXPECT_EQ(Call("RendererScenarios", "Found", {Wrapper(skinned->GetGameObject())}), "SkinnedMeshRenderer");
    EXPECT_EQ(Call("RendererScenarios", "Found", {Wrapper(EngineHost::NewGameObject("Empty"))}), "<none>");
}

// The whole text is compared, so all three results must be this exception type with an empty
// message.
TEST_F(RendererBindings, DestroyedRendererRaises)
{
    EXPECT_EQ(Call("RendererScenarios", "Destroyed", {Wrapper(NewMeshRenderer("Gone"))}),
              "System.NullReferenceException:  | System.NullReferenceException:  | System.NullReferenceException: ");
}

// The first slot is replaced and the others kept; a renderer without slots gets one.
TEST_F(RendererBindings, SharedMaterialReplacesOnlyTheFirstSlot)
{
    struct Row
    {
        std::vector<const char*> slots;
        const char* setter;
        bool setNull;
        const char* expected;
        std::vector<std::string> engineSlots;
    };
    // Setting null empties slot 0 but does not remove it, so B stays at index 1 in the last row.
    const Row rows[] = {
        {{"A", "B", "C"}, "SetSharedMaterial", false, "New | [New, B, C]", {"New", "B", "C"}},
        {{}, "SetSharedMaterial", false, "New | [New]", {"New"}},
        {{"A"}, "SetMaterial", false, "New | [New]", {"New"}},
        {{"A", "B"}, "SetSharedMaterial", true, "<none> | [<null>, B]", {"<null>", "B"}},
    };
    for (const Row& row : rows)
    {
        MeshRenderer* renderer = NewRendererWithMaterials(row.slots);
        MonoObject* material = row.setNull ? nullptr : Wrapper(NewMaterial("New"));
        EXPECT_EQ(Call("RendererScenarios", row.setter, {Wrapper(renderer), material}), row.expected) << row.expected;
        EXPECT_EQ(SlotNames(*renderer), row.engineSlots) << row.expected;
    }
}

// Reading differs from setting here: the setter gives a renderer without slots its first one,
// while the getter must leave the count at 0.
TEST_F(RendererBindings, SharedMaterialOfARendererWithoutSlotsIsNullAndMakesNone)
{
    MeshRenderer* renderer = NewRendererWithMaterials({});
    EXPECT_EQ(Call("RendererScenarios", "SharedMaterials", {Wrapper(renderer)}), "<none> | []");
    EXPECT_EQ(renderer->GetMaterialCount(), 0);
}

// The array gives the slot count and the slots in order; a null array is
// refused and changes nothing.
TEST_F(RendererBindings, SharedMaterialsArraySetsEverySlot)
{
    // Three slots to begin with and an array of two, so the call must also shrink the list: B and
    // C may not survive behind X.
    MeshRenderer* renderer = NewRendererWithMaterials({"A", "B", "C"});
    const MonoBoolean array = 0;
    const MonoBoolean nullArray = 1;
    EXPECT_EQ(Call("RendererScenarios", "SetSharedMaterialArray",
                   {Wrapper(renderer), Wrapper(NewMaterial("X")), nullptr, (void*)&array}),
              "ok | X | [X, <null>]");
    EXPECT_EQ(SlotNames(*renderer), (std::vector<std::string>{"X", "<null>"}));
    // Y must appear nowhere afterwards. The null array has to be refused before any slot is
    // touched, which leaves the X and the null slot of the previous call.
    EXPECT_EQ(Call("RendererScenarios", "SetSharedMaterialArray",
                   {Wrapper(renderer), Wrapper(NewMaterial("Y")), nullptr, (void*)&nullArray}),
              "System.NullReferenceException: material array is null | X | [X, <null>]");
    EXPECT_EQ(SlotNames(*renderer), (std::vector<std::string>{"X", "<null>"}));
}

// The renderer's own copies replace the shared materials in their slots on
// first access and are the same objects afterwards.
TEST_F(RendererBindings, OwnMaterialsAreCopiesThatTakeTheSlots)
{
    MeshRenderer* renderer = NewRendererWithMaterials({"A", "B"});
    // Fetched before the scenario runs, because afterwards slot 0 holds the copy and the original
    // can no longer be reached through the renderer.
    Material* shared = static_cast<Material*>(renderer->GetMaterials()[0]);
    EXPECT_EQ(Call("RendererScenarios", "OwnMaterials", {Wrapper(renderer)}),
              "[A (Instance), B (Instance)] | True | A (Instance) | [A (Instance), B (Instance)]");
    EXPECT_NE(static_cast<Material*>(renderer->GetMaterials()[0]), shared);
    // Only the copy gets the " (Instance)" suffix. The shared material keeps its name, as other
    // renderers may be using it.
    EXPECT_EQ(shared->GetName(), std::string("A"));

    // A second renderer is needed, since the slots of the first already hold its own copies and
    // reading them again would make none.
    MeshRenderer* single = NewRendererWithMaterials({"C"});
    EXPECT_EQ(Call("RendererScenarios", "OwnMaterial", {Wrapper(single)}),
              "C (Instance) | True | C (Instance) | [C (Instance)]");
}

TEST_F(RendererBindings, BonesSetByAScriptReachTheEngineRenderer)
{
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer("Skinned");
    Transform* hip = NewTransform("Hip");
    Transform* knee = NewTransform("Knee");
    EXPECT_EQ(Call("SkinnedScenarios", "SetBones", {Wrapper(renderer), Wrapper(hip), Wrapper(knee)}),
              "[Hip, <null>, Knee]");
    // The null bone must keep its place. Mesh influences name bones by index, so closing the gap
    // would move Knee from 2 to 1 and bind vertices to the wrong bone.
    ASSERT_EQ(renderer->GetBones().size(), 3u);
    EXPECT_EQ(renderer->GetBones()[0].GetInstanceID(), hip->GetInstanceID());
    EXPECT_EQ(renderer->GetBones()[1].GetInstanceID(), 0);
    EXPECT_EQ(renderer->GetBones()[2].GetInstanceID(), knee->GetInstanceID());
    EXPECT_EQ(Call("SkinnedScenarios", "ClearBones", {Wrapper(renderer)}), "[]");
    EXPECT_TRUE(renderer->GetBones().empty());
}

// The opposite direction: the bones are set natively and read by the script, with the null entry
// kept.
TEST_F(RendererBindings, ScriptsReadTheEngineRenderersBones)
{
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer("Skinned");
    Transform* hip = NewTransform("Hip");
    renderer->SetBones({PPtr<Transform>(hip), PPtr<Transform>()});
    EXPECT_EQ(Call("SkinnedScenarios", "Bones", {Wrapper(renderer)}), "[Hip, <null>]");
}

// The stored local bounds are read while the renderer is not skinned
// off-screen; skinned off-screen the bounds come from the skinned mesh
// (here an empty one).
TEST_F(RendererBindings, SkinnedSettingsSetByAScriptReachTheEngineRenderer)
{
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer("Skinned");
    EXPECT_EQ(Call("SkinnedScenarios", "Settings", {Wrapper(renderer)}),
              "<none> | 0 | <none> | False | (0, 0, 0) (0, 0, 0)");
    Transform* root = NewTransform("Root");
    auto* mesh = static_cast<Mesh*>(EngineHost::NewLooseObject(Mesh::kClassID));
    mesh->SetName("Body");
    // The stored bounds appear before the second True, and the zero bounds of the empty mesh after
    // it, once off-screen skinning is on.
    EXPECT_EQ(Call("SkinnedScenarios", "SetSettings", {Wrapper(renderer), Wrapper(root), Wrapper(mesh)}),
              "Root | 2 | Body | True | (1, 2, 3) (2, 3, 4) | True | (0, 0, 0) (0, 0, 0)");
    EXPECT_EQ(renderer->GetRootBone().GetInstanceID(), root->GetInstanceID());
    EXPECT_EQ(renderer->GetQuality(), 2);
    EXPECT_EQ(renderer->GetMesh().GetInstanceID(), mesh->GetInstanceID());
    EXPECT_TRUE(renderer->GetUpdateWhenOffscreen());
    // Turned off so that GetLocalAABB answers with the stored bounds. Left on, the comparison
    // below would meet the empty mesh's zero bounds.
    renderer->SetUpdateWhenOffscreen(false);
    const AABB bounds = renderer->GetLocalAABB();
    EXPECT_EQ(bounds, AABB(Vector3f(1, 2, 3), Vector3f(2, 3, 4)));
}

// Baking writes the pose into the mesh: a triangle bound to a bone 5 above.
TEST_F(RendererBindings, BakeMeshWritesTheSkinnedPose)
{
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer("Skinned");
    // The offset of 2 must not show up in the result: the baked x values stay 0, 1 and 0, where
    // adding the renderer's position would give 2, 3 and 2.
    renderer->GetGameObject()->GetTransform()->SetPosition(Vector3f(2, 0, 0));
    auto* source = static_cast<Mesh*>(EngineHost::NewLooseObject(Mesh::kClassID));
    const Vector3f vertices[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    source->SetVertices(vertices, 3);
    const uint32_t indices[] = {0, 1, 2};
    source->SetIndices(indices, 3, 0, kPrimitiveTriangles);
    // Full weight on bone 0 and none on the other three, so each vertex follows that bone rigidly.
    const BoneInfluence onFirstBone{{1, 0, 0, 0}, {0, 0, 0, 0}};
    const BoneInfluence influences[] = {onFirstBone, onFirstBone, onFirstBone};
    ASSERT_TRUE(source->SetBoneWeights(influences, 3));
    Matrix4x4f bindpose;
    // With an identity bind pose the vertices are already in the bone's space, so raising the bone
    // by 5 turns (0, 1, 0) into (0, 6, 0).
    bindpose.SetIdentity();
    source->SetBindposes(&bindpose, 1);
    EXPECT_EQ(Call("SkinnedScenarios", "BakeMovedTriangle", {Wrapper(renderer), Wrapper(source)}),
              "(0, 5, 0) (1, 5, 0) (0, 6, 0) | 0,1,2");
}

TEST_F(RendererBindings, BakeMeshIntoNullRaises)
{
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer("Skinned");
    EXPECT_EQ(Call("SkinnedScenarios", "BakeInto", {Wrapper(renderer), nullptr}), "System.NullReferenceException: ");
}

// Weights exist for the mesh's blend shapes only: an index outside them is
// reported and reads 0.
TEST_F(RendererBindings, BlendShapeWeightsFollowTheMeshsShapes)
{
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer("Skinned");
    auto* mesh = static_cast<Mesh*>(EngineHost::NewLooseObject(Mesh::kClassID));
    // Only the number of channels matters here: two channels make 0 and 1 the valid weight
    // indices.
    mesh->GetBlendShapeDataForChange().channels.resize(2);
    renderer->SetMesh(PPtr<Mesh>(mesh));
    struct Row
    {
        int index;
        float weight;
        const char* expected;
        const char* logged;
    };
    // Index 2 equals the size and is the first one past the end; -1 covers the other side. In both
    // cases the script call still completes with "ok", and the 5 is not stored.
    const Row rows[] = {
        {1, 40.0f, "ok | 40", nullptr},
        {0, 12.5f, "ok | 12.5", nullptr},
        {2, 5.0f, "ok | 0", "Array index (2) is out of bounds (size=2)"},
        {-1, 5.0f, "ok | 0", "Array index (-1) is out of bounds (size=2)"},
    };
    for (const Row& row : rows)
    {
        // Cleared for each row so that a message from an earlier row is not counted in this one.
        Log().Clear();
        EXPECT_EQ(Call("SkinnedScenarios", "BlendShape", {Wrapper(renderer), (void*)&row.index, (void*)&row.weight}),
                  row.expected);
        if (row.logged != nullptr)
            EXPECT_EQ(Log().CountOf(row.logged), 1) << row.index;
        else
            EXPECT_TRUE(Log().Messages().empty()) << row.index;
    }
    // Weight 1 still holds the 40 of the first row, so neither the write to index 0 nor the two
    // rejected writes reached it.
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(1), 40.0f);
}
} // namespace
