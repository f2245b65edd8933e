using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// What is on the screen now, read from the objects themselves (never from
// pixels): the live windows of the window manager with the message box and
// the tips, each with its visible widgets, labels and the things that take
// taps, lowest first in the draw order. Screen places are pixels from the
// top-left corner. A reading is a snapshot: take another after a frame.
//
//   ScreenReading screen = ScreenReading.Take();       // the player's screen
//   ScreenWindow city = screen.Find("MainCityWindow");
//   ScreenWindow hit = screen.OwnerOf(screen.Raycast(x, y));
public sealed class ScreenReading
{
    public const string MessageBoxName = "MessageBox";
    public const string TipName = "Tip";
    public const string ItemsTipName = "ItemsTip";
    public const string SceneName = "Scene";
    public const string CloneSuffix = "(Clone)";
    // A drawn widget may reach this many pixels past the screen's edge (the
    // design screen stretched onto whole pixels).
    public const float EdgeTolerance = 1.5f;

    private static readonly System.Text.RegularExpressions.Regex s_ColourCode =
        new System.Text.RegularExpressions.Regex(@"\[(?:[0-9a-fA-F]{6}|-)\]",
                                                 System.Text.RegularExpressions.RegexOptions.CultureInvariant);

    public readonly int Width;
    public readonly int Height;
    // Lowest first.
    public readonly List<ScreenWindow> Windows = new List<ScreenWindow>();
    // Null: each widget through the highest camera that draws its layer.
    private readonly Camera m_Camera;
    private readonly Dictionary<int, Camera> m_LayerCameras = new Dictionary<int, Camera>();

    private ScreenReading(Camera camera, int width, int height)
    {
        m_Camera = camera;
        Width = width;
        Height = height;
    }

    public static ScreenReading Take()
    {
        return Take(null, Screen.width, Screen.height, false);
    }

    // With the widgets of no window too, as the scene holds them (a look
    // over every object, for a check rather than a wait).
    public static ScreenReading TakeWithScene()
    {
        return Take(null, Screen.width, Screen.height, true);
    }

    // Drawn by the camera at the size (a window bench's screen).
    public static ScreenReading Take(Camera camera, int width, int height, bool scene)
    {
        ScreenReading screen = new ScreenReading(camera, width, height);
        screen.ReadWindows();
        if (scene)
            screen.ReadScene();
        return screen;
    }

    public ScreenWindow Find(string name)
    {
        foreach (ScreenWindow window in Windows)
        {
            if (window.Name == name)
                return window;
        }
        return null;
    }

    // The window the object belongs to; null for none.
    public ScreenWindow OwnerOf(GameObject go)
    {
        if (go == null)
            return null;
        ScreenWindow owner = null;
        foreach (ScreenWindow window in Windows)
        {
            // A window inside another's object (a part it holds) is the nearer owner.
            if (window.Contains(go.transform) && (owner == null || window.Root.transform.IsChildOf(owner.Root.transform)))
                owner = window;
        }
        return owner;
    }

    public int IndexOf(ScreenWindow window)
    {
        return Windows.IndexOf(window);
    }

    // What a tap at the screen point reaches, as the UI camera finds it;
    // null for nothing.
    public GameObject Raycast(float x, float y)
    {
        RaycastHit hit = new RaycastHit();
        if (!UICamera.Raycast(new Vector3(x, Height - y, 0f), ref hit) || hit.collider == null)
            return null;
        return hit.collider.gameObject;
    }

    // The things a tap at the screen point meets first, as the UI camera
    // finds them, when several stand at that same distance: which of them
    // the tap reaches is not decided (the physics' order of its hits). Null
    // when one thing or nothing is met first.
    public List<GameObject> Tied(float x, float y)
    {
        Vector3 position = new Vector3(x, Height - y, 0f);
        foreach (UICamera ui in UICamera.uiCameras)
        {
            if (ui == null || !ui.enabled || !ui.gameObject.activeInHierarchy || ui.cachedCamera == null)
                continue;
            Camera camera = ui.cachedCamera;
            Vector3 viewport = camera.ScreenToViewportPoint(position);
            if (viewport.x < 0f || viewport.x > 1f || viewport.y < 0f || viewport.y > 1f)
                continue;
            int mask = camera.cullingMask & ui.eventLayerMask;
            float length = ui.raycastRange > 0f ? ui.raycastRange : camera.farClipPlane - camera.nearClipPlane;
            RaycastHit[] hits = Physics.RaycastAll(camera.ScreenPointToRay(position), length, mask);
            float nearest = float.MaxValue;
            List<GameObject> first = new List<GameObject>();
            foreach (RaycastHit hit in hits)
            {
                if (hit.collider == null || !Unclipped(hit))
                    continue;
                if (hit.distance < nearest - TieDistance)
                {
                    nearest = hit.distance;
                    first.Clear();
                }
                if (Mathf.Abs(hit.distance - nearest) <= TieDistance)
                    first.Add(hit.collider.gameObject);
            }
            if (first.Count > 0)
                return first.Count > 1 ? first : null;
        }
        return null;
    }

