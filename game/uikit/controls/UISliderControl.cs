using NexilEngine;

// Shows a value from 0 to 1 by stretching a fill object (or filling a filled
// sprite) along its track and moving an optional handle to the fill's end;
// the player drags on the slider's own collider or on the handle, or steps it
// with the arrow keys. Every change that crosses a step is announced (the
// static current, the message, the callback, then current cleared); Start
// and Refresh always announce. The track's size and centre are derived once,
// from the fill target or else the box collider.
public class UISliderControl : UIRealTimeBehaviour
{
    public delegate void ValueHandler(float value);

    public const string DefaultMessage = "OnSliderChange";
    // After the slider's hierarchy path.
    public const string NoTrackWarning = ": the slider has neither a fill target nor a box collider to take its track from";
    public const string RadialFillWarning = ": the slider's filled sprite fills radially, so its handle stays where it is";

    // Values below this are stored as 0, and a fill this small is hidden.
    private const float kNoValue = 0.001f;
    // The arrow keys' step of a slider without steps.
    private const float kKeyStep = 0.125f;
    // The pointer id while key and controller input is processed.
    private const int kKeyPointer = -100;

    // The slider whose change is being announced; none otherwise.
    public static UISliderControl current;

    public Transform fillTarget;
    public Transform handle;
    public GameObject notifyTarget;
    public string notifyMessage = DefaultMessage;
    public ValueHandler valueChanged;
    private BoxCollider m_Collider;
    private Transform m_Transform;
    private Transform m_FillTransform;
    private UIWidget m_FillWidget;
    private UISpriteWidget m_FillSprite;
    public UISliderOrientation orientation = UISliderOrientation.Horizontal;
    // Below 2: continuous.
    public int stepCount;
    [SerializeField] private float m_RawValue = 1f;
    private bool m_Prepared;
    // Local units; zero until derived.
    [SerializeField] private Vector2 m_TrackSize = Vector2.zero;
    [SerializeField] private Vector2 m_TrackCentre = Vector2.zero;

    // The stored value, on the nearest step when the slider has steps.
    public float sliderValue
    {
        get
        {
            if (stepCount < 2)
                return m_RawValue;
            float last = stepCount - 1;
            float steps = m_RawValue * last;
            return Mathf.Round(steps) / last;
        }
        set { Set(value, false); }
    }

    public Vector2 trackSize
    {
        get { return m_TrackSize; }
        set
        {
            if (m_TrackSize == value)
                return;
            m_TrackSize = value;
            Refresh();
        }
    }

    protected void Awake()
    {
        m_Transform = transform;
        m_Collider = GetComponent<Collider>() as BoxCollider;
    }

    protected void Start()
    {
        Prepare();
        if (Application.isPlaying && handle != null && handle.GetComponent<Collider>() != null)
        {
            UIEventRelay relay = UIEventRelay.Get(handle.gameObject);
            relay.press += OnHandlePressed;
            relay.drag += OnHandleDragged;
        }
        Set(m_RawValue, true);
    }

    public void Prepare()
    {
        m_Prepared = true;
        if (fillTarget != null)
        {
            m_FillWidget = fillTarget.GetComponent<UIWidget>();
            m_FillSprite = m_FillWidget as UISpriteWidget;
            m_FillTransform = fillTarget;
            Vector3 scale = fillTarget.localScale;
            if (m_TrackSize == Vector2.zero)
                m_TrackSize = new Vector2(scale.x, scale.y);
            if (m_TrackCentre == Vector2.zero)
            {
                Vector3 centre = fillTarget.localPosition + scale * 0.5f;
                m_TrackCentre = new Vector2(centre.x, centre.y);
            }
        }
        else if (m_Collider != null)
        {
            if (m_TrackSize == Vector2.zero)
                m_TrackSize = new Vector2(m_Collider.size.x, m_Collider.size.y);
            if (m_TrackCentre == Vector2.zero)
                m_TrackCentre = new Vector2(m_Collider.center.x, m_Collider.center.y);
        }
        else
        {
            Debug.LogWarning(UITools.GetHierarchyPath(gameObject) + NoTrackWarning, this);
        }
    }

    public void Refresh()
    {
        Set(m_RawValue, true);
    }

