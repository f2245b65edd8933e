using NexilEngine;

// Shows another sprite of a sprite widget for each state of a button: idle,
// hovered, pressed and not interactive (its collider off). Every change
// resizes the widget to its new sprite.
public class UIImageSwapButton : MonoBehaviour
{
    // None: the first sprite widget on this object or below it, at start.
    public UISpriteWidget sprite;
    public string idleSpriteName;
    public string hoverSpriteName;
    public string pressedSpriteName;
    public string disabledSpriteName;

    // This object's collider is on.
    public bool interactive
    {
        get { return UITools.HasEnabledCollider(gameObject); }
        set
        {
            if (UITools.SwitchCollider(gameObject, value))
                ApplyIdleImage();
        }
    }

    protected void Awake()
    {
        if (sprite == null)
            sprite = GetComponentInChildren<UISpriteWidget>();
        ApplyIdleImage();
    }

    // The sprite of the state the button rests in now.
    public void ApplyIdleImage()
    {
        if (sprite == null)
            return;
        if (!interactive)
            Show(disabledSpriteName);
        else
            Show(UICamera.IsHighlighted(gameObject) ? hoverSpriteName : idleSpriteName);
    }

    protected void OnHover(bool over)
    {
        if (interactive && sprite != null)
            Show(over ? hoverSpriteName : idleSpriteName);
    }

    protected void OnPress(bool isPressed)
    {
        if (sprite == null)
            return;
        if (isPressed)
            Show(pressedSpriteName);
        else
            ApplyIdleImage();
    }

    private void Show(string spriteName)
    {
        sprite.spriteName = spriteName;
        sprite.SnapToPixels();
    }
}
