using NexilEngine;

// What the two battle popups share: a copy of the prefab's template put into
// the battle window that is open, placed over the unit and animated by four
// scale tweens, gone a little after its component's object is destroyed.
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
    // when it is open; null otherwise.
    public static BaseWindow HostWindow()
    {
        GameMain main = GameMain.Instance;
        BattleScene scene = (object)main != null ? main.SceneObject as BattleScene : null;
        EnumUIType type = scene != null ? scene.PopupWindow : (EnumUIType)BattleScene.BattleWindow;
        UIManager ui = UIManager.Instance;
        return ui.openTypes.Contains(type) ? ui.GetWindow<BaseWindow>(type) : null;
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
    // camera through the main camera when mapped, raised by the lift.
    protected void Place(float lift)
    {
        Vector3 anchor = AnchorOf(target);
        Camera world = Camera.main;
        UICamera uiCamera = UICamera.FindCameraForLayer(popupRoot.layer);
        Camera ui = uiCamera != null ? uiCamera.cachedCamera : UICamera.firstActiveEventCamera;
        if (mapToUi && world != null && ui != null)
        {
            Vector3 screen = world.WorldToScreenPoint(anchor);
            screen.z = 0f;
            anchor = ui.ScreenToWorldPoint(screen);
        }
        else
        {
            anchor.z = 0f;
        }
        anchor.y += lift;
        popupRoot.transform.position = anchor;
    }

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

    protected virtual void OnDestroy()
    {
        if (popupRoot != null)
            Destroy(popupRoot, CopyDelay);
    }
}
