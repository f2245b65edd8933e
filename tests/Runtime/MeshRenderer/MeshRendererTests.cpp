/*
 * Follows a mesh from a MeshFilter or a direct SetSharedMesh into a MeshRenderer and checks what
 * the renderer then draws. GetCachedMesh shows the mesh that arrived, while GetMeshUsed may answer
 * with a scaled copy in its place. That copy is settled when the mesh is asked for, so the tests
 * change a transform or a mesh first and ask afterwards. Bounds, static batch state and the
 * filter's stored form are checked on the same kind of objects, which the fixture builds.
 */
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/MeshRenderer/MeshRendererFixture.h"
#include "tests/support/ByteBlocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class MeshRendererTests : public MeshRendererFixture
{
};

TEST_F(MeshRendererTests, NonUniformScale_MakesAHiddenScaledCopyAtTheNextDraw_AndUniformScaleFreesIt)
{
    Mesh* mesh = NewCubeMesh();
    MeshRenderer* renderer = NewMeshRenderer(mesh);
    Transform* transform = renderer->GetGameObject()->GetTransform();
    EXPECT_EQ(renderer->GetMeshUsed(), mesh);

    transform->SetLocalScale(Vector3f(1, 2, 1));
    // This has to be checked before GetMeshUsed, because that call is what builds the copy;
    // setting the scale alone builds nothing.
    EXPECT_EQ(renderer->GetScaledMesh(), nullptr);
    Mesh* used = renderer->GetMeshUsed();
    ASSERT_NE(used, mesh);
    ASSERT_EQ(used, renderer->GetScaledMesh());
    EXPECT_EQ(used->GetHideFlags(), 13);
    std::vector<Vector3f> positions(size_t(used->GetVertexCount()));
    used->GetVertices(positions.data());
    std::vector<Vector3f> original(size_t(mesh->GetVertexCount()));
    mesh->GetVertices(original.data());
    // Only y was stretched, so an original y of 0.5 has to come back as 1.0. Reading both meshes
    // shows that the source kept its own vertices.
    EXPECT_FLOAT_EQ(positions[0].y, original[0].y * 2.0f);
    // The same scale keeps the copy.
    EXPECT_EQ(renderer->GetMeshUsed(), used);

    // A scale of 2 on all axes is uniform though not 1, so it is evenness and not unit scale that
    // lets the renderer go back to the shared mesh.
    transform->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_EQ(renderer->GetMeshUsed(), mesh);
    EXPECT_EQ(renderer->GetScaledMesh(), nullptr);
}

TEST_F(MeshRendererTests, ModifiedMesh_RebuildsTheScaledCopy)
{
    Mesh* mesh = NewCubeMesh();
    MeshRenderer* renderer = NewMeshRenderer(mesh);
    renderer->GetGameObject()->GetTransform()->SetLocalScale(Vector3f(1, 3, 1));
    Mesh* used = renderer->GetMeshUsed();
    // Every vertex moves to (0, 1, 0), so at a y scale of 3 any scaled vertex must read y = 1 * 3
    // = 3, and the choice of vertex 5 below is free.
    std::vector<Vector3f> positions(size_t(mesh->GetVertexCount()), Vector3f(0, 1, 0));
    mesh->SetVertices(positions.data(), int(positions.size()));
    // The rebuild refills the existing copy: the pointer stays the same while its vertices change,
    // so the content has to be read again to see the difference.
    EXPECT_EQ(renderer->GetMeshUsed(), used);
    std::vector<Vector3f> scaled(size_t(used->GetVertexCount()));
    used->GetVertices(scaled.data());
    EXPECT_FLOAT_EQ(scaled[5].y, 3.0f);
}

