/*
 * Drives GUI layers with probe elements that draw nothing but write their names into one shared
 * journal, so a test can compare what was drawn, and in which order, with a list of names.
 * Enabling, disabling or creating an element puts a change in the registry's pending queue, and
 * rendering a layer applies that queue before it draws. Hit tests don't apply it: they work on the
 * elements registered at the last render, but read each one's rect and depth at the time of the
 * call. Most tests therefore create probes, render once, and only then check the journal or hit
 * points.
 */
#include "Runtime/GUIElements/GUIElementRegistry.h"
#include "Runtime/GUIElements/GUILayer.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/GUIElements/GUIElementsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

namespace
{
using Journal = std::vector<std::string>;

class GUILayerTests : public GUIElementsFixture
{
protected:
    // Swapping with an empty list also clears the shared journal, so each call returns only the
    // draws since the previous call.
    Journal Drawn()
    {
        Journal drawn;
        drawn.swap(ProbeGUIElement::Journal());
        return drawn;
    }
};

TEST_F(GUILayerTests, Registry_ExistsFromClassStartToCleanup)
{
    ASSERT_NE(GetGUIElementRegistry(), nullptr);
    EXPECT_TRUE(GetGUIElementRegistry()->GetElements().empty());
    GUILayer::CleanupClass();
    EXPECT_EQ(GetGUIElementRegistry(), nullptr);
    // Puts a registry back in place after the cleanup, for whatever runs once the test body ends.
    GUILayer::InitializeClass();
    EXPECT_NE(GetGUIElementRegistry(), nullptr);
}

TEST_F(GUILayerTests, Render_EmptyRegistryOrNoCameraDrawsNothing)
{
    GUILayer* layer = nullptr;
    NewCameraWithLayer(&layer);
    layer->RenderGUILayer();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(vbo.chunksAsked, 0);

    // An element, but a layer without a camera (the component rules would
    // add one to its game object, so it has none).
    NewProbe("A", Rectf(0, 0, 10, 10));
    GUILayer* lonely = NewObject<GUILayer>();
    lonely->RenderGUILayer();
    EXPECT_TRUE(Drawn().empty());
    // The render applied the queue all the same.
    EXPECT_EQ(GetGUIElementRegistry()->GetElements().size(), 1u);
    // The layer with a camera draws "A" from the elements that the cameraless render registered;
    // nothing was queued in between.
    layer->RenderGUILayer();
    EXPECT_EQ(Drawn(), Journal{"A"});
}

TEST_F(GUILayerTests, Render_TakesEnablingAndDisablingInQueueOrder)
{
    GUILayer* layer = nullptr;
    NewCameraWithLayer(&layer);
    ProbeGUIElement* flicker = NewProbe("Flicker", Rectf(0, 0, 10, 10));
    ProbeGUIElement* stays = NewProbe("Stays", Rectf(0, 0, 10, 10), 1.0f);
    // The element is disabled before any render, so its add never takes effect and the first
    // render shows only "Stays".
    flicker->SetEnabled(false);
    layer->RenderGUILayer();
    EXPECT_EQ(Drawn(), Journal{"Stays"});

    // Disabled and enabled again between renders: drawn.
    stays->SetEnabled(false);
    stays->SetEnabled(true);
    flicker->SetEnabled(true);
    layer->RenderGUILayer();
    // "Stays" was enabled first, yet "Flicker" is drawn first: depth 0 comes before depth 1,
    // whatever the order of the queue.
    EXPECT_EQ(Drawn(), (Journal{"Flicker", "Stays"}));

    // Deactivating the game object takes the element out too.
    flicker->GetGameObject()->Deactivate(0);
    layer->RenderGUILayer();
    EXPECT_EQ(Drawn(), Journal{"Stays"});
}

TEST_F(GUILayerTests, PendingQueue_KeepsOneChangePerElement)
{
    NewCameraWithLayer();
    ProbeGUIElement* probe = NewProbe("A", Rectf(0, 0, 10, 10));
    // 2000 changes to one element must leave a single entry that carries the last state, so the
    // queue can't grow while nothing renders.
    for (int i = 0; i < 1000; ++i)
    {
        probe->SetEnabled(false);
        probe->SetEnabled(true);
    }
    GUIElementRegistry& registry = *GetGUIElementRegistry();
    ASSERT_EQ(registry.GetPendingChanges().size(), 1u);
    EXPECT_EQ(registry.GetPendingChanges()[0].add, 1);
    // A further change overwrites the entry instead of appending: the size stays 1 and add goes
    // from 1 to 0.
    probe->SetEnabled(false);
    ASSERT_EQ(registry.GetPendingChanges().size(), 1u);
    EXPECT_EQ(registry.GetPendingChanges()[0].add, 0);

    // Applied in order: an add and a remove of different elements both hold.
    ProbeGUIElement* other = NewProbe("B", Rectf(0, 0, 10, 10));
    // The queue now holds a remove for "A", which was never registered, and an add for "B".
    // Removing an absent element must do no harm, and only B's instance ID remains.
    registry.ApplyPendingChanges();
    EXPECT_TRUE(registry.GetPendingChanges().empty());
    EXPECT_EQ(std::vector<SInt32>(registry.GetElements().begin(), registry.GetElements().end()),
              std::vector<SInt32>{other->GetInstanceID()});
}

TEST_F(GUILayerTests, Render_DrawsInAscendingLocalDepthOnTheMaskedLayers)
{
    GUILayer* layer = nullptr;
    Camera* camera = NewCameraWithLayer(&layer);
    camera->SetCullingMask((1u << 0) | (1u << 2));
    // The world z of "Near" is -9 (its parent sits at -10), its local z 1.
    GameObject* parent = NewGameObject("Parent", Vector3f(0, 0, -10));
    ProbeGUIElement* nearer = NewProbe("Near", Rectf(0, 0, 10, 10));
    nearer->GetGameObject()->GetTransform()->SetParent(parent->GetTransform(), kSetParentDefault);
    // Set after the parenting, so that 1 is the position relative to the parent whatever the
    // parenting did to it.
    nearer->GetGameObject()->GetTransform()->SetLocalPosition(Vector3f(0, 0, 1));
    NewProbe("Back", Rectf(0, 0, 10, 10), -5.0f);
    NewProbe("Middle", Rectf(0, 0, 10, 10), 0.0f);
    NewProbe("Ignore", Rectf(0, 0, 10, 10), 2.0f, 2);
    NewProbe("Hidden", Rectf(0, 0, 10, 10), 3.0f, 5);
    layer->RenderGUILayer();
    // The local depths -5, 0, 1 and 2 give this order; by world z, "Near" at -9 would come before
    // "Back" at -5. "Hidden" is on layer 5, whose bit is not in the culling mask.
    EXPECT_EQ(Drawn(), (Journal{"Back", "Middle", "Near", "Ignore"}));
    EXPECT_EQ(nearer->lastCameraRect, camera->GetPixelRect(true));
}

TEST_F(GUILayerTests, Render_EveryLayeredCameraDrawsTheElementOnce)
{
    GUILayer* first = nullptr;
    GUILayer* second = nullptr;
    NewCameraWithLayer(&first);
    NewCameraWithLayer(&second);
    NewProbe("A", Rectf(0, 0, 10, 10));
    RenderGUILayerOfCamera(*static_cast<Camera*>(first->GetGameObject()->QueryComponentExact(Camera::kClassID)));
    // The first camera's render has already emptied the pending queue, so the second one draws "A"
    // from the registered elements.
    RenderGUILayerOfCamera(*static_cast<Camera*>(second->GetGameObject()->QueryComponentExact(Camera::kClassID)));
    EXPECT_EQ(Drawn(), (Journal{"A", "A"}));

    // A disabled layer leaves its camera without GUI.
    second->SetEnabled(false);
    RenderGUILayerOfCamera(*static_cast<Camera*>(second->GetGameObject()->QueryComponentExact(Camera::kClassID)));
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(GUILayerTests, HitTest_HalfOpenRectsOfPositiveSize)
{
    GUILayer* layer = nullptr;
    NewCameraWithLayer(&layer);
    // A rect covers x <= px < x + width, and the same in y: with x 100 and width 50, 149.5 hits
    // and 150 misses. A negative size is not flipped round: with width -10, the point 95 lies
    // between 90 and 100 and still misses.
    const struct
    {
        const char* name;
        Rectf rect;
        Vector2f point;
        bool hit;
    } cases[] = {
        {"left bottom corner", Rectf(100, 100, 50, 50), Vector2f(100, 100), true},
        {"inside the far corner", Rectf(100, 100, 50, 50), Vector2f(149.5f, 149.5f), true},
        {"right edge", Rectf(100, 100, 50, 50), Vector2f(150, 120), false},
        {"top edge", Rectf(100, 100, 50, 50), Vector2f(120, 150), false},
        {"left of it", Rectf(100, 100, 50, 50), Vector2f(99.5f, 120), false},
        {"zero width", Rectf(100, 100, 0, 50), Vector2f(100, 120), false},
        {"zero height", Rectf(100, 100, 50, 0), Vector2f(120, 100), false},
        {"negative width", Rectf(100, 100, -10, 50), Vector2f(95, 120), false},
        {"negative height", Rectf(100, 100, 50, -10), Vector2f(120, 95), false},
    };
    ProbeGUIElement* probe = NewProbe("A", Rectf(0, 0, 0, 0));
    layer->RenderGUILayer();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // No render is needed after this, since the hit test asks the element for its rect on each
        // call.
        probe->rect = c.rect;
        EXPECT_EQ(layer->HitTest(c.point), c.hit ? probe : nullptr);
    }
}

TEST_F(GUILayerTests, HitTest_SeesTheRegistryOfTheLastRender)
{
    GUILayer* layer = nullptr;
    NewCameraWithLayer(&layer);
    ProbeGUIElement* early = NewProbe("Early", Rectf(0, 0, 100, 100));
    layer->RenderGUILayer();
    ProbeGUIElement* late = NewProbe("Late", Rectf(0, 0, 100, 100), 1.0f);
    EXPECT_EQ(layer->HitTest(Vector2f(10, 10)), early);
    layer->RenderGUILayer();
    EXPECT_EQ(layer->HitTest(Vector2f(10, 10)), late);

    // Disabled after the render: still found until the next one.
    late->SetEnabled(false);
    EXPECT_EQ(layer->HitTest(Vector2f(10, 10)), late);
    layer->RenderGUILayer();
    EXPECT_EQ(layer->HitTest(Vector2f(10, 10)), early);
}

TEST_F(GUILayerTests, HitTest_GreatestDepthWinsThenTheSmallerInstanceID)
{
    GUILayer* layer = nullptr;
    NewCameraWithLayer(&layer);
    ProbeGUIElement* first = NewProbe("First", Rectf(0, 0, 100, 100), 1.0f);
    ProbeGUIElement* second = NewProbe("Second", Rectf(0, 0, 100, 100), 1.0f);
    NewProbe("Low", Rectf(0, 0, 100, 100), -1.0f);
    // The deepest value of all, but its rect doesn't contain (50, 50): depth decides only among
    // elements under the point.
    ProbeGUIElement* aside = NewProbe("Aside", Rectf(200, 0, 100, 100), 5.0f);
    // Runtime instance IDs count down: "first" is the one with the smaller ID.
    if (second->GetInstanceID() < first->GetInstanceID())
        std::swap(first, second);
    layer->RenderGUILayer();
    EXPECT_EQ(layer->HitTest(Vector2f(50, 50)), first);
    // Depth is read at the hit as well: without another render, 0.5 now loses to the other's 1.
    first->GetGameObject()->GetTransform()->SetLocalPosition(Vector3f(0, 0, 0.5f));
    EXPECT_EQ(layer->HitTest(Vector2f(50, 50)), second);
    // The depths are now 0.5, -2 and -1 for "Low", so the first one wins again.
    second->GetGameObject()->GetTransform()->SetLocalPosition(Vector3f(0, 0, -2.0f));
    EXPECT_EQ(layer->HitTest(Vector2f(50, 50)), first);
    EXPECT_EQ(layer->HitTest(Vector2f(250, 50)), aside);
}

TEST_F(GUILayerTests, HitTest_LayersMaskAndIgnoreRaycast)
{
    GUILayer* layer = nullptr;
    Camera* camera = NewCameraWithLayer(&layer);
    camera->SetCullingMask((1u << 0) | (1u << 2) | (1u << 4));
    // Layer 2 is in the culling mask and still can't be hit, although rendering draws it; layer 5
    // is not in the mask.
    const struct
    {
        int layer;
        bool hit;
    } cases[] = {{0, true}, {2, false}, {4, true}, {5, false}};
    std::vector<ProbeGUIElement*> probes;
    for (const auto& c : cases)
        probes.push_back(NewProbe("P", Rectf(float(c.layer) * 100.0f, 0, 100, 100), 0.0f, c.layer));
    layer->RenderGUILayer();
    for (size_t i = 0; i < probes.size(); ++i)
    {
        SCOPED_TRACE(cases[i].layer);
        // The rects are 100 wide and start at 100 times the layer, so each point, such as 450 for
        // layer 4, lies in one probe only.
        EXPECT_EQ(layer->HitTest(Vector2f(float(cases[i].layer) * 100.0f + 50.0f, 50)),
                  cases[i].hit ? probes[i] : nullptr);
    }
}

TEST_F(GUILayerTests, HitTest_PointsOutsideTheViewportAndWindowScaledPoints)
{
    GUILayer* layer = nullptr;
    Camera* camera = NewCameraWithLayer(&layer);
    // The right half of the 1024 x 768 window: pixel rect (512, 0, 512, 768).
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0, 0.5f, 1));
    // Covers every point tested here, so a null result can come only from the viewport check.
    ProbeGUIElement* big = NewProbe("Big", Rectf(-5000, -5000, 10000, 10000));
    ProbeGUIElement* spot = NewProbe("Spot", Rectf(500, 380, 20, 10), 1.0f);
    layer->RenderGUILayer();
    // Left of the viewport, under the big element's rect all the same.
    EXPECT_EQ(layer->HitTest(Vector2f(100, 100)), nullptr);
    // The viewport's right edge, 512 + 512 = 1024, is already outside.
    EXPECT_EQ(layer->HitTest(Vector2f(1024, 100)), nullptr);
    // The viewport's centre (0.5, 0.5) goes to the window's (512, 384).
    EXPECT_EQ(layer->HitTest(Vector2f(768, 384)), spot);
    // Scaled to the window, x is (1000 - 512) / 512 * 1024 = 976, which is outside "Spot" and
    // inside "Big".
    EXPECT_EQ(layer->HitTest(Vector2f(1000, 700)), big);

    // Without a camera there is nothing to hit.
    GUILayer* lonely = NewObject<GUILayer>();
    EXPECT_EQ(lonely->HitTest(Vector2f(768, 384)), nullptr);
}

