/*
 * Checks how a rect transform turns anchors, pivot, size delta and anchored position into a
 * rectangle and into the local position of the Transform on the same object. The tests build small
 * hierarchies of UI objects, change one through its setters and read the outcome straight away,
 * since a setter also lays out what hangs below. Later tests cover what sends messages down the
 * hierarchy, the size taken from a sprite, and what must stay put on loading and on a change of
 * parent.
 */
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/Canvas/CanvasTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class RectTransformTests : public CanvasFixture
{
protected:
    // The query goes by class ID, which is what makes the static_cast valid. A null result would
    // pass through the cast unchanged, and the tests use the pointer without a check, so the
    // object must already carry a RectTransform.
    RectTransform* RectOf(GameObject* gameObject)
    {
        return static_cast<RectTransform*>(gameObject->QueryComponentDerived(RectTransform::kClassID));
    }
    // A parent rectangle of 200 x 100 about its centre.
    GameObject* NewParent()
    {
        // Without a parent rectangle the size delta is the whole size. With the default centred
        // pivot the rectangle runs from (-100, -50) to (100, 50), the corners that the expected
        // child positions below are built on.
        GameObject* parent = NewUIObject("Parent", nullptr);
        RectOf(parent)->SetSizeDelta(Vector2f(200, 100));
        return parent;
    }
};

TEST_F(RectTransformTests, WithoutAParentRectangle_ThePivotSitsAtTheAnchoredPosition)
{
    GameObject* gameObject = NewUIObject("Rect", nullptr);
    RectTransform* rect = RectOf(gameObject);
    rect->SetAnchoredPosition(Vector2f(10, 20));

    // ComputeRect includes the anchored position while GetRect is relative to the pivot. The
    // default 100 x 100 size with a centred pivot starts at 10 - 50 = -40 and 20 - 50 = -30 in the
    // first, and at -50, -50 in the second.
    EXPECT_EQ(rect->ComputeRect(), Rectf(-40, -30, 100, 100));
    EXPECT_EQ(gameObject->GetTransform()->GetLocalPosition(), Vector3f(10, 20, 0));
    EXPECT_EQ(rect->GetRect(), Rectf(-50, -50, 100, 100));
}

TEST_F(RectTransformTests, Anchors_PlaceTheChildInTheParentsRectangle)
{
    struct Case
    {
        const char* what;
        Vector2f anchorMin, anchorMax, sizeDelta, pivot;
        Rectf rect;
        Vector3f localPosition;
    };
    // The size is the anchor span times the parent's size plus the size delta: 1 * 200 - 20 = 180
    // wide and 1 * 100 - 10 = 90 high in the second case. The rectangle starts at minus pivot
    // times size, here -90 and -45. Where both anchors coincide the span is zero and the size
    // delta alone is the size.
    const Case cases[] = {
        {"stretched takes the parent's size", {0, 0}, {1, 1}, {0, 0}, {0.5f, 0.5f}, {-100, -50, 200, 100}, {0, 0, 0}},
        {"stretched and shrunk by the size delta", {0, 0}, {1, 1}, {-20, -10}, {0.5f, 0.5f}, {-90, -45, 180, 90},
         {0, 0, 0}},
        {"lower-left anchor, pivot at the corner", {0, 0}, {0, 0}, {40, 30}, {0, 0}, {0, 0, 40, 30}, {-100, -50, 0}},
        {"upper-right anchor, centred pivot", {1, 1}, {1, 1}, {40, 30}, {0.5f, 0.5f}, {-20, -15, 40, 30},
         {100, 50, 0}},
    };
    GameObject* parent = NewParent();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new child for each case starts from the defaults, so no anchor or pivot carries over.
        // The anchored position stays zero, which puts the pivot right on the anchor point, such
        // as (100, 50) for the upper-right one.
        GameObject* child = NewUIObject("Child", parent);
        RectTransform* rect = RectOf(child);
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetPivot(c.pivot);
        EXPECT_EQ(rect->GetRect(), c.rect);
        EXPECT_EQ(child->GetTransform()->GetLocalPosition(), c.localPosition);
    }
}