TEST_F(MeshRendererTests, DeletedMesh_DrawsNothingUntilAMeshResolvesAgain)
{
    UseDevice();
    Mesh* mesh = NewCubeMesh();
    MeshRenderer* renderer = NewMeshRenderer(mesh);
    const ChannelAssigns channels = PositionChannels();
    // This draw sets the count to 1, so that a count still at 1 after the deletion proves the
    // second Render call drew nothing.
    renderer->Render(0, channels);
    ASSERT_EQ(DrawCount(), 1);
    DeleteObjectImmediate(mesh);
    // The renderer must not keep the address of the destroyed mesh; both lookups give null, and
    // Render has to accept that.
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    EXPECT_EQ(renderer->GetMeshUsed(), nullptr);
    renderer->Render(0, channels);
    EXPECT_EQ(DrawCount(), 1);
    // A new mesh is enough to draw again on the same renderer, which takes the count from 1 to 2.
    renderer->SetSharedMesh(PPtr<Mesh>(NewCubeMesh()));
    renderer->Render(0, channels);
    EXPECT_EQ(DrawCount(), 2);
}

TEST_F(MeshRendererTests, SettingTheSameMeshAgain_KeepsSubsetsAndFlags)
{
    Mesh* mesh = NewCubeMesh();
    MeshRenderer* renderer = NewMeshRenderer(mesh);
    // Giving material 0 a submesh is what puts the renderer into a static batch here; the
    // assertion below makes sure there is a state to lose.
    renderer->SetSubsetIndex(0, 0);
    ASSERT_NE(renderer->GetStaticBatchIndex(), 0u);
    auto* filter = static_cast<MeshFilter*>(renderer->GetGameObject()->QueryComponentExact(MeshFilter::kClassID));
    ASSERT_NE(filter, nullptr);
    // The same mesh is set through the filter and not on the renderer, so the pass from filter to
    // renderer is covered too. The batch index, which is the mesh's instance ID, must survive it.
    filter->SetSharedMesh(PPtr<Mesh>(mesh));
    EXPECT_EQ(renderer->GetStaticBatchIndex(), uint32_t(mesh->GetInstanceID()));
    // Another mesh drops the renderer out of its static batch.
    renderer->SetSharedMesh(PPtr<Mesh>(NewCubeMesh()));
    EXPECT_EQ(renderer->GetStaticBatchIndex(), 0u);
}

TEST_F(MeshRendererTests, LocalBounds_FollowTheMeshOrTheSubmeshesTheMaterialsDraw)
{
    Mesh* mesh = NewTwoSubmeshMesh();
    MeshRenderer* renderer = NewMeshRenderer(mesh);
    renderer->UpdateLocalAABB();
    // No submesh has been assigned yet, so the bounds are those of the whole mesh.
    EXPECT_EQ(LocalBounds(*renderer), mesh->GetBounds());

    // With one material mapped to submesh 1, submesh 0 is not drawn and must not widen the box.
    renderer->SetMaterialCount(1);
    renderer->SetSubsetIndex(0, 1);
    renderer->UpdateLocalAABB();
    EXPECT_EQ(LocalBounds(*renderer), mesh->GetSubMesh(1).localAABB);

    renderer->SetMaterialCount(2);
    renderer->SetSubsetIndex(0, 0);
    renderer->SetSubsetIndex(1, 1);
    renderer->UpdateLocalAABB();
    // Submesh 0 spans x 0..1, submesh 1 x 4..5.
    EXPECT_FLOAT_EQ(LocalBounds(*renderer).m_Center.x, 2.5f);
    // The box around both submeshes runs from x 0 to 5, gap included, so centre and half-size are
    // both 5 / 2 = 2.5.
    EXPECT_FLOAT_EQ(LocalBounds(*renderer).m_Extent.x, 2.5f);

    // Without a mesh the bounds fall back to the zero box and do not keep the last mesh's values.
    renderer->SetSharedMesh(PPtr<Mesh>());
    renderer->UpdateLocalAABB();
    EXPECT_EQ(LocalBounds(*renderer), AABB::zero);
}

TEST_F(MeshRendererTests, Filter_PassesItsMeshToTheRenderer_AlsoWhenItArrivesLater)
{
    Mesh* mesh = NewCubeMesh();
    // No renderer is listed, so the filter receives its mesh while there is nobody to pass it to.
    const char* components[] = {"MeshFilter", nullptr};
    GameObject* gameObject = CreateGameObject("Filtered", components);
    auto* filter = static_cast<MeshFilter*>(gameObject->QueryComponentExact(MeshFilter::kClassID));
    filter->SetSharedMesh(PPtr<Mesh>(mesh));

    // A renderer added after the mesh was set gets it from "OnDidAddComponent".
    auto* renderer = static_cast<MeshRenderer*>(AddComponent(*gameObject, MeshRenderer::kClassID, nullptr, nullptr));
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetCachedMesh(), mesh);
    Mesh* other = NewCubeMesh();
    // With both components present the filter hands a change on at once, without any further
    // message.
    filter->SetSharedMesh(PPtr<Mesh>(other));
    EXPECT_EQ(renderer->GetCachedMesh(), other);
}

