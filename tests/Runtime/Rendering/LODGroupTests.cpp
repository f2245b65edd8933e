// LOD groups, their records in the LOD group manager and the selection a
// camera's culling makes with them.
#include "Runtime/Rendering/LODGroup.h"
#include "Runtime/Rendering/LODGroupManager.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Rendering/CameraCullingFixture.h"

#include <cmath>

namespace
{
// 2 tan(30 degrees): the LOD scale of a 60-degree camera.
const float kScale60 = float(2.0 * std::tan(3.14159265358979323846 / 6.0));

// Fixture for groups that live in the one shared LOD group manager. Record 0 there is reserved, so
// the groups a test adds get indices 1, 2, 3 in the order of their AddGroup calls, and the tests
// below index masks and fades by those numbers.
class LODGroupTests : public CameraCullingTests
{
protected:
    void RegisterExtraClasses() override
    {
        CameraCullingTests::RegisterExtraClasses();
        // AddGroup makes its component from LODGroup::kClassID, so the class is registered beside
        // those of the base fixture.
        LODGroup::ClassRegistrationStub();
    }
    void TearDown() override
    {
        CameraCullingTests::TearDown();
        // The manager goes after the base fixture has torn down. Tests count on starting with the
        // reserved record alone: a leftover record would shift the fixed indices they use.
        CleanupLODGroupManager();
    }

    // A group made as at run time (three empty levels), then given these
    // levels and registered again, as a loaded group would be.
    LODGroup* AddGroup(const char* name, const Vector3f& position, const std::vector<std::vector<Renderer*>>& levels,
                       const std::vector<float>& heights = {0.6f, 0.3f, 0.1f}, float transition = 0.0f)
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject(name, components);
        gameObject->GetTransform()->SetPosition(position);
        std::string error;
        auto* group = static_cast<LODGroup*>(AddComponent(*gameObject, LODGroup::kClassID, nullptr, &error));
        EXPECT_NE(group, nullptr) << error;
        // The heights decide how many levels there are. Missing renderer lists leave their levels
        // empty, and lists beyond the last height are ignored: {{detailed}, {coarse}} with {0.6f,
        // 0.3f} makes two levels, while {} with the default heights makes three empty ones.
        std::vector<LOD> lods(heights.size());
        for (size_t i = 0; i < lods.size(); ++i)
        {
            lods[i].screenRelativeHeight = heights[i];
            if (i < levels.size())
                for (Renderer* renderer : levels[i])
                    lods[i].renderers.push_back(LODRenderer{PPtr<Renderer>(renderer)});
        }
        group->SetLODs(lods);
        group->SetScreenRelativeTransitionHeight(transition);
        // Levels and transition height are set before this call, so the registration it makes sees
        // both. The group was already registered once, by AddComponent, with the levels a new
        // group starts with.
        group->AwakeAfterLoad(0);
        return group;
    }

    // Valid only for a renderer that is in the scene, as the scene handle is used as an index
    // unchecked. That is why tests call UpdateAllRenderers before they look at nodes.
    static const SceneNode& NodeOf(const Renderer& renderer)
    {
        return GetRendererScene().GetNodes()[size_t(renderer.GetSceneHandle())];
    }

    // One entry per manager record, indexed by a group's LOD group index. Bit n of a mask stands
    // for level n. One selected level comes with a fade of 1, a culled group with mask 0 and fade
    // 0, and a group inside a transition band with two neighbouring bits and a fade between 0 and
    // 1.
    struct Selection
    {
        std::vector<uint8_t> masks;
        std::vector<float> fades;
    };
    static Selection Select(const LODParameters& camera)
    {
        const LODGroupManager& manager = GetLODGroupManager();
        // The arrays must hold as many entries as the manager has records, since the selection
        // writes through bare pointers. The fill values 0xAA and -7 are results no test expects,
        // so an entry left unwritten makes a comparison fail.
        Selection s{std::vector<uint8_t>(manager.GetLODGroupCount(), 0xAA),
                    std::vector<float>(manager.GetLODGroupCount(), -7.0f)};
        manager.CalculateLODMasks(camera, s.masks.data(), s.fades.data());
        return s;
    }
    // Groups tested with this mostly stand at the origin, so the size of z is their distance. The
    // 60 degrees must agree with kScale60, which other tests use to turn a scaled distance back
    // into a position.
    static LODParameters PerspectiveAt(float z)
    {
        LODParameters camera;
        camera.cameraPosition = Vector3f(0, 0, z);
        camera.fieldOfView = 60.0f;
        return camera;
    }
};