TEST_F(GUILayerTests, DestroyedElementsAreSkippedUntilTheNextRender)
{
    GUILayer* layer = nullptr;
    NewCameraWithLayer(&layer);
    ProbeGUIElement* gone = NewProbe("Gone", Rectf(0, 0, 100, 100), 1.0f);
    ProbeGUIElement* kept = NewProbe("Kept", Rectf(0, 0, 100, 100));
    layer->RenderGUILayer();
    // Discards the first render's names, so that the last check sees only the second render.
    Drawn();
    DestroyObjectWithChecks(gone->GetGameObject());
    // No render has run since the destruction, and "Gone" had the greater depth, yet the hit falls
    // through to "Kept".
    EXPECT_EQ(layer->HitTest(Vector2f(10, 10)), kept);
    layer->RenderGUILayer();
    EXPECT_EQ(Drawn(), Journal{"Kept"});
}

TEST_F(GUILayerTests, SerializedFormIsTheBehaviours)
{
    GUILayer* layer = nullptr;
    NewCameraWithLayer(&layer);
    EXPECT_EQ(layer->GetClassID(), 92);
    EXPECT_TRUE(layer->GetEnabled());
    EXPECT_STREQ(Object::ClassIDToString(133).c_str(), "GUIElement");
    EXPECT_EQ(Object::GetSuperClassID(133), Behaviour::kClassID);
    // The element base class can't be produced by its ID; the result is null rather than an
    // object.
    EXPECT_EQ(Object::Produce(133, 0, kMemBaseObject, ObjectCreationMode::CreateDefault), nullptr);
}
} // namespace
