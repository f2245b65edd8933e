/*
 * Ties a view tree to a screen, a native window and the application's key window pointer. The
 * native window is visible only while a screen is set and the window is not hidden, so both
 * setScreen and setHidden reapply that rule.
 */
#include "Classes/Platform/Window.h"

#include "Classes/Platform/Application.h"
#include "Classes/Platform/DisplayPlatform.h"
#include "Classes/Platform/PlatformScreen.h"
#include "Classes/Platform/ViewController.h"

Window::Window(const ViewRect& frame) : View(frame)
{
    hidden = true;
}

Window::~Window()
{
    // The application holds a plain pointer, which would dangle if this window went while key.
    if (SharedApplication().keyWindow == this)
        SharedApplication().keyWindow = nullptr;
}

void Window::setScreen(PlatformScreen* screen)
{
    m_Screen = screen;
    // Moving to another screen later keeps the native window already made.
    if (screen != nullptr && !m_NativeWindow)
    {
        m_NativeWindow = GetDisplayPlatform().createNativeWindow(*screen, frame());
        // Native resizes change only the size, and setFrame passes them on to the subviews.
        if (m_NativeWindow)
            m_NativeWindow->resized = [this](const ViewSize& size) { setFrame(ViewRect{frame().origin, size}); };
    }
    if (m_NativeWindow)
        m_NativeWindow->setVisible(screen != nullptr && !hidden);
}

void Window::setRootViewController(const std::shared_ptr<ViewController>& controller)
{
    m_RootViewController = controller;
    if (controller && controller->view() && controller->view()->window() != this)
        addSubview(controller->view());
}

void Window::makeKeyAndVisible()
{
    SharedApplication().keyWindow = this;
    setHidden(false);
}

bool Window::isKeyWindow() const
{
    return SharedApplication().keyWindow == this;
}

void Window::setHidden(bool hide)
{
    hidden = hide;
    if (m_NativeWindow)
        m_NativeWindow->setVisible(m_Screen != nullptr && !hide);
}
