// Natives of NexilEngine.Camera: projection settings, viewport, masks,
// matrices, conversions between world, screen and viewport points and rays
// through the screen, the main camera, the list of all cameras and the
// per-layer cull distances.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/objects/GameObject.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstring>

namespace
{
// Number of distances in a layerCullDistances array. It sizes the array the getter creates, the
// bytes it copies and the length the setter demands. The setter's message spells out 32 as text
// and has to be changed along with it.
constexpr int kLayerCount = 32;

// Natives below that take a self go through this lookup and test the result for null. On null,
// those that return a value give 0 or a null reference, setters do nothing, and functions with an
// out pointer leave its target as the caller passed it. The main camera and camera list functions
// have no self and skip the lookup.
Camera* CameraOrRaise(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<Camera>(self);
}

// The pixel rectangle scripts see: relative to the screen (or target) origin.
Rectf ScriptPixelRect(const Camera& camera)
{
    // pixelRect, pixelWidth and pixelHeight all come through this one call, so the flag is the
    // same for the three and the width read alone agrees with the width in the rectangle.
    return camera.GetPixelRect(true);
}

// Adds the sizes of the screen list and the texture list, so 2 and 1 give 3, and gives 0 without a
// render manager. Callers use the result to size or check the array that StoreAllCameras fills, so
// both functions must walk the same lists; a list added only there would store past the length
// that was checked.
int AllCamerasCount()
{
    const RenderManager* manager = GetRenderManagerPtr();
    return manager != nullptr ? int(manager->GetCameras().size() + manager->GetOffscreenCameras().size()) : 0;
}

// Stores the screen cameras and then the texture cameras, each list in
// ascending depth, from index 0; the array holds at least AllCamerasCount().
int StoreAllCameras(MonoArray* cameras)
{
    const RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return 0;
    int index = 0;
    // Taking addresses avoids copying the two vectors, and index runs on from one list to the
    // next. With two screen cameras and one texture camera, elements 0 and 1 get the screen ones
    // and element 2 the texture one. The array as a whole isn't sorted by depth: a texture camera
    // of depth -1 still comes after a screen camera of depth 5.
    for (const std::vector<Camera*>* list : {&manager->GetCameras(), &manager->GetOffscreenCameras()})
    {
        for (Camera* camera : *list)
            SetScriptingArrayElementPtr(cameras, index++, GetScriptingWrapper(camera));
    }
    return index;
}

float Camera_get_fieldOfView(MonoObject* self)
{
    const Camera* camera = CameraOrRaise(self);
    return camera != nullptr ? camera->GetFieldOfView() : 0.0f;
}

// The setters of the three projection values mark the projection and the
// world-to-clip matrix dirty even when the value is unchanged.
void Camera_set_fieldOfView(MonoObject* self, float value)
{
    if (Camera* camera = CameraOrRaise(self))
        camera->SetFieldOfView(value);
}

float Camera_get_nearClipPlane(MonoObject* self)
{
    const Camera* camera = CameraOrRaise(self);
    return camera != nullptr ? camera->GetNear() : 0.0f;
}

void Camera_set_nearClipPlane(MonoObject* self, float value)
{
    if (Camera* camera = CameraOrRaise(self))
        camera->SetNear(value);
}

float Camera_get_farClipPlane(MonoObject* self)
{
    const Camera* camera = CameraOrRaise(self);
    return camera != nullptr ? camera->GetFar() : 0.0f;
}

void Camera_set_farClipPlane(MonoObject* self, float value)
{
    if (Camera* camera = CameraOrRaise(self))
        camera->SetFar(value);
}

float Camera_get_orthographicSize(MonoObject* self)
{
    const Camera* camera = CameraOrRaise(self);
    return camera != nullptr ? camera->GetOrthographicSize() : 0.0f;
}

void Camera_set_orthographicSize(MonoObject* self, float value)
{
    if (Camera* camera = CameraOrRaise(self))
        camera->SetOrthographicSize(value);
}

MonoBoolean Camera_get_orthographic(MonoObject* self)
{
    const Camera* camera = CameraOrRaise(self);
    return camera != nullptr && camera->GetOrthographic();
}

void Camera_set_orthographic(MonoObject* self, MonoBoolean value)
{
    // MonoBoolean is an integer type, so the comparison turns every nonzero value into true before
    // it reaches the camera.
    if (Camera* camera = CameraOrRaise(self))
        camera->SetOrthographic(value != 0);
}

float Camera_get_depth(MonoObject* self)
{
    const Camera* camera = CameraOrRaise(self);
    return camera != nullptr ? camera->GetDepth() : 0.0f;
}

// An enabled camera on an active game object moves to its new place in the
// render manager's order.
void Camera_set_depth(MonoObject* self, float value)
{
    if (Camera* camera = CameraOrRaise(self))
        camera->SetDepth(value);
}

float Camera_get_aspect(MonoObject* self)
{
    const Camera* camera = CameraOrRaise(self);
    return camera != nullptr ? camera->GetAspect() : 0.0f;
}

int Camera_get_cullingMask(MonoObject* self)
{
    const Camera* camera = CameraOrRaise(self);
    // The mask is unsigned on the native side and an int in scripts. The casts here and in the
    // setter keep the 32 bits and change only how they are read: 0xFFFFFFFF comes out as -1, and
    // -1 from a script goes back in as 0xFFFFFFFF. A negative result is therefore an ordinary mask
    // with its top bit set.
    return camera != nullptr ? int(camera->GetCullingMask()) : 0;
}

void Camera_set_cullingMask(MonoObject* self, int value)
{
    if (Camera* camera = CameraOrRaise(self))
        camera->SetCullingMask(UInt32(value));
}

// A second mask, read and written apart from the culling mask but cast the same way.
int Camera_get_eventMask(MonoObject* self)
{
    const Camera* camera = CameraOrRaise(self);
    return camera != nullptr ? int(camera->GetEventMask()) : 0;
}

void Camera_set_eventMask(MonoObject* self, int value)
{
    if (Camera* camera = CameraOrRaise(self))
        camera->SetEventMask(UInt32(value));
}

int Camera_get_clearFlags(MonoObject* self)
{
    const Camera* camera = CameraOrRaise(self);
    return camera != nullptr ? camera->GetClearFlags() : 0;
}

void Camera_set_clearFlags(MonoObject* self, int value)
{
    if (Camera* camera = CameraOrRaise(self))
        camera->SetClearFlags(value);
}

// The rectangle is written to storage supplied by the caller instead of being returned, the form
// used in this file for rectangles, matrices, vectors and rays.
void Camera_INTERNAL_get_rect(MonoObject* self, Rectf* value)
{
    if (const Camera* camera = CameraOrRaise(self))
        *value = camera->GetNormalizedViewportRect();
}

// A camera whose aspect follows its pixel rectangle takes the new one's.
void Camera_INTERNAL_set_rect(MonoObject* self, const Rectf* value)
{
    if (Camera* camera = CameraOrRaise(self))
        camera->SetNormalizedViewportRect(*value);
}

void Camera_INTERNAL_get_pixelRect(MonoObject* self, Rectf* value)
{
    if (const Camera* camera = CameraOrRaise(self))
        *value = ScriptPixelRect(*camera);
}

MonoObject* Camera_get_targetTexture(MonoObject* self)
{
    const Camera* camera = CameraOrRaise(self);
    return camera != nullptr ? GetScriptingWrapper(camera->GetTargetTexture()) : nullptr;
}

float Camera_get_pixelWidth(MonoObject* self)
{
    const Camera* camera = CameraOrRaise(self);
    return camera != nullptr ? ScriptPixelRect(*camera).width : 0.0f;
}

float Camera_get_pixelHeight(MonoObject* self)
{
    const Camera* camera = CameraOrRaise(self);
    return camera != nullptr ? ScriptPixelRect(*camera).height : 0.0f;
}

void Camera_INTERNAL_get_worldToCameraMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (const Camera* camera = CameraOrRaise(self))
        *value = camera->GetWorldToCameraMatrix();
}

