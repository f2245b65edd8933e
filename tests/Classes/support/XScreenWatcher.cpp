/*
 * Watches and drives an X display through a connection of its own. Connect must succeed first: it
 * opens the display and subscribes to damage on the root window, and Pump later counts the queued
 * damage events. The window methods take plain window ids and report a missing connection or a
 * vanished window through their results where they have one. Those that change something end with
 * XSync, so the server has processed the request when they return.
 */
#include "tests/Classes/support/XScreenWatcher.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <cstring>

namespace
{
::Display* AsDisplay(void* display)
{
    return static_cast<::Display*>(display);
}

// Matches either half of the class hint, the class or the instance name. Xlib allocates both
// strings, so they are freed after the comparison.
bool HasClass(::Display* display, Window window, const std::string& windowClass)
{
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0)
        return false;
    const bool matches = (hint.res_class != nullptr && windowClass == hint.res_class) ||
                         (hint.res_name != nullptr && windowClass == hint.res_name);
    if (hint.res_name != nullptr)
        XFree(hint.res_name);
    if (hint.res_class != nullptr)
        XFree(hint.res_class);
    return matches;
}

// The number of bits a mask's lowest set bit is shifted by.
int MaskShift(unsigned long mask)
{
    // For 0xFF0000 the loop shifts 16 times before a set bit reaches the bottom. The zero test
    // keeps an empty mask from looping forever.
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0)
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

uint32_t Channel(unsigned long pixel, unsigned long mask)
{
    // Pixel 0x336699 with mask 0x00FF00 leaves 0x6600, which shifted by 8 gives 0x66. An empty
    // mask gives 0.
    return mask != 0 ? static_cast<uint32_t>(((pixel & mask) >> MaskShift(mask)) & 0xFFu) : 0u;
}

// Windows of other clients come and go at any moment: a request on one that has
// just gone fails, and the caller sees the failure in the call's result instead
// of Xlib ending the process.
int IgnoreErrors(::Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

XScreenWatcher::~XScreenWatcher()
{
    if (m_Display == nullptr)
        return;
    // Destroying the damage object is a request on the connection, so it must precede the close.
    if (m_Damage != 0)
        XDamageDestroy(AsDisplay(m_Display), m_Damage);
    XCloseDisplay(AsDisplay(m_Display));
}

bool XScreenWatcher::Connect(const std::string& displayName)
{
    ::Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr)
    {
        m_Error = "cannot open display " + displayName;
        return false;
    }
    // Stored before the extension check, so the destructor closes the connection even when Connect
    // returns false.
    m_Display = display;
    // Xlib has one error handler per process, so this also applies to other Xlib connections in
    // the test.
    XSetErrorHandler(&IgnoreErrors);
    int errorBase = 0;
    // The server assigns the extension's event numbers at run time; Pump needs this base to
    // recognise a damage event.
    if (!XDamageQueryExtension(display, &m_DamageEventBase, &errorBase))
    {
        m_Error = "the X server has no damage extension";
        return false;
    }
    // One event per drawing request, never merged: a count of changes, not of pauses between them.
    m_Damage = XDamageCreate(display, DefaultRootWindow(display), XDamageReportRawRectangles);
    // The round trip ensures that the subscription is active on return, so drawing after Connect
    // is counted.
    XSync(display, False);
    return true;
}

int XScreenWatcher::Pump()
{
    ::Display* display = AsDisplay(m_Display);
    if (display == nullptr)
        return 0;
    int changes = 0;
    // XNextEvent blocks on an empty queue, so XPending is asked before each read. Events other
    // than damage are read and dropped.
    while (XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == m_DamageEventBase + XDamageNotify)
            ++changes;
    }
    m_ChangeCount += changes;
    return changes;
}

unsigned long XScreenWatcher::FindViewableWindow(const std::string& windowClass)
{
    ::Display* display = AsDisplay(m_Display);
    if (display == nullptr)
        return 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // This lists direct children of the root, in stacking order from the bottom, so of several
    // matches the lowest one is returned.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
    {
        XWindowAttributes attributes{};
        // The window may have gone since the tree was read; the search then moves on to the next.
        if (XGetWindowAttributes(display, children[i], &attributes) == 0)
            continue;
        if (attributes.map_state == IsViewable && attributes.width > 1 && attributes.height > 1 &&
            HasClass(display, children[i], windowClass))
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

std::string XScreenWatcher::WindowName(unsigned long window)
{
    char* name = nullptr;
    if (m_Display == nullptr || XFetchName(AsDisplay(m_Display), window, &name) == 0 || name == nullptr)
        return {};
    std::string text = name;
    XFree(name);
    return text;
}

bool XScreenWatcher::WindowSize(unsigned long window, int* width, int* height)
{
    XWindowAttributes attributes{};
    // On failure the two outputs are left untouched.
    if (m_Display == nullptr || XGetWindowAttributes(AsDisplay(m_Display), window, &attributes) == 0)
        return false;
    *width = attributes.width;
    *height = attributes.height;
    return true;
}

XScreenWatcher::Screenshot XScreenWatcher::Grab(unsigned long window)
{
    Screenshot shot;
    int width = 0;
    int height = 0;
    if (!WindowSize(window, &width, &height))
        return shot;
    // The server refuses this for a window that is unmapped or partly off the screen; the null
    // image then yields an empty screenshot.
    XImage* image = XGetImage(AsDisplay(m_Display), window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return shot;
    shot.width = width;
    shot.height = height;
    shot.pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The channels are repacked from the image's own masks, so the result is 0xRRGGBB even
            // if the server orders them differently: red 0x33, green 0x66 and blue 0x99 give
            // 0x336699.
            shot.pixels.push_back(Channel(pixel, image->red_mask) << 16 | Channel(pixel, image->green_mask) << 8 |
                                  Channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return shot;
}

void XScreenWatcher::Fill(unsigned long window, uint32_t color)
{
    ::Display* display = AsDisplay(m_Display);
    int width = 0;
    int height = 0;
    // Also covers a missing connection, for which WindowSize returns false, so display is not null
    // below.
    if (!WindowSize(window, &width, &height))
        return;
    // A 24-bit TrueColor visual takes 0xRRGGBB as its pixel value.
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, color);
    // This paint is drawing too: the damage on the root reports it, and a later Pump counts it.
    XFillRectangle(display, window, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFreeGC(display, gc);
    XSync(display, False);
}

void XScreenWatcher::Resize(unsigned long window, int width, int height)
{
    ::Display* display = AsDisplay(m_Display);
    if (display == nullptr)
        return;
    // A width or height of zero is a protocol error, which IgnoreErrors swallows, leaving the size
    // as it was.
    XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display, False);
}

void XScreenWatcher::Focus(unsigned long window)
{
    ::Display* display = AsDisplay(m_Display);
    if (display == nullptr)
        return;
    // Focusing a window that is not viewable is a protocol error; it is swallowed and the focus
    // stays where it was.
    XSetInputFocus(display, window != 0 ? window : DefaultRootWindow(display), RevertToPointerRoot, CurrentTime);
    XSync(display, False);
}

bool XScreenWatcher::RequestClose(unsigned long window)
{
    ::Display* display = AsDisplay(m_Display);
    if (display == nullptr)
        return false;
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XEvent event;
    std::memset(&event, 0, sizeof(event));
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    // Format 32 makes the server treat the data as longs: the first names the protocol, the second
    // carries the timestamp.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. The result
    // says that it was sent, not that the client closed anything.
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return sent != 0;
}
