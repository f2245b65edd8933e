using NexilEngine;

// On the touchable objects over a panned view: hands their press, drag and
// scroll messages on to the camera panner.
public class UICameraPanForwarder : MonoBehaviour
{
    public UICameraPanner panner;
    // Older set-up: the panner of this component's object is taken at
    // wake-up (added there when it has none), then the field is cleared.
    public Component legacyPannerSource;

    protected void Awake()
    {
        if (legacyPannerSource == null)
            return;
        if (panner == null)
            panner = UITools.FindOrAdd<UICameraPanner>(legacyPannerSource.gameObject);
        legacyPannerSource = null;
    }

    protected void Start()
    {
        if (panner == null)
            panner = UITools.FindUpward<UICameraPanner>(gameObject);
    }

    private bool isLive
    {
        get { return enabled && gameObject.activeInHierarchy && panner != null; }
    }

    protected void OnPress(bool pressed)
    {
        if (isLive)
            panner.HandlePress(pressed);
    }

    protected void OnDrag(Vector2 delta)
    {
        if (isLive)
            panner.HandleDrag(delta);
    }

    protected void OnScroll(float delta)
    {
        if (isLive)
            panner.HandleScroll(delta);
    }
}
