#include "Runtime/objects/CloneObject.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Rendering/RendererTestFixture.h"
#include "tests/support/ByteBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using RendererComponentTests = RendererFixture;

TEST_F(RendererComponentTests, AddedAtRunTime_HasOneEmptySlotAndEntersTheSceneAtTheNextUpdate)
{
    LoggingRenderer* renderer = AddRenderer("A", 5.0f);
    ASSERT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_TRUE(renderer->GetMaterial(0).IsNull());
    EXPECT_FALSE(renderer->IsInScene());
    EXPECT_TRUE(renderer->IsQueuedForSceneUpdate());

    UpdateAllRenderers();
    ASSERT_TRUE(renderer->IsInScene());
    EXPECT_FALSE(renderer->IsQueuedForSceneUpdate());
    RendererScene& scene = GetRendererScene();
    ASSERT_EQ(scene.GetNodeCount(), 1u);
    EXPECT_EQ(scene.GetNodes()[0].renderer, static_cast<BaseRenderer*>(renderer));
    EXPECT_EQ(scene.GetBounds()[0].m_Center, Vector3f(5, 0, 0));
    EXPECT_EQ(scene.GetBounds()[0].m_Extent, Vector3f(1, 1, 1));
}

TEST_F(RendererComponentTests, Disabling_LeavesTheSceneAtOnceAndTellsScriptsOnlyWhenItHadBeenSeen)
{
    const struct
    {
        const char* name;
        bool seen;
        std::vector<std::string> onDisable;
    } cases[] = {
        // Becoming invisible raises the event after the message; leaving the
        // scene raises it once more.
        {"seen", true, {"OnBecameInvisible", "event 1", "event 1"}},
        {"never seen", false, {"event 1"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoggingRenderer* renderer = AddRenderer("A");
        UpdateAllRenderers();
        ASSERT_TRUE(renderer->IsInScene());
        if (c.seen)
        {
            SeeRenderer(*renderer);
            // Becoming visible raises the event before the message.
            EXPECT_EQ(gRendererLog.back(), "OnBecameVisible");
            EXPECT_EQ(gRendererLog[gRendererLog.size() - 2], "event 0");
            EXPECT_TRUE(renderer->IsSeenByCamera());
        }
        gRendererLog.clear();

        renderer->SetEnabled(false);
        EXPECT_FALSE(renderer->IsInScene());
        EXPECT_EQ(GetRendererScene().GetNodeCount(), 0u);
        EXPECT_FALSE(renderer->IsSeenByCamera());
        EXPECT_EQ(gRendererLog, c.onDisable);

        // Enabling only queues it; the next update puts it back.
        renderer->SetEnabled(true);
        EXPECT_FALSE(renderer->IsInScene());
        EXPECT_TRUE(renderer->IsQueuedForSceneUpdate());
        UpdateAllRenderers();
        EXPECT_TRUE(renderer->IsInScene());
        DestroyObjectWithChecks(renderer->GetGameObject());
        EXPECT_EQ(GetRendererScene().GetNodeCount(), 0u);
    }
}

TEST_F(RendererComponentTests, InactiveGameObject_ItsRendererIsNeverAdded)
{
    LoggingRenderer* renderer = AddRenderer("A");
    renderer->GetGameObject()->Deactivate(kNormalDeactivate);
    EXPECT_FALSE(renderer->IsQueuedForSceneUpdate());
    renderer->SetEnabled(true);
    renderer->SetVisible(true);
    renderer->QueueSceneUpdate(true);
    UpdateAllRenderers();
    EXPECT_FALSE(renderer->IsInScene());
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 0u);

    renderer->GetGameObject()->Activate();
    UpdateAllRenderers();
    EXPECT_TRUE(renderer->IsInScene());
}

TEST_F(RendererComponentTests, UpdatePass_TakesRenderersQueuedDuringItAndSkipsThoseUnqueued)
{
    LoggingRenderer* a = AddRenderer("A");
    LoggingRenderer* b = AddRenderer("B");
    LoggingRenderer* c = AddRenderer("C");
    UpdateAllRenderers();
    gRendererLog.clear();

    a->QueueSceneUpdate(true);
    c->QueueSceneUpdate(true);
    a->beforeUpdate = [b, c] {
        b->QueueSceneUpdate(true);
        c->QueueSceneUpdate(false);
    };
    UpdateQueuedRenderers();
    EXPECT_EQ(gRendererLog, (std::vector<std::string>{"update A", "update B"}));
    EXPECT_EQ(GetQueuedRendererCount(), 0);

    // The last one waiting queues another: the emptied queue takes it in.
    gRendererLog.clear();
    a->beforeUpdate = [c] { c->QueueSceneUpdate(true); };
    a->QueueSceneUpdate(true);
    UpdateQueuedRenderers();
    EXPECT_EQ(gRendererLog, (std::vector<std::string>{"update A", "update C"}));
    EXPECT_FALSE(c->IsQueuedForSceneUpdate());
    EXPECT_EQ(GetQueuedRendererCount(), 0);

    // One destroyed while it waits behind the renderer being updated.
    gRendererLog.clear();
    a->beforeUpdate = [b] { DestroyObjectWithChecks(b->GetGameObject()); };
    a->QueueSceneUpdate(true);
    b->QueueSceneUpdate(true);
    c->QueueSceneUpdate(true);
    UpdateQueuedRenderers();
    // Event 2: B is told it is about to be destroyed, then never updated.
    EXPECT_EQ(gRendererLog, (std::vector<std::string>{"update A", "event 2", "update C"}));
    EXPECT_EQ(GetQueuedRendererCount(), 0);
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 2u);
}

