using NexilEngine;

// Pans a UI camera as the player drags the view over a large scene; the
// camera coasts on after the release and is kept from leaving the area the
// widgets under a bounds root cover. Moves on real time; the touchable
// objects hand it their input through UICameraPanForwarder.
public class UICameraPanner : UIRealTimeBehaviour
{
    public const string NoBoundsRootError = " needs a bounds root to keep its camera in; it is disabled";

    private const float kGainScale = 0.01f;
    private const float kVelocityShare = 0.67f;
    private const float kWheelShare = 20f;
    private const float kScrollStrength = 20f;
    private const float kDampStrength = 9f;
    private const float kMinSpeed = 0.01f;
    private const float kSpringStrength = 13f;

    public Transform boundsRoot;
    // Multiplies the drag; 0 locks an axis.
    public Vector2 axisFactor = Vector2.one;
    public float wheelSensitivity;
    public UIDragMover.UIReleaseMode releaseMode = UIDragMover.UIReleaseMode.VelocityAndSpring;
    // The first drag after a press only starts the drag, so that the view
    // does not jump by the touch's slop.
    public bool skipDragThreshold = true;
    public float inertiaGain = 35f;

    private Camera m_Camera;
    private Transform m_Transform;
    private UIScaleRoot m_Root;
    private bool m_Pressed;
    private Vector2 m_Velocity = Vector2.zero;
    // World space.
    private Bounds m_Bounds;
    private float m_Scroll;
    private bool m_DragStarted;

    public Vector2 panVelocity
    {
        get { return m_Velocity; }
        set { m_Velocity = value; }
    }

    protected void Awake()
    {
        m_Camera = GetComponent<Camera>();
        m_Transform = transform;
        if (boundsRoot != null)
            return;
        Debug.LogError(UITools.GetHierarchyPath(gameObject) + NoBoundsRootError, this);
        enabled = false;
    }

    protected void Start()
    {
        m_Root = UITools.FindUpward<UIScaleRoot>(gameObject);
    }

    // How far the camera's view must move the other way to come back over the
    // bounds; zero without a bounds root or when it has nothing under it.
    public Vector3 GetBoundsCorrection()
    {
        if (boundsRoot == null || boundsRoot.childCount == 0 || m_Camera == null)
            return Vector3.zero;
        Rect rect = m_Camera.rect;
        float w = Screen.width;
        float h = Screen.height;
        Vector3 lowerLeft = m_Camera.ScreenToWorldPoint(new Vector3(rect.xMin * w, rect.yMin * h, 0f));
        Vector3 upperRight = m_Camera.ScreenToWorldPoint(new Vector3(rect.xMax * w, rect.yMax * h, 0f));
        Vector2 offset = UIMathUtil.OffsetIntoArea(new Vector2(m_Bounds.min.x, m_Bounds.min.y),
                                                   new Vector2(m_Bounds.max.x, m_Bounds.max.y),
                                                   new Vector2(lowerLeft.x, lowerLeft.y),
                                                   new Vector2(upperRight.x, upperRight.y));
        return new Vector3(offset.x, offset.y, 0f);
    }

    // Brings the view back over the bounds, at once or on a spring; false
    // when it is already there.
    public bool ConstrainToBounds(bool immediate)
    {
        if (m_Transform == null || boundsRoot == null)
            return false;
        Vector3 correction = GetBoundsCorrection();
        if (!(correction.magnitude > 0f))
            return false;
        if (immediate)
        {
            m_Transform.position -= correction;
        }
        else
        {
            SpringPosition spring = SpringPosition.Begin(gameObject, m_Transform.position - correction, kSpringStrength);
            spring.worldSpace = true;
            spring.ignoreTimeScale = true;
        }
        return true;
    }

    public void HandlePress(bool pressed)
    {
        if (pressed)
            m_DragStarted = false;
        if (boundsRoot == null)
            return;
        m_Pressed = pressed;
        if (pressed)
        {
            m_Bounds = UIMathUtil.CalculateWorldBounds(boundsRoot);
            m_Velocity = Vector2.zero;
            m_Scroll = 0f;
            SpringPosition.Stop(gameObject);
        }
        else if (releaseMode == UIDragMover.UIReleaseMode.VelocityAndSpring)
        {
            ConstrainToBounds(false);
        }
    }

    // The delta in screen pixels, turned into UI units by the root above.
    public void HandleDrag(Vector2 delta)
    {
        if (skipDragThreshold && !m_DragStarted)
        {
            m_DragStarted = true;
            return;
        }
        if (UICamera.activePointer != null)
            UICamera.activePointer.clickMode = UICamera.UIClickMode.IfNotMoved;
        if (m_Root != null)
            delta *= m_Root.pixelScale;
        Vector2 offset = Vector2.Scale(delta, -axisFactor);
        m_Transform.localPosition += new Vector3(offset.x, offset.y, 0f);
        m_Velocity = Vector2.Lerp(m_Velocity, m_Velocity + offset * (kGainScale * inertiaGain), kVelocityShare);
        if (releaseMode != UIDragMover.UIReleaseMode.VelocityAndSpring && ConstrainToBounds(true))
        {
            m_Velocity = Vector2.zero;
            m_Scroll = 0f;
        }
    }

    // A turn of the wheel the other way starts the scroll again from 0.
    public void HandleScroll(float delta)
    {
        if (Mathf.Sign(m_Scroll) != Mathf.Sign(delta))
            m_Scroll = 0f;
        m_Scroll += delta * wheelSensitivity;
    }

    protected void Update()
    {
        float delta = StepClock();
        if (!m_Pressed)
        {
            m_Velocity += axisFactor * (m_Scroll * kWheelShare);
            m_Scroll = UIMathUtil.SpringStep(m_Scroll, 0f, kScrollStrength, delta);
            if (m_Velocity.magnitude > kMinSpeed)
            {
                Vector2 travel = UIMathUtil.DampVelocity(ref m_Velocity, kDampStrength, delta);
                m_Transform.localPosition += new Vector3(travel.x, travel.y, 0f);
                m_Bounds = UIMathUtil.CalculateWorldBounds(boundsRoot);
                if (!ConstrainToBounds(releaseMode == UIDragMover.UIReleaseMode.None))
                    SpringPosition.Stop(gameObject);
                return;
            }
            m_Scroll = 0f;
        }
        else
        {
            SpringPosition.Stop(gameObject);
            m_Scroll = 0f;
        }
        UIMathUtil.DampVelocity(ref m_Velocity, kDampStrength, delta);
    }
}