TEST_F(LODGroupTests, WithOnlyTheReservedRecordTheSelectionWritesEntryZeroAlone)
{
    // Three entries are offered for a single record; the ones past it act as guards that must keep
    // their fill values.
    uint8_t masks[3] = {0xAA, 0xAA, 0xAA};
    float fades[3] = {-7.0f, -7.0f, -7.0f};
    ASSERT_EQ(GetLODGroupManager().GetLODGroupCount(), 1u);
    GetLODGroupManager().CalculateLODMasks(PerspectiveAt(0), masks, fades);
    EXPECT_EQ(masks[0], 0);
    EXPECT_EQ(fades[0], 0.0f);
    EXPECT_EQ(masks[1], 0xAA);
    EXPECT_EQ(fades[1], -7.0f);
}

TEST_F(LODGroupTests, APerspectiveCameraSelectsTheFirstLevelWhoseScreenHeightTheGroupStillExceeds)
{
    // Size 1: switch distances 1/0.6, 1/0.3 and 1/0.1 against the distance
    // times 2 tan(30 degrees) / bias.
    AddGroup("Group", Vector3f(0, 0, 0), {});
    // The compared value is distance * 1.1547 / bias. For distance 2 and bias 2 that is 1.15,
    // below the first switch at 1.67, so level 0 is chosen where bias 1 gives 2.31 and level 1.
    const struct
    {
        float distance, bias;
        int maximumLevel;
        uint8_t mask;
        float fade;
    } cases[] = {
        {1.0f, 1.0f, 0, 0b001, 1.0f},  // 1.15 < 1.67
        {2.0f, 1.0f, 0, 0b010, 1.0f},  // 2.31 < 3.33
        {5.0f, 1.0f, 0, 0b100, 1.0f},  // 5.77 < 10
        {10.0f, 1.0f, 0, 0, 0.0f},     // 11.5 beyond every switch: culled
        {2.0f, 2.0f, 0, 0b001, 1.0f},  // twice the bias keeps each level twice as far
        {1.0f, 1.0f, 1, 0b010, 1.0f},  // level 0 unreachable
        {1.0f, 1.0f, 8, 0, 0.0f},      // no level reachable
        {1.0f, 1.0f, -3, 0b001, 1.0f}, // a negative finest level counts as 0
    };
    LODGroupManager& manager = GetLODGroupManager();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.distance);
        // Bias and finest level belong to the manager, not to the camera parameters, so they have
        // to be set before Select runs.
        manager.SetLODBias(c.bias);
        manager.SetMaximumLODLevel(c.maximumLevel);
        const Selection s = Select(PerspectiveAt(-c.distance));
        // The reserved record selects nothing whatever the camera or the settings. Disabled groups
        // rely on this to hide their renderers.
        EXPECT_EQ(s.masks[0], 0);
        EXPECT_EQ(s.masks[1], c.mask);
        EXPECT_EQ(s.fades[1], c.fade);
    }
}

