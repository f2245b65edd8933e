/*
 * Draws meshes through a recording device and checks which submesh, world matrix and view matrix a
 * draw saw. The fixture makes that device current and binds the position channel; the device keeps
 * the buffers that the mesh code asks for, and the tests read the draws back from them. The
 * matrices are translations along x, so element 12 is enough to tell whose matrix was in force.
 */
#include "Runtime/Mesh/MeshDrawing.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "tests/Runtime/Mesh/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
Matrix4x4f TranslationX(float x)
{
    Matrix4x4f m;
    m.SetIdentity();
    m[12] = x;
    return m;
}

// A device that keeps its view matrix apart from the world matrix, and
// resets the world matrix when the view is set, as the real devices do.
class DrawHelperDevice final : public TestGfxDevice
{
public:
    VBO* CreateVBO() override
    {
        auto* buffer = new RecordingVBO();
        created.push_back(buffer);
        return buffer;
    }
    // Because this wipes the world matrix, the drawing code has to set the view before the world,
    // both when it places the mesh and when it restores the old state.
    void SetViewMatrix(const Matrix4x4f& matrix) override
    {
        view = matrix;
        world.SetIdentity();
    }
    const Matrix4x4f& GetViewMatrix() override { return view; }

    Matrix4x4f view = TranslationX(7.0f);
    std::vector<RecordingVBO*> created;
};

// CameraView is registered as a plain function, so its switch lives at file scope. TearDown resets
// both, or the camera would carry over into the next test.
bool s_HasCamera = false;
bool CameraView(Matrix4x4f& out)
{
    if (!s_HasCamera)
        return false;
    out = TranslationX(-3.0f);
    return true;
}

class MeshDrawingTest : public MeshFixture
{
protected:
    void SetUp() override
    {
        MeshFixture::SetUp();
        helperDevice.world = TranslationX(5.0f);
        SetGfxDevice(&helperDevice);
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    }
    void TearDown() override
    {
        SetCurrentCameraViewSource(nullptr);
        s_HasCamera = false;
        MeshFixture::TearDown();
    }

    // A quad with a second submesh of lines and a third of one triangle.
    Mesh* NewThreePartMesh()
    {
        Mesh* mesh = NewQuad();
        mesh->SetSubMeshCount(3);
        const uint32_t lines[] = {0, 1, 1, 2};
        mesh->SetIndices(lines, 4, 1, kPrimitiveLines);
        const uint32_t triangle[] = {2, 3, 0};
        mesh->SetIndices(triangle, 3, 2, kPrimitiveTriangles);
        return mesh;
    }

    DrawHelperDevice helperDevice;
    ChannelAssigns channels;
};

TEST_F(MeshDrawingTest, SubmeshIndexIsClampedToTheLastOne)
{
    Mesh* mesh = NewThreePartMesh();
    // The index counts 6, 4 and 3 identify the submesh drawn. Both 9 and -1 end at the last one
    // here, unlike the matrix draw below, where -1 means all of them. Submesh 2 starts after 6 + 4
    // two-byte indices, at byte 20.
    const struct
    {
        int index;
        uint32_t indexCount;
    } cases[] = {{0, 6}, {1, 4}, {2, 3}, {9, 3}, {-1, 3}};
    for (const auto& c : cases)
        DrawMeshRaw(channels, *mesh, c.index);
    ASSERT_EQ(helperDevice.created.size(), 1u);
    const std::vector<RecordingVBO::Draw>& draws = helperDevice.created[0]->draws;
    ASSERT_EQ(draws.size(), 5u);
    for (size_t i = 0; i < draws.size(); ++i)
        EXPECT_EQ(draws[i].indexCount, cases[i].indexCount) << cases[i].index;
    EXPECT_EQ(draws[1].topology, kPrimitiveLines);
    EXPECT_EQ(draws[2].firstIndexByte, 20u);
}

TEST_F(MeshDrawingTest, MatrixDrawsPlaceTheMeshAndRestoreBothMatrices)
{
    Mesh* mesh = NewThreePartMesh();
    s_HasCamera = true;
    SetCurrentCameraViewSource(&CameraView);
    DrawMeshWithMatrixAndType(channels, *mesh, TranslationX(2.0f), -1, 0);
    const std::vector<RecordingVBO::Draw>& draws = helperDevice.created.at(0)->draws;
    // Submesh -1: every submesh, one draw each, placed by the matrix under the camera's view.
    ASSERT_EQ(draws.size(), 3u);
    for (const RecordingVBO::Draw& draw : draws)
    {
        EXPECT_EQ(draw.worldX, 2.0f);
        EXPECT_EQ(draw.viewX, -3.0f);
    }
    EXPECT_EQ(helperDevice.GetViewMatrix()[12], 7.0f);
    EXPECT_EQ(helperDevice.GetWorldMatrix()[12], 5.0f);

    // Without a camera the view stays; the position-rotation form is type 0.
    s_HasCamera = false;
    // A draw sets the world matrix, passes its type to SetNormalizationBackface and puts the world
    // back, hence three calls for each of the two draws that follow. The reference draws still
    // names the same buffer's list, so back() is the draw just made.
    helperDevice.calls.clear();
    DrawMeshWithPositionRotation(channels, *mesh, Vector3f(4.0f, 0.0f, 0.0f), Quaternionf::identity(), 1);
    EXPECT_EQ(draws.back().worldX, 4.0f);
    EXPECT_EQ(draws.back().viewX, 7.0f);
    DrawMeshWithMatrixType1(channels, *mesh, TranslationX(1.0f), 0);
    EXPECT_EQ(helperDevice.calls,
              (std::vector<std::string>{"SetWorldMatrix", "SetNormalizationBackface(0, false)", "SetWorldMatrix",
                                        "SetWorldMatrix", "SetNormalizationBackface(1, false)", "SetWorldMatrix"}));
    EXPECT_EQ(helperDevice.GetWorldMatrix()[12], 5.0f);
}

TEST_F(MeshDrawingTest, MeshWithoutABufferDrawsNothingAndKeepsTheMatrices)
{
    // No indices: the mesh gives no buffer.
    Mesh* empty = NewMesh();
    // A position without indices is not enough for a buffer, so the draw has to end with neither
    // matrix changed.
    const Vector3f positions[] = {{0, 0, 0}};
    empty->SetVertices(positions, 1);
    DrawMeshWithMatrixAndType(channels, *empty, TranslationX(2.0f), 0, 0);
    EXPECT_TRUE(helperDevice.created.empty());
    EXPECT_EQ(helperDevice.GetViewMatrix()[12], 7.0f);
    EXPECT_EQ(helperDevice.GetWorldMatrix()[12], 5.0f);
}
} // namespace
