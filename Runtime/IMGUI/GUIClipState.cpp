/*
 * Keeps the nested clip areas of a GUI pass as a stack and derives from its top entry the event's
 * local mouse position, the visible rectangle and, in a Repaint, the device's viewport, projection
 * and clip rectangle. BeginOnGUI has to come first, since Push refuses an empty stack. A
 * successful Push, Pop or SetMatrix on a live stack ends in Apply, which keeps the derived values
 * in step with the top entry and the matrix. Local mouse values are computed afresh from the
 * absolute ones kept by BeginOnGUI, so nesting adds up no error.
 */
#include "Runtime/IMGUI/GUIClipState.h"

#include "Runtime/IMGUI/GUIClipping.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/textures/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kRootOrigin = -10000.0f;
constexpr float kRootSize = 40000.0f;
constexpr float kSmallW = 1e-7f;

// The matrix applied to (x, y, 0, 1), divided by w; (0, 0) for |w| at most 1e-7.
Vector2f Project(const Matrix4x4f& m, float x, float y)
{
    const float px = m.Get(0, 0) * x + m.Get(0, 1) * y + m.Get(0, 3);
    const float py = m.Get(1, 0) * x + m.Get(1, 1) * y + m.Get(1, 3);
    const float w = m.Get(3, 0) * x + m.Get(3, 1) * y + m.Get(3, 3);
    if (std::fabs(w) <= kSmallW)
        return Vector2f(0, 0);
    return Vector2f(px / w, py / w);
}

// The nearest whole number, ties up: floor(v + 0.5).
int RoundToInt(float v)
{
    // The floor matters for negative values: -1.7 gives floor(-1.2) = -2, where a bare cast of
    // -1.2 would give -1.
    return int(std::floor(v + 0.5f));
}
} // namespace

GUIClipState::GUIClipState()
{
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
}

ClipStackEntry GUIClipState::RootEntry()
{
    ClipStackEntry root;
    root.physicalRect = Rectf(kRootOrigin, kRootOrigin, kRootSize, kRootSize);
    root.rect = root.physicalRect;
    // Cancels the root's corner: local 0 lies at 0 + 10000 - 10000 = 0, so root coordinates are
    // the top-level ones.
    root.scrollOffset = Vector2f(-kRootOrigin, -kRootOrigin);
    return root;
}

void GUIClipState::BeginOnGUI(InputEvent& event)
{
    m_AbsoluteMousePosition = event.mousePosition;
    // The previous position is kept rather than the delta, so that both ends can be taken through
    // a clip's transform and subtracted there.
    m_LastAbsoluteMousePosition = event.mousePosition - event.mouseDelta;
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    m_Stack.clear();
    m_Stack.push_back(RootEntry());
    Apply(event, m_Stack.back(), 1.0f, 1.0f);
}

void GUIClipState::EndOnGUI(InputEvent& event)
{
    // A pass whose event ended as Ignore or Used is not reported, so the stack can still have any
    // size below, even none.
    if (m_Stack.size() != 1 && event.type != kGUIIgnore && event.type != kGUIUsed)
    {
        if (m_Stack.empty())
        {
            ErrorString("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)");
            return;
        }
        ErrorString("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)");
    }
    // Takes off one entry only; entries left by unbalanced pushes go when the next BeginOnGUI
    // clears the stack.
    if (!m_Stack.empty())
        m_Stack.pop_back();
    event.mousePosition = m_AbsoluteMousePosition;
    event.mouseDelta = m_AbsoluteMousePosition - m_LastAbsoluteMousePosition;
}

void GUIClipState::EndThroughException()
{
    // Leaves no root entry, so Push and Pop only log until the next BeginOnGUI. The event's mouse
    // values are not restored here.
    m_Stack.clear();
}

