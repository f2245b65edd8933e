#include "tools/sampledata/SampleUI.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

namespace SampleUI
{
namespace
{
constexpr const char* kToolkitAssembly = "Assembly-CSharp-firstpass.dll";
constexpr const char* kInputClass = "UICamera";
} // namespace

bool AddCamera(const char* tool, std::vector<Object*>& objects, Transform* parent,
               std::map<const Object*, ScriptFieldBytes>& fields)
{
    ScriptFieldBytes inputFields;
    if (!ScriptFieldBytes::FromClass(tool, kToolkitAssembly, "", kInputClass,
                                     {ScriptFieldValue::Int("eventLayerMask", 1 << kLayer)}, inputFields))
        return false;
    GameObject& cameraObject = *AddGameObject(objects, "UI Camera");
    Transform& transform = *cameraObject.GetTransform();
    if (parent != nullptr)
        transform.SetParent(parent, kSetParentDefault);
    transform.SetLocalPosition(Vector3f(0.0f, 0.0f, kCameraZ));
    cameraObject.SetLayer(kLayer);
    Camera& camera = AttachNewComponent<Camera>(cameraObject, "Camera");
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(kDesignHeight * 0.5f);
    // A little behind its own plane: what is mapped onto the screen (the
    // battle's floating numbers) stands in that plane and must be drawn.
    camera.SetNear(kCameraNear);
    camera.SetFar(-2.0f * kCameraZ);
    camera.SetClearFlags(Camera::kDepthOnly);
    // The windows' own models and their effects stand on a layer of their
    // own beside the widgets' and are drawn with them.
    camera.SetCullingMask((1u << kLayer) | (1u << kModelLayer));
    camera.SetDepth(kCameraDepth);
    MonoBehaviour& input = AttachScript(cameraObject, *AddScript(objects, kToolkitAssembly, "", kInputClass));
    fields[&input] = inputFields;
    AppendComponents(cameraObject, objects);
    return true;
}
} // namespace SampleUI