    // Hits closer than this are at one distance.
    public const float TieDistance = 0.0001f;

    private static bool Unclipped(RaycastHit hit)
    {
        for (Transform t = hit.collider.transform; t != null; t = t.parent)
        {
            UIWidgetPanel panel = t.GetComponent<UIWidgetPanel>();
            if (panel != null)
                return panel.IsVisible(hit.point);
        }
        return true;
    }

    // Whether a tap can be aimed at all: some UI camera takes them.
    public static bool TakesTaps
    {
        get { return UICamera.uiCameras.Count > 0; }
    }

    // A widget another window draws over whole, with a sprite at least half
    // opaque: a person does not see it.
    public bool IsHidden(ScreenWidget widget, ScreenWindow owner)
    {
        return IsHidden(widget.Rect, widget, owner);
    }

    // The part of the widget in the area is drawn over, whole, by another
    // window's sprite at least half opaque.
    public bool IsHidden(Rect area, ScreenWidget widget, ScreenWindow owner)
    {
        for (int i = IndexOf(owner) + 1; i < Windows.Count; i++)
        {
            ScreenWindow above = Windows[i];
            if (above.Kind == ScreenWindowKind.Tip)
                continue;
            foreach (ScreenWidget cover in above.Widgets)
            {
                if (cover.IsLabel || cover.Alpha < 0.5f || !Holds(cover.Rect, area))
                    continue;
                if (DrawKey.Compare(cover.Key, widget.Key) > 0)
                    return true;
            }
        }
        return false;
    }

    public static bool Holds(Rect outer, Rect inner)
    {
        return inner.xMin >= outer.xMin - EdgeTolerance && inner.yMin >= outer.yMin - EdgeTolerance &&
               inner.xMax <= outer.xMax + EdgeTolerance && inner.yMax <= outer.yMax + EdgeTolerance;
    }

    public static bool Overlap(Rect a, Rect b, float margin, out Rect common)
    {
        common = Rect.MinMaxRect(Mathf.Max(a.xMin, b.xMin), Mathf.Max(a.yMin, b.yMin), Mathf.Min(a.xMax, b.xMax),
                                 Mathf.Min(a.yMax, b.yMax));
        return common.width > margin && common.height > margin;
    }

    public static Vector2 Centre(Rect r)
    {
        return new Vector2(r.xMin + r.width * 0.5f, r.yMin + r.height * 0.5f);
    }

    public static string PathOf(Transform t, Transform root)
    {
        if (t == root)
            return t.name;
        string path = t.name;
        for (Transform up = t.parent; up != null && up != root; up = up.parent)
            path = up.name + "/" + path;
        return path;
    }

    // The names of the windows up, topmost first, comma-separated (the
    // scene's widgets are no window).
    public string Names()
    {
        System.Text.StringBuilder names = new System.Text.StringBuilder();
        for (int i = Windows.Count - 1; i >= 0; i--)
        {
            if (Windows[i].Kind == ScreenWindowKind.Scene)
                continue;
            if (names.Length > 0)
                names.Append(',');
            names.Append(Windows[i].Name);
        }
        return names.ToString();
    }

    // ---- Reading.

    private void ReadWindows()
    {
        UIManager ui = UIManager.Instance;
        foreach (KeyValuePair<EnumUIType, GameObject> entry in ui.loadedWindows)
        {
            GameObject root = entry.Value;
            if (root == null || !root.activeInHierarchy)
                continue;
            BaseWindow script = root.GetComponent<BaseWindow>();
            bool overlay = script is DelayedRevealWindow || entry.Key == UIManager.SecondWaitingType;
            Add(root, script, script != null ? script.GetType().Name : root.name,
                overlay ? ScreenWindowKind.Overlay : ScreenWindowKind.Window, (int)entry.Key);
        }
        // The manager's pop-ups read as windows of their own, by their
        // prefabs' names.
        foreach (GameObject popup in ui.popups.Values)
        {
            if (popup == null || !popup.activeInHierarchy)
                continue;
            string name = popup.name.EndsWith(CloneSuffix, System.StringComparison.Ordinal)
                              ? popup.name.Substring(0, popup.name.Length - CloneSuffix.Length) : popup.name;
            Add(popup, null, name, ScreenWindowKind.Window, -1);
        }
        Add(ui.messageBox, null, MessageBoxName, ScreenWindowKind.Overlay, -1);
        Add(ui.tip, null, TipName, ScreenWindowKind.Tip, -1);
        Add(ui.secondTip, null, ItemsTipName, ScreenWindowKind.Overlay, -1);
        // Stable: windows whose tops tie keep the manager's order.
        List<ScreenWindow> read = new List<ScreenWindow>(Windows);
        Windows.Sort(delegate(ScreenWindow a, ScreenWindow b)
        {
            int order = DrawKey.SortOrder(a.Top, b.Top);
            return order != 0 ? order : read.IndexOf(a).CompareTo(read.IndexOf(b));
        });
    }

