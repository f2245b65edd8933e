#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/RendererScene.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> gSceneEvents;

// A renderer that records what the scene tells it and can run a script-like
// action from inside its visibility callbacks.
class SceneTestRenderer final : public BaseRenderer
{
public:
    explicit SceneTestRenderer(std::string n, float x = 0.0f) : BaseRenderer(1), name(std::move(n)), centerX(x) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override
    {
        ++boundsUpdates;
        m_TransformInfo.worldAABB = AABB(Vector3f(centerX, 0, 0), Vector3f(1, 1, 1));
    }
    int GetLayer() const override { return layer; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
    void SetSceneHandle(int h) override { handle = h; }
    void RendererBecameVisible() override
    {
        BaseRenderer::RendererBecameVisible();
        gSceneEvents.push_back(name + " visible");
        if (onVisible)
            onVisible();
    }
    void RendererBecameInvisible() override
    {
        BaseRenderer::RendererBecameInvisible();
        gSceneEvents.push_back(name + " invisible");
        if (onInvisible)
            onInvisible();
    }
    // Lets a test move the renderer without the culling scene knowing.
    void MarkMoved(float x)
    {
        centerX = x;
        m_TransformInfoDirty = true;
    }

    std::string name;
    float centerX;
    int layer = 0;
    int handle = -1;
    int boundsUpdates = 0;
    std::function<void()> onVisible, onInvisible;
};

// One renderer per letter of nodes, named by it, in a box at x = 1; '-'
// adds an empty node there instead.
std::vector<std::unique_ptr<SceneTestRenderer>> FillScene(RendererScene& scene, const char* nodes)
{
    std::vector<std::unique_ptr<SceneTestRenderer>> renderers;
    for (const char* n = nodes; *n != '\0'; ++n)
    {
        if (*n == '-')
        {
            scene.AddNode(nullptr, 0, AABB::zero);
            continue;
        }
        renderers.push_back(std::make_unique<SceneTestRenderer>(std::string(1, *n), 1.0f));
        renderers.back()->handle = scene.AddRenderer(*renderers.back());
    }
    return renderers;
}

// Flushes the scene's dirty boxes and names the renderers whose box the
// flush refreshed, in the order given.
std::string FlushAndNameRefreshed(RendererScene& scene,
                                  const std::vector<std::unique_ptr<SceneTestRenderer>>& renderers)
{
    std::vector<int> updatesBefore;
    for (const auto& r : renderers)
        updatesBefore.push_back(r->boundsUpdates);
    scene.UpdateDirtyBounds();
    std::string refreshed;
    for (size_t i = 0; i < renderers.size(); ++i)
    {
        if (renderers[i]->boundsUpdates != updatesBefore[i])
            refreshed += renderers[i]->name;
    }
    return refreshed;
}

class RendererSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { gSceneEvents.clear(); }
    // Adds the renderers in order and stores their handles.
    void AddAll(std::vector<SceneTestRenderer*> renderers)
    {
        for (SceneTestRenderer* r : renderers)
            r->handle = scene.AddRenderer(*r);
    }
    RendererScene scene;
};

TEST_F(RendererSceneTest, RemovingANodeMovesTheLastIntoItsSlotWithItsState)
{
    SceneTestRenderer a("a", 1), b("b", 2), c("c", 3);
    AddAll({&a, &b, &c});
    ASSERT_EQ(scene.GetNodeCount(), 3u);
    // c visible this frame, and its box marked dirty: both move with it.
    const int visible[] = {2};
    scene.NotifyVisible(nullptr, 0, visible, 1);
    scene.MarkBoundsDirty(2);

    EXPECT_EQ(scene.RemoveRenderer(0), &a);
    ASSERT_EQ(scene.GetNodeCount(), 2u);
    EXPECT_EQ(c.handle, 0);
    EXPECT_EQ(scene.GetNodes()[0].renderer, &c);
    EXPECT_EQ(scene.GetBounds()[0].m_Center.x, 3.0f);
    EXPECT_EQ(scene.GetVisibility(0), RendererScene::kVisibleThisFrame | RendererScene::kBecameVisibleSent);
    EXPECT_TRUE(scene.IsBoundsDirty(0));
    EXPECT_EQ(scene.GetDirtyList().back(), 0);
    // The moved node is neither announced again nor forgotten.
    scene.NotifyVisible(nullptr, 0, nullptr, 0);
    scene.NotifyInvisible();
    scene.NotifyInvisible();
    EXPECT_EQ(gSceneEvents, (std::vector<std::string>{"c visible", "c invisible"}));

    // Removing the last node moves nothing.
    EXPECT_EQ(scene.RemoveRenderer(1), &b);
    EXPECT_EQ(scene.GetNodeCount(), 1u);
    EXPECT_EQ(c.handle, 0);
}

