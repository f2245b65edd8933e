using NexilEngine;

// Trails its parent's motion: each frame the object moves part of the way
// to where it sits relative to its parent, per axis at its own speed, so
// that it lags behind and catches up. Steps through the update manager,
// after the frame's updates or on real time.
public class UIFollowPositionLag : MonoBehaviour
{
    public int updateOrder;
    // Share of the way per second, per axis.
    public Vector3 speed = new Vector3(10f, 10f, 10f);
    public bool ignoreTimeScale;

    private Transform m_Transform;
    private Vector3 m_RelativePosition;
    private Vector3 m_Position;

    protected void Start()
    {
        m_Transform = transform;
        m_RelativePosition = m_Transform.localPosition;
        if (ignoreTimeScale)
            UpdateManager.RegisterRealTime(this, updateOrder, Step);
        else
            UpdateManager.RegisterLateUpdate(this, updateOrder, Step);
    }

    protected void OnEnable()
    {
        m_Transform = transform;
        m_Position = m_Transform.position;
    }

    private void Step(float delta)
    {
        Transform parent = m_Transform.parent;
        if (parent == null)
            return;
        Vector3 goal = parent.position + parent.rotation * m_RelativePosition;
        m_Position.x = Mathf.Lerp(m_Position.x, goal.x, Mathf.Clamp01(delta * speed.x));
        m_Position.y = Mathf.Lerp(m_Position.y, goal.y, Mathf.Clamp01(delta * speed.y));
        m_Position.z = Mathf.Lerp(m_Position.z, goal.z, Mathf.Clamp01(delta * speed.z));
        m_Transform.position = m_Position;
    }
}
