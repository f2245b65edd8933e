#pragma once

#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ObjectDefines.h"

// The base of the screen-space GUI components. An element takes its place from
// its transform: the world position's x and y are a normalised point of a
// camera's pixel rect ((0, 0) lower left, (1, 1) upper right) and the local
// position's z is its depth (greater depth draws later and wins hit tests).
// An element is in the element registry while it is enabled and active; every
// camera with a GUI layer draws the registered elements on its layers. Main
// thread only.
class GUIElement : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(GUIElement, Behaviour, 133, true)

public:
    GUIElement(MemoryLabel label, ObjectCreationMode mode);
    ~GUIElement() override;

    // Queue the element's joining and leaving of the registry.
    void AddToManager() override;
    void RemoveFromManager() override;

    // Draws the element over the camera's pixel rect.
    virtual void RenderGUIElement(const Rectf& cameraRect) = 0;
    // The element's rect in pixels of that camera rect, y upward.
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;

    // The point lies in the screen rect, left and bottom edges included, right and top excluded.
    bool HitTest(const Vector2f& point, const Rectf& cameraRect);

    // The local position's z.
    float GetDepth() const;
    // The layer of the element's game object; -1 without one.
    int GetLayer() const;
};
