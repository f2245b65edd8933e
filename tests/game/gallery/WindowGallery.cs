using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using NexilEngine;

// Every window of the game drawn as the player draws it: the window
// catalog's prefabs built and dressed by the sample data's own builder (its
// atlas, its font over DejaVu Sans, its layers and depths), registered under
// their paths on a window bench, opened one at a time through the window
// manager with the bench's fixture data, drawn by a UI camera like the
// player's on the headless OpenGL ES device at a screen size, and checked:
// the window must not throw or log an error while it opens and draws, must
// draw widget pixels, every widget it draws must lie on the screen, and its
// labels must pass the player's-eye checks (PlayerEyeChecks.CheckLabels).
//
//   using (WindowGallery gallery = new WindowGallery()) {
//       WindowGallery.Result drawn = gallery.Draw(EnumUIType.Window169, 640, 960);
//       // drawn.Faults is empty for a window that passes; drawn.Pixels the image
//       gallery.Save(drawn, folder);    // <folder>/<640x960>/<name>.png
//   }
internal sealed class WindowGallery : IDisposable
{
    public const int FontSize = 26;
    // The player's UI camera: layer, distance, the design height it shows.
    public const int Layer = UIEffectAI.UILayer;
    public const float CameraZ = -1000f;
    public const float DesignHeight = 1280f;
    // A window is open when it is shown and its tweens are over; one that
    // keeps moving is drawn after this many frames.
    public const int MostFramesToOpen = 90;
    public const int MostFramesToClose = 30;
    // A widget may reach this many pixels past the screen's edge (the
    // design screen stretched onto whole pixels).
    public const float EdgeTolerance = 1.5f;

    // The windows whose look comes a while after they open, and how long:
    // the network wait holds taps at once and shows its spinner a tenth of
    // a second later (a quick answer shows nothing).
    public static readonly Dictionary<EnumUIType, float> ShowsLate = new Dictionary<EnumUIType, float>
    {
        { EnumUIType.NetWaiting, 0.15f },
    };

    // The window types the gallery cannot open on their own, and why: each
    // is drawn by the scene or the fight that owns it.
    public static readonly Dictionary<EnumUIType, string> CannotOpenAlone = new Dictionary<EnumUIType, string>
    {
        { EnumUIType.Window25, "the battle's cut-in: its stand and streak are laid out and shown by the running " +
                               "battle scene for the unit that strikes; alone it has no unit and shows nothing" },
        { EnumUIType.Window40, "the draw window: its cards and the result panel of the draw's kind are shown by " +
                               "the draw scene's stage for the heroes drawn; alone it has none and shows nothing" },
        { EnumUIType.Window179, "the request for another player's lineup has no widgets: it asks the ranking " +
                                "feature for the lineup and the answer opens the lineup view" },
    };

    // The window types the window manager has a path for and the game has
    // no window of, each with its reason: the gallery lists them beside the
    // windows it draws and those it skips.
    public static readonly Dictionary<EnumUIType, string> NotDescribed = new Dictionary<EnumUIType, string>
    {
        { EnumUIType.Window57, "the window manager's table keeps a path for this type, and no feature of the game " +
                               "opens it or names what it shows" },
        { EnumUIType.Window147, "the window manager's table keeps a path for this type, and no feature of the game " +
                                "opens it or names what it shows" },
    };

    // Faults the gallery finds in windows that are open work, each with the
    // start of every fault it must still find there ("<size>: ..." for one
    // size only): a window that draws right again fails until its entry goes.
    public static readonly Dictionary<EnumUIType, string[]> KnownFaults = new Dictionary<EnumUIType, string[]>
    {
    };

    public sealed class Result
    {
        public EnumUIType Type;
        public string Name;
        public int Width;
        public int Height;
        public int Frames;
        public double Milliseconds;
        public int WidgetPixels;
        public byte[] Pixels;
        public readonly List<string> Faults = new List<string>();

        public string Size
        {
            get { return Width + "x" + Height; }
        }

        public string FileName
        {
            get { return Name + ".png"; }
        }
    }