// The walk down stops below a child whose rectangle stayed the same: a
// grandchild moved by hand is left where it is then, and put back when its
// parent's rectangle does change.
TEST_F(RectTransformTests, Apply_StopsBelowAChildWhoseRectangleStayed)
{
    GameObject* parent = NewParent();
    GameObject* child = NewUIObject("Child", parent);
    GameObject* grandchild = NewUIObject("Grandchild", child);
    RectOf(child)->SetSizeDelta(Vector2f(40, 40));
    RectOf(grandchild)->SetAnchoredPosition(Vector2f(5, 5));
    // Writing the Transform directly leaves the anchored position at (5, 5). The two now disagree,
    // which shows whether a later layout pass reached the grandchild.
    grandchild->GetTransform()->SetLocalPosition(Vector3f(99, 99, 0));

    // Centred anchors and pivot: the parent growing about its centre leaves the child's rectangle.
    RectOf(parent)->SetSizeDelta(Vector2f(300, 200));
    EXPECT_EQ(grandchild->GetTransform()->GetLocalPosition(), Vector3f(99, 99, 0));

    // With the lower anchor still at the centre, the child now spans half of its parent. Widening
    // the parent from 300 to 400 takes the child's width from 150 + 40 = 190 to 200 + 40 = 240, so
    // the walk goes on to the grandchild and restores its position from the anchored one.
    RectOf(child)->SetAnchorMax(Vector2f(1, 1));
    RectOf(parent)->SetSizeDelta(Vector2f(400, 200));
    EXPECT_EQ(grandchild->GetTransform()->GetLocalPosition(), Vector3f(5, 5, 0));
}

TEST_F(RectTransformTests, Apply_BroadcastsDimensionChangesOnlyWhenSomethingMoved)
{
    GameObject* parent = NewParent();
    GameObject* child = NewUIObject("Child", parent);
    // The probes are added after the hierarchy is laid out, so their counts start at zero whatever
    // the creation sent.
    DimensionsProbe* onParent = AddTo<DimensionsProbe>(*parent);
    DimensionsProbe* onChild = AddTo<DimensionsProbe>(*child);

    RectOf(parent)->Apply();
    EXPECT_EQ(onParent->dimensionChanges, 0);
    EXPECT_EQ(onChild->dimensionChanges, 0);

    // The child has centred anchors, so its own rectangle stays as it is. Its count of one comes
    // from the parent's broadcast alone, and it must not be told twice.
    RectOf(parent)->SetSizeDelta(Vector2f(10, 10));
    EXPECT_EQ(onParent->dimensionChanges, 1);
    EXPECT_EQ(onChild->dimensionChanges, 1) << "the broadcast reaches the descendants";

    // Removing the component tells the hierarchy.
    EXPECT_EQ(onChild->removals, 0);
    RectOf(parent)->Deactivate(kWillDestroySingleComponentDeactivate);
    EXPECT_EQ(onParent->removals, 1);
    EXPECT_EQ(onChild->removals, 1);
}

TEST_F(RectTransformTests, FitToSprite_SizesAfterTheSpriteOrToOneWithoutOne)
{
    // Static locals can be used in a lambda without a capture, which keeps the hook convertible to
    // a plain function pointer. They also let the test change the answer after the hook is
    // installed.
    static RectTransformSprite s_Sprite;
    static bool s_HasSprite = false;
    RectTransformSpriteHooks hooks;
    hooks.spriteOf = [](Component&, RectTransformSprite& sprite)
    {
        sprite = s_Sprite;
        return s_HasSprite;
    };
    spriteLink.emplace(hooks);

    // No sprite renderer: the defaults stay.
    EXPECT_EQ(RectOf(NewUIObject("Plain", nullptr))->GetSizeDelta(), Vector2f(100, 100));

    // The sprite renderer has to be there before the RectTransform is added, because the size is
    // fitted at the moment of adding.
    GameObject* empty = NewUIObject("Empty", nullptr, false);
    AddTo<SpriteRendererProbe>(*empty);
    s_HasSprite = false;
    EXPECT_EQ(AddTo<RectTransform>(*empty)->GetSizeDelta(), Vector2f(1, 1));

    GameObject* shown = NewUIObject("Shown", nullptr, false);
    AddTo<SpriteRendererProbe>(*shown);
    s_HasSprite = true;
    // The size is the sprite's rectangle over its pixels per unit: 64 / 32 = 2 and 32 / 32 = 1.
    // The pivot is where the origin falls within the bounds: x runs from -0.5 to 1.5, so 0.5 / 2 =
    // 0.25, and y from -0.25 to 0.75, so 0.25 / 1 = 0.25.
    s_Sprite.rectSize = Vector2f(64, 32);
    s_Sprite.pixelsToUnits = 32;
    s_Sprite.boundsCenter = Vector3f(0.5f, 0.25f, 0);
    s_Sprite.boundsExtents = Vector3f(1.0f, 0.5f, 0);
    RectTransform* rect = AddTo<RectTransform>(*shown);
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(2, 1));
    EXPECT_EQ(rect->GetPivot(), Vector2f(0.25f, 0.25f));
}