void Camera_INTERNAL_set_worldToCameraMatrix(MonoObject* self, const Matrix4x4f* value)
{
    if (Camera* camera = CameraOrRaise(self))
        camera->SetWorldToCameraMatrix(*value);
}

void Camera_INTERNAL_CALL_ResetWorldToCameraMatrix(MonoObject* self)
{
    if (Camera* camera = CameraOrRaise(self))
        camera->ResetWorldToCameraMatrix();
}

// The five point conversions share one shape: read position, let the camera compute, store the
// result in value. Since every point is a Vector3f whatever its space, the compiler can't notice a
// native that calls the wrong conversion; the function name and the camera method have to match.
void Camera_INTERNAL_CALL_WorldToScreenPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    if (const Camera* camera = CameraOrRaise(self))
        *value = camera->WorldToScreenPoint(*position);
}

void Camera_INTERNAL_CALL_WorldToViewportPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    if (const Camera* camera = CameraOrRaise(self))
        *value = camera->WorldToViewportPoint(*position);
}

void Camera_INTERNAL_CALL_ViewportToWorldPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    if (const Camera* camera = CameraOrRaise(self))
        *value = camera->ViewportToWorldPoint(*position);
}

void Camera_INTERNAL_CALL_ScreenToWorldPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    if (const Camera* camera = CameraOrRaise(self))
        *value = camera->ScreenToWorldPoint(*position);
}

