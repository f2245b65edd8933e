using NexilEngine;

// Fits the windows, laid out for a 720 x 1280 portrait screen, to the screen
// the game runs on. A screen wider than 9:16 stretches window content
// horizontally by k = aspect / 0.5625; widgets that must keep their
// proportions (textures, sprites, buttons, unit models) are narrowed back by
// s = 1 / k, and scrolling lists get their clip areas refitted.
//
// The component does double duty: it carries the two numbers it computes
// with, and its presence on an object marks that object as adapted. Every
// entry point skips an object that carries one, and the compensations look
// for the mark on the grandparent, so a stretch is never undone twice. The
// static entry points do nothing outside play mode.
public class ScreenAdapter : MonoBehaviour
{
    public const float DesignWidth = 720f;
    public const float DesignHeight = 1280f;
    // Design width over design height, as the divisions use it.
    public const float DesignAspect = 0.5625f;

    // Open bounds of the two per-device aspect questions; single precision
    // on purpose: 650 x 1000 must not count as 2:3.
    public const float Aspect3x4Low = 0.74f;
    public const float Aspect3x4High = 0.76f;
    public const float Aspect2x3Low = 0.65f;
    public const float Aspect2x3High = 0.67f;

    public Vector2 designSize;
    public float aspect;

    // Connects the toolkit's adaptation points (the toolkit is an assembly of
    // its own and cannot call this class) to it; the main behaviour calls it
    // when it starts.
    public static void Install()
    {
        UIKitHooks.isScreenAdapted = IsAdapted;
        UIKitHooks.adaptDragPanel = AdaptScrollPanel;
        UIKitHooks.adaptButtonScale = AdaptUnderRoot;
        UIKitHooks.stretchWidth = AdaptUnderRoot;
        UIKitHooks.fitTextureToScreen = AdaptWidget;
    }

    // Undoes Install when the main behaviour that made it goes.
    public static void Uninstall()
    {
        if (UIKitHooks.isScreenAdapted == (System.Func<GameObject, bool>)IsAdapted)
        {
            UIKitHooks.isScreenAdapted = null;
            UIKitHooks.adaptDragPanel = null;
            UIKitHooks.adaptButtonScale = null;
            UIKitHooks.stretchWidth = null;
            UIKitHooks.fitTextureToScreen = null;
        }
    }

    // ---- Instance operations.

    // Reads the screen only, never its own object, so that an adapter made
    // with new (which has no object) can call it too.
    public void Awake()
    {
        Init();
    }

    public void Init()
    {
        designSize = new Vector2(DesignWidth, DesignHeight);
        aspect = (float)Screen.width / (float)Screen.height;
    }

    public float GetAspect()
    {
        return aspect;
    }

    // s: below 1 on a screen wider than the design's.
    public float GetScale()
    {
        return designSize.x / designSize.y / aspect;
    }

    // k, computed in this form rather than as 1 / s.
    public float GetStretch()
    {
        return aspect / (designSize.x / designSize.y);
    }

    // The window's visual root is set to the stretch, not multiplied by it.
    public void ApplyWindowScale(BaseWindow window)
    {
        if (window != null)
            ApplyRootScale(window.rootWidget, window.uniformScale);
    }

    public void ApplyRootScale(Component root, bool uniform)
    {
        if (root == null)
            return;
        float k = GetStretch();
        root.gameObject.transform.localScale = uniform ? new Vector3(k, k, k) : new Vector3(k, 1f, 1f);
    }

    public void ApplyScrollPanel(UIDragScrollPanel scrollPanel)
    {
        if (scrollPanel == null)
            return;
        Transform parent = transform.parent;
        if (parent == null)
        {
            LogUtil.LogError("A scroll panel to adapt has no container: " + gameObject.name);
            return;
        }
        FitScrollArea(scrollPanel.axisFactor, parent.gameObject, gameObject);
    }

