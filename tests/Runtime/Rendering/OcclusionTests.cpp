/*
 * Checks occlusion culling from the stored block up to the culled index lists. The first tests
 * write blocks with OcclusionData::Write, load them back and run OcclusionQuery on them directly.
 * The scene tests pass a block through SceneSettings into the shared RendererScene, where a
 * rebuild lines the nodes up with the block's objects, so that an object index from the query is
 * also a node index. Renderers must enter the scene first, then the settings are bound, and
 * RebuildOcclusionIfNeeded moves the nodes. Handles change at a rebuild and at a clear, so the
 * tests read them afresh.
 */
#include "Runtime/Rendering/Occlusion/OcclusionData.h"
#include "Runtime/Rendering/RendererCulling.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "tests/Runtime/Rendering/RendererTestFixture.h"
#include "tests/support/ByteBlocks.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace
{
OcclusionData::Entry OcclusionEntry(uint32_t userID, float x, float extent = 0.5f)
{
    OcclusionData::Entry entry;
    entry.userID = userID;
    entry.bounds = AABB(Vector3f(x, 0, 0), Vector3f(extent, extent, extent));
    return entry;
}

std::vector<int> Indices(const CullingIndexList& list)
{
    return std::vector<int>(list.indices, list.indices + list.count);
}

// The view of an identity world-to-clip matrix: the box [-1, 1] on each axis.
CullingParameters UnitViewParameters()
{
    CullingParameters parameters;
    parameters.worldToClipMatrix.SetIdentity();
    ExtractProjectionPlanes(parameters.worldToClipMatrix, parameters.planes);
    parameters.planeCount = 6;
    // The flags start non-zero so that a test can tell whether a cull left them alone or cleared
    // them.
    parameters.occlusionFlags = 0xFFFF;
    return parameters;
}

TEST(OcclusionDataTests, Load_TakesOnlyCompleteBlocksOfItsOwnFormat)
{
    const std::vector<uint8_t> good = OcclusionData::Write({OcclusionEntry(3, 1.0f), OcclusionEntry(9, 2.0f)},
                                                           {OcclusionEntry(12, 0.0f, 4.0f)});
    // Starting from a failure value shows that Load writes the result itself on success.
    OcclusionData::LoadResult result = OcclusionData::kDeprecatedFormat;
    std::unique_ptr<OcclusionData> data = OcclusionData::Load(good.data(), good.size(), &result);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(result, OcclusionData::kLoaded);
    ASSERT_EQ(data->GetObjectCount(), 2u);
    ASSERT_EQ(data->GetGateCount(), 1u);
    EXPECT_EQ(data->GetObjectUserID(1), 9u);
    EXPECT_EQ(data->GetObjectBounds(1).m_Center, Vector3f(2, 0, 0));
    EXPECT_EQ(data->GetGateUserID(0), 12u);
    EXPECT_EQ(data->GetBytes(), good);

    // Each patched case is the good block with one 32-bit word replaced, so nothing else can be
    // the reason for its refusal. With 0xFFFFFFFF at offset 8, the count times the size of an
    // entry no longer fits 32 bits, and the wrapped product must not pass for the real length.
    auto patched = [&good](size_t at, uint32_t word) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(&bytes[at], &word, 4);
        return bytes;
    };
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        OcclusionData::LoadResult expected;
    } cases[] = {
        {"empty marker", {0xDE, 0xC0, 0xAD, 0xBA, 1, 2, 3}, OcclusionData::kEmptyBlock},
        {"other magic", patched(0, 0x12345678u), OcclusionData::kDeprecatedFormat},
        {"other version", patched(4, 2u), OcclusionData::kDeprecatedFormat},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1), OcclusionData::kDeprecatedFormat},
        {"a byte too many", longer, OcclusionData::kDeprecatedFormat},
        {"counts that wrap", patched(8, 0xFFFFFFFFu), OcclusionData::kDeprecatedFormat},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12), OcclusionData::kDeprecatedFormat},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A refused block yields null, and the result tells an empty marker from a foreign or
        // damaged block. The marker counts even with further bytes behind it.
        EXPECT_EQ(OcclusionData::Load(c.bytes.data(), c.bytes.size(), &result), nullptr);
        EXPECT_EQ(result, c.expected);
    }
}

