/*
 * Feeds SDL events to a touch source that shares one TouchView with the touch layer, refreshing
 * that rectangle from the view's frame before each event.
 */
#include "Classes/App/GameViewTouches.h"

#include "Classes/Platform/View.h"

GameViewTouches::GameViewTouches(const View& view) : m_View(view), m_Source(&m_TouchView)
{
    SetTouchGameView(&m_TouchView);
}

GameViewTouches::~GameViewTouches()
{
    // The touch layer was given a pointer to a member, which must not outlast this object.
    SetTouchGameView(nullptr);
}

bool GameViewTouches::HandleEvent(const SDL_Event& event)
{
    const ViewRect frame = m_View.frame();
    m_TouchView = TouchView{frame.origin.x, frame.origin.y, frame.size.width, frame.size.height};
    return m_Source.HandleEvent(event);
}