void Camera_INTERNAL_CALL_ScreenToViewportPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    if (const Camera* camera = CameraOrRaise(self))
        *value = camera->ScreenToViewportPoint(*position);
}

// The managed Ray: origin, then direction.
struct ScriptingRay
{
    // The order of the two fields is part of the contract with the managed struct. Exchanging them
    // would still pass the size check below, since both are Vector3f, but scripts would then see
    // origin and direction swapped.
    Vector3f origin;
    Vector3f direction;
};
// Two vectors of three 4-byte floats make 24 bytes. Padding or an extra field would no longer fit
// what managed code lays out, so either one stops the build.
static_assert(sizeof(ScriptingRay) == 24, "the managed record's size");

void Camera_INTERNAL_CALL_ScreenPointToRay(MonoObject* self, const Vector3f* position, ScriptingRay* value)
{
    // The camera fills both fields of the caller's record through output arguments, so no
    // temporary ray is built and copied.
    if (const Camera* camera = CameraOrRaise(self))
        camera->ScreenPointToRay(*position, value->origin, value->direction);
}

MonoObject* Camera_get_main()
{
    // Nothing is cached here: each read of the property calls FindMainCamera again.
    return GetScriptingWrapper(FindMainCamera());
}

MonoArray* Camera_get_allCameras()
{
    // The array is created with exactly the count that StoreAllCameras will fill, so the two calls
    // belong next to each other, with nothing between them that could add or remove a camera.
    // Every read makes a new array; GetAllCameras lets a script reuse one.
    MonoArray* cameras = CreateScriptingArray(GetScriptingClassForClassID(Camera::kClassID), AllCamerasCount());
    StoreAllCameras(cameras);
    return cameras;
}

int Camera_get_allCamerasCount()
{
    return AllCamerasCount();
}

// Fills an array supplied by the script and returns how many elements were written. With 3
// cameras, an array of length 5 gets elements 0 to 2 and keeps what it had in 3 and 4, so the
// script must go by the returned count and not the length. An array of length 2 is refused and
// stays untouched.
int Camera_GetAllCameras(MonoArray* cameras)
{
    if (cameras == nullptr)
    {
        // Setting a pending exception doesn't leave this function, so the return has to follow;
        // otherwise the length of a null array would be asked for next.
        SetPendingNullReferenceException("(null)");
        return 0;
    }
    // Checked before the first store, so a short array is never partly filled. An equal length is
    // enough.
    if (GetScriptingArrayLength(cameras) < AllCamerasCount())
    {
        SetPendingArgumentException("Passed in array to fill with cameras is to small to hold the number of cameras. "
                                    "Use Camera.allCamerasCount to get the needed size.");
        return 0;
    }
    return StoreAllCameras(cameras);
}

MonoArray* Camera_get_layerCullDistances(MonoObject* self)
{
    const Camera* camera = CameraOrRaise(self);
    if (camera == nullptr)
        return nullptr;
    // Scripts get a copy: changing an element of the returned array doesn't reach the camera until
    // the array is assigned to the property again.
    MonoArray* distances = CreateScriptingArray(mono_get_single_class(), kLayerCount);
    // One block copy of 32 floats, 128 bytes, is enough because the elements of a float array lie
    // next to each other without gaps.
    std::memcpy(GetScriptingArrayElementPtr(distances, 0, sizeof(float)), camera->GetLayerCullDistances(),
                kLayerCount * sizeof(float));
    return distances;
}

// The array is checked before the camera is resolved, so a wrong array is
// reported even for a destroyed camera.
void Camera_set_layerCullDistances(MonoObject* self, MonoArray* value)
{
    if (value == nullptr)
    {
        SetPendingNullReferenceException("(null)");
        return;
    }
    // Longer arrays are refused as well as shorter ones. SetLayerCullDistances receives a bare
    // pointer with no length, so this test is what makes sure that 32 floats can be read behind
    // it.
    if (GetScriptingArrayLength(value) != kLayerCount)
    {
        SetPendingNexilException(" Array needs to contain exactly 32 floats for layerCullDistances.");
        return;
    }
    if (Camera* camera = CameraOrRaise(self))
        camera->SetLayerCullDistances(static_cast<const float*>(GetScriptingArrayElementPtr(value, 0, sizeof(float))));
}

