/*
 * Translates SDL finger and left mouse events into single-touch batches for the touch layer.
 * HandleEvent works out a position and claims or finds the entry for the finger's pair of ids;
 * Send updates that entry's touch and passes it on with the others that are down. The touch layer
 * recognises a touch by its address, so an entry stays in place from press to release and is freed
 * after its last phase has been sent.
 */
#include "Runtime/PlatformInput/SdlTouchSource.h"

namespace
{
// The mouse stands in for one finger under its own identity.
constexpr int64_t kMouseTouchID = -2;
constexpr int64_t kMouseFingerID = 0;
constexpr double kMillisecondsPerSecond = 1000.0;
} // namespace

SdlTouchSource::Tracked* SdlTouchSource::Find(int64_t touchID, int64_t fingerID)
{
    for (Tracked& tracked : m_Tracked)
    {
        // Free entries keep their old ids, so the inUse test is what stops a finished finger from
        // matching.
        if (tracked.inUse && tracked.touchID == touchID && tracked.fingerID == fingerID)
            return &tracked;
    }
    return nullptr;
}

SdlTouchSource::Tracked* SdlTouchSource::Claim(int64_t touchID, int64_t fingerID)
{
    // A second press without a release between restarts the same entry instead of taking another
    // for one finger.
    if (Tracked* existing = Find(touchID, fingerID))
        return existing;
    for (Tracked& tracked : m_Tracked)
    {
        if (!tracked.inUse)
        {
            tracked.inUse = true;
            tracked.touchID = touchID;
            tracked.fingerID = fingerID;
            return &tracked;
        }
    }
    return nullptr;
}

int SdlTouchSource::GetTrackedTouchCount() const
{
    int count = 0;
    for (const Tracked& tracked : m_Tracked)
        count += tracked.inUse ? 1 : 0;
    return count;
}

void SdlTouchSource::Send(Tracked& changed, int phase, float x, float y, uint32_t timestampMilliseconds, int tapCount)
{
    PlatformTouch& touch = changed.touch;
    touch.view = m_GameView;
    // A new touch has no earlier position, so its previous point is its own and its first movement
    // is zero; the reused entry would otherwise give the jump from the last finger.
    touch.previousX = phase == kTouchBegan ? x : touch.x;
    touch.previousY = phase == kTouchBegan ? y : touch.y;
    touch.x = x;
    touch.y = y;
    touch.phase = phase;
    touch.timestamp = double(timestampMilliseconds) / kMillisecondsPerSecond;
    touch.tapCount = tapCount;

    // One place for each entry, so the list cannot overflow. It includes the changed touch, which
    // is still in use here even when it is ending.
    const PlatformTouch* all[kMaxTrackedTouches];
    size_t allCount = 0;
    for (const Tracked& tracked : m_Tracked)
    {
        if (tracked.inUse)
            all[allCount++] = &tracked.touch;
    }
    const PlatformTouch* changedTouches[] = {&touch};
    switch (phase)
    {
    case kTouchBegan:
        SendTouchesBegin(changedTouches, 1, all, allCount);
        break;
    case kTouchMoved:
        SendTouchesMoved(changedTouches, 1, all, allCount);
        break;
    case kTouchCancelled:
        SendTouchesCancelled(changedTouches, 1, all, allCount);
        break;
    default:
        SendTouchesEnded(changedTouches, 1, all, allCount);
        break;
    }
    // Freed after the batch, which lists this touch among those down and needs its address to find
    // the slot.
    if (phase == kTouchEnded || phase == kTouchCancelled)
        changed.inUse = false;
}

bool SdlTouchSource::HandleEvent(const SDL_Event& event)
{
    const float width = m_GameView != nullptr ? m_GameView->width : 0.0f;
    const float height = m_GameView != nullptr ? m_GameView->height : 0.0f;
    const float originX = m_GameView != nullptr ? m_GameView->originX : 0.0f;
    const float originY = m_GameView != nullptr ? m_GameView->originY : 0.0f;
    switch (event.type)
    {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        const SDL_TouchFingerEvent& finger = event.tfinger;
        // SDL's copies of mouse events as touches: the mouse is handled on its own.
        if (finger.touchId == SDL_MOUSE_TOUCHID)
            return false;
        // Finger positions are fractions of the window.
        const float x = originX + finger.x * width;
        // With originY 20 and a height of 400, a finger at 0.5 lands at 220.
        const float y = originY + finger.y * height;
        Tracked* tracked = event.type == SDL_FINGERDOWN ? Claim(finger.touchId, finger.fingerId)
                                                        : Find(finger.touchId, finger.fingerId);
        // Reported as handled all the same: it was a finger event, but no entry was free or its
        // press was not tracked.
        if (tracked == nullptr)
            return true;
        const int phase = event.type == SDL_FINGERDOWN ? kTouchBegan
                          : event.type == SDL_FINGERUP ? kTouchEnded
                                                       : kTouchMoved;
        Send(*tracked, phase, x, y, finger.timestamp, 1);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const SDL_MouseButtonEvent& button = event.button;
        // SDL's copies of touches as mouse events, and buttons other than the left one.
        if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
            return false;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        Tracked* tracked = down ? Claim(kMouseTouchID, kMouseFingerID) : Find(kMouseTouchID, kMouseFingerID);
        if (tracked == nullptr)
            return true;
        // Unlike finger fractions, mouse positions are passed on without scaling. SDL's click
        // count serves as the tap count, with at least 1.
        Send(*tracked, down ? kTouchBegan : kTouchEnded, float(button.x), float(button.y), button.timestamp,
             button.clicks > 0 ? button.clicks : 1);
        return true;
    }
    case SDL_MOUSEMOTION:
    {
        const SDL_MouseMotionEvent& motion = event.motion;
        if (motion.which == SDL_TOUCH_MOUSEID)
            return false;
        Tracked* tracked = Find(kMouseTouchID, kMouseFingerID);
        // Plain hovering has no entry, so the event is reported as not handled.
        if (tracked == nullptr)
            return false;
        Send(*tracked, kTouchMoved, float(motion.x), float(motion.y), motion.timestamp, tracked->touch.tapCount);
        return true;
    }
    default:
        return false;
    }
}
