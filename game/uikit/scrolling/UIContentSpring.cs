using NexilEngine;

// Springs a scrolled panel's content to a local position and carries the
// panel's clip area the other way, so that the visible area stays where it
// is on screen while the content slides through it. Begin enables it; it
// disables itself on arrival. A drag-scroll panel on the same object hears of
// every step as of its own moves.
public class UIContentSpring : UIRealTimeBehaviour
{
    // The arrival distance is this share of the distance at the first step.
    private const float kThresholdShare = 0.005f;
    private const float kMinThreshold = 0.00001f;

    // Called once, in the step that arrives.
    public System.Action finished;
    public Vector3 target;
    // Per-millisecond pull times 1000.
    public float strength = 10f;

    private UIWidgetPanel m_Panel;
    private Transform m_CachedTransform;
    private UIDragScrollPanel m_DragPanel;
    // 0 until the first step after enabling computes it.
    private float m_Threshold;

    // The spring of the object (added when it has none) towards the target;
    // its finished callback is cleared. A spring that was not running
    // measures its arrival distance again.
    public static UIContentSpring Begin(GameObject go, Vector3 target, float strength)
    {
        UIContentSpring spring = go.GetComponent<UIContentSpring>();
        if (spring == null)
            spring = go.AddComponent<UIContentSpring>();
        spring.target = target;
        spring.strength = strength;
        spring.finished = null;
        if (!spring.enabled)
        {
            spring.m_Threshold = 0f;
            spring.enabled = true;
        }
        return spring;
    }

    protected void Start()
    {
        m_Panel = GetComponent<UIWidgetPanel>();
        m_DragPanel = GetComponent<UIDragScrollPanel>();
        m_CachedTransform = transform;
    }

    protected void Update()
    {
        float delta = StepClock();
        Vector3 before = m_CachedTransform.localPosition;
        if (m_Threshold == 0f)
            m_Threshold = Mathf.Max((target - before).magnitude * kThresholdShare, kMinThreshold);
        Vector3 after = UIMathUtil.SpringStep(before, target, strength, delta);
        bool arrived = false;
        if (!((after - target).magnitude > m_Threshold))
        {
            after = target;
            enabled = false;
            arrived = true;
        }
        m_CachedTransform.localPosition = after;
        Vector3 offset = after - before;
        if (m_Panel != null)
        {
            Vector4 clip = m_Panel.clipRange;
            clip.x -= offset.x;
            clip.y -= offset.y;
            m_Panel.clipRange = clip;
        }
        if (m_DragPanel != null)
        {
            m_DragPanel.NotifyMoved(offset);
            m_DragPanel.RefreshScrollBars(false);
        }
        if (arrived && finished != null)
            finished();
    }
}
