using NexilEngine;

// Pulls its object's position towards a target on a spring whose pull does
// not depend on the frame rate, stops exactly on the target and then tells
// like a finished tween. The drag components start it through Begin to
// settle content after a drag. The arrival distance is a thousandth of the
// distance at the first step after a start.
public class SpringPosition : UIRealTimeBehaviour
{
    private const float kThresholdShare = 0.001f;

    public GameObject eventReceiver;
    // The method called on the receiver on arrival, with the spring.
    public string callWhenFinished;
    // Called on arrival, before the message.
    public System.Action<SpringPosition> onFinished;
    // In world space or in the parent's space, as worldSpace says.
    public Vector3 target = Vector3.zero;
    // Of the distance left, 0.001 x strength is covered each millisecond.
    public float strength = 10f;
    public bool worldSpace;
    public bool ignoreTimeScale;
    // 0: derived at the next step.
    public float threshold;

    private Transform m_CachedTransform;

    public Transform cachedTransform
    {
        get
        {
            if (ReferenceEquals(m_CachedTransform, null))
                m_CachedTransform = transform;
            return m_CachedTransform;
        }
    }

    // The spring of the object (added when it has none) towards the target,
    // its callback cleared. A spring that was not running derives its arrival
    // distance again; a running one keeps the one of its first start.
    public static SpringPosition Begin(GameObject go, Vector3 target, float strength)
    {
        SpringPosition spring = go.GetComponent<SpringPosition>();
        if (spring == null)
            spring = go.AddComponent<SpringPosition>();
        spring.target = target;
        spring.strength = strength;
        spring.onFinished = null;
        if (!spring.enabled)
        {
            spring.threshold = 0f;
            spring.enabled = true;
        }
        return spring;
    }

    // Disables the object's spring when it carries one.
    public static void Stop(GameObject go)
    {
        SpringPosition spring = go.GetComponent<SpringPosition>();
        if (spring != null)
            spring.enabled = false;
    }

    protected void Start()
    {
        m_CachedTransform = transform;
    }

    protected void Update()
    {
        float delta = ignoreTimeScale ? StepClock() : Time.deltaTime;
        Transform t = cachedTransform;
        Vector3 p = worldSpace ? t.position : t.localPosition;
        if (threshold == 0f)
            threshold = (target - p).magnitude * kThresholdShare;
        p = UIMathUtil.SpringStep(p, target, strength, delta);
        bool arrived = threshold >= (target - p).magnitude;
        if (arrived)
            p = target;
        if (worldSpace)
            t.position = p;
        else
            t.localPosition = p;
        if (!arrived)
            return;
        if (onFinished != null)
            onFinished(this);
        if (eventReceiver != null && !string.IsNullOrEmpty(callWhenFinished))
            eventReceiver.SendMessage(callWhenFinished, this, SendMessageOptions.DontRequireReceiver);
        enabled = false;
    }
}