void GUIClipState::Push(InputEvent& event, const Rectf& rect, const Vector2f& scrollOffset,
                        const Vector2f& renderOffset, bool resetOffset)
{
    if (m_Stack.empty())
    {
        ErrorString("GUIClip pushing empty stack not allowed.");
        return;
    }
    const ClipStackEntry parent = m_Stack.back();
    const Rectf& p = parent.physicalRect;
    float sx = scrollOffset.x, sy = scrollOffset.y;
    // The rectangle arrives in the parent's local space. If its edge falls before the parent's
    // corner, the corner is clamped and the cut goes into the scroll offset, so local points stay
    // put. With a parent corner of 100, no scroll and rect.x = -20, x becomes 100 and sx -20, and
    // local 0 still lies at 0 - 20 + 100 = 80.
    float x = rect.x + p.x + parent.scrollOffset.x;
    if (x < p.x)
    {
        sx += x - p.x;
        x = p.x;
    }
    float y = rect.y + p.y + parent.scrollOffset.y;
    if (y < p.y)
    {
        sy += y - p.y;
        y = p.y;
    }
    // Measured from the unclamped left edge, so a cut on the left does not move the right one: a
    // width of 50 in the example above ends at 130 and leaves 30 visible.
    const float right = std::min(parent.scrollOffset.x + p.x + rect.x + rect.width, p.x + p.width);
    const float bottom = std::min(parent.scrollOffset.y + p.y + rect.y + rect.height, p.y + p.height);

    ClipStackEntry entry;
    // The max keeps a rectangle wholly outside its parent at size 0 instead of a negative one.
    entry.physicalRect = Rectf(x, y, std::max(x, right) - x, std::max(y, bottom) - y);
    entry.rect = rect;
    entry.scrollOffset = Vector2f(sx, sy);
    entry.globalScrollOffset = Vector2f(parent.globalScrollOffset.x + sx, parent.globalScrollOffset.y + sy);
    // A reset starts from where the new local origin lies, x + sx, and ignores the parent's
    // offset; otherwise offsets add up from entry to entry.
    entry.renderOffset = resetOffset ? Vector2f(x + sx + renderOffset.x, y + sy + renderOffset.y)
                                     : Vector2f(parent.renderOffset.x + renderOffset.x,
                                                parent.renderOffset.y + renderOffset.y);
    m_Stack.push_back(entry);
    Apply(event, m_Stack.back(), 1.0f, 1.0f);
}

void GUIClipState::Pop(InputEvent& event)
{
    // The root entry can't be popped here; EndOnGUI removes it.
    if (m_Stack.size() < 2)
    {
        ErrorString("Invalid GUIClip stack popping");
        return;
    }
    m_Stack.pop_back();
    Apply(event, m_Stack.back(), 1.0f, 1.0f);
}

Vector2f GUIClipState::Clip(const Vector2f& point) const
{
    if (m_Stack.empty())
        return Vector2f(0, 0);
    const ClipStackEntry& top = m_Stack.back();
    // The GUI matrix is undone first, then the scroll and corner come off. With corner 100, scroll
    // -20 and an identity matrix, 90 reads as 90 + 20 - 100 = 10.
    const Vector2f q = Project(m_InverseMatrix, point.x, point.y);
    return Vector2f(q.x - top.scrollOffset.x - top.physicalRect.x, q.y - top.scrollOffset.y - top.physicalRect.y);
}

Vector2f GUIClipState::Unclip(const Vector2f& point) const
{
    if (m_Stack.empty())
        return Vector2f(0, 0);
    const ClipStackEntry& top = m_Stack.back();
    const Vector2f q = Project(m_Matrix, point.x, point.y);
    return Vector2f(q.x + top.scrollOffset.x + top.physicalRect.x, q.y + top.scrollOffset.y + top.physicalRect.y);
}

