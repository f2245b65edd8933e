/*
 * Mirrors SDL's displays as a list of PlatformScreen objects and announces changes through the
 * default NotificationCenter. The constructor reads the displays present at the start, and
 * handleEvent then applies connect and disconnect events one by one. List position and
 * nativeDisplayIndex are kept equal, because a disconnect finds its screen by that index. A screen
 * that leaves moves to m_Disconnected, which keeps pointers to it valid.
 */
#include "Classes/Platform/SdlScreenSource.h"

#include "Classes/Platform/NotificationCenter.h"

#include <algorithm>

SdlScreenSource::SdlScreenSource(std::optional<ViewSize> mainScreenSize) : m_MainScreenSize(mainScreenSize)
{
    const int count = std::max(SDL_GetNumVideoDisplays(), 0);
    for (int index = 0; index < count; ++index)
    {
        auto screen = std::make_unique<PlatformScreen>();
        describe(*screen, index, index == 0);
        m_Screens.push_back(std::move(screen));
    }
    if (m_Screens.empty())
    {
        // No display at all: a main screen of the asked size stands in, outside the list.
        auto screen = std::make_unique<PlatformScreen>();
        describe(*screen, 0, true);
        // Held here for ownership only: screens() stays empty while m_Main still has a screen to
        // point to.
        m_Disconnected.push_back(std::move(screen));
        m_Main = m_Disconnected.back().get();
        return;
    }
    m_Main = m_Screens.front().get();
}

std::vector<PlatformScreen*> SdlScreenSource::screens()
{
    std::vector<PlatformScreen*> result;
    result.reserve(m_Screens.size());
    for (const auto& screen : m_Screens)
        result.push_back(screen.get());
    return result;
}

void SdlScreenSource::describe(PlatformScreen& screen, int displayIndex, bool isMain) const
{
    screen.nativeDisplayIndex = displayIndex;
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_GetDisplayBounds(displayIndex, &bounds);
    // Only the size is taken: a display placed at x = 1920 on the desktop still gets the origin
    // (0, 0).
    screen.bounds = MakeViewRect(0.0f, 0.0f, static_cast<float>(bounds.w), static_cast<float>(bounds.h));
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(displayIndex, &mode) == 0)
        screen.currentMode = ScreenMode{{static_cast<float>(mode.w), static_cast<float>(mode.h)}};
    // A desktop keeps its display modes: the screen answers no preferred mode and no overscan.
    if (isMain && m_MainScreenSize)
    {
        screen.bounds = ViewRect{{0.0f, 0.0f}, *m_MainScreenSize};
        screen.currentMode = ScreenMode{*m_MainScreenSize};
    }
}

void SdlScreenSource::renumber()
{
    for (size_t index = 0; index < m_Screens.size(); ++index)
        m_Screens[index]->nativeDisplayIndex = static_cast<int>(index);
}

void SdlScreenSource::handleEvent(const SDL_Event& event)
{
    if (event.type != SDL_DISPLAYEVENT)
        return;
    const int index = static_cast<int>(event.display.display);
    if (event.display.event == SDL_DISPLAYEVENT_CONNECTED)
    {
        auto screen = std::make_unique<PlatformScreen>();
        describe(*screen, index, false);
        PlatformScreen* added = screen.get();
        // Clamped to a valid insert position: with 2 screens, index 5 goes in at 2 and index -1 at
        // 0.
        const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), m_Screens.size());
        m_Screens.insert(m_Screens.begin() + static_cast<std::ptrdiff_t>(at), std::move(screen));
        // An insert at 0 moves the old screens 0 and 1 to 1 and 2; they are renumbered before the
        // post so observers see the final indices.
        renumber();
        NotificationCenter::defaultCenter().postNotification(kScreenDidConnectNotification, added);
    }
    else if (event.display.event == SDL_DISPLAYEVENT_DISCONNECTED)
    {
        auto it = std::find_if(m_Screens.begin(), m_Screens.end(),
                               [index](const auto& s) { return s->nativeDisplayIndex == index; });
        if (it == m_Screens.end())
            return;
        // Moved out before the erase, which would otherwise destroy the screen that observers are
        // about to receive.
        m_Disconnected.push_back(std::move(*it));
        m_Screens.erase(it);
        renumber();
        NotificationCenter::defaultCenter().postNotification(kScreenDidDisconnectNotification,
                                                             m_Disconnected.back().get());
    }
}
