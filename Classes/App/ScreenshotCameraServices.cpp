/*
 * Resolves the camera's instance ID afresh in every call and holds no pointer, so a camera
 * destroyed between two passes of a capture shows up as null and not as a dangling pointer.
 * Setters then do nothing, the two yes-or-no queries answer false, and the other getters return
 * the base class's answer.
 */
#include "Classes/App/ScreenshotCameraServices.h"

#include "Runtime/Rendering/Camera.h"

namespace
{
Camera* LiveCamera(int instanceID)
{
    // An ID may belong to a loaded object of another class; the cast turns that into null as well,
    // so callers treat it like a missing camera.
    return dynamic_cast<Camera*>(Object::FindLoadedObject(instanceID));
}
} // namespace

bool ScreenshotCameraServices::cameraExists(int instanceID)
{
    return LiveCamera(instanceID) != nullptr;
}

Rectf ScreenshotCameraServices::cameraNormalizedViewport(int instanceID)
{
    Camera* camera = LiveCamera(instanceID);
    return camera != nullptr ? camera->GetNormalizedViewportRect()
                             : ScreenshotEngineServices::cameraNormalizedViewport(instanceID);
}

void ScreenshotCameraServices::setCameraNormalizedViewport(int instanceID, const Rectf& viewport)
{
    if (Camera* camera = LiveCamera(instanceID))
        camera->SetNormalizedViewportRect(viewport);
}

// Undoes setCameraProjectionMatrix by returning the camera to its derived projection, so the
// caller need not put a saved matrix back.
void ScreenshotCameraServices::resetCameraProjection(int instanceID)
{
    if (Camera* camera = LiveCamera(instanceID))
        camera->ResetProjectionMatrix();
}

Rectf ScreenshotCameraServices::cameraPixelRect(int instanceID)
{
    Camera* camera = LiveCamera(instanceID);
    return camera != nullptr ? camera->GetPixelRect(false) : ScreenshotEngineServices::cameraPixelRect(instanceID);
}

bool ScreenshotCameraServices::cameraIsOrthographic(int instanceID)
{
    Camera* camera = LiveCamera(instanceID);
    return camera != nullptr && camera->GetOrthographic();
}

Matrix4x4f ScreenshotCameraServices::cameraProjectionMatrix(int instanceID)
{
    Camera* camera = LiveCamera(instanceID);
    return camera != nullptr ? camera->GetProjectionMatrix()
                             : ScreenshotEngineServices::cameraProjectionMatrix(instanceID);
}

void ScreenshotCameraServices::setCameraProjectionMatrix(int instanceID, const Matrix4x4f& projection)
{
    if (Camera* camera = LiveCamera(instanceID))
        camera->SetProjectionMatrix(projection);
}
