/*
 * Writes meshes to bytes and reads them back, then checks that the result is equal, or bounded
 * where the record was damaged; further tests follow a mesh's upload, id and owner. The record
 * tests share one path: fill a mesh, write it to an array, read that into a fresh mesh, and
 * compare the mesh and the captured log. Damage is done to the source mesh before the write or to
 * the bytes after it, so it is the reading that has to refuse it. The upload tests call UseDevice
 * first, so that recording buffers show what reached them.
 */
#include "Runtime/foundation/ids/IdPool.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Mesh/MeshTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
dynamic_array<UInt8> Write(Mesh& mesh, int flags = 0)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(mesh, bytes, flags);
    return bytes;
}

// Gives the direct children as name:type in stored order, so that a rename, a change of type and a
// move all fail the same comparison.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.children)
        names.push_back(child.name + ":" + child.type);
    return names;
}

// A quad with every channel, a second submesh, bone weights, bind poses and one blend shape.
void Decorate(Mesh& mesh)
{
    const Vector3f normals[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    const ColorRGBA32 colors[] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    const Vector2f uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.SetNormals(normals, 4);
    mesh.SetColors32(colors, 4);
    mesh.SetUv(0, uv, 4);
    mesh.SetSubMeshCount(2);
    const uint32_t lines[] = {0, 1, 1, 2};
    mesh.SetIndices(lines, 4, 1, 3);
    BoneInfluence influences[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        influences[i].weight[0] = 1;
        influences[i].boneIndex[0] = i % 2;
    }
    mesh.SetBoneWeights(influences, 4);
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    poses[1].SetIdentity();
    mesh.SetBindposes(poses, 2);
    BlendShapeData& shapes = mesh.GetBlendShapeDataForChange();
    // One delta, one frame that starts at 0 and covers 1 delta, one full weight and one channel of
    // one frame: the counts agree, so the damaged records further down need to change only one
    // thing. The delta sits on vertex 3, the last of the quad.
    BlendShapeVertex delta;
    delta.vertex = Vector3f(0, 0, 1);
    delta.index = 3;
    shapes.vertices.push_back(delta);
    shapes.shapes.push_back({0, 1, true, false});
    shapes.fullWeights.push_back(100);
    shapes.channels.resize(1);
    shapes.channels[0].name.assign("lift", kMemDefault);
    shapes.channels[0].nameHash = 77;
    shapes.channels[0].frameCount = 1;
    mesh.GetBoneNameHashes() = {5, 6};
    mesh.SetRootBoneNameHash(9);
    mesh.SetMeshUsageFlags(4);
}
} // namespace

using MeshRecordTests = MeshFixture;

TEST_F(MeshRecordTests, TypeTreeNamesTheStoredFieldsInOrder)
{
    Mesh* mesh = NewQuad();
    TypeTree tree;
    GenerateTypeTree(*mesh, tree, 0);
    EXPECT_EQ(tree.type, "Mesh");
    EXPECT_EQ(ChildNames(tree),
              (std::vector<std::string>{
                  "m_Name:string", "m_SubMeshes:vector", "m_Shapes:BlendShapeData", "m_BindPose:vector",
                  "m_BoneNameHashes:vector", "m_RootBoneNameHash:unsigned int", "m_MeshCompression:UInt8",
                  "m_StreamCompression:UInt8", "m_IsReadable:bool", "m_KeepVertices:bool", "m_KeepIndices:bool",
                  "m_IndexBuffer:vector", "m_Skin:vector", "m_VertexData:VertexData", "m_CompressedMesh:CompressedMesh",
                  "m_LocalAABB:AABB", "m_MeshUsageFlags:int"}));
    const TypeTree* vertexData = tree.FindChildByPath("m_VertexData");
    ASSERT_NE(vertexData, nullptr);
    EXPECT_EQ(ChildNames(*vertexData),
              (std::vector<std::string>{"m_CurrentChannels:unsigned int", "m_VertexCount:unsigned int",
                                        "m_Channels:vector", "m_Streams:vector", "m_DataSize:TypelessData"}));
    // A vector appears in the tree as a node that holds Array, whose data child describes one
    // element. The path has to go through both to reach the element's fields.
    const TypeTree* stream = tree.FindChildByPath("m_VertexData.m_Streams.Array.data");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ChildNames(*stream), (std::vector<std::string>{"channelMask:unsigned int", "offset:unsigned int",
                                                             "stride:UInt8", "dividerOp:UInt8", "frequency:UInt16"}));
    const TypeTree* compressed = tree.FindChildByPath("m_CompressedMesh");
    ASSERT_NE(compressed, nullptr);
    ASSERT_EQ(compressed->children.size(), 11u);
    EXPECT_EQ(compressed->children.back().name, "m_Colors");
    EXPECT_EQ(ChildNames(*tree.FindChildByPath("m_CompressedMesh.m_UV")),
              (std::vector<std::string>{"m_NumItems:unsigned int", "m_Range:float", "m_Start:float", "m_Data:vector",
                                        "m_BitSize:UInt8"}));
    const TypeTree* submesh = tree.FindChildByPath("m_SubMeshes.Array.data");
    ASSERT_NE(submesh, nullptr);
    EXPECT_EQ(submesh->version, 2);
    EXPECT_EQ(tree.version, 8);
    EXPECT_EQ(ChildNames(*tree.FindChildByPath("m_Skin.Array.data")).front(), "weight[0]:float");
}

