#pragma once

#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ObjectDefines.h"

class Camera;
class GUIElement;

// The marker on a camera's game object that makes the camera draw the
// screen-space GUI elements after its scene, and answers which element lies
// under a screen point. It keeps no state and joins no manager. Its class
// start and cleanup make and free the process's element registry.
class GUILayer : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(GUILayer, Behaviour, 92, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    GUILayer(MemoryLabel label, ObjectCreationMode mode);
    ~GUILayer() override;

    static void InitializeClass();
    static void CleanupClass();
    static void ClassRegistrationStub();

    // Applies the queued registry changes, then draws every element on a layer
    // of the camera's culling mask in ascending depth over its pixel rect.
    // Nothing without elements (no camera is looked up) or without a camera.
    void RenderGUILayer();
    // The element under a screen point in pixels, or null: the registry as of
    // the last render, elements on layer 2 never, the greatest depth winning
    // and the smaller instance ID among equals.
    GUIElement* HitTest(const Vector2f& screenPosition);
};

// The camera render's GUI step: the enabled GUI layer of the camera's game
// object (found by class derivation) renders, when there is one.
void RenderGUILayerOfCamera(Camera& camera);

template <class TransferFunction> void GUILayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
