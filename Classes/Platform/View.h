#pragma once

#include "Classes/Platform/AffineTransform.h"
#include "Classes/Platform/Geometry.h"

#include <memory>
#include <vector>

class Window;

// Autoresizing bits: how a view follows its superview's size changes. Only
// the flexible width and height are applied; the margin bits are kept.
enum AutoresizingMask : unsigned
{
    kAutoresizingFlexibleLeftMargin = 1,
    kAutoresizingFlexibleWidth = 2,
    kAutoresizingFlexibleRightMargin = 4,
    kAutoresizingFlexibleTopMargin = 8,
    kAutoresizingFlexibleHeight = 16,
    kAutoresizingFlexibleBottomMargin = 32,
};

// The accessibility trait of a view that takes touches directly.
inline constexpr unsigned kAccessibilityTraitAllowsDirectInteraction = 1u << 13;

// A rectangle of the view hierarchy: bounds in its own points, a centre in its
// superview's points, a transform about that centre, and subviews it owns.
// Size changes mark the view for layout; layoutIfNeeded runs the layout of
// every marked view in the tree. Main thread only.
class View : public std::enable_shared_from_this<View>
{
public:
    explicit View(const ViewRect& frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    ViewRect bounds() const { return m_Bounds; }
    void setBounds(const ViewRect& bounds);
    ViewPoint center() const { return m_Center; }
    void setCenter(const ViewPoint& center) { m_Center = center; }
    // The smallest upright rectangle around the transformed bounds, in the superview's points.
    ViewRect frame() const;
    // Sets the centre and the bounds' size (meaningful with an identity transform).
    void setFrame(const ViewRect& frame);
    const AffineTransform& transform() const { return m_Transform; }
    void setTransform(const AffineTransform& transform) { m_Transform = transform; }

    float contentScaleFactor() const { return m_ContentScaleFactor; }
    void setContentScaleFactor(float scale) { m_ContentScaleFactor = scale; }
    unsigned autoresizingMask() const { return m_AutoresizingMask; }
    void setAutoresizingMask(unsigned mask) { m_AutoresizingMask = mask; }

    bool multipleTouchEnabled = false;
    bool exclusiveTouch = false;
    bool isAccessibilityElement = false;
    unsigned accessibilityTraits = 0;
    bool hidden = false;

    View* superview() const { return m_Superview; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_Subviews; }
    // Moves the view here from any other superview; it becomes the front-most subview.
    void addSubview(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    void bringSubviewToFront(const View* view);
    // The window this view is in (itself for a window), or null.
    virtual Window* window();
    const Window* window() const;

    void setNeedsLayout() { m_NeedsLayout = true; }
    bool needsLayout() const { return m_NeedsLayout; }
    // Lays out this view when marked, then its subviews, front-most last.
    void layoutIfNeeded();
    virtual void layoutSubviews();

    // Process-wide switch of view animations; this platform animates nothing,
    // the switch is kept for the code that turns it on and off.
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();

private:
    void resizeSubviews(const ViewSize& oldSize);

    ViewRect m_Bounds;
    ViewPoint m_Center;
    AffineTransform m_Transform;
    float m_ContentScaleFactor = 1.0f;
    unsigned m_AutoresizingMask = 0;
    bool m_NeedsLayout = true;
    View* m_Superview = nullptr;
    std::vector<std::shared_ptr<View>> m_Subviews;
};