// Renderers that come and go many times between passes leave emptied places
// behind; the queue drops them as it grows and still hands out the waiting
// renderers once each, in the order they last joined.
TEST_F(RendererComponentTests, QueueChurnBetweenPasses_KeepsEachWaitingRendererOnceInJoiningOrder)
{
    LoggingRenderer* a = AddRenderer("A");
    LoggingRenderer* b = AddRenderer("B");
    LoggingRenderer* c = AddRenderer("C");
    UpdateAllRenderers();
    gRendererLog.clear();

    a->QueueSceneUpdate(true);
    for (int round = 0; round < 200; ++round)
    {
        b->QueueSceneUpdate(true);
        c->QueueSceneUpdate(true);
        b->QueueSceneUpdate(false);
        if (round % 3 == 0)
            c->QueueSceneUpdate(false);
    }
    // Round 199 left C waiting; A waited throughout; B joins last.
    b->QueueSceneUpdate(true);
    EXPECT_EQ(GetQueuedRendererCount(), 3);
    for (LoggingRenderer* r : {a, b, c})
        EXPECT_TRUE(r->IsQueuedForSceneUpdate()) << r->GetName();
    UpdateQueuedRenderers();
    EXPECT_EQ(gRendererLog, (std::vector<std::string>{"update A", "update C", "update B"}));
    EXPECT_EQ(GetQueuedRendererCount(), 0);
    for (LoggingRenderer* r : {a, b, c})
        EXPECT_FALSE(r->IsQueuedForSceneUpdate()) << r->GetName();
}

TEST_F(RendererComponentTests, RefusedRenderers_WaitOnceEachAndMayBeUnqueuedOrDestroyedMeanwhile)
{
    LoggingRenderer* a = AddRenderer("A");
    LoggingRenderer* b = AddRenderer("B");
    LoggingRenderer* c = AddRenderer("C");
    LoggingRenderer* d = AddRenderer("D");
    GetRendererScene().SetLocked(true);
    // Queued again by its own update just before the refusal: it still
    // waits once, and the pass ends.
    a->beforeUpdate = [a] { a->QueueSceneUpdate(true); };
    UpdateAllRenderers();
    a->beforeUpdate = nullptr;
    EXPECT_EQ(gRendererLog, (std::vector<std::string>{"update A", "update B", "update C", "update D"}));
    EXPECT_EQ(GetQueuedRendererCount(), 4);
    for (LoggingRenderer* r : {a, b, c, d})
        EXPECT_TRUE(r->IsQueuedForSceneUpdate()) << r->GetName();

    b->QueueSceneUpdate(false);
    EXPECT_FALSE(b->IsQueuedForSceneUpdate());
    // Already waiting: keeps its place.
    c->QueueSceneUpdate(true);
    DestroyObjectWithChecks(d);
    EXPECT_EQ(GetQueuedRendererCount(), 2);
    LoggingRenderer* e = AddRenderer("E");
    GetRendererScene().SetLocked(false);

    gRendererLog.clear();
    UpdateAllRenderers();
    EXPECT_EQ(gRendererLog, (std::vector<std::string>{"update A", "update C", "update E"}));
    EXPECT_FALSE(b->IsInScene());
    for (LoggingRenderer* r : {a, c, e})
        EXPECT_TRUE(r->IsInScene()) << r->GetName();
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 3u);
    EXPECT_EQ(GetQueuedRendererCount(), 0);
}

TEST_F(RendererComponentTests, RefusedWhileTheSceneIsLocked_IsTriedFirstByTheNextPass)
{
    LoggingRenderer* a = AddRenderer("A");
    LoggingRenderer* b = AddRenderer("B");
    GetRendererScene().SetLocked(true);
    UpdateAllRenderers();
    EXPECT_FALSE(a->IsInScene());
    EXPECT_FALSE(b->IsInScene());
    // Still refused while the lock holds, and the pass still ends.
    UpdateAllRenderers();
    EXPECT_EQ(GetQueuedRendererCount(), 2);
    GetRendererScene().SetLocked(false);

    LoggingRenderer* c = AddRenderer("C");
    gRendererLog.clear();
    UpdateAllRenderers();
    EXPECT_EQ(gRendererLog, (std::vector<std::string>{"update A", "update B", "update C"}));
    for (LoggingRenderer* r : {a, b, c})
        EXPECT_TRUE(r->IsInScene()) << r->GetName();
    EXPECT_EQ(GetQueuedRendererCount(), 0);
}

TEST_F(RendererComponentTests, SubsetIndices_FollowTheMaterialCount)
{
    LoggingRenderer* renderer = AddRenderer("A");
    renderer->SetMaterialCount(3);
    renderer->SetSubsetIndex(2, 7);
    EXPECT_EQ(Subsets(*renderer), (std::vector<UInt32>{0, 1, 7}));
    renderer->SetMaterialCount(5);
    EXPECT_EQ(Subsets(*renderer), (std::vector<UInt32>{0, 1, 7, 3, 4}));
    EXPECT_EQ(renderer->GetSubsetIndex(2), 7);
    renderer->SetMaterialCount(2);
    EXPECT_EQ(Subsets(*renderer), (std::vector<UInt32>{0, 1}));

    // Without subsets a slot draws its own submesh, and the array stays empty.
    renderer->ClearSubsetIndices();
    renderer->SetMaterialCount(4);
    EXPECT_TRUE(renderer->GetSubsetIndices().empty());
    EXPECT_EQ(renderer->GetSubsetIndex(3), 3);
}

TEST_F(RendererComponentTests, BoundsChanges_ListTheNodeOnceAndASlotOutsideTheSubsetsStillCounts)
{
    LoggingRenderer* renderer = AddRenderer("A");
    renderer->SetMaterialCount(2);
    UpdateAllRenderers();
    RendererScene& scene = GetRendererScene();
    scene.UpdateDirtyBounds();
    ASSERT_TRUE(scene.GetDirtyList().empty());

    renderer->SetSubsetIndex(2, 9);
    EXPECT_EQ(Subsets(*renderer), (std::vector<UInt32>{0, 1}));
    renderer->BoundsChanged();
    EXPECT_EQ(scene.GetDirtyList().size(), 1u);

    // Moving the transform marks it through the transform message; the flush
    // takes the new box (drawn with its own transform again once the subsets
    // are gone).
    renderer->ClearSubsetIndices();
    scene.UpdateDirtyBounds();
    renderer->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 3, 0));
    ASSERT_EQ(scene.GetDirtyList().size(), 1u);
    scene.UpdateDirtyBounds();
    EXPECT_EQ(scene.GetBounds()[renderer->GetSceneHandle()].m_Center, Vector3f(0, 3, 0));
}