    // The container takes the stretch on the list's cross axes; the clip
    // area along the list shrinks or grows by the scale, and any offset of
    // the clip centre or of the panel object moves into the container so the
    // list scrolls about its own origin.
    public void FitScrollArea(Vector3 dragScale, GameObject container, GameObject panelObject)
    {
        if (container == null || panelObject == null)
            return;
        float s = GetScale();
        float k = GetStretch();
        Transform containerTransform = container.transform;
        Transform panelTransform = panelObject.transform;
        if (0f < dragScale.y)
        {
            containerTransform.localScale = new Vector3(1f, k, k);
            UIWidgetPanel panel = ClippingPanel(panelObject);
            if (panel == null)
                return;
            Vector4 clip = panel.clipRange;
            clip.w = clip.w * s;
            Vector3 panelPosition = panelTransform.localPosition;
            if (clip.y != 0f || panelPosition.y != 0f)
            {
                Vector3 containerPosition = containerTransform.localPosition;
                containerPosition.y = containerPosition.y + clip.y + panelPosition.y;
                containerTransform.localPosition = containerPosition;
                clip.y = 0f;
                panelPosition.y = 0f;
                panelTransform.localPosition = panelPosition;
            }
            panel.clipRange = clip;
        }
        else if (0f < dragScale.x)
        {
            containerTransform.localScale = new Vector3(s, 1f, 1f);
            UIWidgetPanel panel = ClippingPanel(panelObject);
            if (panel == null)
                return;
            Vector4 clip = panel.clipRange;
            clip.z = clip.z / s;
            Vector3 panelPosition = panelTransform.localPosition;
            if (clip.x != 0f || panelPosition.x != 0f)
            {
                Vector3 containerPosition = containerTransform.localPosition;
                containerPosition.x = containerPosition.x + clip.x + panelPosition.x;
                containerTransform.localPosition = containerPosition;
                clip.x = 0f;
                panelPosition.x = 0f;
                panelTransform.localPosition = panelPosition;
            }
            panel.clipRange = clip;
        }
    }

    // Only unit models are narrowed.
    public void CompressModelX()
    {
        if (ScreenHooks.IsUnitModel != null && ScreenHooks.IsUnitModel(gameObject))
            MultiplyScaleX(GetScale());
    }

    public void ScaleX(bool compress)
    {
        MultiplyScaleX(compress ? GetScale() : GetStretch());
    }

    public void CompressX()
    {
        MultiplyScaleX(GetScale());
    }

    // ---- Static entry points.

    // Read from the screen now, not from any adapter's stored aspect.
    public static bool IsAspect3x4()
    {
        if (!Application.isPlaying)
            return false;
        float ratio = (float)Screen.width / (float)Screen.height;
        return Aspect3x4Low < ratio && ratio < Aspect3x4High;
    }

    public static bool IsAspect2x3()
    {
        if (!Application.isPlaying)
            return false;
        float ratio = (float)Screen.width / (float)Screen.height;
        return Aspect2x3Low < ratio && ratio < Aspect2x3High;
    }

    // s for the screen as it is now; 1 outside play mode.
    public static float CurrentScale()
    {
        if (!Application.isPlaying)
            return 1f;
        float ratio = (float)Screen.width / (float)Screen.height;
        return DesignWidth / DesignHeight / ratio;
    }

    public static bool IsAdapted(GameObject target)
    {
        return target != null && target.GetComponent<ScreenAdapter>() != null;
    }

    public static void AdaptWindow(BaseWindow window)
    {
        if (window != null)
            AdaptRoot(window.gameObject, window.rootWidget, window.uniformScale);
    }

    // A screen that is no window (the loading level's) fits its root the
    // same way: the owner is marked once, its root takes the stretch.
    public static void AdaptRoot(GameObject owner, Component root, bool uniform)
    {
        if (!Application.isPlaying || owner == null || root == null || IsAdapted(owner))
            return;
        Mark(owner).ApplyRootScale(root, uniform);
    }

    public static void AdaptScrollPanel(UIDragScrollPanel scrollPanel)
    {
        if (!Application.isPlaying || scrollPanel == null || !scrollPanel.adaptToScreen || IsAdapted(scrollPanel.gameObject))
            return;
        Mark(scrollPanel.gameObject).ApplyScrollPanel(scrollPanel);
    }

    public static void AdaptScrollArea(Vector3 dragScale, GameObject container, GameObject panelObject)
    {
        if (!Application.isPlaying || panelObject == null || IsAdapted(panelObject))
            return;
        Mark(panelObject).FitScrollArea(dragScale, container, panelObject);
    }

