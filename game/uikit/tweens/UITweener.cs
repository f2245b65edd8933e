using NexilEngine;

// The base of the toolkit's tweens: each animates one property of its object
// from a start value to an end value over a duration, eased, after an
// optional delay, once, in a loop or back and forth. The base owns the
// timing, the easing and the end of a play; a kind only maps the eased
// factor (0 at the start value, 1 at the end value) onto its property. By
// default it runs on real time, so that interface motion goes on while the
// game is paused. Main thread only.
public abstract class UITweener : UIRealTimeBehaviour
{
    public enum UITweenEasing
    {
        Linear = 0,
        EaseIn = 1,
        EaseOut = 2,
        EaseInOut = 3,
        BounceIn = 4,
        BounceOut = 5,
    }

    public enum UITweenStyle
    {
        Once = 0,
        Loop = 1,
        PingPong = 2,
    }

    // A duration of 0 or less plays in a millisecond.
    private const float kInstantAmountPerDelta = 1000f;
    private const float kHalfPi = 1.5707964f;
    private const float kTwoPi = 6.2831855f;

    // Called once when a play of style Once reaches its end, before the
    // message to the receiver.
    public System.Action<UITweener> onFinished;
    // Applied after the easing; the default passes the factor unchanged.
    public AnimationCurve animationCurve = DefaultCurve();
    public GameObject eventReceiver;
    // The method called on the receiver at the end, with the tween.
    public string callWhenFinished;
    public UITweenEasing method = UITweenEasing.Linear;
    public UITweenStyle style = UITweenStyle.Once;
    public bool ignoreTimeScale = true;
    // Seconds before the tween starts moving, from its enable.
    public float delay;
    // Seconds of one play.
    public float duration = 1f;
    // The steeper forms of the ease in, ease out and ease in and out.
    public bool steeperCurves;
    // Lets a trigger play a subset of the tweens on one object.
    public int tweenGroup;

    private bool m_Started;
    // On the clock in use.
    private float m_StartTime;
    // The duration amountPerDelta was derived for; none until the first use,
    // so that a duration of 0 from the start plays in a millisecond too.
    private float m_LastDuration;
    private bool m_AmountDerived;
    // Factor per second; its sign is the direction of play.
    private float m_AmountPerDelta = 1f;
    private float m_Factor;
    // The curve last looked at, and whether it is the straight line of the
    // default keys, which passes the factor on unchanged: the tweens that
    // keep the default evaluate no curve per step. A curve whose keys are
    // edited in place is looked at again once it is assigned anew.
    private AnimationCurve m_CheckedCurve;
    private bool m_CurveIsStraight;

    // The curve of the keys (0, 0) and (1, 1) with tangents that make it a
    // straight line.
    public static AnimationCurve DefaultCurve()
    {
        return new AnimationCurve(new Keyframe(0f, 0f, 0f, 1f), new Keyframe(1f, 1f, 1f, 0f));
    }

    // A changed duration is taken at the next use; it also turns the tween
    // forwards again.
    public float amountPerDelta
    {
        get
        {
            if (!m_AmountDerived || duration != m_LastDuration)
            {
                m_AmountDerived = true;
                m_LastDuration = duration;
                m_AmountPerDelta = Mathf.Abs(duration > 0f ? 1f / duration : kInstantAmountPerDelta);
            }
            return m_AmountPerDelta;
        }
    }

    public float factor
    {
        get { return m_Factor; }
    }

    // 1 forwards, -1 backwards.
    public int direction
    {
        get { return m_AmountPerDelta < 0f ? -1 : 1; }
    }

    // Whether the start time is fixed: the delay has begun.
    public bool hasStarted
    {
        get { return m_Started; }
    }

    // Plays in the direction from where the factor is, at once one step.
    public void Play(bool forward)
    {
        m_AmountPerDelta = Mathf.Abs(amountPerDelta);
        if (!forward)
            m_AmountPerDelta = -m_AmountPerDelta;
        enabled = true;
        Update();
    }

    // Turns the direction round and plays, at once one step.
    public void Reverse()
    {
        Toggle();
        Update();
    }

    // Back to the start value of the current direction, without playing;
    // the delay applies again.
    public void Reset()
    {
        m_Started = false;
        m_Factor = m_AmountPerDelta < 0f ? 1f : 0f;
        Sample(m_Factor, false);
    }

    // Turns a tween that has moved back, any other forwards, and enables it.
    public void Toggle()
    {
        if (m_Factor > 0f)
            m_AmountPerDelta = -amountPerDelta;
        else
            m_AmountPerDelta = Mathf.Abs(amountPerDelta);
        enabled = true;
    }

    protected void Start()
    {
        Update();
    }

