#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/bindings/MaterialBindingsFixture.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Scripts batching the real mesh objects of a scene through the public entry.
class StaticBatchCombine : public MaterialBindingsFixture
{
protected:
    void SetUp() override
    {
        MaterialBindingsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AddShader(TintShaderText("Test/Tinted"));
    }

    std::vector<GameObject*> Objects(const char* method, std::vector<void*> arguments = {})
    {
        auto* array = reinterpret_cast<MonoArray*>(Invoke("StaticBatchCombineScenarios", method, arguments));
        std::vector<GameObject*> objects;
        for (int i = 0; i < GetScriptingArrayLength(array); ++i)
            objects.push_back(EngineObject<GameObject>(GetScriptingArrayObject(array, i)));
        return objects;
    }

    static MeshRenderer& RendererOf(GameObject& gameObject)
    {
        return *static_cast<MeshRenderer*>(gameObject.QueryComponentExact(MeshRenderer::kClassID));
    }
    static Mesh* MeshOf(GameObject& gameObject)
    {
        return static_cast<MeshFilter*>(gameObject.QueryComponentExact(MeshFilter::kClassID))->GetSharedMesh();
    }
};

struct BatchSizeCase
{
    const char* vertexCounts;
    const char* held;
};

TEST_F(StaticBatchCombine, BatchesHoldAtMost64000VerticesAndLoneMeshesAreLeftAlone)
{
    const BatchSizeCase cases[] = {
        // Exactly 64000 still fit in one batch.
        {"30000,30000,4000", "Combined Mesh (root: Root):64000:True | Combined Mesh (root: Root):64000:True | "
                             "Combined Mesh (root: Root):64000:True"},
        // The second does not fit beside the first: each is a batch of one.
        {"40000,40000", "Own:40000:False | Own:40000:False"},
        // The second batch carries its number.
        {"30000,30000,30000,30000",
         "Combined Mesh (root: Root) 2:60000:True | Combined Mesh (root: Root) 2:60000:True | "
         "Combined Mesh (root: Root):60000:True | Combined Mesh (root: Root):60000:True"},
        // A mesh larger than a batch is a batch of its own.
        {"64500,5", "Own:5:False | Own:64500:False"},
        {"5", "Own:5:False"},
    };
    for (const BatchSizeCase& c : cases)
        EXPECT_EQ(Call("StaticBatchCombineScenarios", "BatchSizes", {CreateScriptingStringFromStdString(c.vertexCounts)}),
                  c.held)
            << c.vertexCounts;
}

TEST_F(StaticBatchCombine, ARootBatchesItsSubtreeInItsOwnSpaceAndTheSceneTakesTheRest)
{
    const std::vector<GameObject*> objects = Objects("RootAndScene");
    ASSERT_EQ(objects.size(), 5u);
    Transform* rootTransform = objects[0]->GetTransform();

    // The root, its child and grandchild share one mesh; the two outside keep theirs.
    bool underRoot = true;
    EXPECT_EQ(Call("StaticBatchCombineScenarios", "BatchScene", {&underRoot}),
              "Combined Mesh (root: Root):9:True | Combined Mesh (root: Root):9:True | "
              "Combined Mesh (root: Root):9:True | Own:3:False | Own:3:False");
    Mesh* batch = MeshOf(*objects[0]);
    ASSERT_NE(batch, nullptr);
    // Placed relative to the root: its own triangle at the origin, the child's
    // moved by 10 and the grandchild's by (10, 3), none of them scaled; in the
    // world the batch would span x 5 to 27.
    const AABB& bounds = batch->GetBounds();
    EXPECT_FLOAT_EQ(bounds.m_Center.x - bounds.m_Extent.x, 0.0f);
    EXPECT_FLOAT_EQ(bounds.m_Center.x + bounds.m_Extent.x, 11.0f);
    EXPECT_FLOAT_EQ(bounds.m_Center.y - bounds.m_Extent.y, 0.0f);
    EXPECT_FLOAT_EQ(bounds.m_Center.y + bounds.m_Extent.y, 4.0f);
    EXPECT_EQ(batch->GetSubMeshCount(), 3);
    EXPECT_TRUE(batch->GetKeepIndices());
    std::vector<int> subsets;
    for (int i = 0; i < 3; ++i)
    {
        MeshRenderer& renderer = RendererOf(*objects[size_t(i)]);
        EXPECT_EQ(MeshOf(*objects[size_t(i)]), batch);
        EXPECT_EQ(renderer.GetStaticBatchIndex(), uint32_t(batch->GetInstanceID()));
        EXPECT_EQ(renderer.GetStaticBatchRoot().GetInstanceID(), rootTransform->GetInstanceID());
        EXPECT_TRUE(renderer.GetEnabled());
        ASSERT_EQ(renderer.GetSubsetIndices().size(), 1u);
        subsets.push_back(renderer.GetSubsetIndex(0));
    }
    std::sort(subsets.begin(), subsets.end());
    EXPECT_EQ(subsets, (std::vector<int>{0, 1, 2}));

    // The whole scene: the batched objects are left as they are, the two
    // others form a batch of no root.
    underRoot = false;
    EXPECT_EQ(Call("StaticBatchCombineScenarios", "BatchScene", {&underRoot}),
              "Combined Mesh (root: Root):9:True | Combined Mesh (root: Root):9:True | "
              "Combined Mesh (root: Root):9:True | Combined Mesh (root: scene):6:True | "
              "Combined Mesh (root: scene):6:True");
    EXPECT_EQ(MeshOf(*objects[0]), batch);
    EXPECT_TRUE(RendererOf(*objects[3]).GetStaticBatchRoot().IsNull());
}