// A loaded rect transform keeps where its Transform stands, also under
// anchors away from the parent's centre, where taking the local position as
// the anchored position would move it on every load.
TEST_F(RectTransformTests, AwakeAfterLoad_KeepsTheStoredPlacement)
{
    GameObject* parent = NewParent();
    // For the centred child, local and anchored position are the same, so it can't tell the two
    // apart. The corner child can: its anchor lies at (-100, -50), and adding (10, 5) gives the
    // local position (-90, -45).
    GameObject* centred = NewUIObject("Centred", parent);
    GameObject* corner = NewUIObject("Corner", parent);
    RectOf(centred)->SetAnchoredPosition(Vector2f(10, 5));
    RectOf(corner)->SetAnchorMin(Vector2f(0, 0));
    RectOf(corner)->SetAnchorMax(Vector2f(0, 0));
    RectOf(corner)->SetAnchoredPosition(Vector2f(10, 5));
    const Vector3f cornerPlace = corner->GetTransform()->GetLocalPosition();
    ASSERT_EQ(cornerPlace, Vector3f(-90, -45, 0));

    for (GameObject* gameObject : {centred, corner})
        RectOf(gameObject)->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(RectOf(centred)->GetAnchoredPosition(), Vector2f(10, 5));
    EXPECT_EQ(RectOf(corner)->GetAnchoredPosition(), Vector2f(10, 5));
    EXPECT_EQ(corner->GetTransform()->GetLocalPosition(), cornerPlace);
}

TEST_F(RectTransformTests, SetParentKeepingTheWorldPlacement_KeepsPositionAndSize)
{
    GameObject* first = NewParent();
    GameObject* second = NewUIObject("Second", nullptr);
    second->GetTransform()->SetLocalPosition(Vector3f(30, 40, 0));
    RectOf(second)->SetAnchoredPosition(Vector2f(30, 40));
    RectOf(second)->SetSizeDelta(Vector2f(50, 50));
    GameObject* child = NewUIObject("Child", first);
    RectOf(child)->SetAnchorMin(Vector2f(0, 0));
    RectOf(child)->SetAnchorMax(Vector2f(1, 1));
    // Stretched over the 200 x 100 parent, this gives 200 - 100 = 100 by 100 - 50 = 50.
    RectOf(child)->SetSizeDelta(Vector2f(-100, -50));
    const Vector3f worldPosition = child->GetTransform()->GetPosition();
    ASSERT_EQ(RectOf(child)->GetRect().width, 100);

    ASSERT_TRUE(child->GetTransform()->SetParent(second->GetTransform(), kSetParentKeepWorldPlacement));
    EXPECT_EQ(child->GetTransform()->GetPosition(), worldPosition);
    EXPECT_EQ(RectOf(child)->GetRect().width, 100);
    EXPECT_EQ(RectOf(child)->GetRect().height, 50);
    // The anchors still stretch, now over a 50 x 50 parent, so the size delta is worked out again:
    // 100 - 50 = 50 and 50 - 50 = 0. The child stays at the world origin, which is (-30, -40) as
    // seen from the new parent at (30, 40).
    EXPECT_EQ(RectOf(child)->GetSizeDelta(), Vector2f(50, 0));
    EXPECT_EQ(RectOf(child)->GetAnchoredPosition(), Vector2f(-30, -40));
}

TEST_F(RectTransformTests, MoveToRect_GrowsAndMovesInTheParentsSpace)
{
    GameObject* parent = NewParent();
    parent->GetTransform()->SetLocalScale(Vector3f(2, 2, 1));
    GameObject* child = NewUIObject("Child", parent);
    RectTransform* rect = RectOf(child);
    rect->SetSizeDelta(Vector2f(20, 20));
    // The position is divided by the parent's scale of 2, from (20, 10) to (10, 5), while the
    // rectangle's size of 30 x 40 is taken as it is.
    rect->MoveToRect(Vector3f(20, 10, 0), Rectf(0, 0, 30, 40));
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(30, 40));
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2f(10, 5));
}
} // namespace