TEST_F(RendererComponentTests, RenderTransform_BatchedRenderersUseTheirRootOrTheDefaultWhenItIsGone)
{
    ASSERT_NE(GetDefaultBatchTransform(), nullptr);
    EXPECT_EQ(GetDefaultBatchTransform()->GetGameObject()->GetHideFlags(), 13);

    LoggingRenderer* renderer = AddRenderer("A");
    const char* components[] = {"Transform", nullptr};
    GameObject* root = CreateGameObject("Root", components);
    renderer->SetStaticBatchRoot(PPtr<Transform>(root->GetTransform()));
    Transform* own = renderer->GetGameObject()->GetTransform();
    // No subsets: never batched, so its own transform.
    EXPECT_EQ(renderer->GetRenderTransform(), own);

    renderer->SetSubsetIndex(0, 0);
    EXPECT_EQ(renderer->GetRenderTransform(), root->GetTransform());
    DestroyObjectWithChecks(root);
    EXPECT_EQ(renderer->GetRenderTransform(), GetDefaultBatchTransform());
}

// The render transform is kept between calls; each of these changes must make
// the next pass find the game object's transform again (the old one stays
// alive, so a stale answer would still place the box at 0).
TEST_F(RendererComponentTests, RenderTransform_IsFoundAgainAfterTheComponentsOrTheGameObjectChange)
{
    const struct
    {
        const char* name;
        void (*change)(LoggingRenderer& renderer);
    } cases[] = {
        {"the transform replaced",
         [](LoggingRenderer& renderer) {
             GameObject& gameObject = *renderer.GetGameObject();
             gameObject.RemoveComponentAtIndex(gameObject.GetComponentIndex(gameObject.GetTransform()));
             std::string error;
             auto* transform =
                 static_cast<Transform*>(AddComponent(gameObject, Transform::kClassID, nullptr, &error));
             ASSERT_NE(transform, nullptr) << error;
             transform->SetPosition(Vector3f(7, 0, 0));
         }},
        {"the renderer moved to another game object",
         [](LoggingRenderer& renderer) {
             GameObject& from = *renderer.GetGameObject();
             from.RemoveComponentAtIndex(from.GetComponentIndex(&renderer));
             const char* components[] = {"Transform", nullptr};
             GameObject* to = CreateGameObject("B", components);
             to->GetTransform()->SetPosition(Vector3f(7, 0, 0));
             to->AttachComponent(renderer);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoggingRenderer* renderer = AddRenderer("A");
        UpdateAllRenderers();
        ASSERT_EQ(renderer->GetRenderTransform(), renderer->GetGameObject()->GetTransform());

        c.change(*renderer);
        EXPECT_EQ(renderer->GetRenderTransform(), renderer->GetGameObject()->GetTransform());
        renderer->TransformChanged();
        renderer->QueueSceneUpdate(true);
        UpdateQueuedRenderers();
        ASSERT_TRUE(renderer->IsInScene());
        EXPECT_EQ(GetRendererScene().GetBounds()[renderer->GetSceneHandle()].m_Center, Vector3f(7, 0, 0));
        DestroyObjectWithChecks(renderer->GetGameObject());
    }
}

// The box of the local box's corners put through the matrices in turn.
AABB BoxOfCorners(const AABB& local, const Matrix4x4f& first, const Matrix4x4f* then)
{
    Vector3f corners[8];
    local.GetCorners(corners);
    Vector3f low(1e30f, 1e30f, 1e30f);
    Vector3f high(-1e30f, -1e30f, -1e30f);
    for (const Vector3f& corner : corners)
    {
        Vector3f p = first.MultiplyPoint3(corner);
        if (then != nullptr)
            p = then->MultiplyPoint3(p);
        for (int axis = 0; axis < 3; ++axis)
        {
            low[axis] = std::min(low[axis], p[axis]);
            high[axis] = std::max(high[axis], p[axis]);
        }
    }
    return AABB((high + low) * 0.5f, (high - low) * 0.5f);
}

void ExpectNearBox(const AABB& actual, const AABB& expected)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR(actual.m_Center[axis], expected.m_Center[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(actual.m_Extent[axis], expected.m_Extent[axis], 1e-4f) << "axis " << axis;
    }
}

// A renderer of a plain class: the update pass refreshes it inline, and a move
// alone does not take its local box again (the count shows when it is).
class PlainRenderer final : public Renderer
{
    NEXIL_DECLARE_OBJECT_CLASS(PlainRenderer, Renderer, 230, false)

public:
    PlainRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(1, label, mode)
    {
        UsePlainSceneUpdate<PlainRenderer>();
    }
    void Render(int, const ChannelAssigns&) override {}
    void UpdateLocalAABB() override
    {
        ++localBoxReads;
        m_TransformInfo.localAABB = localBox;
    }
    AABB localBox = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    int localBoxReads = 0;
};

class PlainRendererTests : public RendererFixture
{
protected:
    void RegisterExtraClasses() override
    {
        Object::RegisterClassCallbacks(PlainRenderer::kClassID, &PlainRenderer::RegisterClass, nullptr, nullptr,
                                       nullptr);
    }
    PlainRenderer* AddPlainRenderer(const char* name)
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject(name, components);
        std::string error;
        auto* renderer =
            static_cast<PlainRenderer*>(AddComponent(*gameObject, PlainRenderer::kClassID, nullptr, &error));
        EXPECT_NE(renderer, nullptr) << error;
        return renderer;
    }
};

// What the update pass leaves in the cached placement, for each kind of world
// scale under a rotated parent: the world box always from the whole world
// matrix; without a non-uniform scale the matrix stays whole and the inverse
// scale is that of the chain; with one, the matrix keeps only position and
// rotation, the scale moves into the local box and the inverse scale is 1.
// Checked after the renderer enters the scene, after it moves, after only its
// local box changed (the cached matrix may then lack the scale), and after
// the parent's scale is taken away (the local box may then hold the old one).
template <class R> void ExpectEachKindOfWorldScale(const std::function<R*()>& addRenderer)
{
    const struct
    {
        const char* name;
        Vector3f parentScale;
    } cases[] = {
        {"unscaled", Vector3f(1, 1, 1)},
        {"uniform", Vector3f(2, 2, 2)},
        {"mirrored uniform", Vector3f(-1, -1, -1)},
        {"non-uniform", Vector3f(3, 1, 0.5f)},
        {"mirrored non-uniform", Vector3f(1, -2, 0.5f)},
    };
    const AABB localBox(Vector3f(0.5f, -1, 2), Vector3f(1, 0.5f, 2));
    const AABB changedBox(Vector3f(-1, 0, 1), Vector3f(0.25f, 3, 1));
    const char* components[] = {"Transform", nullptr};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Transform* parent = CreateGameObject("Parent", components)->GetTransform();
        parent->SetPosition(Vector3f(1, 2, 3));
        parent->SetLocalRotation(EulerToQuaternion(Vector3f(0.3f, 0.5f, 0.0f)));
        parent->SetLocalScale(c.parentScale);
        R* renderer = addRenderer();
        renderer->localBox = localBox;
        Transform* transform = renderer->GetGameObject()->GetTransform();
        transform->SetParent(parent, kSetParentDefault);
        transform->SetLocalPosition(Vector3f(0.5f, -1, 2));
        // Turned against the parent's axes, so that a non-uniform parent
        // scale shears the renderer's world matrix.
        transform->SetLocalRotation(EulerToQuaternion(Vector3f(0.0f, 0.7f, 0.4f)));
        for (const char* pass : {"entering", "moved", "box changed", "scale taken away"})
        {
            SCOPED_TRACE(pass);
            const std::string step = pass;
            if (step == "moved")
            {
                transform->SetLocalPosition(Vector3f(-2, 1, 0.25f));
                renderer->TransformChanged();
            }
            else if (step == "box changed")
            {
                renderer->localBox = changedBox;
                renderer->BoundsChanged();
            }
            else if (step == "scale taken away")
            {
                parent->SetLocalScale(Vector3f(1, 1, 1));
                renderer->TransformChanged();
            }
            renderer->QueueSceneUpdate(true);
            UpdateAllRenderers();
            ASSERT_TRUE(renderer->IsInScene());

            const AABB& expectedLocal = renderer->localBox;
            Matrix4x4f world;
            const TransformScaleType type = transform->GetLocalToWorldMatrix(world);
            const TransformInfo& info = renderer->GetTransformInfo();
            EXPECT_EQ(info.transformType, uint32_t(type));
            ExpectNearBox(info.worldAABB, BoxOfCorners(expectedLocal, world, nullptr));
            EXPECT_EQ(GetRendererScene().GetBounds()[renderer->GetSceneHandle()], info.worldAABB);
            EXPECT_FALSE(GetRendererScene().IsBoundsDirty(renderer->GetSceneHandle()));
            if ((type & kNonUniformScaleTransform) != 0)
            {
                Matrix4x4f positionAndRotation;
                transform->GetLocalToWorldMatrixNoScale(positionAndRotation);
                Matrix4x4f toLocal;
                transform->GetWorldToLocalMatrixNoScale(toLocal);
                EXPECT_TRUE(CompareApproximately(info.worldMatrix, positionAndRotation, 1e-4f));
                ExpectNearBox(info.localAABB, BoxOfCorners(expectedLocal, world, &toLocal));
                EXPECT_EQ(info.invScale, 1.0f);
            }
            else
            {
                EXPECT_TRUE(CompareApproximately(info.worldMatrix, world, 1e-6f));
                EXPECT_EQ(info.localAABB, expectedLocal);
                const float scale = step == "scale taken away" ? 1.0f : c.parentScale.x;
                EXPECT_FLOAT_EQ(info.invScale, 1.0f / scale);
            }
        }
        DestroyObjectWithChecks(renderer->GetGameObject());
        DestroyObjectWithChecks(parent->GetGameObject());
    }
}

