using NexilEngine;

// A button's tint together with its enabled state, which is the enabled flag
// of the button's collider (the UI camera ignores a button whose collider is
// off). A disabled button is greyed: its target and labels take the disabled
// colour and its sprites half their alpha.
public class UIButtonTint : UIButtonTintBase
{
    // Seconds the grey look takes to come and go.
    public const float EnabledTintDuration = 0.15f;
    private const float kDisabledSpriteAlpha = 0.5f;

    public Color disabledTint = new Color(0.5f, 0.5f, 0.5f, 1f);
    // Rescales the button to the screen when it initialises; buttons copied
    // under an already adapted object have it cleared.
    public bool adaptScale = true;
    // Whether the button's clicks and checks sound; the button script copies it.
    public bool playSound = true;

    // Set while UpdateTint runs, so that the OnEnable call of a first Init
    // inside it does not tint the button a second time.
    private bool m_UpdatingTint;

    public bool isEnabled
    {
        get { return UITools.HasEnabledCollider(gameObject); }
        set
        {
            if (UITools.SwitchCollider(gameObject, value))
                UpdateTint(value, false);
        }
    }

    // Greys the button or restores it, over the grey look's duration or at
    // once.
    public void UpdateTint(bool enabled, bool immediate)
    {
        if (m_UpdatingTint)
            return;
        m_UpdatingTint = true;
        try
        {
            // An uninitialised tint resolves its target (its own object when
            // none is set) before the target is asked for.
            if (!started)
            {
                started = true;
                Init();
            }
            if (tintTarget != null)
                ApplyEnabledLook(enabled, immediate);
        }
        finally
        {
            m_UpdatingTint = false;
        }
    }

    private void ApplyEnabledLook(bool enabled, bool immediate)
    {
        Color color = enabled ? m_NormalTint : disabledTint;
        BeginTint(EnabledTintDuration, color, immediate);
        // The labels take the tint's colour at their own opacity: a button
        // whose own sprite is see-through (its face drawn by another) keeps
        // its caption readable.
        UITextWidget[] labels = GetComponentsInChildren<UITextWidget>(true);
        for (int i = 0; i < labels.Length; ++i)
            labels[i].color = new Color(color.r, color.g, color.b, labels[i].color.a);
        UISpriteWidget[] sprites = GetComponentsInChildren<UISpriteWidget>(true);
        for (int i = 0; i < sprites.Length; ++i)
            sprites[i].SetAlpha(enabled ? 1f : kDisabledSpriteAlpha);
    }

    // The grey look on a button that stays clickable: hover and press stop
    // tinting it. Its sprites keep their alpha.
    public void ShowDisabledLook()
    {
        Collider c = GetComponent<Collider>();
        if (c == null)
            return;
        c.enabled = true;
        if (!started)
        {
            started = true;
            Init();
        }
        BeginTint(EnabledTintDuration, disabledTint, true);
        UITextWidget[] labels = GetComponentsInChildren<UITextWidget>(true);
        for (int i = 0; i < labels.Length; ++i)
            labels[i].color = disabledTint;
        tintActive = false;
    }

    protected override void OnEnable()
    {
        if (isEnabled)
            base.OnEnable();
        else
            UpdateTint(false, true);
    }

    protected override void OnHover(bool over)
    {
        if (isEnabled)
            base.OnHover(over);
    }

    protected override void OnPress(bool pressed)
    {
        if (isEnabled)
            base.OnPress(pressed);
    }

    protected override void OnInitialized()
    {
        if (adaptScale && UIKitHooks.adaptButtonScale != null)
            UIKitHooks.adaptButtonScale(this);
    }
}
