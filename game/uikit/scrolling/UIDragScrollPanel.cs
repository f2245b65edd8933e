using NexilEngine;

// Turns the clipped widget panel on the same object into a scroll view that
// the player drags with a finger. Dragging moves this object's transform (the
// content) and shifts the panel's clip range the opposite way, so the visible
// area stays still on screen while the content slides through it. After a
// release the content coasts on its velocity and springs back inside the
// clip area; the panel drives optional scroll bars, takes scroll-wheel input
// and has a timed move that windows use to scroll to an item. All motion runs
// on real time. Input arrives from the items' drag-scroll forwarders. Main
// thread only.
public partial class UIDragScrollPanel : UIRealTimeBehaviour
{
    // What a release does.
    public enum UIReleaseMode
    {
        None,
        Velocity,
        VelocityAndSpring,
    }

    // When the scroll bars show.
    public enum UIBarVisibility
    {
        Always,
        WhenNeeded,
        WhileDragging,
    }

    // The drag id of no drag.
    private const int kNoDrag = -10;
    // Platforms on which a drag carries further after the release.
    private const int kIPhonePlatform = 8;
    private const int kAndroidPlatform = 11;
    private const float kTouchInertiaGain = 180f;
    // Scroll bars fade in and out by these opacities per second.
    private const float kBarFadeIn = 6f;
    private const float kBarFadeOut = 3f;
    // Below this speed a bar that shows only while dragging fades out.
    private const float kDraggingSpeed = 0.01f;
    // Below this speed the content stops coasting.
    private const float kRestingSpeed = 0.0001f;
    // How fast the coasting velocity and the wheel amount die away.
    private const float kVelocityDamping = 9f;
    private const float kScrollSpring = 20f;
    // The wheel amount's share of the velocity per frame.
    private const float kScrollToVelocity = 0.05f;

    public UIScrollBar horizontalBar;
    public UIScrollBar verticalBar;
    // Called when a drag is released and when the coasting dies out.
    public System.Action dragEnded;

    private Transform m_CachedTransform;
    private UIWidgetPanel m_Panel;
    // The timed move: start, target and the place of the current step.
    private readonly Vector3[] m_MoveState = new Vector3[3];
    private System.Action<object> m_MoveFinished;
    private object m_MoveFinishedArgument;
    // Told of every move of the content, with a ValueEventArgs of the move.
    private System.EventHandler m_MoveListeners;

    public bool keepInsideClip = true;
    // No dragging while the content fits inside the clip area.
    public bool lockWhenFitting;
    public UIReleaseMode releaseMode = UIReleaseMode.VelocityAndSpring;
    // The travel before a drag starts is not applied to the content.
    public bool skipDragThreshold = true;
    // Per axis; 0 locks the axis.
    public Vector3 axisFactor = Vector3.one;
    // 0 turns the wheel off.
    public float wheelSensitivity;
    public float inertiaGain = 35f;
    // The relative position ResetPosition shows.
    public Vector2 resetAnchor = Vector2.zero;
    // A one-shot request to show resetAnchor again at the next late update.
    public bool reapplyResetAnchor;
    // Outside the bounds a drag moves the content half as far.
    public bool resistBeyondBounds = true;
    public UIBarVisibility barVisibility = UIBarVisibility.WhenNeeded;
    // Content smaller than the clip area springs back to its start on release.
    public bool snapBackWhenFits = true;
    // The game's screen adapter sets the panel up when it wakes.
    public bool adaptToScreen = true;

    private Plane m_DragPlane;
    // The drag's last world point on the drag plane.
    private Vector3 m_LastPosition;
    private bool m_Pressed;
    // World units per coasting step.
    private Vector3 m_Velocity;
    private float m_Scroll;
    private bool m_NeedsScrolling;
    // Set while the panel itself writes the scroll bars.
    private bool m_IgnoreCallbacks;
    private int m_DragId = kNoDrag;
    // The touch's travel before the drag began.
    private Vector2 m_DragStartOffset;
    private bool m_DragStarted;
    private float m_MoveDuration;
    private bool m_Moving;
    private float m_MoveElapsed;
    private float m_MoveProgress;
    // The content's local position at start and at the last ResetPosition.
    private Vector3 m_CachedStartPosition;

    public UIWidgetPanel panel
    {
        get { return m_Panel; }
    }

    // The content.
    private Transform cachedTransform
    {
        get
        {
            if (m_CachedTransform == null)
                m_CachedTransform = transform;
            return m_CachedTransform;
        }
    }

    // World units; setting it also lets the content move on.
    public Vector3 dragVelocity
    {
        get { return m_Velocity; }
        set
        {
            m_Velocity = value;
            m_NeedsScrolling = true;
        }
    }

    public static Vector3 Lerp(Vector3 from, Vector3 to, float t)
    {
        return from + (to - from) * t;
    }

