using NexilEngine;

// Turns its object, eased, to face a target.
public class UIFaceTarget : MonoBehaviour
{
    // Closer than this the direction is not worth turning to.
    private const float kMinDistance = 0.001f;

    public Transform target;
    // Share of the turn per second.
    public float speed = 8f;

    private Transform m_Transform;

    protected void Start()
    {
        m_Transform = transform;
    }

    protected void LateUpdate()
    {
        if (target == null)
            return;
        Vector3 dir = target.position - m_Transform.position;
        if (dir.magnitude > kMinDistance)
        {
            m_Transform.rotation = Quaternion.Slerp(m_Transform.rotation, Quaternion.LookRotation(dir),
                                                    Mathf.Clamp01(speed * Time.deltaTime));
        }
    }
}
