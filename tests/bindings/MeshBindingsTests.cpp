/*
 * Runs script scenarios on engine meshes and compares the one line of text each returns, its
 * values joined by bars, with the expected one. Data the mesh refuses shows up in two places: the
 * values read back afterwards and the messages in the log.
 */
#include "Runtime/Geometry/StripBuilder.h"
#include "Runtime/Mesh/Mesh.h"
#include "tests/bindings/BindingsTestFixture.h"

#include <string>
#include <vector>

namespace
{
class MeshBindings : public BindingsTestFixture
{
protected:
    void RegisterExtraClasses() override
    {
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, nullptr, nullptr, nullptr);
    }
    // The strip builder, as the player installs it.
    void SetUp() override
    {
        BindingsTestFixture::SetUp();
        InstallStripBuilder();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, while the base fixture is still up.
        UninstallStripBuilder();
        BindingsTestFixture::TearDown();
    }
};

TEST_F(MeshBindings, ChannelsAndTrianglesRoundTripThroughTheEngineMesh)
{
    EXPECT_EQ(Call("MeshScenarios", "BuildAndReadBack"),
              "4 | (1, 1, 0) | 1 | [0,1,2,0,2,3] | 255,0,128,255 | (0.5, 0.5, 0) | (0.5, 0.5, 0) | 0 | 0 | True");
}

TEST_F(MeshBindings, SubmeshesTakeIndicesOfEachTopologyAndRefuseANegativeCount)
{
    // The last list, [0,1,2,2,1,3], is what a strip 0, 1, 2, 3 unrolls to: the second triangle (1,
    // 2, 3) has its first two indices swapped to keep the winding.
    EXPECT_EQ(Call("MeshScenarios", "SubmeshesAndTopology"),
              "3 | Lines | [0,1,1,2,2,3] | [3,2,1] | Triangles | 1 | [0,1,2,2,1,3]");
    EXPECT_EQ(LoggedContaining("Failed getting topology. Submesh index is out of bounds.").size(), 1u);
    EXPECT_EQ(LoggedContaining("subMeshCount can't be set to negative value").size(), 1u);
}

TEST_F(MeshBindings, ArraysTheMeshRefusesLogAndChangeNothing)
{
    // The old six indices and four vertices are still there after the refusals logged below.
    EXPECT_EQ(Call("MeshScenarios", "RefusedArraysKeepTheMesh"), "0 | [0,1,2,0,2,3] | 4");
    EXPECT_EQ(LoggedContaining("Mesh.normals is out of bounds.").size(), 1u);
    EXPECT_EQ(LoggedContaining("Some indices are referencing out of bounds vertices.").size(), 1u);
    EXPECT_EQ(LoggedContaining("Mesh.vertices is too small.").size(), 1u);
}

TEST_F(MeshBindings, BoneWeightsBindPosesAndBlendShapeNames)
{
    EXPECT_EQ(Call("MeshScenarios", "SkinAndBindPoses"),
              "4 | 4 | 2 | 2 | 0 | -1 | System.ArgumentException: Blend shape data index out of range.");
    EXPECT_EQ(LoggedContaining("Mesh.boneWeights is out of bounds.").size(), 1u);
}

TEST_F(MeshBindings, AnUnreadableMeshRefusesDataAccessWithTheMeshsName)
{
    // The refusals are logged, not thrown, so the scenario runs to its end and reads empty
    // results. The mesh has an empty name, hence the empty quotes in the messages.
    EXPECT_EQ(Call("MeshScenarios", "UnreadableMeshRefusesScripts"), "False | 0 | 0 | 0");
    EXPECT_EQ(LoggedContaining("Not allowed to access vertices on mesh ''").size(), 1u);
    EXPECT_EQ(LoggedContaining("Not allowed to call RecalculateNormals() on mesh ''").size(), 1u);
    EXPECT_EQ(LoggedContaining("Not allowed to call GetTriangles() on mesh ''").size(), 1u);
}

// Unrolled with the second triangle flipped, [2,3,1,0] gives (2, 3, 1) and (1, 3, 0), which are
// rotations of (3, 1, 2) and (0, 1, 3).
TEST_F(MeshBindings, AnUnreadableMeshStillTakesStripsAndSkipsUploadsSilently)
{
    // The strip read back starts elsewhere but holds the same two triangles,
    // (0, 1, 3) and (3, 1, 2), wound the same way.
    EXPECT_EQ(Call("MeshScenarios", "UnreadableMeshStillTakesStrips"), "False | [2,3,1,0]");
    // The text is the start shared by the refusals in the test above, so it catches a refusal of
    // any of those calls.
    EXPECT_TRUE(LoggedContaining("Not allowed").empty());
}
} // namespace
