/*
 * Connects a GUI element to the registry and answers hit, depth and layer queries from its screen
 * rect and game object.
 */
#include "Runtime/GUIElements/GUIElement.h"

#include "Runtime/GUIElements/GUIElementRegistry.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

GUIElement::GUIElement(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

GUIElement::~GUIElement() = default;

void GUIElement::AddToManager()
{
    // With no registry the change is dropped, not kept for later.
    if (GUIElementRegistry* registry = GetGUIElementRegistry())
        registry->QueueChange(true, GetInstanceID());
}

void GUIElement::RemoveFromManager()
{
    if (GUIElementRegistry* registry = GetGUIElementRegistry())
        registry->QueueChange(false, GetInstanceID());
}

bool GUIElement::HitTest(const Vector2f& point, const Rectf& cameraRect)
{
    const Rectf r = GetScreenRect(cameraRect);
    // Half-open ranges give a shared edge to one neighbour only: x 10 with width 5 hits from 10 to
    // just below 15, and width 0 never hits.
    return r.x <= point.x && point.x < r.x + r.width && r.y <= point.y && point.y < r.y + r.height;
}

float GUIElement::GetDepth() const
{
    GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    // An element without a transform counts as depth 0.
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}

int GUIElement::GetLayer() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? int(gameObject->GetLayer()) : -1;
}
