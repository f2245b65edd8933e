/*
 * Checks the rules a skinned renderer keeps about its own state: blend shape weights and the
 * curves that drive them, bone matrices, bounds, the list of renderers waiting to be skinned, and
 * the stored form. The tests build a renderer on a small mesh from the fixture, change an input,
 * and compare returned values, log text or the recording device's counters. Those that draw or run
 * a batch install the recording device first. Log captures are opened shortly before the call they
 * observe, so messages from the set-up do not count.
 */
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/MeshRenderer/SkinnedMeshRendererFixture.h"
#include "tests/support/ByteBlocks.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The nine digits are the customary check input for CRC-32 and 0xCBF43926 is its known result;
// another polynomial, start value or final inversion would miss it. Curve bindings carry this hash
// in place of the channel name, so changing it would break the match between the two.
TEST(SkinnedMeshRendererHashTest, ChannelNamesHashAsZlibsCrc32)
{
    EXPECT_EQ(BlendShapeNameHash("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(BlendShapeNameHash("", 0), 0u);
}

TEST_F(SkinnedMeshRendererTests, WeightsOutsideTheChannelsAreRefusedWithTheArraySize)
{
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer(NewSkinMesh({"a", "b", "c"}, 0, 0));
    ASSERT_EQ(renderer->GetBlendShapeCount(), 3);
    // Puts a valid weight in place first, so the final comparison would reveal a refused write
    // that had touched a neighbour.
    renderer->SetBlendShapeWeight(1, 40.0f);
    struct Case
    {
        int index;
        const char* message;
    };
    // With three channels the valid indices are 0 to 2. The cases step just past either end.
    const Case cases[] = {{3, "Array index (3) is out of bounds (size=3)"},
                          {-1, "Array index (-1) is out of bounds (size=3)"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        LogCapture log;
        renderer->SetBlendShapeWeight(c.index, 9.0f);
        // Read before the getter below is called, so the message checked is the setter's own.
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(renderer->GetBlendShapeWeight(c.index), 0.0f);
    }
    EXPECT_EQ(renderer->GetBlendShapeWeights(), (std::vector<float>{0.0f, 40.0f, 0.0f}));
}

TEST_F(SkinnedMeshRendererTests, SettingAWeightGrowsTheArrayToTheChannelCount)
{
    std::vector<const char*> names = {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"};
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer(NewSkinMesh(names, 0, 0));
    // The mesh has ten channels but the renderer holds no weights yet. Reading one gives 0 and
    // does not need the array to exist.
    EXPECT_TRUE(renderer->GetBlendShapeWeights().empty());
    EXPECT_EQ(renderer->GetBlendShapeWeight(5), 0.0f);
    // The array grows to all ten channels at once, not just to the six that index 5 would need,
    // and the new entries are 0.
    renderer->SetBlendShapeWeight(5, 0.75f);
    ASSERT_EQ(renderer->GetBlendShapeWeights().size(), 10u);
    EXPECT_EQ(renderer->GetBlendShapeWeight(5), 0.75f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(4), 0.0f);

    // Without a mesh there are no channels, and nothing is read from the old weights.
    renderer->SetMesh(PPtr<Mesh>());
    EXPECT_EQ(renderer->GetBlendShapeCount(), 0);
    EXPECT_EQ(renderer->GetBlendShapeWeight(5), 0.0f);
}

TEST_F(SkinnedMeshRendererTests, BindPosesWithoutAsManyBoneNamesAreReportedWhenBinding)
{
    // Three bind poses against two bone names.
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer(NewSkinMesh({}, 3, 2));
    LogCapture log;
    Matrix4x4f matrices[3];
    // No bones are set, so the call tries to bind by name. The mismatch stops it, and the index
    // map stays empty instead of being filled in part.
    EXPECT_FALSE(renderer->GetBoneMatrices(matrices, 3));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Bones do not match bindpose."});
    EXPECT_TRUE(renderer->GetBoneIndexMap().empty());

    // As many names as poses, and no animator: nothing bound, nothing said.
    SkinnedMeshRenderer* matching = NewSkinnedRenderer(NewSkinMesh({}, 3, 3));
    LogCapture quiet;
    // A renderer without an animator is an ordinary state, so the call reports failure through its
    // result and writes nothing to the log.
    EXPECT_FALSE(matching->GetBoneMatrices(matrices, 3));
    EXPECT_TRUE(quiet.Messages().empty());
}

TEST_F(SkinnedMeshRendererTests, BoneMatricesComeFromTheBonesAndMissingBonesAreTheIdentity)
{
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer(NewSkinMesh({}, 2, 2));
    // The null entry ends the list of component names.
    const char* boneComponents[] = {"Transform", nullptr};
    GameObject* boneObject = CreateGameObject("Bone", boneComponents);
    auto* bone = static_cast<Transform*>(boneObject->QueryComponentExact(Transform::kClassID));
    ASSERT_NE(bone, nullptr);
    bone->SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    Matrix4x4f matrices[2];
    // With no bone resolved the call fails. One resolved bone is enough for it to succeed, and the
    // missing one then counts as the identity.
    renderer->SetBones({PPtr<Transform>(), PPtr<Transform>()});
    EXPECT_FALSE(renderer->GetBoneMatrices(matrices, 2));
    renderer->SetBones({PPtr<Transform>(bone), PPtr<Transform>()});
    // The count has to match the two bones exactly; asking for three is refused.
    EXPECT_FALSE(renderer->GetBoneMatrices(matrices, 3));
    ASSERT_TRUE(renderer->GetBoneMatrices(matrices, 2));
    // Column 3 holds the translation, so rows 0 and 2 give the bone's x and z.
    EXPECT_EQ(matrices[0].Get(0, 3), 1.0f);
    EXPECT_EQ(matrices[0].Get(2, 3), 3.0f);
    Matrix4x4f identity;
    identity.SetIdentity();
    EXPECT_TRUE(CompareApproximately(matrices[1], identity, 1e-6f));

    Matrix4x4f rootInverse;
    rootInverse.SetTranslate(Vector3f(-1.0f, 0.0f, 0.0f));
    // The root's inverse is applied to missing bones too: bone 0 goes from x 1 to 0, and the
    // identity of bone 1 goes from 0 to -1.
    ASSERT_TRUE(renderer->GetBoneMatricesRelative(rootInverse, matrices, 2));
    EXPECT_EQ(matrices[0].Get(0, 3), 0.0f);
    EXPECT_EQ(matrices[1].Get(0, 3), -1.0f);
}

TEST_F(SkinnedMeshRendererTests, StoredBoundsAreUsedAsTheyStandWhenNotDirtyAndNotUpdatedOffscreen)
{
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer(NewSkinMesh({}, 2, 2));
    const AABB box(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(0.5f, 0.5f, 0.5f));
    // Storing a box also clears the dirty flag, so the getter below returns it unchanged instead
    // of computing one from the bones.
    renderer->SetLocalAABB(box);
    EXPECT_FALSE(renderer->IsAABBDirty());
    const AABB local = renderer->GetLocalAABB();
    EXPECT_EQ(local.m_Center, box.m_Center);
    EXPECT_EQ(local.m_Extent, box.m_Extent);
    // The renderer's transform leaves the centre where it is, so the world box has the same centre
    // as the local one.
    EXPECT_EQ(renderer->GetTransformInfo().worldAABB.m_Center, box.m_Center);

    // Dirty bounds that cannot be computed (no bone resolves) become the zero box and stay dirty.
    SkinnedMeshRenderer* unbound = NewSkinnedRenderer(NewSkinMesh({}, 2, 2));
    unbound->SetBones({PPtr<Transform>(), PPtr<Transform>()});
    // Nothing has stored a box on this renderer, so its bounds are still dirty here. Staying dirty
    // afterwards leaves room to compute them once a bone resolves.
    unbound->UpdateTransformInfo();
    EXPECT_TRUE(unbound->IsAABBDirty());
    EXPECT_EQ(unbound->GetStoredAABB().m_Extent, Vector3f(0.0f, 0.0f, 0.0f));
}

TEST_F(SkinnedMeshRendererTests, OnlyVisibleEnabledActiveRenderersWaitToBeSkinned)
{
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer(NewSkinMesh({}, 1, 1));
    EXPECT_FALSE(renderer->IsInSkinnedList());
    renderer->BecameVisible();
    EXPECT_TRUE(renderer->IsInSkinnedList());
    renderer->SetEnabled(false);
    // The test lets UpdateRenderer run after each switch of the enabled flag before it looks at
    // the list. The visibility calls and Deactivate are checked straight away.
    renderer->UpdateRenderer();
    EXPECT_FALSE(renderer->IsInSkinnedList());
    renderer->SetEnabled(true);
    renderer->UpdateRenderer();
    EXPECT_TRUE(renderer->IsInSkinnedList());
    renderer->BecameInvisible();
    EXPECT_FALSE(renderer->IsInSkinnedList());
    // Put back on the list first, so that deactivating the object is what takes it off.
    renderer->BecameVisible();
    renderer->GetGameObject()->Deactivate(0);
    EXPECT_FALSE(renderer->IsInSkinnedList());
}

TEST_F(SkinnedMeshRendererTests, OldFieldNamesAreReadIntoTheirNewFields)
{
    const NameConversionTables* tables = GetNameConversionTables();
    ASSERT_NE(tables, nullptr);
    // The tables are keyed by class and present field name, and the entry holds the former names.
    // Data that stored the mesh as m_LodMesh is thereby read into m_Mesh.
    const auto mesh = tables->fieldNameConversions.find({"SkinnedMeshRenderer", "m_Mesh"});
    ASSERT_NE(mesh, tables->fieldNameConversions.end());
    EXPECT_EQ(mesh->second.count("m_LodMesh"), 1u);
    const auto animation =
        tables->fieldNameConversions.find({"SkinnedMeshRenderer", "m_DisableAnimationWhenOffscreen"});
    ASSERT_NE(animation, tables->fieldNameConversions.end());
    EXPECT_EQ(animation->second.count("m_Animation"), 1u);
}

TEST_F(SkinnedMeshRendererTests, CurvesNamedAfterAChannelDriveItsWeight)
{
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer(NewSkinMesh({"smile", "blink"}, 0, 0));
    BlendshapePropertyBinding binding;
    // The first row is accepted. The second has the right name but is a reference curve, and the
    // third lacks the blendShape prefix.
    const struct
    {
        const char* name;
        bool reference, generated;
    } names[] = {{"blendShape.blink", false, true}, {"blendShape.blink", true, false}, {"m_Enabled", false, false}};
    for (const auto& c : names)
    {
        SCOPED_TRACE(testing::Message() << c.name << " reference " << c.reference);
        // Made anew for each row, so a refused name shows that the attribute was left at 0.
        GenericBinding generic;
        EXPECT_EQ(binding.GenerateBinding(c.name, c.reference, generic), c.generated);
        // Only the part after "blendShape." is hashed, here the five letters of "blink".
        EXPECT_EQ(generic.attribute, c.generated ? BlendShapeNameHash("blink", 5) : 0u);
    }
    GenericBinding blink, frown;
    ASSERT_TRUE(binding.GenerateBinding("blendShape.blink", false, blink));
    // Generating a binding involves no renderer, so a name that no channel has is accepted here.
    // It fails in BindValue, which looks for the hash among the mesh's channels and returns -1.
    ASSERT_TRUE(binding.GenerateBinding("blendShape.frown", false, frown));
    CurveTarget bound;
    EXPECT_EQ(binding.BindValue(*renderer, frown, bound), -1);
    EXPECT_EQ(binding.BindValue(*renderer, blink, bound), 100002);
    // Binding turns the name hash into the channel's index: "blink" is the second channel, hence
    // 1.
    EXPECT_EQ(bound.attribute, 1u);

    // The test fills in the target itself, because the set and get calls below receive nothing but
    // the bound curve.
    bound.targetObject = renderer;
    binding.SetFloatValue(bound, 60.0f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(1), 60.0f);
    EXPECT_EQ(binding.GetFloatValue(bound), 60.0f);

    struct PathCase
    {
        const char* path;
        const char* attribute;
    };
    // Going back from a path to a name needs a valid index: with two channels 0 and 1 resolve,
    // while 2, a non-number and a different array give an empty attribute.
    const PathCase paths[] = {{"m_BlendShapeWeights.Array.data[1]", "blendShape.blink"},
                              {"m_BlendShapeWeights.Array.data[0]", "blendShape.smile"},
                              {"m_BlendShapeWeights.Array.data[2]", ""},
                              {"m_BlendShapeWeights.Array.data[x]", ""},
                              {"m_Materials.Array.data[0]", ""}};
    for (const PathCase& c : paths)
        EXPECT_EQ(binding.SerializedPropertyPathToCurveAttribute(*renderer, c.path), c.attribute) << c.path;
    // The opposite direction, from the bound index 1 back to the path of the stored weight.
    EXPECT_EQ(binding.BoundCurveToSerializedPropertyPath(bound), "m_BlendShapeWeights.Array.data[1]");
}

TEST_F(SkinnedMeshRendererTests, InfluencesPastTheBonesAreReportedAndNothingIsDrawn)
{
    SetGfxDevice(&skinDevice);
    // The influences reach bone index 3, while the three bones set below have indices 0 to 2.
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer(NewBoneMesh(3, 3));
    // One bone resolves, so the failure comes from the influences and not from a lack of bones.
    renderer->SetBones({PPtr<Transform>(NewBone(Vector3f(1, 0, 0))), PPtr<Transform>(), PPtr<Transform>()});
    LogCapture log;
    renderer->Render(0, PositionChannels());
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Bone influences do not match bones."});
    // The refusal comes before a vertex buffer is created, not merely before the draw.
    EXPECT_TRUE(skinDevice.created.empty());
}

TEST_F(SkinnedMeshRendererTests, WithoutBonesOrAnAnimatorNothingIsDrawnAndNothingSaid)
{
    SetGfxDevice(&skinDevice);
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer(NewBoneMesh(2, 1));
    LogCapture log;
    renderer->Render(0, PositionChannels());
    EXPECT_TRUE(log.Messages().empty());
    // Whether a buffer gets created is left open here; what counts is that nothing was drawn from
    // it.
    for (SkinTargetVBO* vbo : skinDevice.created)
        EXPECT_EQ(vbo->draws, 0);
}

TEST_F(SkinnedMeshRendererTests, TheFirstDrawAfterBecomingVisibleSkinsAndLaterDrawsReuseTheFrame)
{
    SetGfxDevice(&skinDevice);
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer(NewBoneMesh(2, 1));
    renderer->SetBones({PPtr<Transform>(NewBone(Vector3f(3, 0, 0))), PPtr<Transform>(NewBone(Vector3f()))});
    renderer->BecameVisible();
    // Becoming visible marks the renderer as due for skinning. The first draw does the work and
    // clears the mark, so the second draw raises the draw count to 2 while the batch count stays
    // at 1.
    EXPECT_TRUE(renderer->NeedsSkin());
    renderer->Render(0, PositionChannels());
    ASSERT_EQ(skinDevice.created.size(), 1u);
    SkinTargetVBO& vbo = *skinDevice.created[0];
    EXPECT_EQ(skinDevice.batches, 1);
    EXPECT_EQ(vbo.draws, 1);
    EXPECT_FALSE(renderer->NeedsSkin());
    // Bone 0 sits 3 along x from the unmoved root: the vertices follow it.
    EXPECT_EQ(VertexX(vbo, 0), 3.0f);
    // Vertex 1 starts at x 1 and bone 0 adds 3.
    EXPECT_EQ(VertexX(vbo, 1), 4.0f);
    renderer->Render(0, PositionChannels());
    EXPECT_EQ(skinDevice.batches, 1);
    EXPECT_EQ(vbo.draws, 2);
}

TEST_F(SkinnedMeshRendererTests, OneSkinningBatchPerFrameTakesEveryVisibleRenderer)
{
    SetGfxDevice(&skinDevice);
    std::vector<SkinnedMeshRenderer*> renderers;
    for (int i = 0; i < 3; ++i)
    {
        SkinnedMeshRenderer* renderer = NewSkinnedRenderer(NewBoneMesh(2, 1));
        // Bone 0 stands at the loop index along x, so a buffer's first vertex tells which renderer
        // it belongs to.
        renderer->SetBones({PPtr<Transform>(NewBone(Vector3f(float(i), 0, 0))), PPtr<Transform>(NewBone(Vector3f()))});
        renderers.push_back(renderer);
    }
    // The middle renderer is never made visible, so the batch has to skip it and keep the order of
    // the other two.
    renderers[0]->BecameVisible();
    renderers[2]->BecameVisible();
    std::vector<SkinnedMeshRenderer*> skinned;
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, &skinned);
    EXPECT_EQ(skinDevice.batches, 1);
    EXPECT_EQ(skinned, (std::vector<SkinnedMeshRenderer*>{renderers[0], renderers[2]}));
    // Two buffers for two visible renderers. The second belongs to renderers[2], whose first
    // vertex stands at 0 + 2.
    ASSERT_EQ(skinDevice.created.size(), 2u);
    EXPECT_EQ(VertexX(*skinDevice.created[1], 0), 2.0f);
    // Skinned this frame: drawing does not skin again.
    renderers[2]->Render(0, PositionChannels());
    EXPECT_EQ(skinDevice.batches, 1);
    EXPECT_EQ(skinDevice.created[1]->draws, 1);
}

TEST_F(SkinnedMeshRendererTests, BakingKeepsTheRootBoneAndBoundsTheBonesAroundTheRenderer)
{
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer(NewBoneMesh(2, 1));
    // Set well away from the origin so that a bake relative to the root bone would show: vertex 0
    // would come out at 3 - 10 = -7 instead of 3.
    Transform* root = NewBone(Vector3f(10, 0, 0));
    renderer->SetBones({PPtr<Transform>(NewBone(Vector3f(3, 0, 0))), PPtr<Transform>(NewBone(Vector3f()))});
    renderer->SetRootBone(PPtr<Transform>(root));
    Mesh* baked = NewMesh();
    renderer->BakeMesh(*baked);
    // The bake works in the renderer's own space, and the root bone must still be the one set
    // before.
    EXPECT_EQ(renderer->GetRootBone(), PPtr<Transform>(root));
    ASSERT_EQ(baked->GetVertexCount(), 3);
    EXPECT_EQ(baked->GetSubMeshCount(), 1);
    EXPECT_EQ(baked->GetTotalIndexCount(), 3);
    StrideIterator<const Vector3f> positions =
        baked->GetVertexData().MakeStrideIterator<const Vector3f>(kMeshChannelVertex);
    // Relative to the renderer's own transform at the origin, not to the root bone.
    EXPECT_EQ((*positions).x, 3.0f);
    // The vertices are already posed, so the baked mesh carries no bone weights.
    EXPECT_TRUE(baked->GetSkin().empty());
    // Every vertex rides bone 0 except the third, on bone 1 at the origin.
    const AABB& bounds = baked->GetBounds();
    // The first two vertices land at x 3 and 4 and the third stays at 0, so the box has to run
    // from 0 to 4.
    EXPECT_FLOAT_EQ(bounds.m_Center.x - bounds.m_Extent.x, 0.0f);
    EXPECT_FLOAT_EQ(bounds.m_Center.x + bounds.m_Extent.x, 4.0f);
}

TEST_F(SkinnedMeshRendererTests, StoredFormFollowsTheRendererFieldsAndReadsBack)
{
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer(NewSkinMesh({"a", "b"}, 0, 0));
    TypeTree tree;
    GenerateTypeTree(*renderer, tree, 0);
    EXPECT_EQ(tree.type, "SkinnedMeshRenderer");
    EXPECT_EQ(tree.version, 2);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.children)
        names.push_back(child.name);
    // Guards the step back by eight from the end below. The fields ahead of these eight are not
    // compared.
    ASSERT_GE(names.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 8, names.end()),
              (std::vector<std::string>{"m_Quality", "m_UpdateWhenOffscreen", "m_Mesh", "m_Bones",
                                        "m_BlendShapeWeights", "m_RootBone", "m_AABB", "m_DirtyAABB"}));
    // Tests a single bit of the flags, so other bits may be set as well.
    EXPECT_EQ(tree.FindChildByPath("m_Quality")->metaFlags & 2048, 2048);
    EXPECT_EQ(tree.FindChildByPath("m_Bones")->metaFlags & 1, 1);
    EXPECT_EQ(tree.FindChildByPath("m_AABB")->FindChildByPath("m_Extent") != nullptr, true);

    renderer->SetQuality(2);
    // Setting channel 1 grows the array to both channels, which is why {0, 30} is expected after
    // reading back.
    renderer->SetBlendShapeWeight(1, 30.0f);
    renderer->SetLocalAABB(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));
    const std::vector<UInt8> bytes = StoredBytesOf(*renderer);
    // A newly produced renderer does the reading, so the values found in it come from the bytes
    // and not from the first renderer.
    auto* read = static_cast<SkinnedMeshRenderer*>(
        Object::Produce(SkinnedMeshRenderer::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ReadStoredBytes(*read, bytes);
    EXPECT_EQ(read->GetQuality(), 2);
    EXPECT_EQ(read->GetMesh(), renderer->GetMesh());
    EXPECT_EQ(read->GetBlendShapeWeights(), (std::vector<float>{0.0f, 30.0f}));
    EXPECT_EQ(read->GetStoredAABB().m_Extent, Vector3f(4, 5, 6));
    // Storing the box cleared the flag before writing. Were it read back as dirty, the stored box
    // could be replaced by a computed one.
    EXPECT_FALSE(read->IsAABBDirty());
}

TEST_F(SkinnedMeshRendererTests, BoundsThatFollowTheBonesAreQueuedForTheNextPassNotTheOneRunning)
{
    SetGfxDevice(&skinDevice);
    SkinnedMeshRenderer* renderer = NewSkinnedRenderer(NewBoneMesh(2, 1));
    renderer->SetBones({PPtr<Transform>(NewBone(Vector3f(1, 0, 0))), PPtr<Transform>(NewBone(Vector3f()))});
    // Bounds that follow the bones need refreshing as the bones move, so this renderer keeps
    // asking to be updated.
    renderer->SetUpdateWhenOffscreen(true);
    renderer->BecameVisible();
    // The pass ends although the renderer asks for a refresh every frame.
    UpdateQueuedRenderers();
    // A request made during the pass must not join the queue being worked through, or the pass
    // would keep finding the same renderer and never end.
    EXPECT_FALSE(renderer->IsQueuedForSceneUpdate());
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
    // The skinning batch puts the renderer back in the queue, so the next pass refreshes its
    // bounds.
    EXPECT_TRUE(renderer->IsQueuedForSceneUpdate());
}
