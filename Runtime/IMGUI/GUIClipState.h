#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/objects/InputEvent.h"

#include <vector>

// One coordinate space of the GUI's nested groups: its visible area in
// top-level GUI coordinates (clipped to the parent), the rectangle as pushed,
// the scroll offset (a local point q lies at q + scrollOffset + the visible
// area's corner), the sum of the scroll offsets down to it, and the offset
// taken off the visible area's corner when the drawing projection is built.
struct ClipStackEntry
{
    Rectf physicalRect{0, 0, 0, 0};
    Rectf rect{0, 0, 0, 0};
    Vector2f scrollOffset{0, 0};
    Vector2f globalScrollOffset{0, 0};
    Vector2f renderOffset{0, 0};
};

// The clip stack and the GUI matrix. The top entry decides how the current
// event's mouse position reads, whether the mouse is in the visible area and,
// in a Repaint, the projection everything is drawn through and the rectangle
// the clip texture cuts to. Misuse is logged and leaves the stack usable.
// Main thread only.
class GUIClipState
{
public:
    GUIClipState();

    // A pass: the event's absolute mouse values kept, an identity matrix, the root entry.
    void BeginOnGUI(InputEvent& event);
    // Checks the balance (not for one entry, Ignore or Used), removes one entry
    // and gives the event back its absolute mouse values.
    void EndOnGUI(InputEvent& event);
    void EndThroughException();

    void Push(InputEvent& event, const Rectf& rect, const Vector2f& scrollOffset, const Vector2f& renderOffset,
              bool resetOffset);
    void Pop(InputEvent& event);

    // A local point of the top entry to top-level coordinates and back; (0, 0) with an empty stack.
    Vector2f Unclip(const Vector2f& point) const;
    Vector2f Clip(const Vector2f& point) const;

    // An invertible matrix becomes the GUI matrix (the top entry is applied again); any other is logged.
    void SetMatrix(InputEvent& event, const Matrix4x4f& matrix);
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    const Matrix4x4f& GetInverseMatrix() const { return m_InverseMatrix; }

    // Makes the entry current: the mouse values, the visible area and, in a
    // Repaint, the viewport, projection and clip rectangle.
    void Apply(InputEvent& event, const ClipStackEntry& entry, float scaleX, float scaleY);
    void CalculateMouseValues(InputEvent& event);

    const std::vector<ClipStackEntry>& GetStack() const { return m_Stack; }
    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    bool IsMouseInClip() const { return m_MouseInClip; }
    const Vector2f& GetAbsoluteMousePosition() const { return m_AbsoluteMousePosition; }

    static ClipStackEntry RootEntry();

private:
    std::vector<ClipStackEntry> m_Stack;
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMousePosition{0, 0};
    Vector2f m_LastAbsoluteMousePosition{0, 0};
    Rectf m_VisibleRect{0, 0, 0, 0};
    bool m_MouseInClip = false;
};

// The projection ortho(left, right, bottom, top, -1, 100) times the matrix,
// with the device's half-texel offset, and an identity view.
void LoadPixelMatrix(float left, float right, float bottom, float top, const Matrix4x4f& matrix);