void GUIClipState::SetMatrix(InputEvent& event, const Matrix4x4f& matrix)
{
    // Inverted into a local, so a failure leaves the old matrix and its inverse in place as a
    // matching pair.
    Matrix4x4f inverse;
    if (!Matrix4x4f::Invert_Full(matrix, inverse))
    {
        ErrorString("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale "
                    "by 0 on Z-axis?");
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    if (!m_Stack.empty())
        Apply(event, m_Stack.back(), 1.0f, 1.0f);
}

void GUIClipState::CalculateMouseValues(InputEvent& event)
{
    if (m_Stack.empty())
        return;
    const ClipStackEntry& top = m_Stack.back();
    event.mousePosition = Clip(m_AbsoluteMousePosition);
    // The inside test needs the position before scroll and corner come off, because physicalRect
    // is in that space. The ranges are half-open, so a point on an edge shared by two clips is in
    // one of them only.
    const Vector2f g = Project(m_InverseMatrix, m_AbsoluteMousePosition.x, m_AbsoluteMousePosition.y);
    const Rectf& r = top.physicalRect;
    m_MouseInClip = r.x <= g.x && g.x < r.x + r.width && r.y <= g.y && g.y < r.y + r.height;
    // A wheel event's delta is not a difference of positions, so it is left as it came.
    if (event.type != kGUIScrollWheel)
        event.mouseDelta = event.mousePosition - Clip(m_LastAbsoluteMousePosition);
}

void GUIClipState::Apply(InputEvent& event, const ClipStackEntry& entry, float scaleX, float scaleY)
{
    // Reads the top of the stack, not the entry passed in, so the entry has to be on top before
    // this call.
    CalculateMouseValues(event);
    // The visible corner in local coordinates is minus the scroll offset: a scroll of -20 with a
    // width of 30 shows local 20 to 50.
    m_VisibleRect = Rectf(-entry.scrollOffset.x, -entry.scrollOffset.y, entry.physicalRect.width,
                          entry.physicalRect.height);
    if (event.type != kGUIRepaint)
        return;

    const int px = RoundToInt(entry.physicalRect.x - entry.renderOffset.x);
    const int py = RoundToInt(entry.physicalRect.y - entry.renderOffset.y);
    // Negative sizes are raised to 0 first, since converting a negative float to unsigned is
    // undefined once it is -1 or less.
    const unsigned pw = unsigned(std::max(0.0f, entry.physicalRect.width) + 0.5f);
    const unsigned ph = unsigned(std::max(0.0f, entry.physicalRect.height) + 0.5f);

    int tw = 0, th = 0;
    if (RenderTexture* active = RenderTexture::GetActive())
    {
        tw = active->GetWidth();
        th = active->GetHeight();
    }
    else if (ScreenManager* screen = GetScreenManagerPtr())
    {
        tw = screen->GetWidth();
        th = screen->GetHeight();
    }
    // A minimised window has no size to project onto.
    if (tw <= 0 || th <= 0)
        return;

    // The viewport covers the whole target while the projection spans just the clip's size, so
    // drawing is shrunk by their ratio. A clip 200 wide on a target of 800 gets 0.25, which makes
    // one GUI unit one pixel again under an identity matrix.
    const Vector3f s(scaleX * float(pw) / float(tw), scaleY * float(ph) / float(th), 1.0f);
    const Vector2f q = Project(m_Matrix, float(px), float(py));
    Matrix4x4f a;
    a.SetTRS(Vector3f(q.x * s.x, q.y * s.y, 0.0f), Quaternionf::identity(), s);

    GfxDevice& device = GetGfxDevice();
    device.SetViewport(0, 0, tw, th);

    // The projection's left and top are where the visible corner lands after the same scaling; the
    // translation in the placement matrix then moves it to px, py.
    const Vector2f r = Project(m_Matrix, -entry.scrollOffset.x, -entry.scrollOffset.y);
    const float left = r.x * s.x;
    const float top = r.y * s.y;
    const float right = left + std::floor(entry.physicalRect.width + 0.5f);
    const float bottom = top + std::floor(entry.physicalRect.height + 0.5f);
    Matrix4x4f combined;
    // The GUI matrix acts on a point first, the placement after it.
    MultiplyMatrices4x4(a, m_Matrix, combined);
    LoadPixelMatrix(left, right, bottom, top, combined);
    SetGUIClipRect(m_VisibleRect);
}

void LoadPixelMatrix(float left, float right, float bottom, float top, const Matrix4x4f& matrix)
{
    Matrix4x4f ortho;
    // Callers pass a bottom greater than the top, which makes y grow downwards.
    ortho.SetOrtho(left, right, bottom, top, -1.0f, 100.0f);
    Matrix4x4f projection;
    MultiplyMatrices4x4(ortho, matrix, projection);
    ApplyHalfTexelOffset(projection, false);
    GfxDevice& device = GetGfxDevice();
    device.SetProjectionMatrix(projection);
    Matrix4x4f identity;
    // With the GUI matrix inside the projection and an identity view, the eye-linear coordinates
    // of the clip texture are not altered by the GUI matrix.
    device.SetViewMatrix(identity.SetIdentity());
}
