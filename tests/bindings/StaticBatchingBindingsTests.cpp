#include "Runtime/Mesh/Mesh.h"
#include "Runtime/objects/PPtr.h"
#include "tests/bindings/BindingsTestFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
class StaticBatchingBindings : public BindingsTestFixture
{
protected:
    void RegisterExtraClasses() override
    {
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, nullptr, nullptr, nullptr);
    }
};

TEST_F(StaticBatchingBindings, OneBatchHoldsTheMovedVerticesAndEachSubsetsOffsetIndices)
{
    const std::string answer = Call("StaticBatchingScenarios", "CombineTwoQuads");
    const size_t bar = answer.find(" | ");
    ASSERT_NE(bar, std::string::npos) << answer;
    // 8 vertices of the two real meshes; the second quad's third corner (2, 2)
    // moved to (12, 2); its lightmap UV (1, 1) tiled by 0.5 and shifted by
    // (0.25, 0); readable until the indices are in, then not; one submesh per
    // subset; the sources untouched.
    EXPECT_EQ(answer.substr(bar + 3), "8 | Batch (root) | (1, 1, 0) | (12, 2, 0) | 0.75 | 0.5 | True | False | 2 | "
                                      "True | 4");

    Mesh* combined = PPtr<Mesh>(std::atoi(answer.substr(0, bar).c_str()));
    ASSERT_NE(combined, nullptr);
    EXPECT_TRUE(combined->GetKeepIndices());
    std::vector<uint32_t> first, second;
    combined->GetIndices(first, 0);
    combined->GetIndices(second, 1);
    EXPECT_EQ(first, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(second, (std::vector<uint32_t>{4, 5, 6, 4, 6, 7}));
}

TEST_F(StaticBatchingBindings, IndicesForNoMeshRaiseTheNullReference)
{
    EXPECT_EQ(Call("StaticBatchingScenarios", "CombineIndicesOfNoMesh"), "System.NullReferenceException: ");
}
} // namespace