TEST_F(LODGroupTests, NearEachSwitchATransitionHeightDrawsTwoAdjacentLevelsWithAFadeBetweenZeroAndOne)
{
    // t = 0.1: the band is 1/(0.6 - 0.1) - 1/0.6 = 1/3 wide before every switch.
    AddGroup("Banded", Vector3f(0, 0, 0), {}, {0.6f, 0.3f, 0.1f}, 0.1f);
    // With 1e-5 the band before the switch at 1.667 would be about 0.00003 wide. The value 1.5,
    // half-way through the first group's band, therefore draws level 0 alone here.
    AddGroup("Unbanded", Vector3f(0, 0, 0), {}, {0.6f, 0.3f, 0.1f}, 1e-5f);
    // Eight levels: the band before level 7's switch names a level outside the byte.
    AddGroup("Eight", Vector3f(0, 0, 0), {}, {0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f}, 0.01f);
    // The width worked out at level 0 serves for the later switches too. With 1/3 the expected
    // fades are 0.5 at 1.5, 0.4 at 3.2 and 0.3 at 9.9. The last of these pairs level 2 with bit 3,
    // a level the group does not have, so the group fades out into nothing before it is culled.
    const float band = 1.0f / 0.5f - 1.0f / 0.6f;
    const struct
    {
        float scaled;
        int group;
        uint8_t mask;
        float fade;
    } cases[] = {
        {1.5f, 1, 0b011, (1.0f / 0.6f - 1.5f) / band},
        {3.2f, 1, 0b110, (1.0f / 0.3f - 3.2f) / band},
        {9.9f, 1, 0b1100, (10.0f - 9.9f) / band},
        {1.0f, 1, 0b001, 1.0f},
        {1.5f, 2, 0b001, 1.0f},
        {9.995f, 3, 0x80, -1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.scaled << " in group " << c.group);
        // Dividing by the scale undoes the factor the selection applies, so the table can be
        // written in the units of the switch distances: 1.5 becomes a distance of about 1.3, which
        // the selection scales back to 1.5.
        const Selection s = Select(PerspectiveAt(-c.scaled / kScale60));
        EXPECT_EQ(s.masks[size_t(c.group)], c.mask);
        // A negative fade in the table means that no exact value is given. For the eight-level
        // group the fade must still lie strictly inside the band, although the bit of the ninth
        // level does not fit the mask and 0x80 stands alone.
        if (c.fade >= 0.0f)
            EXPECT_NEAR(s.fades[size_t(c.group)], c.fade, 1e-3f);
        else
        {
            EXPECT_GT(s.fades[size_t(c.group)], 0.0f);
            EXPECT_LT(s.fades[size_t(c.group)], 1.0f);
        }
    }
}