TEST_F(MeshRecordTests, UncompressedRecordReadsBackWhole)
{
    Mesh* mesh = NewQuad();
    Decorate(*mesh);
    dynamic_array<UInt8> bytes = Write(*mesh);
    Mesh* back = NewMesh();
    LogCapture log;
    ReadObjectFromArray(*back, bytes, 0);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(back->GetVertexCount(), 4);
    EXPECT_EQ(back->GetAvailableChannels(), mesh->GetAvailableChannels());
    EXPECT_EQ(std::memcmp(back->GetVertexData().GetDataPtr(), mesh->GetVertexData().GetDataPtr(),
                          mesh->GetVertexData().GetDataSize()),
              0);
    EXPECT_EQ(back->GetIndexBuffer(), mesh->GetIndexBuffer());
    ASSERT_EQ(back->GetSubMeshCount(), 2);
    EXPECT_EQ(back->GetSubMesh(1).topology, 3);
    // Submesh 1 follows the quad's six two-byte indices, so it begins at byte 12.
    EXPECT_EQ(back->GetSubMesh(1).firstByte, 12u);
    EXPECT_EQ(back->GetSkin().size(), 4u);
    EXPECT_EQ(back->GetSkin()[1].boneIndex[0], 1);
    EXPECT_EQ(back->GetBindposes().size(), 2u);
    EXPECT_STREQ(back->GetBlendShapeName(0), "lift");
    EXPECT_EQ(back->GetBlendShapeData().vertices.at(0).index, 3u);
    EXPECT_EQ(back->GetBounds(), mesh->GetBounds());
    EXPECT_EQ(back->GetRootBoneNameHash(), 9u);
    EXPECT_EQ(back->GetMeshUsageFlags(), 4);
}