TEST_F(RendererSceneTest, InvalidHandlesAreLoggedAndChangeNothing)
{
    SceneTestRenderer a("a");
    AddAll({&a});
    for (int handle : {-1, 1, 7})
    {
        SCOPED_TRACE(handle);
        LogCapture log;
        EXPECT_EQ(scene.RemoveRenderer(handle), nullptr);
        EXPECT_EQ(log.CountOf("Invalid SceneHandle"), 1);
        EXPECT_EQ(scene.GetNodeCount(), 1u);
    }
}

TEST_F(RendererSceneTest, LockedSceneRefusesAdditionsAndDefersRemovalsHighestFirst)
{
    SceneTestRenderer r0("r0"), r1("r1"), r2("r2"), r3("r3"), r4("r4"), r5("r5"), late("late");
    AddAll({&r0, &r1, &r2, &r3, &r4, &r5});
    scene.SetLocked(true);
    EXPECT_EQ(scene.AddRenderer(late), -1);
    scene.RemoveRenderer(3);
    scene.RemoveRenderer(5);
    scene.RemoveRenderer(3);
    // The nodes stay, with their renderers, until the flush.
    EXPECT_EQ(scene.GetNodeCount(), 6u);
    EXPECT_EQ(scene.GetNodes()[3].renderer, &r3);
    EXPECT_TRUE(scene.GetNodes()[3].pendingRemoval);
    scene.SetLocked(false);
    scene.FlushPendingRemovals();
    // 5 first (the last node, nothing moves), then 3 (r4 moves into it).
    ASSERT_EQ(scene.GetNodeCount(), 4u);
    EXPECT_EQ(scene.GetNodes()[3].renderer, &r4);
    EXPECT_EQ(r4.handle, 3);
    EXPECT_FALSE(scene.GetNodes()[3].pendingRemoval);
    EXPECT_EQ(scene.GetPendingRemovalCount(), 0u);
}

TEST_F(RendererSceneTest, RemovalWhileOthersWait_IsDeferredSoNoWaitingNodeIsMoved)
{
    SceneTestRenderer a("a"), b("b"), c("c"), d("d");
    AddAll({&a, &b, &c, &d});
    scene.SetLocked(true);
    scene.RemoveRenderer(3);
    scene.SetLocked(false);
    // Unlocked, but d still waits: removing a now would move d into slot 0.
    EXPECT_EQ(scene.RemoveRenderer(0), nullptr);
    EXPECT_EQ(scene.GetNodeCount(), 4u);
    EXPECT_TRUE(scene.GetNodes()[0].pendingRemoval);
    scene.FlushPendingRemovals();
    ASSERT_EQ(scene.GetNodeCount(), 2u);
    EXPECT_EQ(scene.GetNodes()[0].renderer, &c);
    EXPECT_EQ(scene.GetNodes()[1].renderer, &b);
    EXPECT_EQ(c.handle, 0);
    for (size_t i = 0; i < scene.GetNodeCount(); ++i)
        EXPECT_FALSE(scene.GetNodes()[i].pendingRemoval);
}

TEST_F(RendererSceneTest, VisibilityIsAnnouncedOncePerFrameAndLostAtTheEndOfTheNextFrame)
{
    SceneTestRenderer a("a"), b("b");
    AddAll({&a, &b});
    const int both[] = {0, 1};
    const int onlyA[] = {0};
    // Frame 1: two cameras both see a and b.
    scene.NotifyVisible(nullptr, 0, both, 2);
    scene.NotifyVisible(nullptr, 0, both, 2);
    scene.NotifyInvisible();
    // Frame 2: only a is seen; b is told at the frame's end.
    scene.NotifyVisible(nullptr, 0, onlyA, 1);
    EXPECT_EQ(gSceneEvents, (std::vector<std::string>{"a visible", "b visible"}));
    scene.NotifyInvisible();
    EXPECT_EQ(gSceneEvents, (std::vector<std::string>{"a visible", "b visible", "b invisible"}));
    EXPECT_FALSE(b.IsSeenByCamera());
    EXPECT_TRUE(a.IsSeenByCamera());
}