TEST_F(LODGroupTests, AnOrthographicCameraSelectsByGroupSizeAloneAndNeverCullsByDistance)
{
    AddGroup("Near", Vector3f(0, 0, 1), {});
    AddGroup("Far", Vector3f(500, 0, 4000), {});
    LODParameters camera;
    camera.orthographic = true;
    // The expected masks fit twice the orthographic size measured against the switch distances
    // 1.67, 3.33 and 10: 0.5 gives 1, 1.0 gives 2, 4.0 gives 8, and 6.0 gives 12, which is past
    // the last switch. Both groups must get the same mask although one is thousands of units away.
    const struct
    {
        float size;
        uint8_t mask;
    } cases[] = {{0.5f, 0b001}, {1.0f, 0b010}, {4.0f, 0b100}, {6.0f, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        camera.orthographicSize = c.size;
        const Selection s = Select(camera);
        EXPECT_EQ(s.masks[1], c.mask);
        EXPECT_EQ(s.masks[2], c.mask);
    }
}

TEST_F(LODGroupTests, ALevelWithHeightZeroIsNeverLeft)
{
    // Size over height gives the switch distance, so a height of 0 leaves no finite one. A million
    // units away the last level is still selected, and with a full fade.
    AddGroup("Group", Vector3f(0, 0, 0), {}, {0.5f, 0.0f});
    const Selection s = Select(PerspectiveAt(-1e6f));
    EXPECT_EQ(s.masks[1], 0b010);
    EXPECT_EQ(s.fades[1], 1.0f);
}

TEST_F(LODGroupTests, RemovingAGroupMovesTheLastRecordAndItsRenderersIntoItsPlace)
{
    LoggingRenderer* first = AddRendererAt("First", Vector3f(0, 0, 5));
    LoggingRenderer* second = AddRendererAt("Second", Vector3f(0, 0, 5));
    // Puts both renderers in the scene first, so that they have nodes for the groups to write
    // their index and mask into.
    UpdateAllRenderers();
    LODGroup* a = AddGroup("A", Vector3f(0, 0, 0), {{first}});
    LODGroup* b = AddGroup("B", Vector3f(0, 0, 7), {{second}});
    ASSERT_EQ(a->GetLODGroupIndex(), 1);
    ASSERT_EQ(b->GetLODGroupIndex(), 2);
    EXPECT_EQ(NodeOf(*second).lodGroupIndex, 2);

    // Deactivating the game object takes the group out of the manager but leaves the group itself
    // alive, so its index can still be read afterwards.
    a->GetGameObject()->SetActive(false);

    EXPECT_EQ(a->GetLODGroupIndex(), LODGroup::kNotRegistered);
    // B's record moved from 2 to 1, so B's own index and the index in its renderer's node must
    // change with it. A node still naming 2 would point past the two records that are left.
    EXPECT_EQ(b->GetLODGroupIndex(), 1);
    EXPECT_EQ(NodeOf(*second).lodGroupIndex, 1);
    const LODGroupManager& manager = GetLODGroupManager();
    ASSERT_EQ(manager.GetLODGroupCount(), 2u);
    EXPECT_EQ(manager.GetRecord(1).lodGroup, b);
    // The z of 7 is B's position, which shows that the contents of the record moved along with the
    // group pointer.
    EXPECT_EQ(manager.GetRecord(1).worldReferencePoint.z, 7.0f);
}

TEST_F(LODGroupTests, ARendererListedInTwoLevelsGetsBothBitsAndIsHeldOnce)
{
    LoggingRenderer* renderer = AddRendererAt("Both", Vector3f(0, 0, 5));
    UpdateAllRenderers();
    LODGroup* group = AddGroup("Group", Vector3f(0, 0, 0), {{renderer}, {}, {renderer}});

    // The levels that list the renderer are merged into one mask: bit 0 for level 0 and bit 2 for
    // level 2, with the empty level 1 leaving a gap.
    EXPECT_EQ(NodeOf(*renderer).lodMask, 0b101u);
    EXPECT_EQ(NodeOf(*renderer).lodGroupIndex, group->GetLODGroupIndex());
    EXPECT_EQ(renderer->GetLODGroup(), group);
    ASSERT_EQ(group->GetRegisteredRenderers().size(), 1u);
    // A renderer that enters the scene later asks the group for the same values.
    int index = -1;
    uint32_t mask = 0;
    group->GetLODGroupIndexAndMask(*renderer, index, mask);
    EXPECT_EQ(index, group->GetLODGroupIndex());
    EXPECT_EQ(mask, 0b101u);
}

TEST_F(LODGroupTests, ARendererListedByASecondGroupStaysWithTheFirstAndTheSecondWarns)
{
    LoggingRenderer* renderer = AddRendererAt("Shared", Vector3f(0, 0, 5));
    UpdateAllRenderers();
    LODGroup* a = AddGroup("A", Vector3f(0, 0, 0), {{renderer}});
    LODGroup* b = AddGroup("B", Vector3f(0, 0, 0), {{renderer}});
    // One registration of B.
    LogCapture log;
    // AddGroup has already registered B before the capture starts, so the warning counted is the
    // one from this call alone.
    b->SyncWithManager();

    EXPECT_EQ(log.CountOf("Renderer 'Shared' is registered with more than one LODGroup ('B' and 'A')."), 1);
    ASSERT_EQ(log.Entries().size(), 1u);
    // The log entry carries the renderer's ID, while both groups appear by name in its text, the
    // second group before the one that holds the renderer.
    EXPECT_EQ(log.Entries()[0].instanceID, renderer->GetInstanceID());
    EXPECT_EQ(renderer->GetLODGroup(), a);
    EXPECT_TRUE(b->GetRegisteredRenderers().empty());
    EXPECT_EQ(NodeOf(*renderer).lodGroupIndex, a->GetLODGroupIndex());
}

TEST_F(LODGroupTests, ADisabledGroupHidesItsRenderersFromEveryCameraUntilItIsUnregistered)
{
    LoggingRenderer* renderer = AddRendererAt("Hidden", Vector3f(0, 0, 5));
    LoggingRenderer* plain = AddRendererAt("Plain", Vector3f(0, 0, 5));
    UpdateAllRenderers();
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject("Disabled", components);
    std::string error;
    auto* group = static_cast<LODGroup*>(AddComponent(*gameObject, LODGroup::kClassID, nullptr, &error));
    ASSERT_NE(group, nullptr) << error;
    std::vector<LOD> lods(1);
    lods[0].screenRelativeHeight = 0.1f;
    lods[0].renderers.push_back(LODRenderer{PPtr<Renderer>(renderer)});
    group->SetLODs(lods);
    // Built by hand instead of with AddGroup, because the group has to be disabled before
    // AwakeAfterLoad registers it.
    group->SetEnabled(false);
    group->AwakeAfterLoad(0);
    Camera* camera = AddCamera();

    // A disabled group gives up its own record and points its renderers at the reserved one. Their
    // mask of 1 meets the selection's 0 there, so no bit matches and they are hidden. A node mask
    // of 0 means something else: the renderer belongs to no group and is drawn regardless of
    // levels, as the plain one is here and both are after the unregistration.
    EXPECT_EQ(group->GetLODGroupIndex(), 0);
    EXPECT_EQ(GetLODGroupManager().GetLODGroupCount(), 1u);
    EXPECT_EQ(NodeOf(*renderer).lodGroupIndex, 0);
    EXPECT_EQ(NodeOf(*renderer).lodMask, 1u);
    CullResults hidden;
    camera->Cull(hidden);
    EXPECT_EQ(VisibleRenderers(hidden), std::vector<BaseRenderer*>{plain});

    group->UnregisterFromManager();

    EXPECT_EQ(group->GetLODGroupIndex(), LODGroup::kNotRegistered);
    EXPECT_EQ(renderer->GetLODGroup(), nullptr);
    EXPECT_EQ(NodeOf(*renderer).lodMask, 0u);
    CullResults shown;
    camera->Cull(shown);
    EXPECT_EQ(shown.nodes.size(), 2u);
}

TEST_F(LODGroupTests, CamerasDrawARendererOnlyWhileALevelListingItIsSelected)
{
    // Level 0 near, level 1 farther; the camera looks down +z from z = 0.
    LoggingRenderer* detailed = AddRendererAt("Detailed", Vector3f(0, 0, 1));
    LoggingRenderer* coarse = AddRendererAt("Coarse", Vector3f(0, 0, 1));
    UpdateAllRenderers();
    LODGroup* group = AddGroup("Group", Vector3f(0, 0, 1), {{detailed}, {coarse}}, {0.6f, 0.3f});
    Camera* camera = AddCamera();
    // With a scale of 1.1547 the distances 1, 2.5 and 10 become 1.15, 2.89 and 11.5 against
    // switches at 1.67 and 3.33: level 0, level 1, then nothing.
    const struct
    {
        float groupZ;
        std::vector<BaseRenderer*> visible;
    } cases[] = {{1.0f, {detailed}}, {2.5f, {coarse}}, {10.0f, {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.groupZ);
        // The renderers stay in view; only the group's reference point moves.
        group->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 0, c.groupZ));
        CullResults results;
        camera->Cull(results);
        EXPECT_EQ(VisibleRenderers(results), c.visible);
        // One entry for the reserved record and one for the group.
        ASSERT_EQ(results.lodMasks.size(), 2u);
        ASSERT_EQ(results.lodValues.size(), 2u);
    }
}