TEST_F(RendererComponentTests, TransformInfo_TakesEachKindOfWorldScaleIntoTheBoxMatrixAndInverseScale)
{
    ExpectEachKindOfWorldScale<LoggingRenderer>([this] { return AddRenderer("A"); });
}

TEST_F(PlainRendererTests, TransformInfo_TakesEachKindOfWorldScaleIntoTheBoxMatrixAndInverseScale)
{
    ExpectEachKindOfWorldScale<PlainRenderer>([this] { return AddPlainRenderer("A"); });
}

// The inline refresh of a plain class stands only while nothing the scene
// membership depends on changed: each such change between passes reaches the
// node as the full update would have it. An unscaled move takes the world box
// again without reading the local box.
TEST_F(PlainRendererTests, UpdatePass_MovesTheBoxAloneAndSeesEachChangeOfTheGameObject)
{
    using Step = std::function<void(PlainRenderer&)>;
    const struct
    {
        const char* name;
        Step change;
        bool inScene;
        int layer;
    } cases[] = {
        {"moved only", [](PlainRenderer&) {}, true, 0},
        {"layer set", [](PlainRenderer& r) { r.GetGameObject()->SetLayer(9); }, true, 9},
        {"game object deactivated", [](PlainRenderer& r) { r.GetGameObject()->Deactivate(kNormalDeactivate); },
         false, 0},
        {"disabled", [](PlainRenderer& r) { r.SetEnabled(false); }, false, 0},
        {"node moved by an earlier one's removal",
         [](PlainRenderer& r)
         {
             ASSERT_GT(r.GetSceneHandle(), 0);
             Renderer* first = static_cast<Renderer*>(GetRendererScene().GetNodes()[0].renderer);
             DestroyObjectWithChecks(first->GetGameObject());
             ASSERT_EQ(r.GetSceneHandle(), 0);
         },
         true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int32_t before = AddPlainRenderer("before")->GetInstanceID();
        PlainRenderer* renderer = AddPlainRenderer(c.name);
        UpdateAllRenderers();
        ASSERT_TRUE(renderer->IsInScene());
        const int readsAfterEntering = renderer->localBoxReads;
        EXPECT_EQ(readsAfterEntering, 1);

        c.change(*renderer);
        Transform* transform = renderer->GetGameObject()->GetTransform();
        transform->SetPosition(Vector3f(4, -2, 1));
        renderer->TransformChanged();
        renderer->QueueSceneUpdate(true);
        UpdateAllRenderers();
        ASSERT_EQ(renderer->IsInScene(), c.inScene);
        if (c.inScene)
        {
            const SceneHandle handle = renderer->GetSceneHandle();
            const AABB expected(renderer->localBox.m_Center + Vector3f(4, -2, 1), renderer->localBox.m_Extent);
            ExpectNearBox(GetRendererScene().GetBounds()[handle], expected);
            EXPECT_EQ(GetRendererScene().GetNodes()[handle].layer, c.layer);
            EXPECT_FALSE(GetRendererScene().IsBoundsDirty(handle));
            EXPECT_EQ(renderer->localBoxReads, readsAfterEntering);
        }
        GetRendererScene().UpdateDirtyBounds();
        if (Object* left = Object::FindLoadedObject(before))
            DestroyObjectWithChecks(static_cast<Renderer*>(left)->GetGameObject());
        DestroyObjectWithChecks(renderer->GetGameObject());
    }
}

// Once placed, a plain renderer's box is refreshed from the scene's packed
// record and its transform, by the queue pass and by the flush of moved
// nodes alike: each change the record does not cover sends it through the
// renderer once, and the node, the scene box and the renderer's own
// placement (refreshed when read) all agree with a full refresh.
TEST_F(PlainRendererTests, PlacedRenderer_EachChangeTheRecordDoesNotCoverReachesTheNode)
{
    using Step = std::function<void(PlainRenderer&, Transform& parent)>;
    const AABB otherBox(Vector3f(-1, 2, 0.5f), Vector3f(2, 0.25f, 1));
    const struct
    {
        const char* name;
        Step change;
        bool readsLocalBox;
    } cases[] = {
        {"moved only", [](PlainRenderer&, Transform&) {}, false},
        {"local box changed",
         [&](PlainRenderer& r, Transform&)
         {
             r.localBox = otherBox;
             r.BoundsChanged();
         },
         true},
        {"parent scaled uniformly", [](PlainRenderer&, Transform& p) { p.SetLocalScale(Vector3f(2, 2, 2)); }, true},
        {"parent scaled non-uniformly", [](PlainRenderer&, Transform& p) { p.SetLocalScale(Vector3f(3, 1, 0.5f)); },
         true},
        {"another object made", [](PlainRenderer&, Transform&) { CreateGameObject("Other", nullptr); }, false},
        {"layer set", [](PlainRenderer& r, Transform&) { r.GetGameObject()->SetLayer(7); }, false},
    };
    const char* components[] = {"Transform", nullptr};
    for (const bool queued : {true, false})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(queued ? "queue pass" : "flush");
            // The refresh the case goes through: a moved renderer is marked by
            // its transform's message either way.
            const auto refresh = [queued](PlainRenderer& r)
            {
                if (queued)
                {
                    r.QueueSceneUpdate(true);
                    UpdateAllRenderers();
                }
                else
                {
                    EXPECT_TRUE(GetRendererScene().IsBoundsDirty(r.GetSceneHandle()));
                    GetRendererScene().UpdateDirtyBounds();
                }
            };
            Transform* parent = CreateGameObject("Parent", components)->GetTransform();
            parent->SetLocalRotation(EulerToQuaternion(Vector3f(0.2f, 0.6f, 0.0f)));
            PlainRenderer* renderer = AddPlainRenderer(c.name);
            Transform* transform = renderer->GetGameObject()->GetTransform();
            transform->SetParent(parent, kSetParentDefault);
            transform->SetLocalRotation(EulerToQuaternion(Vector3f(0.0f, 0.4f, 0.3f)));
            UpdateAllRenderers();
            ASSERT_TRUE(renderer->IsInScene());
            const size_t handle = size_t(renderer->GetSceneHandle());
            ASSERT_NE(GetRendererScene().GetPlacementFlags(handle) & RendererScene::kPlacementKept, 0);

            c.change(*renderer, *parent);
            transform->SetLocalPosition(Vector3f(1, -3, 2));
            const int readsBefore = renderer->localBoxReads;
            refresh(*renderer);
            ASSERT_EQ(size_t(renderer->GetSceneHandle()), handle);
            EXPECT_EQ(renderer->localBoxReads > readsBefore, c.readsLocalBox);

            Matrix4x4f world;
            transform->GetLocalToWorldMatrix(world);
            const AABB expected = BoxOfCorners(renderer->localBox, world, nullptr);
            ExpectNearBox(GetRendererScene().GetBounds()[handle], expected);
            EXPECT_FALSE(GetRendererScene().IsBoundsDirty(SceneHandle(handle)));
            EXPECT_EQ(GetRendererScene().GetNodes()[handle].layer, renderer->GetGameObject()->GetLayer());
            EXPECT_FALSE(renderer->IsQueuedForSceneUpdate());
            EXPECT_EQ(renderer->GetTransformInfo().worldAABB, GetRendererScene().GetBounds()[handle]);
            EXPECT_EQ(renderer->GetTransformInfo().transformType, uint32_t(transform->GetLocalToWorldMatrix(world)));

            // Moved again with nothing else changed: a renderer refreshed by the
            // queue pass has its record kept once more wherever the world matrix
            // carries no scale.
            const bool scaled = renderer->GetTransformInfo().transformType != 0;
            if (queued)
            {
                EXPECT_EQ((GetRendererScene().GetPlacementFlags(handle) & RendererScene::kPlacementKept) != 0, !scaled);
            }
            transform->SetLocalPosition(Vector3f(-2, 0, 1));
            refresh(*renderer);
            transform->GetLocalToWorldMatrix(world);
            ExpectNearBox(GetRendererScene().GetBounds()[handle], BoxOfCorners(renderer->localBox, world, nullptr));
            DestroyObjectWithChecks(renderer->GetGameObject());
            DestroyObjectWithChecks(parent->GetGameObject());
        }
    }
}