TEST(OcclusionDataTests, Query_ClosedGatesShutInTheirObjectsAndTooManyObjectsFail)
{
    const std::vector<uint8_t> bytes =
        OcclusionData::Write({OcclusionEntry(0, 0.0f), OcclusionEntry(1, 0.5f), OcclusionEntry(2, 5.0f)},
                             {OcclusionEntry(3, 0.5f, 0.25f)});
    std::unique_ptr<OcclusionData> data = OcclusionData::Load(bytes.data(), bytes.size(), nullptr);
    ASSERT_NE(data, nullptr);
    OcclusionQuery query(*data);
    const CullingParameters parameters = UnitViewParameters();
    OcclusionFrustum frustum;
    SetupOcclusionFrustum(parameters, frustum);
    // Room for each of the three objects, as the query writes indices here and is not told the
    // buffer's size.
    int visible[3];
    size_t count = 0;
    ASSERT_EQ(query.QueryPortalVisibility(frustum, visible, count), OcclusionQuery::kOK);
    // Object 0 spans -0.5 to 0.5 and object 1 spans 0 to 1, both in view; object 2 spans 4.5 to
    // 5.5 and is out. The gate has no effect yet, as it counts as open until its state is set.
    EXPECT_EQ(std::vector<int>(visible, visible + count), (std::vector<int>{0, 1}));

    uint32_t gates = 0;
    query.SetGateStates(&gates);
    query.QueryPortalVisibility(frustum, visible, count);
    // Object 1 has its centre in the closed gate and goes. Object 0 reaches to 0.5, into the
    // gate's 0.25 to 0.75, and stays: touching a closed gate is not enough to be shut in.
    EXPECT_EQ(std::vector<int>(visible, visible + count), (std::vector<int>{0}));

    // The query's memory holds exactly its capacity of objects; one more fails.
    for (const size_t objects : {OcclusionQuery::kObjectCapacity, OcclusionQuery::kObjectCapacity + 1})
    {
        SCOPED_TRACE(objects);
        std::vector<OcclusionData::Entry> many(objects, OcclusionEntry(0, 0.0f));
        const std::vector<uint8_t> manyBytes = OcclusionData::Write(many, {});
        std::unique_ptr<OcclusionData> large = OcclusionData::Load(manyBytes.data(), manyBytes.size(), nullptr);
        ASSERT_NE(large, nullptr);
        std::vector<int> out(many.size());
        const bool fits = objects == OcclusionQuery::kObjectCapacity;
        EXPECT_EQ(OcclusionQuery(*large).QueryPortalVisibility(frustum, out.data(), count),
                  fits ? OcclusionQuery::kOK : OcclusionQuery::kErrorOutOfMemory);
        // A failing query sets the count to zero; it still held the capacity from the pass before.
        EXPECT_EQ(count, fits ? objects : 0u);
    }
}

// A block of no objects and no gates is its header alone, and loads.
TEST(OcclusionDataTests, HeaderAlone_IsAnEmptyBlockOfItsFormat)
{
    const std::vector<uint8_t> bytes = OcclusionData::Write({}, {});
    ASSERT_EQ(bytes.size(), OcclusionData::kHeaderSize);
    OcclusionData::LoadResult result = OcclusionData::kDeprecatedFormat;
    std::unique_ptr<OcclusionData> data = OcclusionData::Load(bytes.data(), bytes.size(), &result);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(result, OcclusionData::kLoaded);
    EXPECT_EQ(data->GetObjectCount(), 0u);
}

// The frustum keeps at most its ten planes: the six of the view and four more.
TEST(OcclusionDataTests, Frustum_TakesFourPlanesBeyondTheViewAndDropsTheRest)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    const Plane extra[5] = {Plane(), Plane(), Plane(), Plane(), Plane()};
    for (const int added : {4, 5})
    {
        SCOPED_TRACE(added);
        OcclusionFrustum frustum;
        frustum.SetFrustum(identity, Vector3f(0, 0, 0));
        ASSERT_EQ(frustum.planeCount, 6);
        frustum.AddExtraPlanes(extra, added);
        // Six and four make ten; with five added the eleventh plane is dropped and the count stays
        // at ten.
        EXPECT_EQ(frustum.planeCount, OcclusionFrustum::kMaxPlanes);
    }
}