    public void Set(float input, bool force)
    {
        if (!m_Prepared)
            Prepare();
        float v = Mathf.Clamp01(input);
        if (v < kNoValue)
            v = 0f;
        float before = sliderValue;
        m_RawValue = v;
        float after = sliderValue;
        if (!force && before == after)
            return;

        Vector3 s = new Vector3(m_TrackSize.x, m_TrackSize.y, 0f);
        if (orientation == UISliderOrientation.Horizontal)
            s.x *= after;
        else
            s.y *= after;

        bool filledSprite = m_FillSprite != null && m_FillSprite.kind == UISpriteWidget.UISpriteKind.Filled;
        if (filledSprite)
        {
            m_FillSprite.fillAmount = after;
        }
        else if (fillTarget != null)
        {
            m_FillTransform.localScale = s;
            if (m_FillWidget != null)
            {
                if (after > kNoValue)
                {
                    m_FillWidget.enabled = true;
                    m_FillWidget.MarkAsChanged();
                }
                else
                {
                    m_FillWidget.enabled = false;
                }
            }
        }

        if (handle != null)
            handle.localPosition = HandlePosition(handle.localPosition, s, filledSprite);

        current = this;
        if (notifyTarget != null && !string.IsNullOrEmpty(notifyMessage) && Application.isPlaying)
            notifyTarget.SendMessage(notifyMessage, after, SendMessageOptions.DontRequireReceiver);
        if (valueChanged != null)
            valueChanged(after);
        current = null;
    }

    // The handle sits at the fill's end: the filled sprite's, which may fill
    // from the far end, or the track's own axis.
    private Vector3 HandlePosition(Vector3 p, Vector3 s, bool filledSprite)
    {
        if (!filledSprite)
        {
            if (orientation == UISliderOrientation.Horizontal)
                p.x = s.x;
            else
                p.y = s.y;
            return p;
        }
        UISpriteWidget.UIFillShape shape = m_FillSprite.fillShape;
        if (shape == UISpriteWidget.UIFillShape.Horizontal)
            p.x = m_FillSprite.invertFill ? m_TrackSize.x - s.x : s.x;
        else if (shape == UISpriteWidget.UIFillShape.Vertical)
            p.y = m_FillSprite.invertFill ? m_TrackSize.y - s.y : s.y;
        else
            Debug.LogWarning(UITools.GetHierarchyPath(gameObject) + RadialFillWarning, this);
        return p;
    }

    // Sets the value under the pointer; a track without length on its axis
    // takes no drag.
    public void DragToPointer()
    {
        Camera eye = UICamera.eventCamera;
        MouseOrTouch touch = UICamera.activePointer;
        if (m_Collider == null || eye == null || touch == null)
            return;
        touch.clickMode = UICamera.UIClickMode.Never;
        Ray ray = eye.ScreenPointToRay(touch.position);
        Plane plane = new Plane(m_Transform.rotation * Vector3.back, m_Transform.position);
        float distance;
        if (!plane.Raycast(ray, out distance))
            return;
        Vector3 l = m_Transform.InverseTransformPoint(ray.GetPoint(distance));
        float v;
        if (orientation == UISliderOrientation.Horizontal)
        {
            if (m_TrackSize.x == 0f)
                return;
            v = (l.x - (m_TrackCentre.x - m_TrackSize.x * 0.5f)) / m_TrackSize.x;
        }
        else
        {
            if (m_TrackSize.y == 0f)
                return;
            v = (l.y - (m_TrackCentre.y - m_TrackSize.y * 0.5f)) / m_TrackSize.y;
        }
        Set(v, false);
    }

    protected void OnPress(bool pressed)
    {
        if (enabled && pressed && UICamera.pointerId != kKeyPointer)
            DragToPointer();
    }

    protected void OnDrag(Vector2 delta)
    {
        if (enabled)
            DragToPointer();
    }

    private void OnHandlePressed(GameObject go, bool pressed)
    {
        if (enabled && pressed)
            DragToPointer();
    }

    private void OnHandleDragged(GameObject go, Vector2 delta)
    {
        if (enabled)
            DragToPointer();
    }

    protected void OnKey(KeyCode key)
    {
        KeyStep(key);
    }

    // The arrow keys of the slider's axis move it by one step.
    public void KeyStep(KeyCode key)
    {
        if (!enabled)
            return;
        float step = stepCount > 1 ? 1f / (stepCount - 1) : kKeyStep;
        KeyCode down = orientation == UISliderOrientation.Horizontal ? KeyCode.LeftArrow : KeyCode.DownArrow;
        KeyCode up = orientation == UISliderOrientation.Horizontal ? KeyCode.RightArrow : KeyCode.UpArrow;
        if (key == down)
            Set(m_RawValue - step, false);
        else if (key == up)
            Set(m_RawValue + step, false);
    }
}
