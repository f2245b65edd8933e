using NexilEngine;

// Tilts a window that slides sideways, as if it leaned into the move, and
// springs it back upright: each unit moved right adds the degrees, turned
// about the view axis the other way. Steps through the update manager on
// real time; enabling it measures from where it is then.
public class UIMoveTilt : MonoBehaviour
{
    private const float kSpringStrength = 20f;

    public int updateOrder;
    public float degreesPerUnit = 30f;

    private Transform m_Transform;
    private Vector3 m_LastPosition;
    private float m_Angle;
    private bool m_Reinitialize = true;

    public float angle
    {
        get { return m_Angle; }
    }

    protected void Start()
    {
        UpdateManager.RegisterRealTime(this, updateOrder, Step);
    }

    protected void OnEnable()
    {
        m_Reinitialize = true;
    }

    private void Step(float delta)
    {
        if (m_Reinitialize)
        {
            m_Reinitialize = false;
            m_Transform = transform;
            m_LastPosition = m_Transform.position;
        }
        Vector3 offset = m_Transform.position - m_LastPosition;
        m_LastPosition = m_Transform.position;
        m_Angle += offset.x * degreesPerUnit;
        m_Angle = UIMathUtil.SpringStep(m_Angle, 0f, kSpringStrength, delta);
        m_Transform.localRotation = Quaternion.Euler(0f, 0f, -m_Angle);
    }
}