TEST_F(LODGroupTests, APositionChangeMovesTheRecordAndOnlyAScaleChangeRereadsTheGroup)
{
    LODGroup* group = AddGroup("Group", Vector3f(0, 0, 0), {});
    // These two setters leave the registered record as it is. The checks below show when each
    // value reaches it: the reference point with the next move, the size with the next scale
    // change.
    group->SetLocalReferencePoint(Vector3f(0, 1, 0));
    group->SetSize(4.0f);
    Transform* transform = group->GetGameObject()->GetTransform();
    const LODGroupManager& manager = GetLODGroupManager();
    const int index = group->GetLODGroupIndex();

    transform->SetPosition(Vector3f(3, 0, 0));
    EXPECT_EQ(manager.GetRecord(index).worldReferencePoint.x, 3.0f);
    EXPECT_EQ(manager.GetRecord(index).worldReferencePoint.y, 1.0f);
    // The size is read again only on a scale change.
    EXPECT_NEAR(manager.GetRecord(index).switchDistances[0], 1.0f / 0.6f, 1e-5f);

    // The world size takes the largest scale axis by magnitude, here 2 from the y of -2, so the
    // first switch lies at 2 * 4 / 0.6 = 13.33 and the last at 80. The reference point keeps the
    // sign, so its local y of 1 lands at -2.
    transform->SetLocalScale(Vector3f(1, -2, 0.5f));
    EXPECT_NEAR(manager.GetRecord(index).switchDistances[0], 2.0f * 4.0f / 0.6f, 1e-4f);
    EXPECT_NEAR(manager.GetRecord(index).switchDistances[2], 2.0f * 4.0f / 0.1f, 1e-3f);
    EXPECT_NEAR(manager.GetRecord(index).worldReferencePoint.y, -2.0f, 1e-5f);
}