    // The local y at which an item, measured by its box collider, touches the
    // top edge of the list's visible clip area. The list is fitted first so
    // that it is measured as it will be shown. An item without a box is taken
    // as a point at its origin.
    public static float GetEdgeOffset(UIWidgetPanel panel, UIDragScrollPanel scrollPanel, GameObject item)
    {
        if (!Application.isPlaying || scrollPanel == null)
            return 0f;
        AdaptScrollPanel(scrollPanel);
        float top = -scrollPanel.transform.localPosition.y;
        if (panel != null)
            top += panel.clipRange.w * 0.5f;
        BoxCollider box = item != null ? item.GetComponent<BoxCollider>() : null;
        if (box == null)
            return top;
        return top - (box.size.y * 0.5f + box.center.y);
    }

    public static float GetEdgeOffset(UIDragScrollPanel scrollPanel, GameObject item)
    {
        if (!Application.isPlaying || scrollPanel == null)
            return 0f;
        return GetEdgeOffset(scrollPanel.GetComponent<UIWidgetPanel>(), scrollPanel, item);
    }

    // A model is narrowed unless an adapted grandparent already narrows it.
    public static void AdaptModel(GameObject model)
    {
        if (!Application.isPlaying || model == null || IsAdapted(model))
            return;
        ScreenAdapter adapter = Mark(model);
        GameObject grandparent = Grandparent(model);
        if (grandparent != null && !IsAdapted(grandparent))
            adapter.CompressModelX();
    }

    // Full-width backgrounds.
    public static void StretchX(GameObject target)
    {
        AdaptScaleX(target, false);
    }

    public static void AdaptScaleX(GameObject target, bool compress)
    {
        if (!Application.isPlaying || target == null || IsAdapted(target))
            return;
        ScreenAdapter adapter = Mark(target);
        GameObject grandparent = Grandparent(target);
        if (grandparent == null || !IsAdapted(grandparent))
            adapter.ScaleX(compress);
    }

    public static void AdaptWidget(Component widget)
    {
        if (!Application.isPlaying || widget == null || IsAdapted(widget.gameObject))
            return;
        ScreenAdapter adapter = Mark(widget.gameObject);
        GameObject grandparent = Grandparent(widget.gameObject);
        if (grandparent != null && !IsAdapted(grandparent))
            adapter.CompressX();
    }

    // Under an adapted hierarchy root every call narrows the widget once more
    // (a widget whose start runs again is compressed again).
    public static void AdaptUnderRoot(Component widget)
    {
        if (!Application.isPlaying || widget == null)
            return;
        Transform root = widget.transform.root;
        if (root == null || !IsAdapted(root.gameObject))
            return;
        ScreenAdapter adapter = Mark(widget.gameObject);
        adapter.MultiplyScaleX(adapter.GetScale());
    }

    private static void AdaptUnderRoot(UIButtonTint button)
    {
        AdaptUnderRoot((Component)button);
    }

    private static void AdaptUnderRoot(UIWidget sprite)
    {
        AdaptUnderRoot((Component)sprite);
    }

    private static void AdaptWidget(UITextureWidget texture)
    {
        AdaptWidget((Component)texture);
    }

    // The engine wakes a component added to an inactive object only when the
    // object activates; the adapter must be ready at once.
    private static ScreenAdapter Mark(GameObject target)
    {
        ScreenAdapter adapter = target.AddComponent<ScreenAdapter>();
        adapter.Init();
        return adapter;
    }

    private void MultiplyScaleX(float factor)
    {
        Vector3 scale = transform.localScale;
        scale.x = scale.x * factor;
        transform.localScale = scale;
    }

    private static UIWidgetPanel ClippingPanel(GameObject panelObject)
    {
        UIWidgetPanel panel = panelObject.GetComponent<UIWidgetPanel>();
        if (panel == null)
            LogUtil.LogError("A scroll area to adapt has no clipping panel: " + panelObject.name);
        if (panel == null || panel.clipMode == UIClipMode.ClipNone)
            return null;
        return panel;
    }

    private static GameObject Grandparent(GameObject target)
    {
        Transform parent = target.transform.parent;
        Transform grandparent = parent != null ? parent.parent : null;
        return grandparent != null ? grandparent.gameObject : null;
    }
}