NEXIL_REGISTER_INTERNAL_CALL(Camera, get_fieldOfView)
NEXIL_REGISTER_INTERNAL_CALL(Camera, set_fieldOfView)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_nearClipPlane)
NEXIL_REGISTER_INTERNAL_CALL(Camera, set_nearClipPlane)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_farClipPlane)
NEXIL_REGISTER_INTERNAL_CALL(Camera, set_farClipPlane)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_orthographicSize)
NEXIL_REGISTER_INTERNAL_CALL(Camera, set_orthographicSize)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_orthographic)
NEXIL_REGISTER_INTERNAL_CALL(Camera, set_orthographic)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_depth)
NEXIL_REGISTER_INTERNAL_CALL(Camera, set_depth)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_aspect)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_cullingMask)
NEXIL_REGISTER_INTERNAL_CALL(Camera, set_cullingMask)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_eventMask)
NEXIL_REGISTER_INTERNAL_CALL(Camera, set_eventMask)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_clearFlags)
NEXIL_REGISTER_INTERNAL_CALL(Camera, set_clearFlags)
NEXIL_REGISTER_INTERNAL_CALL(Camera, INTERNAL_get_rect)
NEXIL_REGISTER_INTERNAL_CALL(Camera, INTERNAL_set_rect)
NEXIL_REGISTER_INTERNAL_CALL(Camera, INTERNAL_get_pixelRect)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_targetTexture)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_pixelWidth)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_pixelHeight)
NEXIL_REGISTER_INTERNAL_CALL(Camera, INTERNAL_get_worldToCameraMatrix)
NEXIL_REGISTER_INTERNAL_CALL(Camera, INTERNAL_set_worldToCameraMatrix)
NEXIL_REGISTER_INTERNAL_CALL(Camera, INTERNAL_CALL_ResetWorldToCameraMatrix)
NEXIL_REGISTER_INTERNAL_CALL(Camera, INTERNAL_CALL_WorldToScreenPoint)
NEXIL_REGISTER_INTERNAL_CALL(Camera, INTERNAL_CALL_WorldToViewportPoint)
NEXIL_REGISTER_INTERNAL_CALL(Camera, INTERNAL_CALL_ViewportToWorldPoint)
NEXIL_REGISTER_INTERNAL_CALL(Camera, INTERNAL_CALL_ScreenToWorldPoint)
NEXIL_REGISTER_INTERNAL_CALL(Camera, INTERNAL_CALL_ScreenToViewportPoint)
NEXIL_REGISTER_INTERNAL_CALL(Camera, INTERNAL_CALL_ScreenPointToRay)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_main)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_allCameras)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_allCamerasCount)
NEXIL_REGISTER_INTERNAL_CALL(Camera, GetAllCameras)
NEXIL_REGISTER_INTERNAL_CALL(Camera, get_layerCullDistances)
NEXIL_REGISTER_INTERNAL_CALL(Camera, set_layerCullDistances)
} // namespace

// Defined outside the unnamed namespace so that other source files can call it. It holds one call
// for each of the 40 macro lines above, in the same order.
void RegisterCameraBindings()
{
    Register_Camera_get_fieldOfView();
    Register_Camera_set_fieldOfView();
    Register_Camera_get_nearClipPlane();
    Register_Camera_set_nearClipPlane();
    Register_Camera_get_farClipPlane();
    Register_Camera_set_farClipPlane();
    Register_Camera_get_orthographicSize();
    Register_Camera_set_orthographicSize();
    Register_Camera_get_orthographic();
    Register_Camera_set_orthographic();
    Register_Camera_get_depth();
    Register_Camera_set_depth();
    Register_Camera_get_aspect();
    Register_Camera_get_cullingMask();
    Register_Camera_set_cullingMask();
    Register_Camera_get_eventMask();
    Register_Camera_set_eventMask();
    Register_Camera_get_clearFlags();
    Register_Camera_set_clearFlags();
    Register_Camera_INTERNAL_get_rect();
    Register_Camera_INTERNAL_set_rect();
    Register_Camera_INTERNAL_get_pixelRect();
    Register_Camera_get_targetTexture();
    Register_Camera_get_pixelWidth();
    Register_Camera_get_pixelHeight();
    Register_Camera_INTERNAL_get_worldToCameraMatrix();
    Register_Camera_INTERNAL_set_worldToCameraMatrix();
    Register_Camera_INTERNAL_CALL_ResetWorldToCameraMatrix();
    Register_Camera_INTERNAL_CALL_WorldToScreenPoint();
    Register_Camera_INTERNAL_CALL_WorldToViewportPoint();
    Register_Camera_INTERNAL_CALL_ViewportToWorldPoint();
    Register_Camera_INTERNAL_CALL_ScreenToWorldPoint();
    Register_Camera_INTERNAL_CALL_ScreenToViewportPoint();
    Register_Camera_INTERNAL_CALL_ScreenPointToRay();
    Register_Camera_get_main();
    Register_Camera_get_allCameras();
    Register_Camera_get_allCamerasCount();
    Register_Camera_GetAllCameras();
    Register_Camera_get_layerCullDistances();
    Register_Camera_set_layerCullDistances();
}
