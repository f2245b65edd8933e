/*
 * Answers each geometry query from the owning view and stores no copy, so the view must outlive
 * its layer.
 */
#include "Classes/Platform/GlesLayer.h"

#include "Classes/Platform/View.h"
#include "Classes/Platform/Window.h"

#include <cmath>

ViewRect GlesLayer::bounds() const
{
    return m_Owner.bounds();
}

float GlesLayer::contentsScale() const
{
    return m_Owner.contentScaleFactor();
}

int GlesLayer::drawableWidth() const
{
    // Rounds to nearest: 100.3 points at scale 2 make 201 pixels, where a cast alone would give
    // 200.
    return static_cast<int>(std::lround(bounds().size.width * contentsScale()));
}

int GlesLayer::drawableHeight() const
{
    return static_cast<int>(std::lround(bounds().size.height * contentsScale()));
}

NativeWindow* GlesLayer::nativeWindow() const
{
    const Window* window = m_Owner.window();
    return window != nullptr ? window->nativeWindow() : nullptr;
}
