using NexilEngine;

// Keeps the orthographic camera on its object at half its viewport's height
// in pixels, times the transform's world scale: at a world scale of 1 one
// world unit covers one screen pixel whatever the screen's size.
public class UIOrthoCameraSizer : MonoBehaviour
{
    public const string NoCameraError = "The camera sizer needs a camera on its object";

    private Camera m_TargetCamera;
    private Transform m_CachedTransform;

    protected virtual void Start()
    {
        m_TargetCamera = GetComponent<Camera>();
        m_CachedTransform = transform;
        if (m_TargetCamera == null)
        {
            Debug.LogError(NoCameraError, this);
            return;
        }
        m_TargetCamera.orthographic = true;
    }

    protected virtual void Update()
    {
        if (m_TargetCamera == null)
            return;
        Rect viewport = m_TargetCamera.rect;
        float screenHeight = Screen.height;
        float y0 = viewport.y * screenHeight;
        float y1 = (viewport.y + viewport.height) * screenHeight;
        float size = (y1 - y0) * 0.5f * m_CachedTransform.lossyScale.y;
        if (!Mathf.Approximately(m_TargetCamera.orthographicSize, size))
            m_TargetCamera.orthographicSize = size;
    }
}
