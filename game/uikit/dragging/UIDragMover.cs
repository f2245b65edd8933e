using NexilEngine;

// Lets the player drag an object directly (a map, a picture, a large
// widget): it follows the finger on the plane through the press point,
// coasts on after the release and can be kept inside the clip area of the
// panel that holds it. Moves on real time.
public class UIDragMover : UIRealTimeBehaviour
{
    public enum UIReleaseMode
    {
        None = 0,
        Velocity = 1,
        VelocityAndSpring = 2,
    }

    private const float kGainScale = 0.01f;
    private const float kVelocityShare = 0.67f;
    private const float kWheelShare = 0.05f;
    private const float kScrollStrength = 20f;
    private const float kDampStrength = 9f;
    private const float kMinSpeed = 0.0001f;

    public Transform target;
    // Multiplies the drag in the target's space; 0 locks an axis.
    public Vector3 axisFactor = Vector3.one;
    public float wheelSensitivity;
    public bool keepInsideClip;
    public UIReleaseMode releaseMode = UIReleaseMode.VelocityAndSpring;
    // How much of the drag's speed the release keeps.
    public float inertiaGain = 35f;

    private UIWidgetPanel m_Panel;
    private Plane m_DragPlane;
    private Vector3 m_LastPosition;
    private bool m_Pressed;
    private Vector3 m_Velocity = Vector3.zero;
    private float m_Scroll;
    // The target's widgets in the panel's space.
    private Bounds m_Bounds;
    private int m_TouchId;
    private bool m_DragStarted;

    public Vector3 velocity
    {
        get { return m_Velocity; }
    }

    public float scroll
    {
        get { return m_Scroll; }
    }

    private bool isLive
    {
        get { return enabled && gameObject.activeInHierarchy && target != null; }
    }

    private bool confinesToClip
    {
        get { return keepInsideClip && m_Panel != null && m_Panel.clipMode != UIClipMode.ClipNone; }
    }

    // The panel above the target; without one nothing is kept inside.
    public void FindClipPanel()
    {
        m_Panel = target != null ? UIWidgetPanel.Find(target, false) : null;
        if (m_Panel == null)
            keepInsideClip = false;
    }

    protected void OnPress(bool pressed)
    {
        if (!isLive)
            return;
        if (pressed)
        {
            if (m_Pressed)
                return;
            m_TouchId = UICamera.pointerId;
            m_Velocity = Vector3.zero;
            m_Pressed = true;
            m_DragStarted = false;
            m_Scroll = 0f;
            if (keepInsideClip && m_Panel == null)
                FindClipPanel();
            if (keepInsideClip)
                m_Bounds = UIMathUtil.CalculateRelativeBoundsTo(m_Panel.cachedTransform, target);
            SpringPosition.Stop(target.gameObject);
            Transform along = m_Panel != null ? m_Panel.cachedTransform
                                              : (UICamera.eventCamera != null ? UICamera.eventCamera.transform : null);
            Quaternion rotation = along != null ? along.rotation : Quaternion.identity;
            m_LastPosition = UICamera.lastHit.point;
            m_DragPlane = new Plane(rotation * Vector3.back, m_LastPosition);
        }
        else if (m_Pressed && m_TouchId == UICamera.pointerId)
        {
            m_Pressed = false;
            if (confinesToClip && releaseMode == UIReleaseMode.VelocityAndSpring)
                m_Panel.ConstrainTarget(target, ref m_Bounds, false);
        }
    }

    protected void OnDrag(Vector2 delta)
    {
        if (!m_Pressed || m_TouchId != UICamera.pointerId || !isLive)
            return;
        MouseOrTouch touch = UICamera.activePointer;
        Camera cam = UICamera.eventCamera;
        if (touch == null || cam == null)
            return;
        touch.clickMode = UICamera.UIClickMode.IfNotMoved;
        Ray ray = cam.ScreenPointToRay(new Vector3(touch.position.x, touch.position.y, 0f));
        float distance;
        if (!m_DragPlane.Raycast(ray, out distance))
            return;
        Vector3 hit = ray.GetPoint(distance);
        Vector3 offset = hit - m_LastPosition;
        m_LastPosition = hit;
        // The first step after the press would jump by the touch's slop.
        if (!m_DragStarted)
        {
            m_DragStarted = true;
            offset = Vector3.zero;
        }
        if (offset.x != 0f || offset.y != 0f)
        {
            offset = target.InverseTransformDirection(offset);
            offset.Scale(axisFactor);
            offset = target.TransformDirection(offset);
        }
        if (releaseMode != UIReleaseMode.None)
            m_Velocity = Vector3.Lerp(m_Velocity, m_Velocity + offset * (inertiaGain * kGainScale), kVelocityShare);
        Vector3 before = target.localPosition;
        target.position += offset;
        if (!keepInsideClip)
            return;
        m_Bounds.center += target.localPosition - before;
        if (releaseMode != UIReleaseMode.VelocityAndSpring && confinesToClip &&
            m_Panel.ConstrainTarget(target, ref m_Bounds, true))
        {
            m_Velocity = Vector3.zero;
            m_Scroll = 0f;
        }
    }

    // A turn of the wheel the other way starts the scroll again from 0.
    protected void OnScroll(float delta)
    {
        if (!enabled || !gameObject.activeInHierarchy)
            return;
        if (Mathf.Sign(m_Scroll) != Mathf.Sign(delta))
            m_Scroll = 0f;
        m_Scroll += delta * wheelSensitivity;
    }

    protected void LateUpdate()
    {
        float delta = StepClock();
        if (target == null)
            return;
        if (!m_Pressed)
        {
            m_Velocity += axisFactor * (-m_Scroll * kWheelShare);
            m_Scroll = UIMathUtil.SpringStep(m_Scroll, 0f, kScrollStrength, delta);
            if (m_Velocity.magnitude > kMinSpeed)
            {
                if (m_Panel == null)
                    FindClipPanel();
                if (m_Panel != null)
                {
                    target.position += UIMathUtil.DampVelocity(ref m_Velocity, kDampStrength, delta);
                    if (confinesToClip)
                    {
                        m_Bounds = UIMathUtil.CalculateRelativeBoundsTo(m_Panel.cachedTransform, target);
                        if (!m_Panel.ConstrainTarget(target, ref m_Bounds, releaseMode == UIReleaseMode.None))
                            SpringPosition.Stop(target.gameObject);
                    }
                    return;
                }
            }
            else
            {
                m_Scroll = 0f;
            }
        }
        else
        {
            SpringPosition.Stop(target.gameObject);
            m_Scroll = 0f;
        }
        UIMathUtil.DampVelocity(ref m_Velocity, kDampStrength, delta);
    }
}
