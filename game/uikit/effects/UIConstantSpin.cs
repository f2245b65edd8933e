using NexilEngine;

// Spins its object at a constant rate; a rigid body on it is turned through
// the physics, in fixed steps only.
public class UIConstantSpin : MonoBehaviour
{
    // Turns per second about each axis.
    public Vector3 turnsPerSecond = new Vector3(0f, 0.1f, 0f);

    private Rigidbody m_Body;
    private Transform m_Transform;

    protected void Start()
    {
        m_Transform = transform;
        m_Body = GetComponent<Rigidbody>();
    }

    protected void Update()
    {
        if (m_Body == null)
            Step(Time.deltaTime);
    }

    protected void FixedUpdate()
    {
        if (m_Body != null)
            Step(Time.deltaTime);
    }

    private void Step(float delta)
    {
        Quaternion offset = Quaternion.Euler(turnsPerSecond * (delta * 360f));
        if (m_Body != null)
            m_Body.MoveRotation(m_Body.rotation * offset);
        else
            m_Transform.rotation = m_Transform.rotation * offset;
    }
}
