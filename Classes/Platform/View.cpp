/*
 * Keeps a tree of rectangles in which parents own their children and children point back with a
 * raw pointer. A frame is not stored but computed from centre, bounds and transform, and setting
 * one writes the centre and the bounds' size. A size change marks the view for layout and passes
 * down to flexible subviews at once, while layoutSubviews waits for the next layoutIfNeeded.
 */
#include "Classes/Platform/View.h"

#include "Classes/Platform/Window.h"

#include <algorithm>
#include <cmath>

namespace
{
// Main thread only.
bool s_AnimationsEnabled = true;
} // namespace

// A frame at (10, 20) sized 100 by 40 gives bounds at (0, 0) of that size and a centre of (60,
// 40).
View::View(const ViewRect& frame)
    : m_Bounds{{0.0f, 0.0f}, frame.size}, m_Center{frame.origin.x + frame.size.width * 0.5f,
                                                   frame.origin.y + frame.size.height * 0.5f}
{
}

// Others may still share ownership of a subview, so its back pointer must not outlive this view.
View::~View()
{
    for (const std::shared_ptr<View>& subview : m_Subviews)
        subview->m_Superview = nullptr;
}

void View::setBounds(const ViewRect& bounds)
{
    // Moving only the bounds' origin neither marks the view nor resizes its subviews.
    const ViewSize oldSize = m_Bounds.size;
    m_Bounds = bounds;
    if (oldSize != bounds.size)
    {
        m_NeedsLayout = true;
        resizeSubviews(oldSize);
    }
}

ViewRect View::frame() const
{
    const double halfWidth = m_Bounds.size.width * 0.5;
    const double halfHeight = m_Bounds.size.height * 0.5;
    // For a 100 by 40 view turned a quarter (a = 0, b = 1, c = -1, d = 0) the half extents are 20
    // and 50, so the frame is 40 by 100.
    const double extentX = std::fabs(halfWidth * m_Transform.a) + std::fabs(halfHeight * m_Transform.c);
    const double extentY = std::fabs(halfWidth * m_Transform.b) + std::fabs(halfHeight * m_Transform.d);
    const double centerX = m_Center.x + m_Transform.tx;
    const double centerY = m_Center.y + m_Transform.ty;
    return MakeViewRect(static_cast<float>(centerX - extentX), static_cast<float>(centerY - extentY),
                        static_cast<float>(extentX * 2.0), static_cast<float>(extentY * 2.0));
}

void View::setFrame(const ViewRect& frame)
{
    m_Center = {frame.origin.x + frame.size.width * 0.5f, frame.origin.y + frame.size.height * 0.5f};
    setBounds(ViewRect{m_Bounds.origin, frame.size});
}

// A flexible side takes the whole change and its origin stays put: when the parent goes from 100
// to 150 wide, a subview 80 wide becomes 130. setFrame carries the change on to deeper levels.
void View::resizeSubviews(const ViewSize& oldSize)
{
    const float deltaWidth = m_Bounds.size.width - oldSize.width;
    const float deltaHeight = m_Bounds.size.height - oldSize.height;
    for (const std::shared_ptr<View>& subview : m_Subviews)
    {
        const unsigned mask = subview->m_AutoresizingMask;
        // Under a transform the frame's size is not the bounds' size, so writing it back through
        // setFrame would distort the view.
        if ((mask & (kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight)) == 0 ||
            !subview->m_Transform.IsIdentity())
            continue;
        ViewRect frame = subview->frame();
        if (mask & kAutoresizingFlexibleWidth)
            frame.size.width = std::max(0.0f, frame.size.width + deltaWidth);
        if (mask & kAutoresizingFlexibleHeight)
            frame.size.height = std::max(0.0f, frame.size.height + deltaHeight);
        subview->setFrame(frame);
    }
}

void View::addSubview(const std::shared_ptr<View>& view)
{
    if (!view || view.get() == this)
        return;
    // Held here while it leaves its old superview, which may be this view.
    std::shared_ptr<View> keep = view;
    keep->removeFromSuperview();
    keep->m_Superview = this;
    m_Subviews.push_back(std::move(keep));
}

void View::removeFromSuperview()
{
    View* parent = m_Superview;
    if (parent == nullptr)
        return;
    // Cleared before the erase, which may drop the last reference and destroy this view; no member
    // is touched afterwards.
    m_Superview = nullptr;
    std::erase_if(parent->m_Subviews, [this](const std::shared_ptr<View>& v) { return v.get() == this; });
}

void View::bringSubviewToFront(const View* view)
{
    auto it = std::find_if(m_Subviews.begin(), m_Subviews.end(),
                           [view](const std::shared_ptr<View>& v) { return v.get() == view; });
    // Bringing B forward turns A, B, C, D into A, C, D, B, keeping the others in order. An unknown
    // view changes nothing.
    if (it != m_Subviews.end())
        std::rotate(it, it + 1, m_Subviews.end());
}

// Climbs the superviews until a Window's override returns itself; a detached tree ends in null.
Window* View::window()
{
    return m_Superview != nullptr ? m_Superview->window() : nullptr;
}

const Window* View::window() const
{
    return const_cast<View*>(this)->window();
}

void View::layoutIfNeeded()
{
    if (m_NeedsLayout)
    {
        // Cleared first, so that a mark set during layoutSubviews survives for the next pass.
        m_NeedsLayout = false;
        layoutSubviews();
    }
    // A copy: layout may change the hierarchy.
    const std::vector<std::shared_ptr<View>> subviews = m_Subviews;
    for (const std::shared_ptr<View>& subview : subviews)
        subview->layoutIfNeeded();
}

void View::layoutSubviews() {}

void View::setAnimationsEnabled(bool enabled)
{
    s_AnimationsEnabled = enabled;
}

bool View::areAnimationsEnabled()
{
    return s_AnimationsEnabled;
}
