#pragma once

#include "Classes/Platform/PlatformScreen.h"

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <vector>

// The screens of SDL's displays, in SDL's display order, following displays
// being connected and disconnected. SDL's video subsystem must be running
// (SdlDisplayPlatform starts it). A disconnected display's screen is kept
// alive until the source goes, so that nobody who still holds it is left with
// a dangling screen. Main thread only.
class SdlScreenSource final : public ScreenSource
{
public:
    // The main screen is the first display; with a size given, its bounds are
    // that window-sized area instead of the whole display.
    explicit SdlScreenSource(std::optional<ViewSize> mainScreenSize = std::nullopt);

    std::vector<PlatformScreen*> screens() override;
    PlatformScreen* mainScreen() override { return m_Main; }

    // Display connections and disconnections: the list changes first, then
    // the matching notification is posted with the screen.
    void handleEvent(const SDL_Event& event);

private:
    void describe(PlatformScreen& screen, int displayIndex, bool isMain) const;
    void renumber();

    std::optional<ViewSize> m_MainScreenSize;
    std::vector<std::unique_ptr<PlatformScreen>> m_Screens;
    std::vector<std::unique_ptr<PlatformScreen>> m_Disconnected;
    PlatformScreen* m_Main = nullptr;
};
