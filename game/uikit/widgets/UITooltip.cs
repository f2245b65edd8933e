using NexilEngine;

// The tooltip panel: a text label on a background sprite. One tooltip is the
// current one (the last to wake). Showing a text places it next to the
// pointer, sizes the background around the text, keeps the box on the
// screen and fades (and, with scaling transitions, moves and scales) it in;
// an empty text fades it out. Main thread only.
public class UITooltip : MonoBehaviour
{
    // What ShowText addresses; null when none.
    public static UITooltip currentTooltip;

    // The camera of the tooltip's layer; found at start when not set.
    public Camera uiCamera;
    public UITextWidget text;
    // Sized around the text.
    public UISpriteWidget background;
    public float appearSpeed = 10f;
    // Move and scale while fading.
    public bool scalingTransitions = true;

    private Transform m_Transform;
    // Every widget on the object and below it, faded together.
    private UIWidget[] m_Widgets;
    // The opacity to reach (1 shown, 0 hidden) and the opacity now.
    private float m_Target;
    private float m_Current;
    // The box's local position and size (the background's local scale).
    private Vector3 m_Position;
    private Vector3 m_Size;

    public float target
    {
        get { return m_Target; }
    }

    public float current
    {
        get { return m_Current; }
    }

    // The box's local position once shown.
    public Vector3 position
    {
        get { return m_Position; }
    }

    public Vector3 size
    {
        get { return m_Size; }
    }

    public static void ShowText(string tooltipText)
    {
        if (currentTooltip != null)
            currentTooltip.SetText(tooltipText);
    }

    void Awake()
    {
        currentTooltip = this;
    }

    void OnDestroy()
    {
        if (currentTooltip == this)
            currentTooltip = null;
    }

    void Start()
    {
        m_Transform = transform;
        m_Widgets = GetComponentsInChildren<UIWidget>();
        m_Position = m_Transform.localPosition;
        m_Size = m_Transform.localScale;
        if (uiCamera == null)
            uiCamera = UITools.FindLayerCamera(gameObject.layer);
        SetAlpha(0f);
    }

    // The same colour with alpha a on every widget.
    public void SetAlpha(float a)
    {
        if (m_Widgets == null)
            return;
        for (int i = 0; i < m_Widgets.Length; ++i)
        {
            UIWidget w = m_Widgets[i];
            Color c = w.color;
            c.a = a;
            w.color = c;
        }
    }

    // An empty text hides the tooltip.
    public void SetText(string tooltipText)
    {
        if (text == null || string.IsNullOrEmpty(tooltipText))
        {
            m_Target = 0f;
            return;
        }
        m_Target = 1f;
        text.text = tooltipText;
        m_Position = Input.mousePosition;
        if (background != null)
            FitBackground();
        if (uiCamera != null)
            PlaceOnCamera();
        else
            PlaceOnScreen();
    }

    // The text's size plus the borders, and the label's inset from the
    // borders on both sides.
    private void FitBackground()
    {
        Transform label = text.cachedTransform;
        Vector3 p = label.localPosition;
        Vector3 k = label.localScale;
        Vector2 textSize = text.relativeSize;
        Vector4 b = background.border;
        m_Size = new Vector3(textSize.x * k.x, textSize.y * k.y, 0f);
        m_Size.x += b.x + b.z + (p.x - b.x) * 2f;
        m_Size.y += b.y + b.w + (-p.y - b.y) * 2f;
        m_Size.z = 1f;
        background.cachedTransform.localScale = m_Size;
    }

    // At the pointer, in viewport space, pushed left off the right edge and
    // up off the bottom so that the box stays inside; on whole units.
    private void PlaceOnCamera()
    {
        float width = Screen.width;
        float height = Screen.height;
        m_Position.x = Mathf.Clamp01(m_Position.x / width);
        m_Position.y = Mathf.Clamp01(m_Position.y / height);
        Transform parent = m_Transform.parent;
        float parentScale = parent != null ? parent.lossyScale.y : 1f;
        float h = uiCamera.orthographicSize / parentScale;
        float r = height * 0.5f / h;
        float mx = r * m_Size.x / width;
        float my = r * m_Size.y / height;
        m_Position.x = Mathf.Min(m_Position.x, 1f - mx);
        m_Position.y = Mathf.Max(m_Position.y, my);
        m_Transform.position = uiCamera.ViewportToWorldPoint(m_Position);
        m_Position = m_Transform.localPosition;
        m_Position.x = Mathf.Round(m_Position.x);
        m_Position.y = Mathf.Round(m_Position.y);
        m_Transform.localPosition = m_Position;
    }

    // In pixels from the screen's centre; the scaling transition applies it.
    private void PlaceOnScreen()
    {
        float width = Screen.width;
        float height = Screen.height;
        if (m_Position.x + m_Size.x > width)
            m_Position.x = width - m_Size.x;
        if (m_Position.y - m_Size.y < 0f)
            m_Position.y = m_Size.y;
        m_Position.x -= width * 0.5f;
        m_Position.y -= height * 0.5f;
    }

    // Fades towards the target; alpha follows the opacity squared. With
    // scaling transitions a hidden box sits a quarter of its size up and
    // left at 1.5 times its scale.
    void Update()
    {
        if (m_Current == m_Target)
            return;
        m_Current = Mathf.Lerp(m_Current, m_Target, Time.deltaTime * appearSpeed);
        if (Mathf.Abs(m_Current - m_Target) < 0.001f)
            m_Current = m_Target;
        SetAlpha(m_Current * m_Current);
        if (scalingTransitions)
        {
            Vector3 offset = m_Size * 0.25f;
            offset.y = -offset.y;
            m_Transform.localPosition = Vector3.Lerp(m_Position - offset, m_Position, m_Current);
            m_Transform.localScale = Vector3.one * (1.5f - m_Current * 0.5f);
        }
    }
}