// The queue marks of placed renderers live on their nodes: they follow a node
// moved by another's removal, are counted and cleared like the queue of
// renderers, and a renderer that leaves the scene while marked keeps waiting
// (and enters again if it should be seen). One destroyed while the scene is
// locked is never reached through its node.
TEST_F(PlainRendererTests, PlacedRenderers_QueueMarksFollowTheirNodesAndTheirRenderers)
{
    PlainRenderer* a = AddPlainRenderer("A");
    PlainRenderer* b = AddPlainRenderer("B");
    PlainRenderer* c = AddPlainRenderer("C");
    UpdateAllRenderers();
    RendererScene& scene = GetRendererScene();
    ASSERT_EQ(c->GetSceneHandle(), 2);
    const AABB unit = a->localBox;

    for (PlainRenderer* r : {b, c})
    {
        r->GetGameObject()->GetTransform()->SetPosition(Vector3f(5, 0, 0));
        r->TransformChanged();
        r->QueueSceneUpdate(true);
        r->QueueSceneUpdate(true);
    }
    EXPECT_EQ(GetQueuedRendererCount(), 2);
    EXPECT_FALSE(a->IsQueuedForSceneUpdate());
    // A's removal moves C into node 0; its mark goes with it.
    DestroyObjectWithChecks(a->GetGameObject());
    ASSERT_EQ(c->GetSceneHandle(), 0);
    EXPECT_TRUE(c->IsQueuedForSceneUpdate());
    EXPECT_EQ(GetQueuedRendererCount(), 2);
    UpdateAllRenderers();
    EXPECT_EQ(GetQueuedRendererCount(), 0);
    const AABB moved(unit.m_Center + Vector3f(5, 0, 0), unit.m_Extent);
    for (PlainRenderer* r : {b, c})
    {
        EXPECT_FALSE(r->IsQueuedForSceneUpdate()) << r->GetName();
        ExpectNearBox(scene.GetBounds()[r->GetSceneHandle()], moved);
    }

    // Unqueued again before the pass: its box stays where it was.
    b->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 7, 0));
    b->TransformChanged();
    b->QueueSceneUpdate(true);
    b->QueueSceneUpdate(false);
    EXPECT_EQ(GetQueuedRendererCount(), 0);
    UpdateQueuedRenderers();
    ExpectNearBox(scene.GetBounds()[b->GetSceneHandle()], moved);

    // Hidden and shown again while marked: out of the scene at once, still
    // waiting, and back in with its new box after the pass.
    c->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 0, 9));
    c->TransformChanged();
    c->QueueSceneUpdate(true);
    c->SetVisible(false);
    EXPECT_FALSE(c->IsInScene());
    c->SetVisible(true);
    EXPECT_TRUE(c->IsQueuedForSceneUpdate());
    EXPECT_EQ(GetQueuedRendererCount(), 1);
    UpdateAllRenderers();
    ASSERT_TRUE(c->IsInScene());
    ExpectNearBox(scene.GetBounds()[c->GetSceneHandle()], AABB(unit.m_Center + Vector3f(0, 0, 9), unit.m_Extent));

    // Destroyed while the scene is locked: the node waits for its removal,
    // the mark does not.
    c->TransformChanged();
    c->QueueSceneUpdate(true);
    scene.SetLocked(true);
    DestroyObjectWithChecks(c->GetGameObject());
    EXPECT_EQ(GetQueuedRendererCount(), 0);
    scene.SetLocked(false);
    UpdateAllRenderers();
    scene.FlushPendingRemovals();
    EXPECT_EQ(scene.GetNodeCount(), 1u);
    EXPECT_EQ(GetQueuedRendererCount(), 0);
}