    private readonly WindowBench m_Bench;
    private readonly SampleResources.Built m_Built;
    private readonly Camera m_Camera;
    private readonly List<NexilEngine.Object> m_Assets = new List<NexilEngine.Object>();
    private readonly Dictionary<string, Color32> m_Clear = new Dictionary<string, Color32>();

    public WindowGallery()
    {
        // The message box and the tips are the sample data's too.
        m_Bench = new WindowBench(false);
        GalleryFixture.Fill(m_Bench);
        string icons = SampleResources.IconDescription();
        Texture2D atlasTexture = Keep(TestRendering.SampleAtlasTexture(icons));
        Material atlasMaterial = Keep(new Material(Shader.Find("UIKit/Transparent Colored")));
        atlasMaterial.mainTexture = atlasTexture;
        Material fontMaterial = Keep(new Material(Shader.Find("UIKit/Text")));
        Font font = Keep(TestFonts.NewDynamicFont(TestFonts.DejaVuSans, "DejaVu Sans", FontSize, fontMaterial));
        m_Built = SampleResources.BuildAll(atlasMaterial, SampleResources.ReadSprites(TestRendering.SampleAtlasSprites(icons)),
                                           font, fontMaterial, FontSize, Layer);
        // The prefabs; the other resources (a material) are the game's to load.
        for (int i = 0; i < m_Built.paths.Count; i++)
        {
            GameObject prefab = m_Built.objects[i] as GameObject;
            if (prefab != null)
                m_Bench.Register(m_Built.paths[i], prefab);
        }
        m_Camera = MakeCamera();
        TestLog.Clear();
    }

    public WindowBench Bench
    {
        get { return m_Bench; }
    }

    public Camera Camera
    {
        get { return m_Camera; }
    }

    // The sample atlas the windows are dressed in.
    public UIAtlas Atlas
    {
        get { return m_Built.builder.atlas; }
    }

    // The dressed templates of the catalog, as the sample data stores them.
    public List<GameObject> Templates()
    {
        List<GameObject> templates = new List<GameObject>();
        foreach (NexilEngine.Object made in m_Built.objects)
        {
            GameObject template = made as GameObject;
            if (template != null)
                templates.Add(template);
        }
        return templates;
    }

    // The window types the catalog describes, in the catalog's order: the
    // windows that exist, whoever added them.
    public static List<EnumUIType> WindowTypes()
    {
        return new List<EnumUIType>(WindowPrefabCatalog.WindowTypes);
    }

    // The window's class, by its template; the type's number for a type
    // without one.
    public string NameOf(EnumUIType type)
    {
        NexilEngine.Object template = ResourceLoader.Instance.Load(UIManager.Instance.GetWindowPath(type));
        GameObject prefab = template as GameObject;
        BaseWindow window = prefab != null ? prefab.GetComponent<BaseWindow>() : null;
        string number = "Window" + (int)type;
        return window != null ? number + "-" + window.GetType().Name : number;
    }

    // The window opened through the window manager, run until it is shown
    // and still, drawn at the size, checked, then closed.
    public Result Draw(EnumUIType type, int width, int height)
    {
        Result result = new Result { Type = type, Name = NameOf(type), Width = width, Height = height };
        m_Bench.Screen(width, height);
        Color32 clear = ClearColor(width, height);
        TestLog.Clear();
        GameObject window = null;
        try
        {
            Stopwatch clock = Stopwatch.StartNew();
            UIManager.Instance.OpenWindow(false, type, GalleryFixture.OpenData(type));
            window = UIManager.Instance.GetWindowObject(type);
            if (window == null)
                result.Faults.Add("the window manager opened no window");
            while (window != null && !IsOpen(window) && result.Frames < MostFramesToOpen)
            {
                m_Bench.Frame();
                result.Frames++;
            }
            float late;
            if (window != null && ShowsLate.TryGetValue(type, out late))
                m_Bench.Wait(late);
            // The frame that draws it.
            m_Bench.Frame();
            result.Frames++;
            clock.Stop();
            result.Milliseconds = clock.Elapsed.TotalMilliseconds;
            if (window != null)
            {
                result.Pixels = TestRendering.Render(m_Camera, width, height);
                if (result.Pixels == null)
                    result.Faults.Add("nothing could be drawn (no graphics device)");
                else
                    result.WidgetPixels = CountWidgetPixels(result.Pixels, clear);
                if (result.Pixels != null && result.WidgetPixels == 0)
                    result.Faults.Add("it draws no widget pixels");
                foreach (string outside in WidgetsOffScreen(window, width, height))
                    result.Faults.Add("a widget lies outside the screen: " + outside);
                // What a person reads: no label over another, each inside
                // its box and the screen, none under 10 px, no placeholder.
                foreach (EyeFault label in PlayerEyeChecks.CheckLabels(ScreenReading.Take(m_Camera, width, height, false)))
                    result.Faults.Add(label.ToString());
                string stretch = LostStretch(window);
                if (stretch != null)
                    result.Faults.Add(stretch);
            }
        }
        catch (Exception e)
        {
            result.Faults.Add("it threw while opening or drawing: " + e);
        }
        result.Faults.AddRange(LoggedErrors());
        try
        {
            Close(type, window);
        }
        catch (Exception e)
        {
            result.Faults.Add("it threw while closing: " + e);
        }
        return result;
    }