TEST_F(MeshRendererTests, Filter_InstantiatedMeshIsAnOwnedCopyNamedAfterTheSource)
{
    Mesh* mesh = NewCubeMesh();
    mesh->SetName("Crate");
    MeshRenderer* renderer = NewMeshRenderer(mesh);
    auto* filter = static_cast<MeshFilter*>(renderer->GetGameObject()->QueryComponentExact(MeshFilter::kClassID));
    // Asking for the instantiated mesh has side effects: the copy replaces the filter's shared
    // mesh and is passed on to the renderer, as the checks below show.
    Mesh* copy = filter->GetInstantiatedMesh();
    ASSERT_NE(copy, mesh);
    EXPECT_STREQ(copy->GetName(), "Crate Instance");
    EXPECT_EQ(filter->GetSharedMesh(), PPtr<Mesh>(copy));
    EXPECT_EQ(renderer->GetCachedMesh(), copy);
    // The copy is the filter's own: asking again returns it.
    EXPECT_EQ(filter->GetInstantiatedMesh(), copy);
}

TEST_F(MeshRendererTests, Filter_RegistersTheOlderFieldAndTypeNamesOfItsMesh)
{
    const NameConversionTables* tables = GetNameConversionTables();
    ASSERT_NE(tables, nullptr);
    // Fields are looked up by class and current name, and the entry holds the older names that may
    // stand for it.
    const auto field = tables->fieldNameConversions.find({"MeshFilter", "m_Mesh"});
    ASSERT_NE(field, tables->fieldNameConversions.end());
    EXPECT_EQ(field->second.count("m_LodMesh"), 1u);
    // Types are looked up the other way round: the older name is the key and the current one the
    // value.
    const auto type = tables->typeNameConversions.find("PPtr<LodMesh>");
    ASSERT_NE(type, tables->typeNameConversions.end());
    EXPECT_STREQ(type->second, "PPtr<Mesh>");
}

TEST_F(MeshRendererTests, Filter_StoredFormHoldsItsMeshReference_AndReadingPassesItToTheRenderer)
{
    Mesh* mesh = NewCubeMesh();
    MeshRenderer* renderer = NewMeshRenderer(mesh);
    auto* filter = static_cast<MeshFilter*>(renderer->GetGameObject()->QueryComponentExact(MeshFilter::kClassID));
    TypeTree tree;
    GenerateTypeTree(*filter, tree, 0);
    EXPECT_EQ(tree.type, "MeshFilter");
    const TypeTree* meshField = tree.FindChildByPath("m_Mesh");
    ASSERT_NE(meshField, nullptr);
    EXPECT_EQ(meshField->type, "PPtr<Mesh>");
    // Only this one bit is compared, so other flags on the field do not affect the result.
    EXPECT_EQ(meshField->metaFlags & 2048, 2048);
    ASSERT_NE(meshField->FindChildByPath("m_PathID"), nullptr);

    // A filter read from the stored form holds the mesh and, once awake,
    // hands it to the renderer of the game object the form names.
    const std::vector<UInt8> bytes = StoredBytesOf(*filter);
    // The renderer is emptied after the bytes are taken, so a mesh that turns up in it later can
    // only have come from the second filter.
    renderer->SetSharedMesh(PPtr<Mesh>());
    auto* readFilter = static_cast<MeshFilter*>(
        Object::Produce(MeshFilter::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ReadStoredBytes(*readFilter, bytes);
    EXPECT_EQ(readFilter->GetSharedMesh(), PPtr<Mesh>(mesh));
    // Reading alone fills the filter and tells nobody; the hand-over waits for AwakeAfterLoad.
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    readFilter->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(renderer->GetCachedMesh(), mesh);
}