TEST_F(RendererComponentTests, StoredForm_ListsItsFieldsInOrderAndRoundTrips)
{
    LoggingRenderer* renderer = AddRenderer("A");
    TypeTree tree;
    GenerateTypeTree(*renderer, tree, 0);
    EXPECT_EQ(tree.type, "Renderer");
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.children)
    {
        if (child.name != "m_GameObject")
            fields.push_back(child.name + ":" + child.type + ":" + std::to_string(child.metaFlags & 0xA00001));
    }
    EXPECT_EQ(fields, (std::vector<std::string>{
                          "m_Enabled:bool:1", "m_CastShadows:bool:0", "m_ReceiveShadows:bool:0",
                          "m_LightmapIndex:UInt8:8388609", "m_LightmapTilingOffset:Vector4f:10485761",
                          "m_Materials:vector:0", "m_SubsetIndices:vector:1",
                          "m_StaticBatchRoot:PPtr<Transform>:1", "m_UseLightProbes:bool:0",
                          "m_LightProbeAnchor:PPtr<Transform>:0", "m_SortingLayerID:unsigned int:1",
                          "m_SortingOrder:SInt16:1"}));
    const TypeTree* data = tree.FindChildByPath("m_Materials.Array.data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->type, "PPtr<Material>");

    // The layer index comes from the tag manager when the form is read.
    TagManager* tags = NewObject<TagManager>();
    tags->SetSortingLayers({{"Default", 0, 0}, {"Back", 1, 111}, {"Front", 2, 222}});
    SetManagerInSlot(ManagerContext::kTagManager, tags);

    renderer->SetMaterialCount(2);
    renderer->SetMaterial(PPtr<Material>(4242), 1);
    renderer->SetSubsetIndex(1, 3);
    renderer->SetLightmapIndex(7);
    renderer->SetLightmapTilingOffset(Vector4f(0.5f, 0.25f, 0.125f, 2.0f));
    renderer->SetCastShadows(false);
    renderer->SetUseLightProbes(true);
    renderer->SetLightProbeAnchor(PPtr<Transform>(77));
    std::vector<UInt8> bytes = StoredBytesOf(*renderer);
    // The sorting fields have no setter of their own: patch the last two
    // words (layer ID 222, order -1 with its padding).
    ASSERT_GE(bytes.size(), 8u);
    const UInt32 layerID = 222;
    const SInt16 order = -1;
    std::memcpy(&bytes[bytes.size() - 8], &layerID, 4);
    std::memcpy(&bytes[bytes.size() - 4], &order, 2);

    const char* components[] = {"Transform", nullptr};
    GameObject* other = CreateGameObject("B", components);
    std::string error;
    auto* copy = static_cast<LoggingRenderer*>(AddComponent(*other, LoggingRenderer::kClassID, nullptr, &error));
    ReadStoredBytes(*copy, bytes);
    copy->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(copy->GetMaterialCount(), 2);
    EXPECT_EQ(copy->GetMaterial(1).GetInstanceID(), 4242);
    EXPECT_EQ(Subsets(*copy), (std::vector<UInt32>{0, 3}));
    EXPECT_EQ(copy->GetLightmapIndexInt(), 7);
    EXPECT_EQ(copy->GetLightmapTilingOffset(), Vector4f(0.5f, 0.25f, 0.125f, 2.0f));
    EXPECT_FALSE(copy->GetCastShadows());
    EXPECT_TRUE(copy->GetReceiveShadows());
    EXPECT_TRUE(copy->GetUseLightProbes());
    EXPECT_EQ(copy->GetLightProbeAnchor().GetInstanceID(), 77);
    EXPECT_EQ(copy->GetSortingLayerID(), 222u);
    EXPECT_EQ(copy->GetSortingOrder(), -1);
    EXPECT_EQ(copy->GetSortingLayerIndex(), 2);
    EXPECT_EQ(copy->GetSortingKey(), 0xFFFF0002u);
}