    protected void Update()
    {
        float delta = ignoreTimeScale ? StepClock() : Time.deltaTime;
        float time = ignoreTimeScale ? clockTime : Time.time;
        if (!m_Started)
        {
            m_Started = true;
            m_StartTime = time + delay;
        }
        if (time < m_StartTime)
            return;

        m_Factor += amountPerDelta * delta;
        if (style == UITweenStyle.Loop)
        {
            // Backwards it stays at its start: only the top end wraps.
            if (m_Factor > 1f)
                m_Factor -= Mathf.Floor(m_Factor);
        }
        else if (style == UITweenStyle.PingPong)
        {
            // The overshoot carries into the new direction.
            if (m_Factor > 1f)
            {
                m_Factor = 1f - (m_Factor - Mathf.Floor(m_Factor));
                m_AmountPerDelta = -m_AmountPerDelta;
            }
            else if (m_Factor < 0f)
            {
                m_Factor = -m_Factor;
                m_Factor -= Mathf.Floor(m_Factor);
                m_AmountPerDelta = -m_AmountPerDelta;
            }
        }

        if (style == UITweenStyle.Once && (m_Factor > 1f || m_Factor < 0f))
        {
            m_Factor = Mathf.Clamp01(m_Factor);
            Sample(m_Factor, true);
            if (onFinished != null)
                onFinished(this);
            if (eventReceiver != null && !string.IsNullOrEmpty(callWhenFinished))
                eventReceiver.SendMessage(callWhenFinished, this, SendMessageOptions.DontRequireReceiver);
            // A callback may have played it again.
            if ((m_Factor == 1f && m_AmountPerDelta > 0f) || (m_Factor == 0f && m_AmountPerDelta < 0f))
                enabled = false;
        }
        else
        {
            Sample(m_Factor, false);
        }
    }

    // Re-enabling waits for the delay again.
    protected void OnDisable()
    {
        m_Started = false;
    }

    public void Sample(float factor, bool isFinished)
    {
        float v = Ease(method, steeperCurves, Mathf.Clamp01(factor));
        AnimationCurve curve = animationCurve;
        if (curve != null)
        {
            if (!ReferenceEquals(curve, m_CheckedCurve))
            {
                m_CheckedCurve = curve;
                m_CurveIsStraight = IsStraight(curve);
            }
            if (!m_CurveIsStraight)
                v = curve.Evaluate(v);
        }
        ApplyFactor(v, isFinished);
    }

    // The default's keys: from (0, 0) to (1, 1) leaving and entering at
    // slope 1, which makes the curve between them the line v = t.
    private static bool IsStraight(AnimationCurve curve)
    {
        if (curve.length != 2)
            return false;
        Keyframe a = curve[0];
        Keyframe b = curve[1];
        return a.time == 0f && a.value == 0f && a.outTangent == 1f && b.time == 1f && b.value == 1f &&
               b.inTangent == 1f;
    }

    // The eased value of v in 0 to 1.
    public static float Ease(UITweenEasing method, bool steeper, float v)
    {
        switch (method)
        {
            case UITweenEasing.EaseIn:
                v = 1f - Mathf.Sin(kHalfPi * (1f - v));
                if (steeper)
                    v *= v;
                break;
            case UITweenEasing.EaseOut:
                v = Mathf.Sin(kHalfPi * v);
                if (steeper)
                {
                    v = 1f - v;
                    v = 1f - v * v;
                }
                break;
            case UITweenEasing.EaseInOut:
                v -= Mathf.Sin(kTwoPi * v) / kTwoPi;
                if (steeper)
                {
                    v = v * 2f - 1f;
                    float sign = v < 0f ? -1f : 1f;
                    v = 1f - Mathf.Abs(v);
                    v = 1f - v * v;
                    v = sign * v * 0.5f + 0.5f;
                }
                break;
            case UITweenEasing.BounceIn:
                v = Bounce(v);
                break;
            case UITweenEasing.BounceOut:
                v = 1f - Bounce(1f - v);
                break;
        }
        return v;
    }

    // Four parabolic hops, the last ending at 1.
    private static float Bounce(float x)
    {
        if (x < 0.363636f)
            return 7.5625f * x * x;
        if (x < 0.727272f)
        {
            x -= 0.545454f;
            return 7.5625f * x * x + 0.75f;
        }
        if (x < 0.90909f)
        {
            x -= 0.818181f;
            return 7.5625f * x * x + 0.9375f;
        }
        x -= 0.9545454f;
        return 7.5625f * x * x + 0.984375f;
    }

    // Puts the property at the eased factor; isFinished in the step that
    // ends a play of style Once.
    protected abstract void ApplyFactor(float factor, bool isFinished);

    // The tween of the kind on the object (added when it has none), rewound
    // to a forward play of style Once over the duration with the default
    // curve and no end notification, and enabled. The easing, delay, time
    // scale choice, steepness and group stay as they were.
    public static T Begin<T>(GameObject go, float duration) where T : UITweener
    {
        T tween = go.GetComponent<T>();
        if (tween == null)
            tween = go.AddComponent<T>();
        tween.m_Started = false;
        tween.duration = duration;
        tween.m_Factor = 0f;
        tween.m_AmountPerDelta = Mathf.Abs(tween.m_AmountPerDelta);
        tween.style = UITweenStyle.Once;
        tween.animationCurve = DefaultCurve();
        tween.eventReceiver = null;
        tween.callWhenFinished = null;
        tween.onFinished = null;
        tween.enabled = true;
        return tween;
    }

    // The last step of a kind's Begin: a duration of 0 or less puts the
    // property at its end at once, without the end notification, and stops.
    protected void FinishBegin()
    {
        if (duration > 0f)
            return;
        Sample(1f, true);
        enabled = false;
    }
}
