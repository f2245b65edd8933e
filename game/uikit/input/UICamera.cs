using System.Collections.Generic;
using NexilEngine;

// The UI input component on each camera that draws user interface. So far
// what the widgets, panels and scrolling components need of it: the list of
// UI cameras, kept by descending camera depth, the camera responsible for a
// layer, and the state of the pointer event being delivered. Main thread only.
public class UICamera : MonoBehaviour
{
    // Whether a pointer's release still counts as a click.
    public enum UIClickMode
    {
        Never,
        Always,
        // Only while the pointer stays within the click distance.
        IfNotMoved,
    }

    // Every UI camera, highest camera depth first after each start.
    public static readonly List<UICamera> uiCameras = new List<UICamera>();

    // The camera through which the event being delivered was seen.
    public static Camera eventCamera;

    // The pointer being delivered: a finger id, -1 to -3 for the mouse
    // buttons, -100 for the keyboard or controller.
    public static int pointerId = -1;

    // The record of that pointer; null between deliveries.
    public static MouseOrTouch activePointer;

    // Screen position of the last processed pointer, in pixels.
    public static Vector2 lastPointerPosition;

    // The last successful ray cast into the interface's colliders.
    public static RaycastHit lastHit;

    private static readonly System.Comparison<UICamera> s_DeepestFirst = delegate(UICamera a, UICamera b)
    { return b.cachedCamera.depth.CompareTo(a.cachedCamera.depth); };

    private Camera m_CachedCamera;

    // The camera on the same object, fetched on first use.
    public Camera cachedCamera
    {
        get
        {
            if (m_CachedCamera == null)
                m_CachedCamera = GetComponent<Camera>();
            return m_CachedCamera;
        }
    }

    // The first UI camera with a camera whose culling mask holds the layer.
    public static UICamera FindCameraForLayer(int layer)
    {
        int mask = 1 << (layer & 31);
        for (int i = 0; i < uiCameras.Count; ++i)
        {
            UICamera ui = uiCameras[i];
            Camera camera = ui.cachedCamera;
            if (camera != null && (camera.cullingMask & mask) != 0)
                return ui;
        }
        return null;
    }

    protected virtual void Awake()
    {
        uiCameras.Add(this);
    }

    protected virtual void Start()
    {
        uiCameras.Sort(s_DeepestFirst);
    }

    protected virtual void OnDestroy()
    {
        uiCameras.Remove(this);
    }
}
