#pragma once

#include "Classes/Platform/GlesLayer.h"
#include "Classes/Platform/View.h"

// A view whose layer carries an OpenGL ES drawable.
class GLView : public View
{
public:
    explicit GLView(const ViewRect& frame) : View(frame), m_Layer(*this) {}

    GlesLayer* layer() { return &m_Layer; }
    const GlesLayer* layer() const { return &m_Layer; }

private:
    GlesLayer m_Layer;
};
