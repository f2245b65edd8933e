#pragma once

#include "Runtime/PlatformInput/SdlTouchSource.h"
#include "Runtime/PlatformInput/TouchInput.h"

#include <SDL2/SDL.h>

class View;

// The game view's touch handlers on a desktop: SDL's finger events, and the
// left mouse button as a finger, reach the touch layer as the view's touch
// batches, measured against the view's frame in window points as it stands
// at each event. It is the touch layer's game view while it lives. Main
// thread only.
class GameViewTouches
{
public:
    explicit GameViewTouches(const View& view);
    ~GameViewTouches();
    GameViewTouches(const GameViewTouches&) = delete;
    GameViewTouches& operator=(const GameViewTouches&) = delete;

    // True when the event was a touch (or the mouse as one).
    bool HandleEvent(const SDL_Event& event);

private:
    const View& m_View;
    TouchView m_TouchView;
    SdlTouchSource m_Source;
};
