#pragma once

#include "Classes/Platform/NativeWindow.h"
#include "Classes/Platform/View.h"

#include <memory>

class PlatformScreen;
class ViewController;

// The root of a view hierarchy, shown on one screen. With a window system the
// window has a native window, made when it is first attached to a screen.
class Window : public View
{
public:
    explicit Window(const ViewRect& frame);
    ~Window() override;

    PlatformScreen* screen() const { return m_Screen; }
    // Null detaches the window from its screen and hides its native window.
    void setScreen(PlatformScreen* screen);

    const std::shared_ptr<ViewController>& rootViewController() const { return m_RootViewController; }
    // The controller's view joins the window when it is not in it yet.
    void setRootViewController(const std::shared_ptr<ViewController>& controller);

    // Shows the window and makes it the application's key window.
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    void setHidden(bool hidden);

    Window* window() override { return this; }
    NativeWindow* nativeWindow() const { return m_NativeWindow.get(); }

private:
    PlatformScreen* m_Screen = nullptr;
    std::shared_ptr<ViewController> m_RootViewController;
    std::unique_ptr<NativeWindow> m_NativeWindow;
};