TEST_F(MeshRecordTests, CompressedLevelStoresTheQuantisedFormAndAnInMemoryCopyTheExactOne)
{
    Mesh* mesh = NewQuad();
    const Vector3f odd[] = {{0.1234567f, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh->SetVertices(odd, 4);
    Decorate(*mesh);
    const size_t plain = Write(*mesh).size();
    mesh->SetMeshCompression(2);
    dynamic_array<UInt8> bytes = Write(*mesh);
    EXPECT_LT(bytes.size(), plain);

    Mesh* back = NewMesh();
    ReadObjectFromArray(*back, bytes, 0);
    ASSERT_EQ(back->GetVertexCount(), 4);
    Vector3f positions[4];
    back->GetVertices(positions);
    // Level 2 stores these positions in steps of 1 / 65535 over the range 0 to 1. 0.1234567 *
    // 65535 is about 8090.7, between two codes, so the value read back must differ from the
    // original and yet lie within one step of it.
    EXPECT_NE(positions[0].x, odd[0].x);
    EXPECT_NEAR(positions[0].x, odd[0].x, 1.0f / 65535);
    EXPECT_EQ(back->GetIndexBuffer(), mesh->GetIndexBuffer());
    EXPECT_EQ(back->GetSkin().size(), 4u);
    EXPECT_EQ(back->GetBindposes().size(), 2u);

    Mesh* copy = NewMesh();
    // The level is still 2, but a copy in memory skips the quantised form, so the position is
    // equal to the last bit.
    CopySerialized(*mesh, *copy);
    copy->GetVertices(positions);
    EXPECT_EQ(positions[0].x, odd[0].x);
}

TEST_F(MeshRecordTests, ReadingKeepsTheMeshsColourOrderFlag)
{
    Mesh* mesh = NewQuad();
    const ColorRGBA32 colors[4] = {{1, 2, 3, 4}, {}, {}, {}};
    mesh->SetColors32(colors, 4);
    ASSERT_TRUE(mesh->IsColorInDeviceOrder());
    dynamic_array<UInt8> bytes = Write(*mesh);
    EXPECT_TRUE(mesh->IsColorInDeviceOrder());
    Mesh* back = NewMesh();
    // Setting no colours still leaves the flag in device order, so the target has it before the
    // read. The read has to keep the flag and the colour bytes in step: blue comes back as 3, not
    // as the 1 that red holds.
    back->SetColors32(nullptr, 0);
    ASSERT_TRUE(back->IsColorInDeviceOrder());
    ReadObjectFromArray(*back, bytes, 0);
    EXPECT_TRUE(back->IsColorInDeviceOrder());
    ColorRGBA32 first;
    std::vector<ColorRGBA32> all(4);
    back->GetColors32(all.data());
    first = all[0];
    EXPECT_EQ(first.b, 3);
}

TEST_F(MeshRecordTests, DownloadedRecordsAreBoundedBeforeUse)
{
    struct Case
    {
        const char* name;
        void (*damage)(Mesh&, dynamic_array<UInt8>& bytes, bool& patchBytes);
        const char* error;
    };
    const Case cases[] = {
        {"a submesh past the index buffer",
         [](Mesh&, dynamic_array<UInt8>& bytes, bool& patch)
         {
             // The first call only raises this flag: it gets an empty array and leaves at the size
             // test. The second call gets the written record, with the submesh count at offset 4,
             // firstByte at 8 and indexCount at 12, hence the 16 bytes needed. 1000 indices would
             // take 2000 bytes where the index buffer has 20.
             patch = true;
             if (bytes.size() < 16)
                 return;
             // The empty name (4 bytes), the submesh count, then submesh 0's firstByte and indexCount.
             const UInt32 count = 1000;
             std::memcpy(&bytes[12], &count, 4);
         },
         "submeshes reach past its indices"},
        {"an index at the vertex count",
         [](Mesh& mesh, dynamic_array<UInt8>&, bool&)
         {
             // Four vertices allow indices 0 to 3, so 4 is the first one out of range. Byte 2 of
             // the buffer is where the second 16-bit index starts.
             const uint16_t index = 4;
             std::memcpy(&mesh.GetIndexBufferForChange()[2], &index, 2);
         },
         "indices reference vertices"},
        {"bone weights of another count",
         [](Mesh& mesh, dynamic_array<UInt8>&, bool&) { mesh.GetSkinForChange().resize(3); }, "bone weights"},
        {"a blend-shape delta past the vertices",
         [](Mesh& mesh, dynamic_array<UInt8>&, bool&) { mesh.GetBlendShapeDataForChange().vertices[0].index = 4; },
         "blend shapes"},
        {"a blend-shape frame past the deltas",
         [](Mesh& mesh, dynamic_array<UInt8>&, bool&) { mesh.GetBlendShapeDataForChange().shapes[0].vertexCount = 2; },
         "blend shapes"},
        {"a channel past the frames",
         [](Mesh& mesh, dynamic_array<UInt8>&, bool&) { mesh.GetBlendShapeDataForChange().channels[0].frameIndex = 1; },
         "blend shapes"},
        {"full weights of another count",
         [](Mesh& mesh, dynamic_array<UInt8>&, bool&) { mesh.GetBlendShapeDataForChange().fullWeights.clear(); },
         "blend shapes"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh* mesh = NewQuad();
        Decorate(*mesh);
        dynamic_array<UInt8> scratch(kMemTempAlloc);
        bool patch = false;
        c.damage(*mesh, scratch, patch);
        dynamic_array<UInt8> bytes = Write(*mesh);
        if (patch)
        {
            bool again = false;
            c.damage(*mesh, bytes, again);
        }
        Mesh* back = NewMesh();
        LogCapture log;
        ReadObjectFromArray(*back, bytes, 0);
        // One message and no other: the damaged part is reported once, and dropping it must not
        // set off further errors.
        EXPECT_EQ(log.CountContaining(c.error), 1);
        EXPECT_EQ(log.Messages().size(), 1u) << ::testing::PrintToString(log.Messages());
        // What remains is consistent: every run inside the buffer, every index a vertex.
        for (const SubMesh& s : back->GetSubMeshes())
            EXPECT_LE(uint64_t(s.firstByte) + 2ull * s.indexCount, back->GetIndexBuffer().size());
        std::vector<uint32_t> triangles;
        back->GetTriangles(triangles);
        for (const uint32_t index : triangles)
            EXPECT_LT(index, uint32_t(back->GetVertexCount()));
        EXPECT_TRUE(back->GetBlendShapeData().IsConsistent(uint32_t(back->GetVertexCount())));
        // These walk the vertices and indices that remain, so an index kept past the vertex count
        // would make them read outside the vertex data.
        back->RecalculateBounds();
        back->RecalculateNormals();
    }
}

TEST_F(MeshRecordTests, StoredVertexDataTheMeshCannotUseIsRefused)
{
    struct Case
    {
        const char* name;
        uint32_t vertexCount;
        uint32_t channels;
        VertexChannelsLayout layout;
        const char* error;
    };
    VertexChannelsLayout halfPositions = kVertexChannelsLayoutFull;
    halfPositions.channels[kMeshChannelVertex] = {kChannelFormatHalf, 3};
    // The first record has no channels and so no vertex bytes; its count of 70000 alone is
    // refused. The second has a usable count, but its positions are three halves, and the format
    // alone is refused.
    const Case cases[] = {
        {"more vertices than indices reach", 70000, 0, kVertexChannelsLayoutFull, "does not fit its layout"},
        {"positions in halves", 4, 0x01, halfPositions, "formats no mesh layout has"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh* mesh = NewMesh();
        mesh->GetVertexDataForChange().Resize(c.vertexCount, c.channels, kVertexStreamsLayoutSingle, c.layout);
        dynamic_array<UInt8> bytes = Write(*mesh);
        Mesh* back = NewMesh();
        LogCapture log;
        ReadObjectFromArray(*back, bytes, 0);
        EXPECT_EQ(log.CountContaining(c.error), 1);
        EXPECT_EQ(back->GetVertexCount(), 0);
        back->RecalculateNormals();
        back->RecalculateBounds();
    }

    // Vertices without positions are kept; the operations that need positions skip them.
    Mesh* normalsOnly = NewMesh();
    // 0x02 is the normals bit alone. Such a record is read without a message, and with no
    // positions to enclose the bounds come out as zero.
    normalsOnly->GetVertexDataForChange().Resize(3, 0x02, kVertexStreamsLayoutSingle, kVertexChannelsLayoutFull);
    dynamic_array<UInt8> bytes = Write(*normalsOnly);
    Mesh* back = NewMesh();
    LogCapture log;
    ReadObjectFromArray(*back, bytes, 0);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(back->GetVertexCount(), 3);
    back->RecalculateNormals();
    back->RecalculateBounds();
    EXPECT_EQ(back->GetBounds(), AABB::zero);
}

// A mesh's vertices are reached by 16-bit indices: a stored count up to the
// largest index is read, one more is refused.
TEST_F(MeshRecordTests, StoredVertexCount_UpToTheLargestSixteenBitIndexIsRead_OnePastIsRefused)
{
    for (const uint32_t count : {uint32_t(Mesh::kMaxVertexCount), uint32_t(Mesh::kMaxVertexCount) + 1})
    {
        SCOPED_TRACE(count);
        Mesh* mesh = NewMesh();
        mesh->GetVertexDataForChange().Resize(count, 0x01, kVertexStreamsLayoutSingle, kVertexChannelsLayoutFull);
        dynamic_array<UInt8> bytes = Write(*mesh);
        Mesh* back = NewMesh();
        LogCapture log;
        ReadObjectFromArray(*back, bytes, 0);
        const bool fits = count <= uint32_t(Mesh::kMaxVertexCount);
        EXPECT_EQ(back->GetVertexCount(), fits ? int(count) : 0);
        EXPECT_EQ(log.CountContaining("does not fit its layout"), fits ? 0 : 1);
    }
}

TEST_F(MeshRecordTests, RecordsCutShortLeaveABoundedMesh)
{
    Mesh* mesh = NewQuad();
    Decorate(*mesh);
    const dynamic_array<UInt8> whole = Write(*mesh);
    // A step of 7 shares no factor with 4, so the cuts fall at each offset within a four-byte
    // field and not just between fields. The full length is left out, so each pass has to report
    // at least one read error.
    for (size_t cut = 0; cut < whole.size(); cut += 7)
    {
        SCOPED_TRACE(cut);
        dynamic_array<UInt8> bytes(kMemTempAlloc);
        bytes.resize_uninitialized(cut);
        if (cut != 0)
            std::memcpy(bytes.data(), whole.data(), cut);
        Mesh* back = NewMesh();
        LogCapture log;
        ReadObjectFromArray(*back, bytes, 0);
        EXPECT_GE(log.CountOf("Error while reading serialized data."), 1);
        std::vector<uint32_t> triangles;
        back->GetTriangles(triangles);
        back->RecalculateBounds();
        back->RecalculateNormals();
    }
}

TEST_F(MeshRecordTests, UploadOfAnUnreadableMeshAddsWhiteColoursAndReleasesTheCpuCopy)
{
    UseDevice();
    Mesh* mesh = NewQuad();
    mesh->UploadMeshData(true);
    ASSERT_EQ(device.created.size(), 1u);
    RecordingVBO& buffer = *device.created[0];
    EXPECT_FALSE(mesh->CanAccessFromScript());
    // The quad came without colours. The mask 0x05 is positions plus a colour channel added for
    // the upload, filled with 255.
    EXPECT_EQ(buffer.uploadedChannels, 0x05u);
    const ChannelInfo& color = buffer.lastVertices.channels[kMeshChannelColor];
    ASSERT_TRUE(color.IsValid());
    EXPECT_EQ(buffer.bytes[color.offset], 255);
    EXPECT_EQ(buffer.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(buffer.lastIndices.hasTopologies, 1u);
    // The mesh has let go of its vertex and index data, but the vertex count and the submesh's 6
    // indices stay, since they still describe what the buffer holds.
    EXPECT_EQ(mesh->GetVertexData().GetDataPtr(), nullptr);
    EXPECT_EQ(buffer.unloads, 1);
    EXPECT_EQ(mesh->GetVertexCount(), 4);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 0);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 6u);
    // The buffer is final now.
    EXPECT_EQ(mesh->GetSharedVBO(0x3F), &buffer);
    // Asking for all six channels, 0x3F, did not upload again; the mesh has no vertex data left to
    // upload from.
    EXPECT_EQ(buffer.vertexUpdates, 1);
}

TEST_F(MeshRecordTests, UploadKeepsWhatTheBufferStillDrawsFromAndWhatSkinningNeeds)
{
    UseDevice();
    // With this set the buffer draws straight from the mesh's own vertices, so releasing them
    // would leave it nothing to draw.
    device.buffersUseSourceVertices = true;
    Mesh* kept = NewQuad();
    kept->UploadMeshData(true);
    EXPECT_NE(kept->GetVertexData().GetDataPtr(), nullptr);

    Mesh* skinned = NewQuad();
    BoneInfluence influences[4] = {};
    skinned->SetBoneWeights(influences, 4);
    // Skinning goes on reading the CPU vertices, so the mesh loses only script access: no buffer
    // is made, no white colours are added and the indices stay.
    skinned->UploadMeshData(true);
    EXPECT_FALSE(skinned->CanAccessFromScript());
    EXPECT_EQ(skinned->GetVBO(), nullptr);
    EXPECT_NE(skinned->GetVertexData().GetDataPtr(), nullptr);
    EXPECT_EQ(skinned->GetTotalIndexCount(), 6);
    EXPECT_FALSE(skinned->HasChannel(kMeshChannelColor));
}

TEST_F(MeshRecordTests, SharedBufferUploadsOnlyTheAskedChannelsAndWhatChanged)
{
    UseDevice();
    Mesh* mesh = NewQuad();
    const Vector3f normals[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    const Vector2f uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->SetNormals(normals, 4);
    mesh->SetUv(0, uv, 4);
    // A mask of 0 still uploads positions, 0x01. Asking for those again costs nothing; asking for
    // 0x02 uploads the vertices a second time with the union 0x03, while the unchanged indices
    // stay at one update.
    VBO* vbo = mesh->GetSharedVBO(0);
    ASSERT_NE(vbo, nullptr);
    auto& buffer = static_cast<RecordingVBO&>(*vbo);
    EXPECT_EQ(mesh->GetUploadedChannels(), 0x01u);
    EXPECT_EQ(mesh->GetSharedVBO(0x01), vbo);
    EXPECT_EQ(buffer.vertexUpdates, 1);
    mesh->GetSharedVBO(0x02);
    EXPECT_EQ(mesh->GetUploadedChannels(), 0x03u);
    EXPECT_EQ(buffer.vertexUpdates, 2);
    EXPECT_EQ(buffer.indexUpdates, 1);
    // A missing second UV set reads the first one.
    const ChannelInfo& uv0 = buffer.lastVertices.channels[kMeshChannelTexCoord0];
    const ChannelInfo& uv1 = buffer.lastVertices.channels[kMeshChannelTexCoord1];
    // The second set points at the first one's bytes, and its bit 0x10 is set in the stream's mask
    // so that it counts as present.
    EXPECT_EQ(uv1.offset, uv0.offset);
    EXPECT_EQ(uv1.dimension, 2);
    EXPECT_NE(buffer.lastVertices.streams[0].channelMask & 0x10u, 0u);

    // Dynamic meshes refill a lost buffer through the device's dynamic modes.
    mesh->MarkDynamic();
    // Positions were uploaded before, so without the lost flag the next call would have nothing to
    // do. With it the vertices go up again, now in the mode that MarkDynamic asked for.
    buffer.lost = true;
    mesh->GetSharedVBO(0x01);
    EXPECT_EQ(buffer.vertexUpdates, 3);
    EXPECT_EQ(buffer.GetVertexStreamMode(0), kStreamModeDynamic);
    const uint32_t triangles[] = {0, 1, 2};
    mesh->SetIndices(triangles, 3, 0, 0);
    mesh->GetSharedVBO(0x01);
    EXPECT_TRUE(buffer.AreIndicesDynamic());
    EXPECT_EQ(buffer.indices, (std::vector<uint16_t>{0, 1, 2}));

    // No indices: no buffer.
    mesh->SetIndices(nullptr, 0, 0, 0);
    // The buffer made earlier is deleted, not just withheld, and the mesh drops its pointer to it.
    EXPECT_EQ(mesh->GetSharedVBO(0x01), nullptr);
    EXPECT_EQ(device.deleted, 1);
    EXPECT_EQ(mesh->GetVBO(), nullptr);
}

TEST_F(MeshRecordTests, MeshIdsAreTakenOnAwakeAndTheLastReleasedIsReusedFirst)
{
    Mesh* a = CreateMeshFromCode();
    Mesh* b = CreateMeshFromCode();
    Mesh* c = CreateMeshFromCode();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->GetMeshID(), 0);
    EXPECT_NE(a->GetMeshID(), b->GetMeshID());
    EXPECT_NE(b->GetMeshID(), c->GetMeshID());
    const int released = b->GetMeshID();
    {
        // The object is deleted with the registry lock held. The inner scope releases the lock
        // before the next mesh is created, and the id was read beforehand because b is gone
        // afterwards.
        ObjectRegistryLock lock;
        Object::DeleteObject(b);
    }
    Mesh* d = CreateMeshFromCode();
    EXPECT_EQ(d->GetMeshID(), released);
}

TEST_F(MeshRecordTests, InstantiateForFilter_CopiesSharedMeshesAndTakesOverEmptyOnes)
{
    // A mesh plays the filter's part here; the checks use only its name and its instance id.
    Mesh* filter = NewMesh();
    filter->SetName("Filter");
    Mesh* shared = NewQuad();
    shared->SetName("Rock");

    LogCapture log;
    // The filter does not own the quad, so it gets a copy, named after the quad with Instance
    // added and owned by the filter. Passing that copy in again returns it as it is, because the
    // owner already matches.
    Mesh* own = InstantiateMeshForFilter(shared, *filter, true);
    ASSERT_NE(own, shared);
    EXPECT_STREQ(own->GetName(), "Rock Instance");
    EXPECT_EQ(own->GetOwner(), filter->GetInstanceID());
    EXPECT_EQ(own->GetVertexCount(), 4);
    EXPECT_EQ(own->GetTotalIndexCount(), 6);
    EXPECT_EQ(InstantiateMeshForFilter(own, *filter, true), own);
    EXPECT_TRUE(log.Messages().empty());

    Mesh* empty = NewMesh();
    // An empty mesh is taken over in place and renamed after the filter, with no copy made. The
    // false brings the edit-mode message; the calls before it passed true and logged nothing.
    EXPECT_EQ(InstantiateMeshForFilter(empty, *filter, false), empty);
    EXPECT_STREQ(empty->GetName(), "Filter");
    EXPECT_EQ(log.CountContaining("Instantiating mesh due to calling MeshFilter.mesh during edit mode."), 1);
    Mesh* made = InstantiateMeshForFilter(nullptr, *filter, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetOwner(), filter->GetInstanceID());
}
