using NexilEngine;

// Makes the camera on its object draw only into the screen rectangle that
// two marker transforms span as another camera sees them, and keeps its
// orthographic size in step with that rectangle's height.
public class UIViewportCamera : MonoBehaviour
{
    // Projects the markers; the scene's main camera when left empty.
    public Camera sourceCamera;
    public Transform topLeft;
    public Transform bottomRight;
    // The orthographic size of a viewport of the full screen's height.
    public float fullSize = 1f;

    private Camera m_OwnCamera;

    protected virtual void Start()
    {
        m_OwnCamera = GetComponent<Camera>();
        if (sourceCamera == null)
            sourceCamera = Camera.main;
    }

    protected virtual void LateUpdate()
    {
        if (topLeft == null || bottomRight == null || sourceCamera == null || m_OwnCamera == null)
            return;
        Vector3 a = sourceCamera.WorldToScreenPoint(topLeft.position);
        Vector3 b = sourceCamera.WorldToScreenPoint(bottomRight.position);
        float w = Screen.width;
        float h = Screen.height;
        Rect viewport = new Rect(a.x / w, b.y / h, (b.x - a.x) / w, (a.y - b.y) / h);
        float size = fullSize * viewport.height;
        if (m_OwnCamera.rect != viewport)
            m_OwnCamera.rect = viewport;
        if (m_OwnCamera.orthographicSize != size)
            m_OwnCamera.orthographicSize = size;
    }
}