    // The widgets no window holds, as one under every window.
    private void ReadScene()
    {
        ScreenWindow scene = new ScreenWindow { Name = SceneName, Kind = ScreenWindowKind.Scene, Settled = true };
        List<UIWidget> loose = new List<UIWidget>();
        foreach (NexilEngine.Object found in NexilEngine.Object.FindObjectsOfType(typeof(UIWidget)))
        {
            UIWidget widget = (UIWidget)found;
            if (widget.gameObject.activeInHierarchy && OwnerOf(widget.gameObject) == null)
                loose.Add(widget);
        }
        ReadWidgets(scene, loose);
        Windows.Insert(0, scene);
    }

    private void Add(GameObject root, BaseWindow script, string name, ScreenWindowKind kind, int type)
    {
        if (root == null || !root.activeInHierarchy)
            return;
        ScreenWindow window = new ScreenWindow { Name = name, Type = type, Root = root, Script = script, Kind = kind };
        ReadWidgets(window, window.Root.GetComponentsInChildren<UIWidget>());
        ReadTargets(window);
        window.Settled = (script == null || script.State == BaseWindow.Shown) && !Moving(root);
        Rect area = window.Area;
        window.CoversScreen = window.Widgets.Count > 0 && area.xMin <= EdgeTolerance && area.yMin <= EdgeTolerance &&
                              area.xMax >= Width - EdgeTolerance && area.yMax >= Height - EdgeTolerance;
        Windows.Add(window);
    }

    private void ReadWidgets(ScreenWindow window, IEnumerable<UIWidget> widgets)
    {
        bool any = false;
        float xMin = 0f, yMin = 0f, xMax = 0f, yMax = 0f;
        Transform root = window.Root != null ? window.Root.transform : null;
        foreach (UIWidget widget in widgets)
        {
            if (!widget.enabled || widget.material == null || !widget.isVisible)
                continue;
            Camera camera = CameraFor(widget.gameObject.layer);
            if (camera == null)
                continue;
            // A widget no draw call of its panel holds is not on the screen
            // yet: its window was made after the panels' update of this
            // frame (by a call that runs after the late scripts) and shows
            // from the next. Read as drawn, it stood at its material's bare
            // queue, under every window there before.
            DrawKey key = DrawKey.Of(widget, camera);
            if (key.Batch == 0)
                continue;
            Rect own = ScreenRect(UIMathUtil.WidgetWorldCorners(widget), camera);
            Rect drawn = Clipped(widget, own, camera);
            if (drawn.width <= 0.5f || drawn.height <= 0.5f || drawn.xMax < 0f || drawn.yMax < 0f || drawn.xMin > Width ||
                drawn.yMin > Height)
                continue;
            ScreenWidget seen = new ScreenWidget
            {
                Widget = widget,
                Path = root != null ? PathOf(widget.transform, root) : PathOf(widget.transform, null),
                Rect = drawn,
                Key = key,
                Alpha = widget.finalAlpha,
            };
            UITextWidget label = widget as UITextWidget;
            if (label != null)
            {
                string printed = label.layoutText ?? string.Empty;
                // What a person reads: a colour code is drawn as a colour.
                if (label.interpretCodes)
                    printed = s_ColourCode.Replace(printed, string.Empty);
                if (printed.Trim().Length == 0)
                    continue;
                seen.Text = printed;
                seen.Lines = 1 + Count(printed, '\n');
                seen.LineHeight = own.height / seen.Lines;
                window.Labels.Add(seen);
            }
            window.Widgets.Add(seen);
            if (!any || DrawKey.SortOrder(seen.Key, window.Top) > 0)
                window.Top = seen.Key;
            xMin = any ? Mathf.Min(xMin, drawn.xMin) : drawn.xMin;
            yMin = any ? Mathf.Min(yMin, drawn.yMin) : drawn.yMin;
            xMax = any ? Mathf.Max(xMax, drawn.xMax) : drawn.xMax;
            yMax = any ? Mathf.Max(yMax, drawn.yMax) : drawn.yMax;
            any = true;
        }
        window.Area = any ? Rect.MinMaxRect(Mathf.Max(0f, xMin), Mathf.Max(0f, yMin), Mathf.Min(Width, xMax),
                                            Mathf.Min(Height, yMax))
                          : new Rect(0f, 0f, 0f, 0f);
    }

