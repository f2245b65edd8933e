using NexilEngine;

// Trails its parent's turning: each frame the object turns part of the way
// to its rotation relative to the parent. Steps through the update manager,
// after the frame's updates or on real time.
public class UIFollowRotationLag : MonoBehaviour
{
    public int updateOrder;
    // Share of the turn per second.
    public float speed = 10f;
    public bool ignoreTimeScale;

    private Transform m_Transform;
    private Quaternion m_RelativeRotation;
    private Quaternion m_Rotation;

    protected void Start()
    {
        m_Transform = transform;
        m_RelativeRotation = m_Transform.localRotation;
        m_Rotation = m_Transform.rotation;
        if (ignoreTimeScale)
            UpdateManager.RegisterRealTime(this, updateOrder, Step);
        else
            UpdateManager.RegisterLateUpdate(this, updateOrder, Step);
    }

    private void Step(float delta)
    {
        Transform parent = m_Transform.parent;
        if (parent == null)
            return;
        m_Rotation = Quaternion.Slerp(m_Rotation, parent.rotation * m_RelativeRotation, delta * speed);
        m_Transform.rotation = m_Rotation;
    }
}
