#pragma once

#include "Runtime/PlatformInput/TouchInput.h"

#include <SDL2/SDL.h>

#include <cstdint>

// Turns SDL's finger events, and on a desktop the left mouse button as touch
// 0, into the touch batches of the game view. Each finger keeps one platform
// touch for as long as it is down; its storage is reused for a later finger,
// which the slot table tells apart because a finished slot never matches a new
// touch. Main thread only (SDL delivers events there).
class SdlTouchSource
{
public:
    // Room for more fingers than the slot table holds: extra fingers are dropped there.
    static constexpr int kMaxTrackedTouches = 32;

    explicit SdlTouchSource(const TouchView* gameView) : m_GameView(gameView) {}

    // True when the event was a touch or a mouse event turned into one.
    bool HandleEvent(const SDL_Event& event);

    // Fingers currently down.
    int GetTrackedTouchCount() const;

private:
    struct Tracked
    {
        bool inUse = false;
        int64_t touchID = 0;
        int64_t fingerID = 0;
        PlatformTouch touch;
    };

    Tracked* Find(int64_t touchID, int64_t fingerID);
    Tracked* Claim(int64_t touchID, int64_t fingerID);
    // Sends one changed touch with every touch down (the changed one included).
    void Send(Tracked& changed, int phase, float x, float y, uint32_t timestampMilliseconds, int tapCount);

    const TouchView* m_GameView;
    Tracked m_Tracked[kMaxTrackedTouches];
};