    private void ReadTargets(ScreenWindow window)
    {
        Transform root = window.Root.transform;
        foreach (Collider collider in window.Root.GetComponentsInChildren<Collider>())
        {
            if (!collider.enabled)
                continue;
            Camera camera = CameraFor(collider.gameObject.layer);
            if (camera == null)
                continue;
            Bounds bounds = collider.bounds;
            Vector3 min = bounds.min;
            Vector3 max = bounds.max;
            Rect rect = ScreenRect(new Vector3[]
            {
                new Vector3(min.x, min.y, bounds.center.z), new Vector3(max.x, max.y, bounds.center.z),
                new Vector3(min.x, max.y, bounds.center.z), new Vector3(max.x, min.y, bounds.center.z),
            }, camera);
            ScreenTarget target = new ScreenTarget
            {
                Object = collider.gameObject,
                Path = PathOf(collider.transform, root),
                Rect = rect,
                Place = Centre(rect),
            };
            Transform t = collider.transform;
            foreach (ScreenWidget widget in window.Widgets)
            {
                Transform w = widget.Widget.cachedTransform;
                if (w != t && !w.IsChildOf(t))
                    continue;
                target.Shown = true;
                if (widget.IsLabel && target.Caption.Length == 0)
                    target.Caption = widget.Text.Trim();
            }
            window.Targets.Add(target);
        }
    }

    // A tween of the game moves something of the window.
    private static bool Moving(GameObject root)
    {
        foreach (Hashtable tween in Tweener.runningTweens)
        {
            GameObject target = tween[Tweener.Key.Target] as GameObject;
            if (target != null && (target == root || target.transform.IsChildOf(root.transform)))
                return true;
        }
        return false;
    }

    private Camera CameraFor(int layer)
    {
        if (m_Camera != null)
            return m_Camera;
        Camera found;
        if (m_LayerCameras.TryGetValue(layer, out found))
            return found;
        Camera[] cameras = Camera.allCameras;
        if (cameras != null)
        {
            int mask = 1 << layer;
            foreach (Camera camera in cameras)
            {
                if (camera != null && camera.enabled && (camera.cullingMask & mask) != 0 &&
                    (found == null || camera.depth > found.depth))
                    found = camera;
            }
        }
        m_LayerCameras[layer] = found;
        return found;
    }

    private Rect ScreenRect(Vector3[] corners, Camera camera)
    {
        float xMin = float.MaxValue, yMin = float.MaxValue, xMax = float.MinValue, yMax = float.MinValue;
        foreach (Vector3 corner in corners)
        {
            Vector3 p = camera.WorldToScreenPoint(corner);
            float y = Height - p.y;
            xMin = Mathf.Min(xMin, p.x);
            xMax = Mathf.Max(xMax, p.x);
            yMin = Mathf.Min(yMin, y);
            yMax = Mathf.Max(yMax, y);
        }
        return Rect.MinMaxRect(xMin, yMin, xMax, yMax);
    }

    // The part of the rectangle its panel's clip area leaves.
    private Rect Clipped(UIWidget widget, Rect drawn, Camera camera)
    {
        UIWidgetPanel panel = widget.panel;
        if (panel == null || panel.clipMode == UIClipMode.ClipNone)
            return drawn;
        Transform t = panel.transform;
        Vector2 min = panel.clipMin;
        Vector2 max = panel.clipMax;
        Rect clip = ScreenRect(new Vector3[]
        {
            t.TransformPoint(min.x, min.y, 0f), t.TransformPoint(max.x, max.y, 0f),
            t.TransformPoint(min.x, max.y, 0f), t.TransformPoint(max.x, min.y, 0f),
        }, camera);
        return Rect.MinMaxRect(Mathf.Max(drawn.xMin, clip.xMin), Mathf.Max(drawn.yMin, clip.yMin),
                               Mathf.Min(drawn.xMax, clip.xMax), Mathf.Min(drawn.yMax, clip.yMax));
    }

    private static int Count(string text, char c)
    {
        int count = 0;
        foreach (char each in text)
        {
            if (each == c)
                count++;
        }
        return count;
    }
}
