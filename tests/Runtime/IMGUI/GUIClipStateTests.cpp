// The clip stack and the GUI matrix: nested groups clipped to their parents,
// the mouse in each group's coordinates, the balance check at the end of a
// pass, and the projection a Repaint draws through.
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/GUIClipping.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/graphics/device/BuiltinShaderParamIndices.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// Both texts are compared with the whole logged message, so they must match it to the character,
// the closing parenthesis included.
constexpr const char* kPushingMore =
    "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)";
constexpr const char* kPoppingMore =
    "GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)";

// The tests work on the clip stack and the event that the GUI state itself holds. Push and Pop
// take that event because they rewrite its mouse position for the group on top, so a test has to
// hand in Current() and not the event it built.
class GUIClipStateTest : public IMGUIFixture
{
protected:
    GUIClipState& Clip() { return GetGUIState().clip; }
    InputEvent& Current() { return GetGUIState().Event(); }

    // A pass of the event with a group (0, 0, 100, 100) pushed on the root.
    void BeginWithParent(const InputEvent& event)
    {
        // BeginPass comes first because the parent is pushed on the root that the pass sets up. A
        // test then owes one pop for this parent, besides those for its own groups, before
        // EndPass.
        BeginPass(event);
        Clip().Push(Current(), Rectf(0, 0, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    }

    // The pixel (column, row from the top) of the screen the current projection takes a local point to.
    Vector2f PixelOf(const Vector2f& local)
    {
        // Normalised device coordinates run from -1 to 1 with y upwards, while GUI rows count
        // downwards, hence the flipped y. On a 200 x 100 target, (-0.7, 0.6) becomes column 0.3 *
        // 0.5 * 200 = 30 and row 0.4 * 0.5 * 100 = 20. The view is left out, which works because
        // the Repaint test finds it to be the identity.
        const Vector3f ndc = Transformed(device.projection, Vector3f(local.x, local.y, 0));
        return Vector2f((ndc.x + 1) * 0.5f * float(screen.GetWidth()),
                        (1 - ndc.y) * 0.5f * float(screen.GetHeight()));
    }
};

void ExpectNear(const Vector2f& actual, const Vector2f& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(GUIClipStateTest, APushedGroup_IsClippedToItsParentAndScrollsBy_WhatWasCutOff)
{
    struct Case
    {
        const char* what;
        Rectf rect;
        Vector2f scroll;
        // The group's area on the screen after cutting, whereas `visible` is the same area in the
        // group's own coordinates.
        Rectf physical;
        Vector2f scrollOffset;
        Rectf visible;
    };
    // In the first case the group spans x from -20 to 80 and the parent starts at 0, so 20 units
    // are cut: the width drops to 80, the scroll offset becomes -20 and the visible part starts at
    // local x 20. In the second, x 150 lies past the parent's right edge at 100, so the width
    // falls to 0 while the position and the height stay as given.
    const Case cases[] = {
        {"left part cut off", Rectf(-20, 0, 100, 100), Vector2f(0, 0), Rectf(0, 0, 80, 100), Vector2f(-20, 0),
         Rectf(20, 0, 80, 100)},
        {"wholly right of the parent", Rectf(150, 0, 50, 50), Vector2f(0, 0), Rectf(150, 0, 0, 50), Vector2f(0, 0),
         Rectf(0, 0, 0, 50)},
        {"scrolled up by 50", Rectf(0, 0, 100, 100), Vector2f(0, -50), Rectf(0, 0, 100, 100), Vector2f(0, -50),
         Rectf(0, 50, 100, 100)},
        {"inside, moved", Rectf(10, 20, 30, 40), Vector2f(0, 0), Rectf(10, 20, 30, 40), Vector2f(0, 0),
         Rectf(0, 0, 30, 40)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BeginWithParent(Event(kGUIMouseDown));
        Clip().Push(Current(), c.rect, c.scroll, Vector2f(0, 0), false);
        // Read only before the pops below, which remove the entry it refers to.
        const ClipStackEntry& top = Clip().GetStack().back();
        EXPECT_EQ(top.physicalRect, c.physical);
        // The entry also keeps the rectangle as it was passed in, uncut and relative to the
        // parent.
        EXPECT_EQ(top.rect, c.rect);
        EXPECT_EQ(top.scrollOffset, c.scrollOffset);
        EXPECT_EQ(top.globalScrollOffset, c.scrollOffset) << "the parent does not scroll";
        EXPECT_EQ(Clip().GetVisibleRect(), c.visible);
        // One pop for the group and one for the parent, so that the pass ends with just the root.
        Clip().Pop(Current());
        Clip().Pop(Current());
        EndPass();
    }
}

TEST_F(GUIClipStateTest, LocalPoints_MapToTheParentThroughTheScrollOffset_AndBack)
{
    BeginWithParent(Event(kGUIMouseDown));
    Clip().Push(Current(), Rectf(-20, 0, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    // The group's physical corner is (0, 0) and its scroll offset (-20, 0), so local x 20 lands on
    // 0 + 20 - 20 = 0.
    ExpectNear(Clip().Unclip(Vector2f(20, 0)), Vector2f(0, 0), "the parent's first visible column");
    Clip().Pop(Current());
    Clip().Push(Current(), Rectf(0, 0, 100, 100), Vector2f(0, -50), Vector2f(0, 0), false);
    ExpectNear(Clip().Unclip(Vector2f(0, 50)), Vector2f(0, 0), "the top of the visible area");
    // Clip undoes the same sum: y is 0 - 0 - (-50) = 50.
    ExpectNear(Clip().Clip(Vector2f(0, 0)), Vector2f(0, 50), "and back");
    Clip().Pop(Current());
    Clip().Pop(Current());
    EndPass();
}

TEST_F(GUIClipStateTest, TheRenderOffset_IsThePositionWithResetOffset_ElseAddsToTheParents)
{
    BeginWithParent(Event(kGUIMouseDown));
    Clip().Push(Current(), Rectf(10, 10, 50, 50), Vector2f(2, 3), Vector2f(4, 5), false);
    // The parent's render offset is (0, 0), so adding to it gives just the pushed (4, 5).
    EXPECT_EQ(Clip().GetStack().back().renderOffset, Vector2f(4, 5));
    Clip().Push(Current(), Rectf(-5, 6, 20, 20), Vector2f(0, 0), Vector2f(1, 1), true);
    // For y, 6 + 10 + 3 = 19 lies within the parent, so nothing is cut and the height stays 20.
    // The width shrinks by the 3 units lost on the left, from 20 to 17.
    const ClipStackEntry& reset = Clip().GetStack().back();
    // x: -5 + 10 + 2 = 7 lies left of the parent's 10, so 3 more are cut off.
    EXPECT_EQ(reset.physicalRect, Rectf(10, 19, 17, 20));
    EXPECT_EQ(reset.scrollOffset, Vector2f(-3, 0));
    // The parent's scroll (2, 3) plus this group's own (-3, 0).
    EXPECT_EQ(reset.globalScrollOffset, Vector2f(-1, 3));
    // With a reset, the parent's (4, 5) plays no part: the offset is the physical corner plus the
    // scroll offset plus the pushed (1, 1), which makes (8, 20).
    EXPECT_EQ(reset.renderOffset, Vector2f(10 - 3 + 1, 19 + 0 + 1));
    Clip().Push(Current(), Rectf(0, 0, 5, 5), Vector2f(0, 0), Vector2f(2, 2), false);
    // Without a reset it is the parent's (8, 20) plus (2, 2).
    EXPECT_EQ(Clip().GetStack().back().renderOffset, Vector2f(10, 22));
    // The parent from BeginWithParent and the three groups pushed here.
    for (int i = 0; i < 4; ++i)
        Clip().Pop(Current());
    EndPass();
}

TEST_F(GUIClipStateTest, TheMouse_ReadsInTheTopGroupsCoordinates_AndComesBackAbsoluteAtTheEnd)
{
    InputEvent down = Event(kGUIMouseDown, 50, 40);
    down.mouseDelta = Vector2f(4, 2);
    BeginPass(down);
    Clip().Push(Current(), Rectf(30, 20, 100, 50), Vector2f(0, 0), Vector2f(0, 0), false);
    // The group's corner is taken off the position: 50 - 30 = 20 and 40 - 20 = 20. The delta is a
    // distance, so the corner must not be taken off it.
    ExpectNear(Current().mousePosition, Vector2f(20, 20), "inside the group");
    ExpectNear(Current().mouseDelta, Vector2f(4, 2), "the delta keeps its size");
    EXPECT_TRUE(Clip().IsMouseInClip());
    Clip().Push(Current(), Rectf(60, 0, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
    // The inner rectangle is relative to the outer group, so x is 20 - 60 = -40. Negative local
    // coordinates are legal; they only mean that the mouse is outside.
    ExpectNear(Current().mousePosition, Vector2f(-40, 20), "left of the inner group");
    EXPECT_FALSE(Clip().IsMouseInClip());
    Clip().Pop(Current());
    Clip().Pop(Current());
    ExpectNear(Current().mousePosition, Vector2f(50, 40), "the root reads top-level coordinates");
    EndPass();
    // This comparison is exact, unlike the tolerant ones during the pass: the event has to leave
    // the pass with the very values it came in with.
    EXPECT_EQ(Current().mousePosition, Vector2f(50, 40));
    EXPECT_EQ(Current().mouseDelta, Vector2f(4, 2));

    // A scroll wheel's delta is the scroll amount, left as it is.
    InputEvent wheel = Event(kGUIScrollWheel, 50, 40);
    wheel.mouseDelta = Vector2f(0, 7);
    BeginPass(wheel);
    Clip().Push(Current(), Rectf(30, 20, 100, 50), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_EQ(Current().mouseDelta, Vector2f(0, 7));
    Clip().Pop(Current());
    EndPass();
}

TEST_F(GUIClipStateTest, PoppingTheRoot_IsAnErrorAndChangesNothing)
{
    BeginPass(Event(kGUIMouseDown));
    // Capturing starts after BeginPass, and the whole list is compared, so exactly one message may
    // come from the pop.
    LogCapture log;
    Clip().Pop(Current());
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Invalid GUIClip stack popping"}));
    // An assertion, because the next line indexes the first entry.
    ASSERT_EQ(Clip().GetStack().size(), 1u);
    EXPECT_EQ(Clip().GetStack()[0].physicalRect, GUIClipState::RootEntry().physicalRect);
    EndPass();
}

TEST_F(GUIClipStateTest, TheEndOfAPass_ChecksTheBalanceOutsideIgnoreAndUsed_AndRemovesOneEntry)
{
    struct Case
    {
        const char* what;
        int extraPushes; // beyond the root; -1 empties the stack
        int eventType;
        std::vector<std::string> logged;
        size_t left;
    };
    // Two pushes on the root make three entries. The end of the pass removes one whatever the
    // balance, which leaves 2; an emptied stack has nothing to remove and stays at 0. The Used and
    // Ignore cases have the same imbalance as the Repaint one and differ only in staying silent.
    const Case cases[] = {
        {"balanced", 0, kGUIRepaint, {}, 0},
        {"two left open", 2, kGUIRepaint, {kPushingMore}, 2},
        {"two left open in a Used event", 2, kGUIUsed, {}, 2},
        {"two left open in an Ignore event", 2, kGUIIgnore, {}, 2},
        {"emptied", -1, kGUIMouseDown, {kPoppingMore}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GUIState& state = GetGUIState();
        state.SetEvent(Event(c.eventType, 9, 9));
        // Begin and end are called directly here, so that the stack can be inspected after the
        // end. BeginOnGUI has to start from a fresh root: if the 2 entries left by the second case
        // stayed, the third would end with 2 + 1 + 2 - 1 = 4.
        Clip().BeginOnGUI(Current());
        for (int i = 0; i < c.extraPushes; ++i)
            Clip().Push(Current(), Rectf(1, 1, 50, 50), Vector2f(0, 0), Vector2f(0, 0), false);
        // EndThroughException drops every entry, the root included, which a plain Pop refuses to
        // do.
        if (c.extraPushes < 0)
            Clip().EndThroughException();
        LogCapture log;
        Clip().EndOnGUI(Current());
        EXPECT_EQ(log.Messages(), c.logged);
        EXPECT_EQ(Clip().GetStack().size(), c.left);
    }
}

TEST_F(GUIClipStateTest, AnEmptyStack_ClipsAndUnclipsToTheOrigin_AndRefusesPushes)
{
    BeginPass(Event(kGUIMouseDown));
    Clip().EndThroughException();
    // With no entry to map through, the answer is the origin whatever the point.
    EXPECT_EQ(Clip().Clip(Vector2f(5, 6)), Vector2f(0, 0));
    EXPECT_EQ(Clip().Unclip(Vector2f(5, 6)), Vector2f(0, 0));
    LogCapture log;
    Clip().Push(Current(), Rectf(0, 0, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"GUIClip pushing empty stack not allowed."}));
    EXPECT_TRUE(Clip().GetStack().empty());
    // On an empty stack EndOnGUI logs the popping error for a mouse press, as the balance test
    // shows, so this pass is closed through the hook and not through EndPass.
    GetMonoBehaviourHooks().endGUIPass(true);
}

TEST_F(GUIClipStateTest, ASingularGUIMatrix_IsRefusedWithAnError_AndTheOldOneKept)
{
    BeginPass(Event(kGUIMouseDown));
    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(10, 20, 0));
    Clip().SetMatrix(Current(), moved);
    ExpectNear(Clip().Unclip(Vector2f(1, 2)), Vector2f(11, 22), "the matrix moves the point");
    ExpectNear(Clip().Clip(Clip().Unclip(Vector2f(1, 2))), Vector2f(1, 2), "a translation clips back exactly");

    Matrix4x4f flat;
    // The determinant is 2 * 2 * 0 = 0. Although x and y alone could be undone, the matrix as a
    // whole has no inverse, and Clip needs one to map back.
    flat.SetScale(Vector3f(2, 2, 0));
    LogCapture log;
    Clip().SetMatrix(Current(), flat);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be "
                                        "invertible. Did you scale by 0 on Z-axis?"}));
    EXPECT_TRUE(SameMatrix(Clip().GetMatrix(), moved));
    ExpectNear(Clip().Unclip(Vector2f(1, 2)), Vector2f(11, 22), "unchanged");
    EndPass();
}

TEST_F(GUIClipStateTest, OutsideARepaint_PushingAndPopping_LeaveTheDeviceAlone)
{
    // The two matrices are copied by value, so the comparisons at the end are against the state
    // before the passes and not against the live device.
    const int viewports = device.viewportsSet;
    const Matrix4x4f projection = device.projection;
    const Matrix4x4f clipMatrix = GetGfxDevice().GetBuiltinParamValues().matrices[kShaderMatGUIClipTexture];
    for (int type : {kGUIMouseDown, kGUIMouseUp, kGUIKeyDown, kGUILayout, kGUIUsed})
    {
        BeginPass(Event(type, 40, 40));
        Clip().Push(Current(), Rectf(10, 10, 50, 50), Vector2f(0, 0), Vector2f(0, 0), true);
        EXPECT_EQ(Clip().GetVisibleRect(), Rectf(0, 0, 50, 50)) << "the visible area still follows";
        Clip().Pop(Current());
        EndPass();
    }
    EXPECT_EQ(device.viewportsSet, viewports);
    EXPECT_TRUE(SameMatrix(device.projection, projection));
    EXPECT_TRUE(SameMatrix(GetGfxDevice().GetBuiltinParamValues().matrices[kShaderMatGUIClipTexture], clipMatrix));
}

TEST_F(GUIClipStateTest, ARepaint_ProjectsLocalPointsOntoTheTargetsPixels)
{
    // Only a Repaint sets up the device, so PixelOf would read an old projection in a pass of
    // another type.
    BeginPass(Event(kGUIRepaint));
    EXPECT_EQ(std::vector<int>(device.viewport, device.viewport + 4), (std::vector<int>{0, 0, 200, 100}));
    EXPECT_TRUE(SameMatrix(device.view, Matrix4x4f().SetIdentity()));
    ExpectNear(PixelOf(Vector2f(30, 20)), Vector2f(30, 20), "the root's points are pixels");

    Clip().Push(Current(), Rectf(30, 20, 100, 50), Vector2f(0, 0), Vector2f(0, 0), false);
    ExpectNear(PixelOf(Vector2f(0, 0)), Vector2f(30, 20), "a group's origin at its corner");
    ExpectNear(PixelOf(Vector2f(10, 5)), Vector2f(40, 25), "and its points beside it");
    // The rectangle is in the group's local coordinates, so it starts at (0, 0) and not at the
    // group's corner (30, 20).
    EXPECT_EQ(GetGUIClipRect(), Rectf(0, 0, 100, 50)) << "the clip texture cuts to the visible area";

    // The physical corner is (30 + 15, 20 + 10) = (45, 30). The reset makes the render offset (45,
    // 30) too, and drawing subtracts it, so the origin lands on pixel (0, 0).
    Clip().Push(Current(), Rectf(15, 10, 40, 20), Vector2f(0, 0), Vector2f(0, 0), true);
    ExpectNear(PixelOf(Vector2f(0, 0)), Vector2f(0, 0), "a reset offset puts the origin at the top-left");
    Clip().Pop(Current());
    // The render offset is now (45 - 6, 30 - 8) = (39, 22), which leaves (6, 8) when it is taken
    // from (45, 30).
    Clip().Push(Current(), Rectf(15, 10, 40, 20), Vector2f(0, 0), Vector2f(-6, -8), true);
    ExpectNear(PixelOf(Vector2f(0, 0)), Vector2f(6, 8), "moved by the render offset");
    Clip().Pop(Current());
    Clip().Pop(Current());

    Matrix4x4f doubled;
    // Both groups are popped, so no corner mixes with the scale. Z keeps the factor 1, since a 0
    // there would have the matrix refused.
    doubled.SetScale(Vector3f(2, 2, 1));
    Clip().SetMatrix(Current(), doubled);
    ExpectNear(PixelOf(Vector2f(10, 10)), Vector2f(20, 20), "the GUI matrix scales the drawing");
    EndPass();
}

TEST_F(GUIClipStateTest, ATargetWithoutSize_SkipsTheProjection)
{
    // Must exist before BeginPass, since the Repaint would otherwise set the viewport for the
    // fixture's own screen.
    IMGUITestScreen minimised(0, 0);
    const int viewports = device.viewportsSet;
    const Matrix4x4f projection = device.projection;
    BeginPass(Event(kGUIRepaint));
    Clip().Push(Current(), Rectf(30, 20, 100, 50), Vector2f(0, 0), Vector2f(0, 0), false);
    // The clip stack is kept up even though the device is not touched.
    EXPECT_EQ(Clip().GetVisibleRect(), Rectf(0, 0, 100, 50));
    Clip().Pop(Current());
    EndPass();
    EXPECT_EQ(device.viewportsSet, viewports);
    EXPECT_TRUE(SameMatrix(device.projection, projection));
}
} // namespace
