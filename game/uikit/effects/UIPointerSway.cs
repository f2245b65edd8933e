using NexilEngine;

// Tilts its object towards the pointer: by up to the degrees about each axis
// when the pointer is at the screen's edge (within the range's share of the
// half screen), eased on real time.
public class UIPointerSway : UIRealTimeBehaviour
{
    private const float kMinRange = 0.1f;
    private const float kEasePerSecond = 5f;

    // Degrees about y (x of the pointer) and about x (y of the pointer).
    public Vector2 degrees = new Vector2(5f, 3f);
    // Share of the half screen at which the sway is full.
    public float range = 1f;

    private Transform m_Transform;
    private Quaternion m_Rest;
    private Vector2 m_Sway = Vector2.zero;

    protected void Start()
    {
        m_Transform = transform;
        m_Rest = m_Transform.localRotation;
    }

    protected void Update()
    {
        float delta = StepClock();
        Vector3 pointer = Input.mousePosition;
        float halfX = Screen.width * 0.5f;
        float halfY = Screen.height * 0.5f;
        if (range < kMinRange)
            range = kMinRange;
        float x = Mathf.Clamp((pointer.x - halfX) / halfX / range, -1f, 1f);
        float y = Mathf.Clamp((pointer.y - halfY) / halfY / range, -1f, 1f);
        m_Sway = Vector2.Lerp(m_Sway, new Vector2(x, y), delta * kEasePerSecond);
        m_Transform.localRotation = m_Rest * Quaternion.Euler(-m_Sway.y * degrees.y, m_Sway.x * degrees.x, 0f);
    }
}
