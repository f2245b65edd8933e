/*
 * Checks skinning on a real device in two ways: by where a quad lights up pixels, and by comparing
 * vertex values float by float. The first test goes through one, two and four bones per vertex
 * with the GPU switch off and on, and expects the same picture each time. The second reads back
 * the buffer that transform feedback filled and holds it against BakeMesh on the same renderer.
 * Both draw through SkinAndDraw, which has to run before the vertex buffer is looked at.
 */
#include "tests/Runtime/MeshRenderer/SkinnedMeshGLESFixture.h"

#include "Runtime/graphics/gles/DataBufferGLES30.h"
#include "Runtime/graphics/gles/GLES3VBO.h"

#include <cstring>
#include <random>

namespace
{
// A quad over the lower left quarter of clip space. Every vertex names four
// bones at a quarter each: the first, then one standing where it does, then
// two whose mean is the same place, so one, two or four bones per vertex all
// carry the quad by (1, 1) onto the upper right quarter.
Mesh* NewQuarterQuad()
{
    Mesh* mesh = CreateMeshFromCode();
    // The corners stop 0.1 short of the edges of the quarter. Moved by 1 they span 0.1 to 0.9, or
    // pixels 8.8 to 15.2 of 16, well clear of the sampled points on both sides.
    const Vector3f corners[] = {{-0.9f, -0.9f, 0}, {-0.1f, -0.9f, 0}, {-0.1f, -0.1f, 0}, {-0.9f, -0.1f, 0}};
    mesh->SetVertices(corners, 4);
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetIndices(triangles, 6, 0, 0);
    std::vector<BoneInfluence> influences(4);
    for (BoneInfluence& influence : influences)
        influence = BoneInfluence{{0.25f, 0.25f, 0.25f, 0.25f}, {0, 3, 1, 2}};
    mesh->SetBoneWeights(influences.data(), 4);
    std::vector<Matrix4x4f> poses(4);
    for (Matrix4x4f& pose : poses)
        pose.SetIdentity();
    mesh->SetBindposes(poses.data(), 4);
    return mesh;
}
} // namespace

TEST_F(SkinnedMeshGLESTest, TheQuadIsDrawnWhereItsBonesCarryIt)
{
    struct Case
    {
        int bonesPerVertex;
        bool gpuSwitch;
    };
    const Case cases[] = {{1, false}, {2, false}, {4, false}, {1, true}, {2, true}, {4, true}};
    // All four bones give 0.25 * ((1, 1) + (1, 1) + (2, 0) + (0, 2)) = (1, 1). With fewer bones
    // the kept weights must be scaled up to 1: a lone 0.25 would move the quad by only (0.25,
    // 0.25).
    const std::vector<BonePlacement> bones = {{Vector3f(1, 1, 0)}, {Vector3f(2, 0, 0)}, {Vector3f(0, 2, 0)},
                                              {Vector3f(1, 1, 0)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.bonesPerVertex << " bones per vertex, GPU skinning switched "
                                          << (c.gpuSwitch ? "on" : "off"));
        m_Settings->gpuSkinning = c.gpuSwitch;
        SkinnedMeshRenderer* renderer = VisibleRenderer(NewQuarterQuad(), bones);
        renderer->SetQuality(c.bonesPerVertex);
        // The counters add up over draws, so they are cleared for the count below to belong to
        // this case alone.
        m_Device->GetFrameStats().ResetCounters();
        SkinAndDraw(*renderer);

        // Transform feedback skins it on OpenGL ES 3; OpenGL ES 2 has none and skins on the CPU.
        const bool onGPU = c.gpuSwitch && GLESTestContext::API() == 3;
        // The skinning object exists on OpenGL ES 3 even with the switch off; the switch decides
        // whether the vertex buffer becomes a skinning target.
        EXPECT_EQ(renderer->GetGPUSkinningInfo() != nullptr, GLESTestContext::API() == 3);
        ASSERT_NE(renderer->GetVertexBuffer(), nullptr);
        EXPECT_EQ(renderer->GetVertexBuffer()->IsGPUSkinningTarget(), onGPU);
        EXPECT_EQ(m_Device->GetFrameStats().skinnedMeshes, onGPU ? 1 : 0);
        EXPECT_TRUE(IsLit(12, 12));
        // Pixel (4, 4) would be lit if the quad had not moved, and (4, 12) if it had moved up but
        // not to the right.
        EXPECT_FALSE(IsLit(4, 4));
        EXPECT_FALSE(IsLit(4, 12));
        // UpdateAllSkinnedMeshes handles more than the renderer being drawn, so this one must be
        // gone before the next case counts its skinned meshes.
        DeleteObjectImmediate(renderer);
    }
}