    // Through the window manager; whatever the window opened goes too.
    public void Close(EnumUIType type, GameObject window)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { type });
        for (int frame = 0; window != null && frame < MostFramesToClose; frame++)
            m_Bench.Frame();
        UIManager.Instance.DestroyAllWindows();
        m_Bench.Frame();
    }

    // The window drawn once more: its image under <folder>/<size>/.
    public void Save(Result result, string folder)
    {
        if (result.Pixels == null)
            return;
        string sized = Path.Combine(folder, result.Size);
        Directory.CreateDirectory(sized);
        if (!TestRendering.WritePNG(result.Pixels, result.Width, result.Height, Path.Combine(sized, result.FileName)))
            throw new IOException("The gallery could not write " + Path.Combine(sized, result.FileName));
    }

    public void Dispose()
    {
        UIManager.Instance.DestroyAllWindows();
        NexilEngine.Object.DestroyImmediate(m_Camera.gameObject);
        NexilEngine.Object.DestroyImmediate(m_Built.holder);
        m_Bench.Dispose();
        // Panels hand their draw batches to the end of a frame that no longer comes.
        foreach (NexilEngine.Object batch in NexilEngine.Object.FindObjectsOfType(typeof(UIDrawBatch)))
            NexilEngine.Object.DestroyImmediate(((UIDrawBatch)batch).gameObject);
        foreach (NexilEngine.Object asset in m_Assets)
        {
            if (asset != null)
                NexilEngine.Object.DestroyImmediate(asset);
        }
        m_Assets.Clear();
    }

    // ---- The checks.

    // Shown, and no tween of the game moves anything of it.
    private static bool IsOpen(GameObject window)
    {
        BaseWindow script = window.GetComponent<BaseWindow>();
        if (script != null && script.State != BaseWindow.Shown)
            return false;
        foreach (Hashtable tween in Tweener.runningTweens)
        {
            GameObject target = tween[Tweener.Key.Target] as GameObject;
            if (target != null && target.transform.IsChildOf(window.transform))
                return false;
        }
        return true;
    }

    // A window the screen adapter stretches must keep that stretch on its
    // visual root (a list fitted to the screen scales its own container,
    // never the root); null when it does.
    public static string LostStretch(GameObject window)
    {
        BaseWindow script = window.GetComponent<BaseWindow>();
        if (script == null || !script.useScreenAdapter || script.rootWidget == null)
            return null;
        float k = (float)Screen.width / Screen.height / ScreenAdapter.DesignAspect;
        Vector3 wanted = script.uniformScale ? new Vector3(k, k, k) : new Vector3(k, 1f, 1f);
        Vector3 scale = script.rootWidget.transform.localScale;
        if (Mathf.Abs(scale.x - wanted.x) < 0.001f && Mathf.Abs(scale.y - wanted.y) < 0.001f)
            return null;
        return string.Format(System.Globalization.CultureInfo.InvariantCulture,
                             "its root is scaled ({0:0.###}, {1:0.###}) where the screen stretches it to ({2:0.###}, {3:0.###})",
                             scale.x, scale.y, wanted.x, wanted.y);
    }

    // The pixels that differ from what the camera clears to.
    public static int CountWidgetPixels(byte[] pixels, Color32 clear)
    {
        int drawn = 0;
        for (int i = 0; i + 3 < pixels.Length; i += 4)
        {
            if (pixels[i] != clear.r || pixels[i + 1] != clear.g || pixels[i + 2] != clear.b)
                drawn++;
        }
        return drawn;
    }

    // What the camera draws with no window open (Draw asks before it
    // opens one), once per size.
    private Color32 ClearColor(int width, int height)
    {
        string size = width + "x" + height;
        Color32 clear;
        if (m_Clear.TryGetValue(size, out clear))
            return clear;
        byte[] empty = TestRendering.Render(m_Camera, width, height);
        clear = empty != null ? TestRendering.At(empty, width, 0, 0) : new Color32();
        m_Clear[size] = clear;
        return clear;
    }

    // Each widget the window draws whose drawn rectangle (clipped by its
    // panel) reaches past the screen, by its path and its rectangle in
    // screen pixels from the bottom-left.
    public List<string> WidgetsOffScreen(GameObject window, int width, int height)
    {
        List<string> outside = new List<string>();
        foreach (UIWidget widget in window.GetComponentsInChildren<UIWidget>())
        {
            if (!widget.enabled || widget.material == null || !widget.isVisible)
                continue;
            Rect drawn;
            if (!DrawnRect(widget, width, height, out drawn))
                continue;
            bool offScreen = drawn.xMax < 0f || drawn.yMax < 0f || drawn.xMin > width || drawn.yMin > height;
            bool cut = PastEdges(drawn.xMin, drawn.xMax, width) || PastEdges(drawn.yMin, drawn.yMax, height);
            if (offScreen ? !OnPageBesideTheScreen(widget, window, width, height) : cut && IsContent(widget))
                outside.Add(PathOf(widget.transform, window.transform) + " at " + Describe(drawn));
        }
        return outside;
    }

    // A page that a carousel or a paged view keeps beside the screen until
    // it slides in: an object inside the window's root, itself no widget or
    // touch box, whose drawn widgets all lie wholly past the left edge, or
    // all wholly past the right one. Such a page is not seen, so a widget on
    // it is no fault; one that straddles an edge is, and so is a widget lost
    // off the screen on its own.
    private bool OnPageBesideTheScreen(UIWidget widget, GameObject window, int width, int height)
    {
        BaseWindow owner = window.GetComponent<BaseWindow>();
        Transform root = owner != null && owner.rootWidget != null ? owner.rootWidget.transform : window.transform;
        for (Transform t = widget.transform.parent; t != null && t != root && t != window.transform; t = t.parent)
        {
            if (t.GetComponent<UIWidget>() == null && t.GetComponent<BoxCollider>() == null && AllBeside(t, width, height))
                return true;
        }
        return false;
    }

    private bool AllBeside(Transform page, int width, int height)
    {
        bool left = true, right = true, any = false;
        foreach (UIWidget widget in page.GetComponentsInChildren<UIWidget>())
        {
            Rect drawn;
            if (!widget.enabled || widget.material == null || !widget.isVisible || !DrawnRect(widget, width, height, out drawn))
                continue;
            any = true;
            left &= drawn.xMax < 0f;
            right &= drawn.xMin > width;
        }
        return any && (left || right);
    }

    // A label, or the face of something a finger presses: what a person
    // must see whole. Other sprites (backdrops, masks, shades) may reach
    // past the screen's edges; none may lie wholly outside it, unless it is
    // on a page kept beside the screen.
    private static bool IsContent(UIWidget widget)
    {
        if (widget is UITextWidget || widget.GetComponent<BoxCollider>() != null)
            return true;
        Transform parent = widget.transform.parent;
        return widget.name == SampleResources.FaceName && parent != null && parent.GetComponent<BoxCollider>() != null;
    }

    // Past an edge of the screen along one axis, unless the widget spans the
    // whole screen that way: a backdrop may reach beyond the screen it
    // covers, content may not.
    private static bool PastEdges(float min, float max, int side)
    {
        bool past = min < -EdgeTolerance || max > side + EdgeTolerance;
        bool spans = min <= EdgeTolerance && max >= side - EdgeTolerance;
        return past && !spans;
    }

    // False for a widget that draws nothing: no area, or clipped away.
    private bool DrawnRect(UIWidget widget, int width, int height, out Rect drawn)
    {
        drawn = ScreenRect(UIMathUtil.WidgetWorldCorners(widget), width, height);
        UIWidgetPanel panel = widget.panel;
        if (panel != null && panel.clipMode != UIClipMode.ClipNone)
        {
            Transform t = panel.transform;
            Vector2 min = panel.clipMin;
            Vector2 max = panel.clipMax;
            Rect clip = ScreenRect(new Vector3[]
            {
                t.TransformPoint(min.x, min.y, 0f), t.TransformPoint(max.x, max.y, 0f),
                t.TransformPoint(min.x, max.y, 0f), t.TransformPoint(max.x, min.y, 0f),
            }, width, height);
            drawn = Rect.MinMaxRect(Mathf.Max(drawn.xMin, clip.xMin), Mathf.Max(drawn.yMin, clip.yMin),
                                    Mathf.Min(drawn.xMax, clip.xMax), Mathf.Min(drawn.yMax, clip.yMax));
        }
        return drawn.width > 0.5f && drawn.height > 0.5f;
    }

    // World points to screen pixels through the orthographic camera.
    private Rect ScreenRect(Vector3[] corners, int width, int height)
    {
        float halfHeight = m_Camera.orthographicSize;
        float halfWidth = halfHeight * width / height;
        Vector3 eye = m_Camera.transform.position;
        float xMin = float.MaxValue, yMin = float.MaxValue, xMax = float.MinValue, yMax = float.MinValue;
        foreach (Vector3 corner in corners)
        {
            float x = (corner.x - eye.x + halfWidth) / (2f * halfWidth) * width;
            float y = (corner.y - eye.y + halfHeight) / (2f * halfHeight) * height;
            xMin = Mathf.Min(xMin, x);
            xMax = Mathf.Max(xMax, x);
            yMin = Mathf.Min(yMin, y);
            yMax = Mathf.Max(yMax, y);
        }
        return Rect.MinMaxRect(xMin, yMin, xMax, yMax);
    }

    private static string Describe(Rect r)
    {
        return string.Format(System.Globalization.CultureInfo.InvariantCulture, "({0:0}, {1:0})-({2:0}, {3:0})",
                             r.xMin, r.yMin, r.xMax, r.yMax);
    }

    public static string PathOf(Transform t, Transform root)
    {
        string path = t.name;
        for (Transform up = t.parent; up != null && up != root; up = up.parent)
            path = up.name + "/" + path;
        return path;
    }

    // The errors, failed assertions and exceptions logged since the last clear.
    public static List<string> LoggedErrors()
    {
        List<string> errors = new List<string>();
        for (int i = 0; i < TestLog.Count(); i++)
        {
            int type = TestLog.Type(i);
            if (type == TestLog.Error || type == kLoggedAssert || type == TestLog.Exception)
                errors.Add("it logged: " + TestLog.Message(i));
        }
        return errors;
    }

    private const int kLoggedAssert = 1;

    private Camera MakeCamera()
    {
        GameObject eye = new GameObject("Gallery UI Camera");
        eye.layer = Layer;
        eye.transform.position = new Vector3(0f, 0f, CameraZ);
        Camera camera = eye.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = DesignHeight * 0.5f;
        camera.nearClipPlane = 1f;
        camera.farClipPlane = -2f * CameraZ;
        camera.clearFlags = CameraClearFlags.SolidColor;
        camera.cullingMask = 1 << Layer;
        return camera;
    }

    private T Keep<T>(T asset) where T : NexilEngine.Object
    {
        m_Assets.Add(asset);
        return asset;
    }
}
