using System.Collections.Generic;
using NexilEngine;

// The UI input component on each camera that draws user interface. So far
// what the widgets and panels need of it: the list of UI cameras, kept by
// descending camera depth, and the camera responsible for a layer. Main
// thread only.
public class UICamera : MonoBehaviour
{
    // Every UI camera, highest camera depth first after each start.
    public static readonly List<UICamera> uiCameras = new List<UICamera>();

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
