#pragma once

#include "Runtime/foundation/math/Rectf.h"

// The window the cameras render into. This holds only what the viewport
// helpers ask of the render manager; the camera list and the frame loop that
// culls and renders every camera are built over it later. Main thread.
class RenderManager
{
public:
    const Rectf& GetWindowRect() const { return m_WindowRect; }
    void SetWindowRect(const Rectf& rect) { m_WindowRect = rect; }

private:
    Rectf m_WindowRect{0.0f, 0.0f, 0.0f, 0.0f};
};

// The render manager made by the graphics settings' class start-up; null
// before it and after its clean-up.
RenderManager* GetRenderManagerPtr();
// Assumes it exists.
RenderManager& GetRenderManager();
// Creating twice keeps the first; destroying clears the global.
void CreateRenderManager();
void DestroyRenderManager();
