using NexilEngine;

// On each content item of a drag-scroll panel (the item has a collider, so
// the UI camera sends it the touch messages): hands the item's press, drag
// and scroll messages on to the panel, so that the player drags the list by
// touching any item.
public class UIDragScrollForwarder : MonoBehaviour
{
    public UIDragScrollPanel scrollPanel;
    // Older set-up: the panel of this component's object is taken at wake-up
    // (added there when it has none), then the field is cleared.
    public Component legacyPanelSource;
    // Told of every forwarded drag, after the panel.
    public System.Action<Vector2> dragCallback;
    // Told of every forwarded press and release, after the panel.
    public System.Action<bool> pressCallback;

    protected void Awake()
    {
        if (legacyPanelSource == null)
            return;
        if (scrollPanel == null)
            scrollPanel = UITools.FindOrAdd<UIDragScrollPanel>(legacyPanelSource.gameObject);
        legacyPanelSource = null;
    }

    protected void Start()
    {
        if (scrollPanel == null)
            scrollPanel = UITools.FindUpward<UIDragScrollPanel>(gameObject);
    }

    private bool isLive
    {
        get { return enabled && gameObject.activeInHierarchy && scrollPanel != null; }
    }

    protected void OnPress(bool pressed)
    {
        if (!isLive)
            return;
        scrollPanel.HandlePress(pressed);
        if (pressCallback != null)
            pressCallback(pressed);
    }

    protected void OnDrag(Vector2 delta)
    {
        if (!isLive)
            return;
        scrollPanel.HandleDrag();
        if (dragCallback != null)
            dragCallback(delta);
    }

    protected void OnScroll(float delta)
    {
        if (isLive)
            scrollPanel.HandleScroll(delta);
    }
}