// The world box of the renderers' unit box (0,0,0)+-1 through the whole
// world matrix, corner by corner: what the update's scaled-space path must
// come to by its own route.
AABB WorldBoxOfUnitBox(Transform& transform)
{
    const Matrix4x4f world = transform.GetLocalToWorldMatrix();
    Vector3f corners[8];
    AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)).GetCorners(corners);
    // Starts as a box of no size at the first corner. Starting from the world origin instead would
    // draw the origin into the result for a box that lies away from it.
    AABB box(world.MultiplyPoint3(corners[0]), Vector3f::zero);
    for (const Vector3f& corner : corners)
        box.Encapsulate(world.MultiplyPoint3(corner));
    return box;
}

TEST_F(LODGroupTests, TheUpdatePassFillsNewNodesWithTheBoxLayerAndGroupOfScaledAndMirroredRenderers)
{
    // Covers no scale, uniform scale, and negative scales with equal and unequal axes. Position
    // and rotation are the same for each parent, so the cases differ in scale, layer and group
    // membership.
    const struct
    {
        const char* name;
        Vector3f parentScale;
        int layer;
        bool inGroup;
    } cases[] = {
        {"unscaled", Vector3f(1, 1, 1), 0, false},
        {"uniform", Vector3f(2, 2, 2), 3, true},
        {"mirrored non-uniform", Vector3f(1, -2, 0.5f), 5, true},
        {"negative", Vector3f(-1, -1, -1), 7, false},
        {"negative non-uniform", Vector3f(-3, 1, 2), 9, false},
    };
    const char* components[] = {"Transform", nullptr};
    std::vector<LoggingRenderer*> renderers;
    std::vector<Renderer*> grouped;
    for (const auto& c : cases)
    {
        Transform* parent = CreateGameObject("Parent", components)->GetTransform();
        parent->SetPosition(Vector3f(1, 2, 3));
        parent->SetLocalRotation(EulerToQuaternion(Vector3f(0.3f, 0.5f, 0.0f)));
        parent->SetLocalScale(c.parentScale);
        LoggingRenderer* renderer = AddRendererAt(c.name, Vector3f(0, 0, 0), c.layer);
        Transform* transform = renderer->GetGameObject()->GetTransform();
        transform->SetParent(parent, kSetParentDefault);
        // Set after the parenting, so that the offset is measured in the parent's rotated and
        // scaled space.
        transform->SetLocalPosition(Vector3f(0.5f, -1, 2));
        renderers.push_back(renderer);
        if (c.inGroup)
            grouped.push_back(renderer);
    }
    // Queued but disabled before the pass: it never gets a node.
    LoggingRenderer* disabled = AddRendererAt("disabled", Vector3f(0, 0, 0), 2);
    disabled->SetEnabled(false);
    // Listed before any of them is in the scene: only the pass writes the
    // group's values into their nodes.
    LODGroup* group = AddGroup("Group", Vector3f(0, 0, 0), {grouped});

    UpdateAllRenderers();
    EXPECT_FALSE(disabled->IsInScene());
    // The disabled renderer has left the queue as well, although it got no node. The node count
    // below therefore equals the number of enabled renderers.
    EXPECT_EQ(GetQueuedRendererCount(), 0);
    ASSERT_EQ(GetRendererScene().GetNodeCount(), renderers.size());
    for (size_t i = 0; i < renderers.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const LoggingRenderer& renderer = *renderers[i];
        ASSERT_TRUE(renderer.IsInScene());
        const SceneNode& node = NodeOf(renderer);
        EXPECT_EQ(node.renderer, static_cast<const BaseRenderer*>(&renderer));
        // The pass must store the final bounds itself and not leave them marked for a later
        // update.
        EXPECT_FALSE(GetRendererScene().IsBoundsDirty(renderer.GetSceneHandle()));
        EXPECT_EQ(node.layer, cases[i].layer);
        // Renderers outside a group carry index 0 and mask 0. The grouped ones are listed in level
        // 0, hence a mask of 1.
        EXPECT_EQ(node.lodGroupIndex, cases[i].inGroup ? group->GetLODGroupIndex() : 0);
        EXPECT_EQ(node.lodMask, cases[i].inGroup ? 1u : 0u);
        // Taken from the transform's final world matrix, so the expectation holds whatever local
        // values the parenting left behind. The tolerance allows for the rounding of two different
        // routes to the same box.
        const AABB expected = WorldBoxOfUnitBox(*renderer.GetGameObject()->GetTransform());
        const AABB& bounds = GetRendererScene().GetBounds()[size_t(renderer.GetSceneHandle())];
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(bounds.m_Center[axis], expected.m_Center[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(bounds.m_Extent[axis], expected.m_Extent[axis], 1e-4f) << "axis " << axis;
        }
    }
}

TEST_F(LODGroupTests, ADestroyedRendererLeavesItsGroupAndTheLastRendererTakesItsPlace)
{
    LoggingRenderer* r1 = AddRendererAt("R1", Vector3f(0, 0, 5));
    LoggingRenderer* r2 = AddRendererAt("R2", Vector3f(0, 0, 5));
    LoggingRenderer* r3 = AddRendererAt("R3", Vector3f(0, 0, 5));
    UpdateAllRenderers();
    LODGroup* group = AddGroup("Group", Vector3f(0, 0, 0), {{r1, r2, r3}});

    DestroyObjectWithChecks(r1->GetGameObject());

    const dynamic_array<Renderer*>& list = group->GetRegisteredRenderers();
    // The last entry fills the gap, so {r1, r2, r3} becomes {r3, r2}. The order of the registered
    // renderers is not kept, and code using the list must not depend on it.
    EXPECT_EQ(std::vector<Renderer*>(list.begin(), list.end()), (std::vector<Renderer*>{r3, r2}));
}

TEST_F(LODGroupTests, ANewGroupHasThreeEmptyLevels_ResetAloneLeavesNone_AndAGroupWithoutLevelsSelectsNothing)
{
    // Empty heights give a group without levels that is registered all the same.
    LODGroup* group = AddGroup("Group", Vector3f(0, 0, 0), {}, {});
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject("Fresh", components);
    std::string error;
    auto* fresh = static_cast<LODGroup*>(AddComponent(*gameObject, LODGroup::kClassID, nullptr, &error));
    ASSERT_NE(fresh, nullptr) << error;

    ASSERT_EQ(fresh->GetLODs().size(), 3u);
    EXPECT_EQ(fresh->GetLODs()[0].screenRelativeHeight, 0.6f);
    EXPECT_EQ(fresh->GetLODs()[1].screenRelativeHeight, 0.3f);
    EXPECT_EQ(fresh->GetLODs()[2].screenRelativeHeight, 0.1f);
    EXPECT_EQ(fresh->GetSize(), 1.0f);
    // Disabled first to show that Reset clears the levels but leaves the enabled flag alone.
    fresh->SetEnabled(false);
    fresh->Reset();
    EXPECT_TRUE(fresh->GetLODs().empty());
    EXPECT_FALSE(fresh->GetEnabled());

    EXPECT_GE(group->GetLODGroupIndex(), 1);
    EXPECT_TRUE(group->GetRegisteredRenderers().empty());
    // The camera stands at the group's reference point, where a group with levels would show its
    // finest one. The mask of 0 therefore comes from the missing levels and not from distance.
    const Selection s = Select(PerspectiveAt(0));
    EXPECT_EQ(s.masks[size_t(group->GetLODGroupIndex())], 0);
}

TEST_F(LODGroupTests, MoreThanEightLevelsAreCutToEight)
{
    // Ten falling heights, from 0.9 down to 0.18, so that the two surplus levels are valid apart
    // from their number.
    std::vector<float> heights;
    for (int i = 0; i < 10; ++i)
        heights.push_back(0.9f - 0.08f * float(i));
    LODGroup* group = AddGroup("Group", Vector3f(0, 0, 0), {}, heights);
    // The record holds eight even before the group is checked.
    EXPECT_EQ(GetLODGroupManager().GetRecord(group->GetLODGroupIndex()).lodCount, kMaximumLODLevels);
    group->CheckConsistency();
    EXPECT_EQ(group->GetLODs().size(), size_t(kMaximumLODLevels));
}

TEST_F(LODGroupTests, StoredForm_RoundTripsTheLevelsAndNamesItsFields)
{
    LoggingRenderer* renderer = AddRendererAt("Stored", Vector3f(0, 0, 5));
    LODGroup* group = AddGroup("Group", Vector3f(0, 0, 0), {{renderer}, {}}, {0.5f, 0.25f}, 0.05f);
    group->SetLocalReferencePoint(Vector3f(1, 2, 3));
    group->SetSize(2.5f);
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*group, bytes, 0);

    // A bare object without a game object, so the levels, size and reference point checked below
    // can only have come from the stored bytes.
    auto* other = NewObject<LODGroup>();
    ReadObjectFromArray(*other, bytes, 0);
    EXPECT_EQ(other->GetLocalReferencePoint().z, 3.0f);
    EXPECT_EQ(other->GetSize(), 2.5f);
    EXPECT_EQ(other->GetScreenRelativeTransitionHeight(), 0.05f);
    ASSERT_EQ(other->GetLODs().size(), 2u);
    EXPECT_EQ(other->GetLODs()[1].screenRelativeHeight, 0.25f);
    ASSERT_EQ(other->GetLODs()[0].renderers.size(), 1u);
    // The renderer is stored as a reference: the copy names the same renderer by its instance ID
    // and holds no second one.
    EXPECT_EQ(other->GetLODs()[0].renderers[0].renderer.GetInstanceID(), renderer->GetInstanceID());
    EXPECT_TRUE(other->GetEnabled());

    TypeTree tree;
    GenerateTypeTree(*group, tree, 0);
    EXPECT_EQ(tree.type, "LODGroup");
    // Pins the stored layout. A path steps through Array.data to reach the element type of a
    // vector, and the flags are compared as a whole, so an additional flag on a listed field fails
    // the test just as a renamed or retyped field does.
    const struct
    {
        const char* path;
        const char* type;
        int metaFlags;
    } fields[] = {
        {"m_LocalReferencePoint", "Vector3f", kTransferAsInlineVector},
        {"m_Size", "float", 0},
        {"m_ScreenRelativeTransitionHeight", "float", 0},
        {"m_LODs", "vector", 0},
        {"m_LODs.Array.data", "LOD", 0},
        {"m_LODs.Array.data.screenRelativeHeight", "float", 0},
        {"m_LODs.Array.data.renderers.Array.data", "LODRenderer", 0},
        {"m_LODs.Array.data.renderers.Array.data.renderer", "PPtr<Renderer>", 0},
        {"m_Enabled", "bool", kHideInEditorMask},
    };
    for (const auto& f : fields)
    {
        const TypeTree* node = tree.FindChildByPath(f.path);
        ASSERT_NE(node, nullptr) << f.path;
        EXPECT_EQ(node->type, f.type) << f.path;
        EXPECT_EQ(node->metaFlags, f.metaFlags) << f.path;
    }
}
} // namespace