TEST_F(RendererSceneTest, ScriptsRemovingRenderersInsideNotificationsAreDeferred)
{
    SceneTestRenderer a("a"), b("b"), c("c");
    AddAll({&a, &b, &c});
    // a's script disables b when a becomes visible and when it becomes
    // invisible; the pass must still reach every node exactly once.
    a.onVisible = [&] { scene.RemoveRenderer(b.handle); };
    const int all[] = {0, 1, 2};
    scene.NotifyVisible(nullptr, 0, all, 3);
    EXPECT_EQ(gSceneEvents, (std::vector<std::string>{"a visible", "c visible"}));
    scene.FlushPendingRemovals();
    ASSERT_EQ(scene.GetNodeCount(), 2u);
    EXPECT_EQ(c.handle, 1);

    gSceneEvents.clear();
    a.onInvisible = [&] { scene.RemoveRenderer(c.handle); };
    scene.NotifyInvisible();
    scene.NotifyInvisible();
    // c was pending removal when its turn came, so it is not called; the
    // removal is flushed at the end of the pass.
    EXPECT_EQ(gSceneEvents, (std::vector<std::string>{"a invisible"}));
    EXPECT_EQ(scene.GetNodeCount(), 1u);
}

TEST_F(RendererSceneTest, DirtyBoundsAreListedOnceAndRefreshedOnce)
{
    SceneTestRenderer a("a", 1);
    AddAll({&a});
    const int updatesAfterAdd = a.boundsUpdates;
    a.MarkMoved(9);
    scene.MarkBoundsDirty(0);
    scene.MarkBoundsDirty(0);
    EXPECT_EQ(scene.GetDirtyList().size(), 1u);
    scene.UpdateDirtyBounds();
    EXPECT_EQ(scene.GetBounds()[0].m_Center.x, 9.0f);
    EXPECT_EQ(a.boundsUpdates, updatesAfterAdd + 1);
    EXPECT_FALSE(scene.IsBoundsDirty(0));
    EXPECT_TRUE(scene.GetDirtyList().empty());
}

