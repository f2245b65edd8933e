using NexilEngine;

// Yaws a window by where it stands on screen: by minus the maximum angle at
// the left edge, nothing in the middle and the maximum at the right. Steps
// through the update manager on real time.
public class UIScreenEdgeYaw : MonoBehaviour
{
    // None: the first camera that draws the object's layer.
    public Camera uiCamera;
    public int updateOrder;
    // Degrees.
    public float maxAngle = 20f;

    private Transform m_Transform;

    protected void Start()
    {
        if (uiCamera == null)
            uiCamera = UITools.FindLayerCamera(gameObject.layer);
        m_Transform = transform;
        UpdateManager.RegisterRealTime(this, updateOrder, Step);
    }

    protected void OnDisable()
    {
        if (m_Transform != null)
            m_Transform.localRotation = Quaternion.identity;
    }

    private void Step(float delta)
    {
        if (uiCamera == null)
            return;
        Vector3 v = uiCamera.WorldToViewportPoint(m_Transform.position);
        m_Transform.localRotation = Quaternion.Euler(0f, (v.x * 2f - 1f) * maxAngle, 0f);
    }
}