    public static float Lerp(float from, float to, float t)
    {
        return from + (to - from) * t;
    }

    public void AddMoveListener(System.EventHandler listener)
    {
        m_MoveListeners += listener;
    }

    public void RemoveMoveListener(System.EventHandler listener)
    {
        m_MoveListeners -= listener;
    }

    protected void Awake()
    {
        m_CachedTransform = transform;
        m_Panel = GetComponent<UIWidgetPanel>();
        if (m_Panel != null)
            m_Panel.onChange += OnPanelChanged;
        if (adaptToScreen && UIKitHooks.adaptDragPanel != null)
            UIKitHooks.adaptDragPanel(this);
    }

    protected void OnDestroy()
    {
        if (m_Panel != null)
            m_Panel.onChange -= OnPanelChanged;
    }

    protected void Start()
    {
        RefreshScrollBars(true);
        if (horizontalBar != null)
        {
            horizontalBar.valueChanged += OnScrollBarChanged;
            horizontalBar.opacity = barVisibility == UIBarVisibility.Always || overflowsHorizontally ? 1f : 0f;
        }
        if (verticalBar != null)
        {
            verticalBar.valueChanged += OnScrollBarChanged;
            verticalBar.opacity = barVisibility == UIBarVisibility.Always || overflowsVertically ? 1f : 0f;
        }
        m_CachedStartPosition = cachedTransform.localPosition;
        int platform = (int)Application.platform;
        if (platform == kIPhonePlatform || platform == kAndroidPlatform)
            inertiaGain = kTouchInertiaGain;
    }

    private void OnPanelChanged()
    {
        RefreshScrollBars(true);
    }

    private void OnScrollBarChanged(UIScrollBar bar)
    {
        if (m_IgnoreCallbacks)
            return;
        SetDragAmount(horizontalBar != null ? horizontalBar.value : 0f, verticalBar != null ? verticalBar.value : 0f,
                      false);
    }

    protected void LateUpdate()
    {
        if (reapplyResetAnchor)
        {
            reapplyResetAnchor = false;
            InvalidateBounds();
            SetDragAmount(resetAnchor.x, resetAnchor.y, true);
        }
        if (!Application.isPlaying)
            return;
        float delta = StepClock();

        if (barVisibility != UIBarVisibility.Always)
            FadeScrollBars(delta);

        if (m_NeedsScrolling && !m_Pressed)
        {
            m_Velocity -= axisFactor * (m_Scroll * kScrollToVelocity);
            if (m_Velocity.magnitude > kRestingSpeed)
            {
                m_Scroll = UIMathUtil.SpringStep(m_Scroll, 0f, kScrollSpring, delta);
                Vector3 offset = UIMathUtil.DampVelocity(ref m_Velocity, kVelocityDamping, delta);
                MoveByWorld(offset);
                if (keepInsideClip && isClipping)
                    ConstrainToClip(false);
                if (m_Velocity.magnitude < kRestingSpeed && dragEnded != null)
                    dragEnded();
                return;
            }
            m_Scroll = 0f;
            m_Velocity = Vector3.zero;
        }
        else
        {
            m_Scroll = 0f;
        }

        if (m_Moving)
        {
            if (m_MoveProgress > 1f)
            {
                if (m_MoveFinished != null && m_MoveFinishedArgument != null)
                    m_MoveFinished(m_MoveFinishedArgument);
                m_Moving = false;
                ConstrainToClip(false);
            }
            else
            {
                StepMoveTo();
            }
            // The timed move runs on the fixed step, not on the frame's time.
            m_MoveElapsed += Time.fixedDeltaTime;
            m_MoveProgress = m_MoveElapsed / m_MoveDuration;
        }

        UIMathUtil.DampVelocity(ref m_Velocity, kVelocityDamping, delta);
    }

    // Bars that show only when needed fade in while the content overflows
    // their axis; bars that show only while dragging also need a drag or
    // coasting.
    private void FadeScrollBars(float delta)
    {
        bool vertical = false;
        bool horizontal = false;
        if (barVisibility != UIBarVisibility.WhileDragging || m_DragId != kNoDrag ||
            m_Velocity.magnitude > kDraggingSpeed)
        {
            vertical = overflowsVertically;
            horizontal = overflowsHorizontally;
        }
        FadeScrollBar(verticalBar, vertical, delta);
        FadeScrollBar(horizontalBar, horizontal, delta);
    }

    private static void FadeScrollBar(UIScrollBar bar, bool visible, float delta)
    {
        if (bar == null)
            return;
        float before = bar.opacity;
        float after = Mathf.Clamp01(before + (visible ? kBarFadeIn * delta : -kBarFadeOut * delta));
        if (after != before)
            bar.opacity = after;
    }
}