// Ties blocks to live renderers. A user ID is an index into the named renderers followed by the
// portals: with one renderer and two portals, 0 is the renderer, 1 and 2 the portals. An object
// whose ID leads to no renderer gets an empty node.
class OcclusionSceneTests : public RendererFixture
{
protected:
    // Scene settings naming the renderers (null entries for missing ones),
    // with one occlusion object per given user ID.
    SceneSettings* BindSettings(const std::vector<Renderer*>& named, const std::vector<uint32_t>& userIDs,
                                int portalCount = 0)
    {
        // The objects' boxes sit at the origin whatever the renderers' positions, which lets a
        // test tell the block's boxes from the renderers' own bounds.
        std::vector<OcclusionData::Entry> objects;
        for (uint32_t id : userIDs)
            objects.push_back(OcclusionEntry(id, 0.0f));
        // Portal IDs carry on where the renderers end. A gate reaches from -2 to 2 and so encloses
        // an object's box of -0.5 to 0.5.
        std::vector<OcclusionData::Entry> gates;
        for (int p = 0; p < portalCount; ++p)
            gates.push_back(OcclusionEntry(uint32_t(named.size() + size_t(p)), 0.0f, 2.0f));
        const std::vector<uint8_t> block = OcclusionData::Write(objects, gates);

        // The stored form: the block, padded, then the two reference lists.
        std::vector<uint8_t> stored;
        auto word = [&stored](SInt32 v) {
            uint8_t b[4];
            std::memcpy(b, &v, 4);
            stored.insert(stored.end(), b, b + 4);
        };
        word(SInt32(block.size()));
        stored.insert(stored.end(), block.begin(), block.end());
        // The length word holds the size without this padding. It is four bytes itself, so
        // aligning the whole buffer aligns the block's end too.
        while (stored.size() % 4 != 0)
            stored.push_back(0);
        // A reference takes two words, the instance ID and a zero; a missing renderer is zero in
        // both.
        word(SInt32(named.size()));
        for (Renderer* r : named)
            word(r != nullptr ? r->GetInstanceID() : 0), word(0);
        word(portalCount);
        for (int p = 0; p < portalCount; ++p)
            word(1000 + p), word(0);

        SceneSettings* settings = NewObject<SceneSettings>();
        // The bytes have to be in before AwakeAfterLoad runs, as in a load from disk. Afterwards
        // the scene has a rebuild pending, which each test starts itself.
        ReadStoredBytes(*settings, stored);
        SetManagerInSlot(ManagerContext::kSceneSettings, settings);
        settings->AwakeAfterLoad(kDidLoadFromDisk);
        return settings;
    }
    static std::vector<std::string> NodeNames()
    {
        std::vector<std::string> names;
        const RendererScene& scene = GetRendererScene();
        for (size_t i = 0; i < scene.GetNodeCount(); ++i)
        {
            const BaseRenderer* r = scene.GetNodes()[i].renderer;
            names.push_back(r != nullptr ? static_cast<const Renderer*>(r)->GetName() : "-");
        }
        return names;
    }
};

TEST_F(OcclusionSceneTests, Rebuild_PutsTheNamedRenderersAtTheirObjectsAndEmptyNodesForTheRest)
{
    LoggingRenderer* a = AddRenderer("A");
    LoggingRenderer* b = AddRenderer("B");
    LoggingRenderer* c = AddRenderer("C");
    UpdateAllRenderers();
    // Objects: C, a missing renderer, A, an ID past the list, C again.
    SceneSettings* settings = BindSettings({c, nullptr, a}, {0, 1, 2, 7, 0});
    ASSERT_TRUE(settings->HasOcclusionData());
    RendererScene& scene = GetRendererScene();
    EXPECT_TRUE(scene.IsOcclusionRebuildPending());
    scene.RebuildOcclusionIfNeeded();
    EXPECT_FALSE(scene.IsOcclusionRebuildPending());
    ASSERT_NE(scene.GetOcclusionQuery(), nullptr);
    EXPECT_EQ(scene.GetStaticNodeCount(), 5u);
    // ID 0 is C, 1 the null entry, 2 is A, and 7 is past the list of three. The second 0 names C
    // again, but C already has node 0, so object 4 gets an empty node too. No object names B,
    // which follows the static nodes.
    EXPECT_EQ(NodeNames(), (std::vector<std::string>{"C", "-", "A", "-", "-", "B"}));
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(scene.GetNodes()[i].occlusionIndex, int(i));
    EXPECT_EQ(c->GetSceneHandle(), 0);
    EXPECT_EQ(a->GetSceneHandle(), 2);
    EXPECT_EQ(b->GetSceneHandle(), 5);

    // A static renderer leaving keeps its slot empty; coming back it is dynamic.
    a->SetEnabled(false);
    // Closing the gap would shift the later static nodes away from their objects.
    EXPECT_EQ(scene.GetStaticNodeCount(), 5u);
    EXPECT_EQ(NodeNames(), (std::vector<std::string>{"C", "-", "-", "-", "-", "B"}));
    a->SetEnabled(true);
    UpdateAllRenderers();
    EXPECT_EQ(a->GetSceneHandle(), 6);

    // Clearing drops the empty nodes and every renderer keeps a valid handle.
    scene.ClearOcclusion();
    EXPECT_EQ(scene.GetStaticNodeCount(), 0u);
    EXPECT_EQ(scene.GetNodeCount(), 3u);
    for (Renderer* r : {static_cast<Renderer*>(a), static_cast<Renderer*>(b), static_cast<Renderer*>(c)})
        EXPECT_EQ(scene.GetNodes()[r->GetSceneHandle()].renderer, static_cast<BaseRenderer*>(r));
}