TEST_F(StaticBatchCombine, ExtraMaterialsAreCutAfterAWarningAndSubmeshesWithoutOneAreLeftOut)
{
    const std::vector<GameObject*> objects = Objects("MaterialCounts");
    ASSERT_EQ(objects.size(), 2u);
    const std::vector<std::string> warnings = LoggedContaining("Static batching:");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("3 materials but its mesh has only 2 submeshes"), std::string::npos) << warnings[0];
    EXPECT_EQ(Call("StaticBatchCombineScenarios", "MaterialNames", {Wrapper(objects[0])}), "First,Second");
    EXPECT_EQ(Call("StaticBatchCombineScenarios", "MaterialNames", {Wrapper(objects[1])}), "First");

    // Two subsets of the first object's mesh, one of the second's.
    Mesh* batch = MeshOf(*objects[0]);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(MeshOf(*objects[1]), batch);
    EXPECT_EQ(batch->GetSubMeshCount(), 3);
    const MeshRenderer& many = RendererOf(*objects[0]);
    const MeshRenderer& one = RendererOf(*objects[1]);
    ASSERT_EQ(many.GetSubsetIndices().size(), 2u);
    ASSERT_EQ(one.GetSubsetIndices().size(), 1u);
    std::vector<int> subsets = {many.GetSubsetIndex(0), many.GetSubsetIndex(1), one.GetSubsetIndex(0)};
    EXPECT_EQ(subsets[1], subsets[0] + 1);
    std::sort(subsets.begin(), subsets.end());
    EXPECT_EQ(subsets, (std::vector<int>{0, 1, 2}));
}

struct UnqualifiedCase
{
    const char* way;
    const char* held;
};

TEST_F(StaticBatchCombine, ObjectsThatDoNotQualifyKeepWhatTheyHold)
{
    // Whether the odd object is statically batchable, what it holds, then the
    // two objects beside it, which batch on their own.
    const char* pair = "Combined Mesh (root: Root):6:True | Combined Mesh (root: Root):6:True";
    const UnqualifiedCase cases[] = {
        {"no filter", "False | none | "},
        {"no mesh", "False | none | "},
        {"destroyed mesh", "False | none | "},
        {"unreadable mesh", "False | Own:3:False | "},
        {"no renderer", "False | Own:3:False | "},
        {"disabled renderer", "False | Own:3:False | "},
        {"already batched", "False | Own:3:True | "},
    };
    for (const UnqualifiedCase& c : cases)
        EXPECT_EQ(Call("StaticBatchCombineScenarios", "Unqualified", {CreateScriptingStringFromStdString(c.way)}),
                  std::string(c.held) + pair)
            << c.way;
    // The player has no statically batchable objects, so nothing is batched.
    EXPECT_EQ(Call("StaticBatchCombineScenarios", "Unqualified", {CreateScriptingStringFromStdString("only static")}),
              "False | Own:3:False | Own:3:False | Own:3:False");
}

TEST_F(StaticBatchCombine, ABatchListsItsObjectsByMaterialThenLightmap)
{
    const std::vector<GameObject*> objects = Objects("TwoMaterials");
    ASSERT_EQ(objects.size(), 6u);
    // Materials alternate; each material's lightmaps follow neither the order
    // the objects were made in nor its reverse.
    const int lightmaps[] = {1, 4, 0, 2, 3, 5};
    for (size_t i = 0; i < objects.size(); ++i)
        RendererOf(*objects[i]).SetLightmapIndex(lightmaps[i]);
    Call("StaticBatchCombineScenarios", "CombineScene");

    using Key = std::tuple<int, int>;
    std::vector<std::pair<Key, int>> byKey;
    for (GameObject* gameObject : objects)
    {
        const MeshRenderer& renderer = RendererOf(*gameObject);
        ASSERT_EQ(renderer.GetSubsetIndices().size(), 1u);
        const Key key(renderer.GetMaterial(0).GetInstanceID(), renderer.GetLightmapIndexInt());
        byKey.emplace_back(key, renderer.GetSubsetIndex(0));
    }
    // No two objects share both, so the order of the subsets is fixed.
    std::sort(byKey.begin(), byKey.end());
    for (size_t i = 0; i < byKey.size(); ++i)
        EXPECT_EQ(byKey[i].second, int(i)) << "material " << std::get<0>(byKey[i].first) << ", lightmap "
                                           << std::get<1>(byKey[i].first);
}
} // namespace
