#pragma once

#include "Classes/Platform/NotificationCenter.h"
#include "Classes/Platform/PlatformScreen.h"

#include <algorithm>
#include <memory>
#include <vector>

// A platform's list of screens made in code. The first screen added is the
// main screen unless another is named.
class FakeScreens : public ScreenSource
{
public:
    PlatformScreen* add(float width, float height, float scale = 1.0f)
    {
        auto screen = std::make_unique<PlatformScreen>();
        screen->bounds = ViewRect{{0.0f, 0.0f}, {width, height}};
        screen->scale = scale;
        screen->nativeScale = scale;
        screen->currentMode = ScreenMode{{width * scale, height * scale}};
        PlatformScreen* added = screen.get();
        m_Owned.push_back(std::move(screen));
        m_Listed.push_back(added);
        if (m_Main == nullptr)
            m_Main = added;
        return added;
    }

    // A main screen that the platform's list leaves out.
    PlatformScreen* setUnlistedMain(float width, float height, float scale = 1.0f)
    {
        PlatformScreen* screen = add(width, height, scale);
        m_Listed.pop_back();
        m_Main = screen;
        return screen;
    }

    // Joins the list and posts the connection.
    PlatformScreen* connect(float width, float height, float scale = 1.0f)
    {
        PlatformScreen* screen = add(width, height, scale);
        NotificationCenter::defaultCenter().postNotification(kScreenDidConnectNotification, screen);
        return screen;
    }

    // Leaves the list and posts the disconnection; the screen object stays alive.
    void disconnect(PlatformScreen* screen)
    {
        std::erase(m_Listed, screen);
        NotificationCenter::defaultCenter().postNotification(kScreenDidDisconnectNotification, screen);
    }

    std::vector<PlatformScreen*> screens() override { return m_Listed; }
    PlatformScreen* mainScreen() override { return m_Main != nullptr ? m_Main : add(0.0f, 0.0f); }

private:
    std::vector<std::unique_ptr<PlatformScreen>> m_Owned;
    std::vector<PlatformScreen*> m_Listed;
    PlatformScreen* m_Main = nullptr;
};