TEST_F(RendererComponentTests, LightProbePointAndOwnProperties_UseTheAnchorAndMakeTheBlockOnce)
{
    LoggingRenderer* renderer = AddRenderer("A");
    const char* components[] = {"Transform", nullptr};
    GameObject* anchor = CreateGameObject("Anchor", components);
    anchor->GetTransform()->SetPosition(Vector3f(4, 5, 6));
    Vector3f point;
    renderer->GetLightProbePosition(point, Vector3f(1, 1, 1));
    EXPECT_EQ(point, Vector3f(1, 1, 1));
    renderer->SetLightProbeAnchor(PPtr<Transform>(anchor->GetTransform()));
    renderer->GetLightProbePosition(point, Vector3f(1, 1, 1));
    EXPECT_EQ(point, Vector3f(4, 5, 6));
    // A destroyed anchor falls back to the given point again.
    DestroyObjectWithChecks(anchor);
    renderer->GetLightProbePosition(point, Vector3f(1, 1, 1));
    EXPECT_EQ(point, Vector3f(1, 1, 1));

    EXPECT_EQ(renderer->GetCustomProperties(), nullptr);
    MaterialPropertyBlock& block = renderer->GetOrCreateCustomProperties();
    EXPECT_EQ(&renderer->GetOrCreateCustomProperties(), &block);
    EXPECT_EQ(renderer->GetCustomProperties(), &block);
    EXPECT_TRUE(block.GetProperties().empty());
}

TEST_F(RendererComponentTests, Layers_TheNodeFollowsTheGameObjectsLayer)
{
    LoggingRenderer* renderer = AddRenderer("A");
    UpdateAllRenderers();
    renderer->GetGameObject()->SetLayer(9);
    EXPECT_EQ(GetRendererScene().GetNodes()[renderer->GetSceneHandle()].layer, 9);
}

// The pass writes the node from the game object it found active: its layer,
// and whether it handles "OnWillRenderObject".
TEST_F(RendererComponentTests, UpdatePass_WritesTheGameObjectsLayerAndWillRenderObjectInterest)
{
    constexpr uint32_t kWill = Renderer::kSupportsWillRenderObject;
    const struct
    {
        const char* name;
        uint32_t handled;
        int layer;
        bool needsWillRenderObject;
    } cases[] = {
        {"none", 0, 0, false},
        {"will render object", kWill, 4, true},
        {"its neighbours only", (kWill << 1) | (kWill >> 1), 31, false},
        {"with others", kWill | 1u, 12, true},
    };
    std::vector<LoggingRenderer*> renderers;
    for (const auto& c : cases)
    {
        LoggingRenderer* renderer = AddRenderer(c.name);
        renderer->handledMessages = c.handled;
        renderer->GetGameObject()->UpdateSupportedMessages();
        renderer->GetGameObject()->SetLayer(uint32_t(c.layer));
        renderers.push_back(renderer);
    }
    UpdateAllRenderers();
    for (size_t i = 0; i < renderers.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(renderers[i]->IsInScene());
        const SceneNode& node = GetRendererScene().GetNodes()[renderers[i]->GetSceneHandle()];
        EXPECT_EQ(node.layer, cases[i].layer);
        EXPECT_EQ(node.needsWillRenderObject, cases[i].needsWillRenderObject);
        EXPECT_FALSE(GetRendererScene().IsBoundsDirty(renderers[i]->GetSceneHandle()));
    }
}

