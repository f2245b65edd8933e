using NexilEngine;

// Cameras by layer and the box collider that a widget tree clicks through,
// and switching a control's collider.
public static partial class UITools
{
    // Each widget depth brings the collider this much nearer the camera, so
    // that the UI camera's ray meets the topmost widget's collider first.
    private const float kColliderDepthStep = 0.25f;

    // The first camera whose culling mask includes the layer; none otherwise.
    public static Camera FindLayerCamera(int layer)
    {
        int mask = 1 << layer;
        // A host without the rendering module has no camera list at all.
        Camera[] cameras = Camera.allCameras;
        if (cameras == null)
            return null;
        for (int i = 0; i < cameras.Length; ++i)
        {
            if ((cameras[i].cullingMask & mask) != 0)
                return cameras[i];
        }
        return null;
    }

    // Whether the object has a collider and it is on: a control whose
    // collider is off takes no input.
    public static bool HasEnabledCollider(GameObject go)
    {
        Collider c = go.GetComponent<Collider>();
        return c != null && c.enabled;
    }

    // Switches the object's collider on or off; false, and nothing changed,
    // without a collider or when it is so already.
    public static bool SwitchCollider(GameObject go, bool on)
    {
        Collider c = go.GetComponent<Collider>();
        if (c == null || c.enabled == on)
            return false;
        c.enabled = on;
        return true;
    }

    // Gives the object a box collider (a trigger) around its widgets, flat in
    // depth and moved towards the camera by the next widget depth. Another
    // kind of collider is replaced.
    public static void FitWidgetCollider(GameObject go)
    {
        if (go == null)
            return;
        Collider existing = go.GetComponent<Collider>();
        BoxCollider box = existing as BoxCollider;
        if (box == null)
        {
            if (existing != null)
            {
                if (Application.isPlaying)
                    Object.Destroy(existing);
                else
                    Object.DestroyImmediate(existing);
            }
            box = go.AddComponent<BoxCollider>();
        }
        int depth = NextDepth(go);
        Bounds b = UIMathUtil.CalculateRelativeBounds(go.transform);
        box.isTrigger = true;
        box.center = b.center + new Vector3(0f, 0f, -1f) * (depth * kColliderDepthStep);
        box.size = new Vector3(b.size.x, b.size.y, 0f);
    }
}
