using NexilEngine;

// What the two battle popups share: a copy of the prefab's template put into
// the battle window that is open, placed over the unit, animated by four
// scale tweens as it drifts up, gone a little after its component's object
// is destroyed.
public abstract class FloatingPopup : MonoBehaviour
{
    public const float Lifetime = 2.0f;
    public const float CopyDelay = 0.3f;
    public const float FirstTweenTime = 0.2f;
    public const float ShortTweenTime = 0.1f;

    // The unit the popup shows above; the template copied for each popup.
    public GameObject target;
    public Component popupTemplate;
    public GameObject popupRoot;
    public bool mapToUi = true;
    public Vector3 offset = Vector3.zero;

    // The battle window of the running scene (a battle scene names its own),
    // when it is open; null otherwise. The battle opens its window beside
    // the open list, so the window manager's live windows are asked.
    public static BaseWindow HostWindow()
    {
        IGameHost main = GameHost.Current;
        BattleScene scene = main != null ? main.SceneObject as BattleScene : null;
        EnumUIType type = scene != null ? scene.PopupWindow : (EnumUIType)BattleScene.BattleWindowId;
        return UIManager.Instance.GetWindow<BaseWindow>(type);
    }

    // A copy of the template under the host window's root, or null without a
    // host (the popup then removes itself) or a template.
    protected GameObject CopyIntoHost()
    {
        BaseWindow host = HostWindow();
        if (host == null || popupTemplate == null)
        {
            Destroy(gameObject);
            return null;
        }
        GameObject parent = host.rootWidget != null ? host.rootWidget.gameObject : host.gameObject;
        popupRoot = UITools.AddChild(parent, popupTemplate.gameObject);
        return popupRoot;
    }

    // Over the unit: its collider's centre or its position, seen by the UI
    // camera through the main camera when mapped, raised by the lift. The
    // lift counts half the UI camera's height as one, as a UI of a unit
    // camera does, so that a popup stands as far over its unit on any UI.
    protected void Place(float lift)
    {
        Vector3 anchor = AnchorOf(target);
        Camera world = Camera.main;
        UICamera uiCamera = UICamera.FindCameraForLayer(popupRoot.layer);
        Camera ui = uiCamera != null ? uiCamera.cachedCamera : UICamera.firstActiveEventCamera;
        float unit = 1f;
        if (mapToUi && world != null && ui != null)
        {
            Vector3 screen = world.WorldToScreenPoint(anchor);
            screen.z = 0f;
            anchor = ui.ScreenToWorldPoint(screen);
            if (ui.orthographic && ui.orthographicSize > 0f)
                unit = ui.orthographicSize;
        }
        else
        {
            anchor.z = 0f;
        }
        anchor.y += lift * unit;
        popupRoot.transform.position = anchor;
        m_RiseUnit = unit;
    }

    // How far a popup rises while it shows, in the same unit as the lift.
    public const float Rise = 0.08f;
    public const float RiseTime = 0.9f;
    private float m_RiseUnit = 1f;

    public static Vector3 AnchorOf(GameObject unit)
    {
        if (unit == null)
            return Vector3.zero;
        Collider collider = unit.GetComponent<Collider>();
        return collider != null ? collider.bounds.center : unit.transform.position;
    }

    // Grows in from 2.5, bounces to 1.2, then flattens away between 0.8 s
    // and 1.0 s; the copy lives on until the component's object goes.
    protected void Animate()
    {
        // It drifts up off its unit while it shows.
        UIPositionTween up = popupRoot.AddComponent<UIPositionTween>();
        up.from = popupRoot.transform.localPosition;
        up.to = up.from + new Vector3(0f, Rise * m_RiseUnit / ParentScale(), 0f);
        up.duration = RiseTime;
        up.method = UITweener.UITweenEasing.EaseOut;
        up.Play(true);
        Vector3 flat = new Vector3(0.1f, 1.8f, 0f);
        PlayScale(new Vector3(2.5f, 2.5f, 2.5f), Vector3.one, 0f, FirstTweenTime);
        PlayScale(Vector3.one, new Vector3(1.2f, 1.1f, 1.2f), 0.2f, ShortTweenTime);
        PlayScale(new Vector3(1.5f, 1.5f, 1.5f), flat, 0.8f, ShortTweenTime);
        PlayScale(flat, new Vector3(0f, 9f, 0f), 0.9f, ShortTweenTime);
        Destroy(gameObject, Lifetime);
    }

    // One more scale tween on the copy, eased in, played forward once.
    private void PlayScale(Vector3 from, Vector3 to, float delay, float duration)
    {
        UIScaleTween tween = popupRoot.AddComponent<UIScaleTween>();
        tween.from = from;
        tween.to = to;
        tween.delay = delay;
        tween.duration = duration;
        tween.method = UITweener.UITweenEasing.EaseIn;
        tween.Play(true);
    }

    // The world size of a unit of the copy's local space, upwards.
    private float ParentScale()
    {
        Transform parent = popupRoot.transform.parent;
        float scale = parent != null ? parent.lossyScale.y : 1f;
        return scale > 0f ? scale : 1f;
    }

    protected virtual void OnDestroy()
    {
        if (popupRoot != null)
            Destroy(popupRoot, CopyDelay);
    }
}