// A flush refreshes every node still marked, whatever happened to the other
// marked nodes since they were listed: cleaned by their renderer's own
// update (twice, even), or removed in each of the ways removal moves nodes.
TEST_F(RendererSceneTest, FlushRefreshesTheNodesStillMarkedAfterOthersAreCleanedOrRemoved)
{
    struct Case
    {
        const char* name;
        // The nodes' renderers (a, b, c; '-' adds an empty node there).
        const char* nodes;
        // Marked first, then the change made to the marked nodes.
        std::vector<SceneHandle> marked;
        std::function<void(RendererScene&)> change;
        // The renderers whose box the flush refreshes.
        std::string refreshed;
    };
    const Case cases[] = {
        {"cleaned by the renderer", "abc", {0, 2},
         [](RendererScene& s) {
             s.MarkBoundsClean(0);
             s.MarkBoundsClean(0);
         },
         "c"},
        {"a marked node removed, a clean last one moved in", "abc", {0, 1},
         [](RendererScene& s) { s.RemoveRenderer(0); }, "b"},
        {"the marked last node moved into a hole", "abc", {0, 2}, [](RendererScene& s) { s.RemoveRenderer(0); }, "c"},
        {"the marked last node removed", "abc", {1, 2}, [](RendererScene& s) { s.RemoveRenderer(2); }, "b"},
        {"a marked empty last node dropped", "ab-", {0, 1, 2}, [](RendererScene& s) { s.RemoveRenderer(0); }, "b"},
        {"a clean node removed", "abc", {1}, [](RendererScene& s) { s.RemoveRenderer(0); }, "b"},
        {"cleaned, then the marked last node moved over it", "abc", {0, 2},
         [](RendererScene& s) {
             s.MarkBoundsClean(0);
             s.RemoveRenderer(0);
         },
         "c"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RendererScene fresh;
        std::vector<std::unique_ptr<SceneTestRenderer>> renderers = FillScene(fresh, c.nodes);
        for (auto& r : renderers)
            r->MarkMoved(50.0f);
        for (SceneHandle handle : c.marked)
            fresh.MarkBoundsDirty(handle);
        c.change(fresh);
        EXPECT_EQ(FlushAndNameRefreshed(fresh, renderers), c.refreshed);
        for (size_t i = 0; i < fresh.GetNodeCount(); ++i)
        {
            EXPECT_FALSE(fresh.IsBoundsDirty(SceneHandle(i))) << i;
            const BaseRenderer* owner = fresh.GetNodes()[i].renderer;
            for (auto& r : renderers)
            {
                if (owner == r.get() && c.refreshed.find(r->name) != std::string::npos)
                {
                    EXPECT_EQ(fresh.GetBounds()[i].m_Center.x, 50.0f) << r->name;
                }
            }
        }
        EXPECT_TRUE(fresh.GetDirtyList().empty());
    }
}

// Each way nodes come, go and move must carry a node's dirty flag with it:
// the layout names each node's renderer, upper case while its box is marked
// dirty ('-' an empty node), and the flush must refresh exactly the marked
// renderers that are still in the scene.
TEST_F(RendererSceneTest, DirtyFlagsFollowTheirNodesThroughAddsRemovalsAndMoves)
{
    struct Case
    {
        const char* name;
        const char* nodes;
        std::vector<SceneHandle> marked;
        std::function<void(RendererScene&, SceneTestRenderer& extra)> change;
        const char* layout;
        std::string refreshed;
    };
    const Case cases[] = {
        {"a node added after a mark", "abc", {1}, [](RendererScene& s, SceneTestRenderer& e) { s.AddRenderer(e); },
         "aBce", "b"},
        {"a marked node removed, a clean last one moved in", "abcd", {0},
         [](RendererScene& s, SceneTestRenderer&) { s.RemoveRenderer(0); }, "dbc", ""},
        {"a clean node removed, the marked last one moved in", "abcd", {3},
         [](RendererScene& s, SceneTestRenderer&) { s.RemoveRenderer(0); }, "Dbc", "d"},
        {"the marked last node removed, then one added in its place", "abcd", {3},
         [](RendererScene& s, SceneTestRenderer& e) {
             s.RemoveRenderer(3);
             s.AddRenderer(e);
         },
         "abce", ""},
        {"a marked node removed, an empty last one dropped into it", "ab-", {1},
         [](RendererScene& s, SceneTestRenderer&) { s.RemoveRenderer(1); }, "a-", ""},
        {"a clean node removed, a marked empty last one dropped into it", "ab-", {2},
         [](RendererScene& s, SceneTestRenderer&) { s.RemoveRenderer(1); }, "a-", ""},
        {"removals deferred under the lock, then flushed", "abcde", {1, 4},
         [](RendererScene& s, SceneTestRenderer&) {
             s.SetLocked(true);
             s.RemoveRenderer(0);
             s.RemoveRenderer(3);
             s.SetLocked(false);
             s.FlushPendingRemovals();
         },
         "EBc", "be"},
        {"cleaned by the renderer, then marked again", "abc", {0, 2},
         [](RendererScene& s, SceneTestRenderer&) {
             s.MarkBoundsClean(0);
             s.MarkBoundsClean(2);
             s.MarkBoundsDirty(2);
         },
         "abC", "c"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RendererScene fresh;
        std::vector<std::unique_ptr<SceneTestRenderer>> renderers = FillScene(fresh, c.nodes);
        for (SceneHandle handle : c.marked)
            fresh.MarkBoundsDirty(handle);
        // "e" is not in the scene unless the change adds it.
        renderers.push_back(std::make_unique<SceneTestRenderer>("e"));
        c.change(fresh, *renderers.back());

        std::string layout;
        for (size_t i = 0; i < fresh.GetNodeCount(); ++i)
        {
            const auto* r = static_cast<const SceneTestRenderer*>(fresh.GetNodes()[i].renderer);
            const char letter = r != nullptr ? r->name[0] : '-';
            layout += fresh.IsBoundsDirty(SceneHandle(i)) ? char(letter - 'a' + 'A') : letter;
        }
        EXPECT_EQ(layout, c.layout);

        for (auto& r : renderers)
            r->MarkMoved(50.0f);
        EXPECT_EQ(FlushAndNameRefreshed(fresh, renderers), c.refreshed);
        for (size_t i = 0; i < fresh.GetNodeCount(); ++i)
            EXPECT_FALSE(fresh.IsBoundsDirty(SceneHandle(i))) << i;
    }
}

// The dirty list grows while it is filled (its first growths come at 1, 2, 4,
// ... entries): every node is listed once, in the order of its first mark.
TEST_F(RendererSceneTest, ManyDirtyNodesAreListedInTheOrderOfTheirFirstMark)
{
    constexpr int kCount = 37;
    std::vector<std::unique_ptr<SceneTestRenderer>> renderers;
    for (int i = 0; i < kCount; ++i)
    {
        renderers.push_back(std::make_unique<SceneTestRenderer>("r", float(i)));
        renderers.back()->handle = scene.AddRenderer(*renderers.back());
    }
    std::vector<SceneHandle> expected;
    for (int step = 0; step < 2 * kCount; ++step)
    {
        // Every node twice, in a scrambled order; only the first mark lists it.
        const SceneHandle handle = SceneHandle((step * 11) % kCount);
        if (step < kCount)
            expected.push_back(handle);
        renderers[size_t(handle)]->MarkMoved(float(100 + handle));
        scene.MarkBoundsDirty(handle);
    }
    const dynamic_array<SceneHandle>& listed = scene.GetDirtyList();
    EXPECT_EQ(std::vector<SceneHandle>(listed.begin(), listed.end()), expected);

    scene.UpdateDirtyBounds();
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(scene.GetBounds()[i].m_Center.x, float(100 + i)) << i;
    EXPECT_TRUE(scene.GetDirtyList().empty());
}
} // namespace