// The rebuild moves nodes into object order, a static renderer leaving
// empties its slot and clearing moves the last nodes into the empty ones: a
// node's dirty flag stays with its node through each.
TEST_F(OcclusionSceneTests, DirtyFlags_FollowTheirNodesThroughRebuildStaticRemovalAndClear)
{
    LoggingRenderer* a = AddRenderer("A");
    LoggingRenderer* b = AddRenderer("B");
    LoggingRenderer* c = AddRenderer("C");
    UpdateAllRenderers();
    RendererScene& scene = GetRendererScene();
    // An empty node with a left-over flag would show up here as a dash.
    auto dirtyNodes = [&scene] {
        std::vector<std::string> names;
        for (size_t i = 0; i < scene.GetNodeCount(); ++i)
        {
            if (scene.IsBoundsDirty(SceneHandle(i)))
                names.push_back(NodeNames()[i]);
        }
        return names;
    };
    scene.MarkBoundsDirty(b->GetSceneHandle());
    BindSettings({c, nullptr, a}, {0, 1, 2, 7, 0});
    scene.RebuildOcclusionIfNeeded();
    ASSERT_EQ(NodeNames(), (std::vector<std::string>{"C", "-", "A", "-", "-", "B"}));
    // The rebuild flushes the marks before it moves anything.
    EXPECT_EQ(dirtyNodes(), std::vector<std::string>{});

    scene.MarkBoundsDirty(a->GetSceneHandle());
    scene.MarkBoundsDirty(b->GetSceneHandle());
    a->SetEnabled(false);
    EXPECT_EQ(dirtyNodes(), std::vector<std::string>{"B"});
    scene.ClearOcclusion();
    ASSERT_EQ(NodeNames(), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(dirtyNodes(), std::vector<std::string>{"B"});
    // The dirty list holds handles, so clearing has to replace B's old handle 5 with its new one,
    // 1.
    EXPECT_EQ(scene.GetDirtyList().back(), b->GetSceneHandle());
}

TEST_F(OcclusionSceneTests, StoredBlock_IsWrittenBackAndDestroyingTheSettingsUnbindsIt)
{
    LoggingRenderer* a = AddRenderer("A");
    UpdateAllRenderers();
    SceneSettings* settings = BindSettings({a}, {0});
    RendererScene& scene = GetRendererScene();
    scene.RebuildOcclusionIfNeeded();
    // The scene points at the data of the settings and not at a copy, which is why destroying the
    // settings has to unbind it.
    ASSERT_EQ(scene.GetOcclusionData(), settings->GetOcclusionData());

    SceneSettings* copy = NewObject<SceneSettings>();
    LogCapture log;
    ReadStoredBytes(*copy, StoredBytesOf(*settings));
    EXPECT_TRUE(log.Messages().empty());
    ASSERT_TRUE(copy->HasOcclusionData());
    EXPECT_EQ(copy->GetOcclusionData()->GetBytes(), settings->GetOcclusionData()->GetBytes());

    DestroyObjectWithChecks(settings);
    EXPECT_EQ(scene.GetOcclusionData(), nullptr);
    EXPECT_TRUE(scene.IsOcclusionRebuildPending());
    EXPECT_EQ(scene.GetStaticNodeCount(), 0u);
    EXPECT_EQ(scene.GetNodes()[a->GetSceneHandle()].renderer, static_cast<BaseRenderer*>(a));
}

TEST_F(OcclusionSceneTests, CullWithOcclusion_UsesTheQueryAndFallsBackToPlanesWhenItFails)
{
    LoggingRenderer* inside = AddRenderer("inside", 0.0f);
    LoggingRenderer* outside = AddRenderer("outside", 9.0f);
    LoggingRenderer* dynamicInside = AddRenderer("dynamic", 0.5f);
    UpdateAllRenderers();
    // Object 1 stands for the renderer at x 9 but has its box at the origin, so the query and the
    // planes give different answers for it.
    BindSettings({inside, outside}, {0, 1});
    RendererScene& scene = GetRendererScene();
    scene.RebuildOcclusionIfNeeded();
    ASSERT_EQ(scene.GetStaticNodeCount(), 2u);
    // The objects' own boxes decide for the static nodes: both are at the origin.
    CullingParameters parameters = UnitViewParameters();
    parameters.nodeLists[0] = {scene.GetBounds(), scene.GetNodes(), scene.GetStaticNodeCount()};
    parameters.nodeLists[1] = {scene.GetDynamicBounds(), scene.GetDynamicNodes(), scene.GetDynamicNodeCount()};
    parameters.occlusionQuery = scene.GetOcclusionQuery();
    CullingOutput output;
    CullRenderersWithOcclusion(parameters, output);
    EXPECT_EQ(Indices(output.lists[0]), (std::vector<int>{0, 1}));
    // Indices count from the start of their own list: the dynamic renderer has handle 2, behind
    // two static nodes, and index 0 here.
    EXPECT_EQ(Indices(output.lists[1]), (std::vector<int>{0}));
    EXPECT_EQ(dynamicInside->GetSceneHandle(), 2);
    EXPECT_EQ(parameters.occlusionFlags, 0xFFFF);

    // A failing query: the flags are cleared and the planes decide.
    std::vector<OcclusionData::Entry> many(OcclusionQuery::kObjectCapacity + 1, OcclusionEntry(0, 0.0f));
    const std::vector<uint8_t> bytes = OcclusionData::Write(many, {});
    std::unique_ptr<OcclusionData> large = OcclusionData::Load(bytes.data(), bytes.size(), nullptr);
    // With one object more than its memory holds, this query fails. Its data need not be the
    // scene's, as the fallback tests the node lists' bounds.
    OcclusionQuery failing(*large);
    parameters.occlusionQuery = &failing;
    CullRenderersWithOcclusion(parameters, output);
    EXPECT_EQ(parameters.occlusionFlags, 0);
    // The renderer at x 9 drops out, as its own bounds now decide. Reusing the output replaces its
    // lists and does not add to them.
    EXPECT_EQ(Indices(output.lists[0]), (std::vector<int>{0}));
    EXPECT_EQ(Indices(output.lists[1]), (std::vector<int>{0}));
}

TEST_F(OcclusionSceneTests, PortalGates_FollowThePortalsThatBindThem)
{
    // The hook below captures nothing, so it can reach this list only because it is static. Being
    // static it also outlives the test, hence the clear.
    static std::vector<std::pair<int32_t, int>> bound;
    bound.clear();
    OcclusionPortalHooks hooks;
    // Portal 1000 is closed, portal 1001 names no live portal.
    hooks.bindGate = [](int32_t portal, int gate) {
        bound.emplace_back(portal, gate);
        // Zero closes the gate; -1, for a portal that is not there, leaves it open.
        return portal == 1000 ? 0 : -1;
    };
    // The link has to live while the rebuild runs, as the hook is called then; the optional lets
    // the test end it early.
    std::optional<OcclusionPortalLink> link(std::in_place, hooks);
    LoggingRenderer* a = AddRenderer("A");
    UpdateAllRenderers();
    BindSettings({a}, {0}, 2);
    RendererScene& scene = GetRendererScene();
    scene.RebuildOcclusionIfNeeded();
    // The gate states checked below have to outlast the link that supplied them.
    link.reset();
    EXPECT_EQ(bound, (std::vector<std::pair<int32_t, int>>{{1000, 0}, {1001, 1}}));

    const OcclusionQuery* query = scene.GetOcclusionQuery();
    ASSERT_NE(query, nullptr);
    EXPECT_FALSE(query->IsGateOpen(0));
    EXPECT_TRUE(query->IsGateOpen(1));
    const CullingParameters parameters = UnitViewParameters();
    OcclusionFrustum frustum;
    SetupOcclusionFrustum(parameters, frustum);
    // Object 0 sits inside both gates: the closed one shuts it in.
    EXPECT_FALSE(query->IsBoxVisible(frustum, scene.GetBounds()[0]));
    scene.SetGateState(0, true);
    EXPECT_TRUE(query->IsBoxVisible(frustum, scene.GetBounds()[0]));
}
} // namespace
