#pragma once

#include "Classes/Platform/Geometry.h"

#include <functional>

// A window of the platform's window system behind a shell window.
class NativeWindow
{
public:
    virtual ~NativeWindow() = default;
    virtual void setVisible(bool visible) = 0;
    // The window's size in points and the size of its drawable in pixels.
    virtual ViewSize pointSize() const = 0;
    virtual ViewSize pixelSize() const = 0;

    // Called by the platform when the window system changed the window's size (in points).
    std::function<void(const ViewSize&)> resized;
};