// The pass keeps what it reads of the game object (its layer, its interest in
// "OnWillRenderObject", whether it is active) and reads it again only after a
// change: each way those values change between passes must reach the next
// pass's node, as if the game object were read afresh.
TEST_F(RendererComponentTests, UpdatePass_SeesEachChangeOfTheGameObjectsLayerInterestAndActivity)
{
    constexpr uint32_t kWill = Renderer::kSupportsWillRenderObject;
    using Step = std::function<void(LoggingRenderer&, GameObject&)>;
    const Step nothing = [](LoggingRenderer&, GameObject&) {};
    const auto handling = [](uint32_t messages)
    {
        return [messages](LoggingRenderer& renderer, GameObject& gameObject)
        {
            renderer.handledMessages = messages;
            gameObject.UpdateSupportedMessages();
        };
    };
    // Made before the first pass, so that the change alone moves nothing else.
    GameObject* parent = nullptr;
    GameObject* other = nullptr;
    std::vector<UInt8> stored;
    const Step underAParent = [&](LoggingRenderer&, GameObject& gameObject)
    {
        const char* components[] = {"Transform", nullptr};
        parent = CreateGameObject("parent", components);
        gameObject.GetTransform()->SetParent(parent->GetTransform());
    };
    const struct
    {
        const char* name;
        Step before;
        Step change;
        bool inScene;
        int layer;
        bool needsWillRenderObject;
    } cases[] = {
        {"layer set", nothing, [](LoggingRenderer&, GameObject& g) { g.SetLayer(9); }, true, 9, false},
        {"layer loaded",
         [&](LoggingRenderer&, GameObject& g)
         {
             g.SetLayer(13);
             stored = StoredBytesOf(g);
             g.SetLayer(2);
         },
         [&](LoggingRenderer&, GameObject& g) { ReadStoredBytes(g, stored); }, true, 13, false},
        {"values copied in memory",
         [&](LoggingRenderer&, GameObject& g) {
             g.SetLayer(3);
             const char* none[] = {nullptr};
             other = CreateGameObject("source", none);
             other->SetLayer(21);
         },
         [&](LoggingRenderer&, GameObject& g) { g.CopyInMemoryValuesFrom(*other); }, true, 21, false},
        {"values reset", [](LoggingRenderer&, GameObject& g) { g.SetLayer(5); },
         [](LoggingRenderer&, GameObject& g) { g.Reset(); }, true, 0, false},
        {"gains the interest", nothing, handling(kWill), true, 0, true},
        {"loses the interest", handling(kWill | 1u), handling(1u), true, 0, false},
        {"parent deactivated", underAParent,
         [&](LoggingRenderer&, GameObject&) { parent->Deactivate(kNormalDeactivate); }, false, 0, false},
        {"parent activated again",
         [&](LoggingRenderer& r, GameObject& g)
         {
             underAParent(r, g);
             parent->Deactivate(kNormalDeactivate);
         },
         [&](LoggingRenderer&, GameObject&) { parent->Activate(); }, true, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoggingRenderer* renderer = AddRenderer(c.name);
        GameObject& gameObject = *renderer->GetGameObject();
        c.before(*renderer, gameObject);
        // A pass that keeps the values as they stand before the change.
        renderer->QueueSceneUpdate(true);
        UpdateAllRenderers();
        c.change(*renderer, gameObject);
        renderer->TransformChanged();
        renderer->QueueSceneUpdate(true);
        UpdateAllRenderers();
        ASSERT_EQ(renderer->IsInScene(), c.inScene);
        if (!c.inScene)
            continue;
        const SceneNode& node = GetRendererScene().GetNodes()[renderer->GetSceneHandle()];
        EXPECT_EQ(node.layer, c.layer);
        EXPECT_EQ(node.needsWillRenderObject, c.needsWillRenderObject);
    }
}

// A clone's renderer is new: it reads its own game object, which took the
// source's layer, and keeps nothing of the source renderer's values.
TEST_F(RendererComponentTests, Clone_ItsRendererWritesTheClonesOwnLayerAndInterest)
{
    LoggingRenderer* source = AddRenderer("A");
    source->handledMessages = Renderer::kSupportsWillRenderObject;
    source->GetGameObject()->UpdateSupportedMessages();
    source->GetGameObject()->SetLayer(7);
    UpdateAllRenderers();
    ASSERT_TRUE(GetRendererScene().GetNodes()[source->GetSceneHandle()].needsWillRenderObject);

    auto* clone = static_cast<GameObject*>(CloneObject(*source->GetGameObject()));
    ASSERT_NE(clone, nullptr);
    auto* cloneRenderer = static_cast<LoggingRenderer*>(clone->QueryComponentDerived(Renderer::kClassID));
    ASSERT_NE(cloneRenderer, nullptr);
    EXPECT_EQ(cloneRenderer->handledMessages, 0u);
    UpdateAllRenderers();
    ASSERT_TRUE(cloneRenderer->IsInScene());
    const SceneNode& node = GetRendererScene().GetNodes()[cloneRenderer->GetSceneHandle()];
    EXPECT_EQ(node.layer, 7);
    EXPECT_FALSE(node.needsWillRenderObject);
}

TEST_F(RendererComponentTests, Destroyed_TheNodeAndTheQueueEntryGoWithIt)
{
    LoggingRenderer* a = AddRenderer("A");
    LoggingRenderer* b = AddRenderer("B");
    UpdateAllRenderers();
    a->QueueSceneUpdate(true);
    DestroyObjectWithChecks(a);
    ASSERT_EQ(GetRendererScene().GetNodeCount(), 1u);
    EXPECT_EQ(GetRendererScene().GetNodes()[0].renderer, static_cast<BaseRenderer*>(b));
    EXPECT_EQ(b->GetSceneHandle(), 0);
    EXPECT_EQ(GetQueuedRendererCount(), 0);
    UpdateAllRenderers();
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 1u);
}
} // namespace
