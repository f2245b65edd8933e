using NexilEngine;

// Tints a target object on hover and press by starting colour tweens on it:
// the hover colour while the pointer is over the button, the pressed colour
// while it is held, and the target's own colour otherwise. The target's own
// colour is captured on first use from its widget, else its renderer's
// material, else its light.
public class UIButtonTintBase : MonoBehaviour
{
    // Logged after the object's hierarchy path.
    public const string NoColorSourceWarning = " has nothing to tint: it needs a widget, a renderer or a light";

    // Empty means the own object.
    public GameObject tintTarget;
    public Color hoverTint = new Color(0.6f, 1f, 0.2f, 1f);
    public Color pressedTint = new Color(0.5f, 0.5f, 0.5f, 1f);
    // Seconds.
    public float tintDuration = 0.2f;

    [SerializeField] private bool m_TintActive = true;

    // White until captured, so that labels of a tint without a colour source
    // are never made transparent.
    protected Color m_NormalTint = Color.white;
    protected bool started;
    protected bool highlighted;

    public Color normalTint
    {
        get
        {
            EnsureInitialized();
            return m_NormalTint;
        }
        set
        {
            EnsureInitialized();
            m_NormalTint = value;
        }
    }

    // Off: hover and press leave the colour alone.
    public bool tintActive
    {
        get { return m_TintActive; }
        set { m_TintActive = value; }
    }

    public void EnsureInitialized()
    {
        if (started)
            return;
        Init();
        started = true;
        OnInitialized();
    }

    // Resolves the target and captures its own colour; a target without a
    // widget, renderer or light disables the tint with one warning.
    public void Init()
    {
        if (tintTarget == null)
            tintTarget = gameObject;
        Color own;
        if (!UIButtonTintColors.TryRead(tintTarget, out own))
        {
            Debug.LogWarning(UITools.GetHierarchyPath(gameObject) + NoColorSourceWarning, this);
            enabled = false;
            return;
        }
        m_NormalTint = own;
        OnEnable();
    }

    protected virtual void OnHover(bool over)
    {
        if (!enabled || !m_TintActive)
            return;
        EnsureInitialized();
        BeginTint(tintDuration, over ? hoverTint : m_NormalTint);
        highlighted = over;
    }

    // On release the colour goes back to hover while the pointer is still
    // over the button.
    protected virtual void OnPress(bool pressed)
    {
        if (!enabled || !m_TintActive)
            return;
        EnsureInitialized();
        Color color;
        if (pressed)
            color = pressedTint;
        else
            color = UICamera.IsHighlighted(gameObject) ? hoverTint : m_NormalTint;
        BeginTint(tintDuration, color);
    }

    protected virtual void OnEnable()
    {
        if (started && highlighted)
            OnHover(UICamera.IsHighlighted(gameObject));
    }

    // A button hidden in mid-tint comes back in its own colour.
    protected void OnDisable()
    {
        if (!started || tintTarget == null)
            return;
        Settle(m_NormalTint);
    }

    // The target's colour tween, when it has one, put at the colour at once
    // and stopped.
    private void Settle(Color color)
    {
        UIColorTween tween = tintTarget.GetComponent<UIColorTween>();
        if (tween == null)
            return;
        tween.color = color;
        tween.enabled = false;
    }

    protected virtual void OnInitialized()
    {
    }

    // Tweens the target towards the colour over duration seconds; settled
    // puts it there at once and stops the tween.
    protected void BeginTint(float duration, Color color, bool settled = false)
    {
        UIColorTween.Begin(tintTarget, duration, color);
        if (settled)
            Settle(color);
    }
}
