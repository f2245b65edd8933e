#pragma once

#include "Classes/Platform/Geometry.h"

class NativeWindow;
class View;

enum DrawableColorFormat : int
{
    kDrawableColorFormatRGBA8 = 0,
    kDrawableColorFormatRGB565 = 1,
};

// The layer of a GL-capable view: what an OpenGL ES renderbuffer takes its
// drawable storage from. Its bounds and scale are always the owning view's.
class GlesLayer
{
public:
    explicit GlesLayer(const View& owner) : m_Owner(owner) {}

    ViewRect bounds() const;
    float contentsScale() const;
    // The drawable's pixel size: the bounds times the scale, rounded.
    int drawableWidth() const;
    int drawableHeight() const;
    // The native window of the view's window, or null (headless, or not in a window).
    NativeWindow* nativeWindow() const;

    // Drawable properties.
    bool opaque = false;
    bool retainedBacking = false;
    DrawableColorFormat colorFormat = kDrawableColorFormatRGBA8;

    // How many frames were presented from this layer's drawable.
    unsigned presentedFrameCount() const { return m_PresentedFrames; }
    void notePresented() { ++m_PresentedFrames; }

private:
    const View& m_Owner;
    unsigned m_PresentedFrames = 0;
};