TEST_F(SkinnedMeshGLESTest, TransformFeedbackWritesTheVerticesTheCpuSkinningWrites)
{
    SKIP_UNLESS_GLES_API(3);
    m_Settings->gpuSkinning = true;
    constexpr int kVertices = 64;
    // A fixed seed repeats the same input on each run, so a failing vertex can be looked at again.
    std::mt19937 engine(11);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::uniform_int_distribution<int> bone(0, 3);
    std::vector<Vector3f> positions, normals;
    std::vector<Vector4f> tangents;
    std::vector<BoneInfluence> influences;
    for (int v = 0; v < kVertices; ++v)
    {
        positions.emplace_back(value(engine), value(engine), value(engine));
        normals.push_back(Normalize(Vector3f(value(engine), value(engine), value(engine))));
        const Vector3f t = Normalize(Vector3f(value(engine), value(engine), value(engine)));
        // The sign in w alternates, so a skinning path that dropped or rotated it would be caught.
        tangents.emplace_back(t.x, t.y, t.z, v % 2 == 0 ? 1.0f : -1.0f);
        // The weights differ and add up to 1, so swapped slots change the result. The first three
        // bones are random and may repeat within a vertex.
        influences.push_back(BoneInfluence{{0.4f, 0.3f, 0.2f, 0.1f}, {bone(engine), bone(engine), bone(engine), 3}});
    }
    Mesh* mesh = CreateMeshFromCode();
    mesh->SetVertices(positions.data(), kVertices);
    mesh->SetNormals(normals.data(), kVertices);
    mesh->SetTangents(tangents.data(), kVertices);
    std::vector<uint32_t> indices(kVertices);
    for (int i = 0; i < kVertices; ++i)
        indices[size_t(i)] = uint32_t(i);
    // 63 indices make 21 whole triangles. Vertex 63 is in none of them but is still skinned and
    // compared below.
    mesh->SetIndices(indices.data(), kVertices - 1, 0, 0);
    mesh->SetBoneWeights(influences.data(), kVertices);
    std::vector<BonePlacement> bones;
    std::vector<Matrix4x4f> poses(4);
    for (int b = 0; b < 4; ++b)
    {
        bones.push_back({Vector3f(value(engine), value(engine), value(engine)),
                         Normalize(Quaternionf(value(engine), value(engine), value(engine), value(engine)))});
        // The bind poses are shifted along x and not left as identity, so leaving them out or
        // multiplying in the wrong order shows up in the positions.
        poses[size_t(b)].SetTR(Vector3f(value(engine), 0.0f, 0.0f), Quaternionf::identity());
    }
    mesh->SetBindposes(poses.data(), 4);
    SkinnedMeshRenderer* renderer = VisibleRenderer(mesh, bones);
    renderer->SetQuality(4);

    SkinAndDraw(*renderer);
    // The cast below relies on this running on OpenGL ES 3, and the comparison means something
    // only if the GPU wrote the buffer.
    ASSERT_TRUE(renderer->GetVertexBuffer()->IsGPUSkinningTarget());
    const DataBufferGLES30* stream = static_cast<GLES3VBO*>(renderer->GetVertexBuffer())->GetStreamBuffer(0);
    ASSERT_NE(stream, nullptr);
    // Position 3, normal 3 and tangent 4 make 10 floats, so the 64 vertices take 640 floats or
    // 2560 bytes.
    constexpr int kFloatsPerVertex = 10;
    std::vector<float> gpu(size_t(kVertices) * kFloatsPerVertex);
    glBindBuffer(GL_ARRAY_BUFFER, stream->GetName());
    // Without the unsynchronized flag, mapping waits for the GPU to finish, so the values read are
    // the finished output of transform feedback.
    const void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, GLsizeiptr(gpu.size() * sizeof(float)), GL_MAP_READ_BIT);
    ASSERT_NE(mapped, nullptr);
    std::memcpy(gpu.data(), mapped, gpu.size() * sizeof(float));
    glUnmapBuffer(GL_ARRAY_BUFFER);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The calls above changed GL bindings behind the device's back, so its remembered state has to
    // be dropped before it is used again.
    m_Device->InvalidateState();

    // The same renderer baked: the CPU's skin jobs under the same root.
    Mesh* baked = CreateMeshFromCode();
    renderer->BakeMesh(*baked);
    std::vector<Vector3f> cpuPositions(kVertices), cpuNormals(kVertices);
    std::vector<Vector4f> cpuTangents(kVertices);
    baked->GetVertices(cpuPositions.data());
    baked->GetNormals(cpuNormals.data());
    baked->GetTangents(cpuTangents.data());
    for (int v = 0; v < kVertices; ++v)
    {
        SCOPED_TRACE(v);
        const float* g = gpu.data() + size_t(v) * kFloatsPerVertex;
        // The GPU program normalises what it turns; the CPU leaves lengths as the blend makes them.
        const Vector3f n = Normalize(cpuNormals[size_t(v)]);
        const Vector3f t = Normalize(Vector3f(cpuTangents[size_t(v)].x, cpuTangents[size_t(v)].y,
                                              cpuTangents[size_t(v)].z));
        // The order follows the vertex layout in the buffer. The tangent's w is only a sign, so it
        // is compared as it is and kept out of the normalising.
        const float expected[kFloatsPerVertex] = {cpuPositions[size_t(v)].x, cpuPositions[size_t(v)].y,
                                                  cpuPositions[size_t(v)].z, n.x, n.y, n.z, t.x, t.y, t.z,
                                                  cpuTangents[size_t(v)].w};
        for (int k = 0; k < kFloatsPerVertex; ++k)
            EXPECT_NEAR(g[k], expected[k], 1e-4f) << "float " << k;
    }
}
