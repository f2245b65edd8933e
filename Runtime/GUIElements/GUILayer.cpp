/*
 * Draws the screen-space GUI elements for a camera and finds the one under a screen point. Both
 * jobs read the shared element registry: rendering first applies its queued changes, then resolves
 * the IDs, sorts by depth and draws, while hit testing reads the set and leaves the queue alone.
 * The camera's render enters through RenderGUILayerOfCamera. Camera and elements are looked up
 * afresh on each call, so no pointer outlives it.
 */
#include "Runtime/GUIElements/GUILayer.h"

#include "Runtime/GUIElements/GUIElement.h"
#include "Runtime/GUIElements/GUIElementRegistry.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/foundation/memory/STLAllocator.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
// The built-in layer "Ignore Raycast": drawn, never hit.
constexpr int kIgnoreRaycastLayer = 2;

Camera* CameraOf(const Behaviour& layer)
{
    GameObject* gameObject = layer.GetGameObject();
    Component* camera = gameObject != nullptr ? gameObject->QueryComponentExact(Camera::kClassID) : nullptr;
    return static_cast<Camera*>(camera);
}

bool LayerInMask(int layer, UInt32 mask)
{
    // The range test must come first, since shifting a 32-bit value by a negative count or by 32
    // or more is undefined. Layer 5 tests bit 0x20.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}
} // namespace

GUILayer::GUILayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

GUILayer::~GUILayer() = default;

void GUILayer::InitializeClass()
{
    CreateGUIElementRegistry();
}

void GUILayer::CleanupClass()
{
    DestroyGUIElementRegistry();
}

void GUILayer::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &GUILayer::RegisterClass, &GUILayer::InitializeClass, nullptr,
                                   &GUILayer::CleanupClass);
}

void GUILayer::RenderGUILayer()
{
    GUIElementRegistry* registry = GetGUIElementRegistry();
    if (registry == nullptr)
        return;
    // Runs before the empty and camera checks, so the queue drains even when this layer then draws
    // nothing.
    registry->ApplyPendingChanges();
    const GUIElementRegistry::ElementSet& ids = registry->GetElements();
    if (ids.empty())
        return;

    std::vector<GUIElement*, stl_allocator<GUIElement*, kMemTempAlloc>> elements;
    elements.reserve(ids.size());
    for (SInt32 id : ids)
        elements.push_back(PPtr<GUIElement>(id));
    // An ID that resolves to null sorts as depth 0, which keeps the comparison well defined; the
    // draw loop skips it. std::sort promises no order among equal depths.
    std::sort(elements.begin(), elements.end(), [](const GUIElement* a, const GUIElement* b) {
        const float da = a != nullptr ? a->GetDepth() : 0.0f;
        const float db = b != nullptr ? b->GetDepth() : 0.0f;
        return da < db;
    });

    Camera* camera = CameraOf(*this);
    if (camera == nullptr)
        return;
    const UInt32 mask = camera->GetCullingMask();
    const Rectf pixelRect = camera->GetPixelRect(true);
    for (GUIElement* element : elements)
    {
        if (element != nullptr && LayerInMask(element->GetLayer(), mask))
            element->RenderGUIElement(pixelRect);
    }
}

GUIElement* GUILayer::HitTest(const Vector2f& screenPosition)
{
    Camera* camera = CameraOf(*this);
    GUIElementRegistry* registry = GetGUIElementRegistry();
    if (camera == nullptr || registry == nullptr)
        return nullptr;
    const Vector3f viewport = camera->ScreenToViewportPoint(Vector3f(screenPosition.x, screenPosition.y, camera->GetNear()));
    // Negating the in-range test makes a NaN coordinate miss too. The upper edges lie outside: 0.0
    // can hit, 1.0 cannot.
    if (!(viewport.x >= 0.0f && viewport.x < 1.0f && viewport.y >= 0.0f && viewport.y < 1.0f))
        return nullptr;

    const Rectf pixelRect = camera->GetPixelRect(true);
    RenderManager* manager = GetRenderManagerPtr();
    const Rectf window = manager != nullptr ? manager->GetWindowRect() : Rectf(0, 0, 0, 0);
    // The viewport fraction is scaled by the window's size: (0.5, 0.25) in an 800 by 600 window
    // gives (400, 150).
    const Vector2f point(viewport.x * window.width, viewport.y * window.height);
    const UInt32 mask = camera->GetCullingMask() & ~(1u << kIgnoreRaycastLayer);

    GUIElement* best = nullptr;
    float bestDepth = -std::numeric_limits<float>::infinity();
    for (SInt32 id : registry->GetElements())
    {
        GUIElement* element = PPtr<GUIElement>(id);
        if (element == nullptr || !LayerInMask(element->GetLayer(), mask) || !element->HitTest(point, pixelRect))
            continue;
        const float depth = element->GetDepth();
        // IDs arrive in ascending order, so the strict comparison settles ties: with IDs 10 and 14
        // both at depth 3, 10 is taken first and 14 fails 3 > 3.
        if (depth > bestDepth)
        {
            best = element;
            bestDepth = depth;
        }
    }
    return best;
}

void RenderGUILayerOfCamera(Camera& camera)
{
    GameObject* gameObject = camera.GetGameObject();
    Component* layer = gameObject != nullptr ? gameObject->QueryComponentDerived(GUILayer::kClassID) : nullptr;
    // The enabled state is tested here because RenderGUILayer does not look at it.
    if (layer != nullptr && static_cast<GUILayer*>(layer)->GetEnabled())
        static_cast<GUILayer*>(layer)->RenderGUILayer();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(GUILayer)
