using System;
using System.Collections.Generic;
using NexilEngine;

// A player's screen for the checks' tests: 450 x 800 pixels, one world unit
// a pixel with the screen's middle at the origin, under a UI camera that
// takes taps, on a window bench whose window manager opens the windows the
// test builds (in the sample atlas's panel sprite and DejaVu Sans). A
// window stands at its level as the sample data stacks them: nearer the
// camera and with deeper depths the higher its level.
//
//   using (ScreenFixture screen = new ScreenFixture()) {
//       GameObject root;
//       OpenerWindow opener = screen.NewWindow<OpenerWindow>(EnumUIType.Window169, 0, out root);
//       screen.Label(root, "Title", 0f, 300f, "Stages");
//       screen.Open(opener);
//       List<EyeFault> faults = PlayerEyeChecks.CheckLabels(ScreenReading.Take());
//   }
internal sealed class ScreenFixture : IDisposable
{
    public const int Width = 450;
    public const int Height = 800;
    public const int Layer = UIEffectAI.UILayer;
    public const int FontSize = 20;
    public const float DistancePerLevel = 100f;
    public const int DepthsPerLevel = 100;
    // Within a level: backdrops and panels, button faces, labels.
    public const int SpriteDepth = 0;
    public const int FaceDepth = 2;
    public const int LabelDepth = 50;
    private const float kCameraZ = -1000f;

    public readonly WindowBench Bench;
    private readonly UIAtlas m_Atlas;
    private readonly UIBitmapFont m_Font;
    private readonly Camera m_Camera;
    private readonly List<NexilEngine.Object> m_Made = new List<NexilEngine.Object>();

    public ScreenFixture()
    {
        Bench = new WindowBench();
        Bench.Screen(Width, Height);
        Material atlasMaterial = Keep(new Material(Shader.Find("UIKit/Transparent Colored")));
        atlasMaterial.mainTexture = Keep(TestRendering.SampleAtlasTexture());
        m_Atlas = Bench.Build.Root<UIAtlas>("FixtureAtlas");
        m_Atlas.spriteMaterial = atlasMaterial;
        m_Atlas.spriteList = SampleResources.ReadSprites(TestRendering.SampleAtlasSprites());
        Material fontMaterial = Keep(new Material(Shader.Find("UIKit/Text")));
        m_Font = Bench.Build.Root<UIBitmapFont>("FixtureFont");
        m_Font.material = fontMaterial;
        m_Font.dynamicFont = Keep(TestFonts.NewDynamicFont(TestFonts.DejaVuSans, "DejaVu Sans", FontSize, fontMaterial));
        m_Font.dynamicSize = FontSize;

        GameObject eye = new GameObject("Fixture UI Camera");
        eye.layer = Layer;
        eye.transform.position = new Vector3(0f, 0f, kCameraZ);
        m_Camera = eye.AddComponent<Camera>();
        m_Camera.orthographic = true;
        m_Camera.orthographicSize = Height * 0.5f;
        m_Camera.nearClipPlane = 1f;
        m_Camera.farClipPlane = -2f * kCameraZ;
        m_Camera.cullingMask = 1 << Layer;
        eye.AddComponent<UICamera>();
        m_Made.Add(eye);
        TestInput.Reset();
    }

    // A window template of the class at the level, registered under the
    // type's path; its widgets go under root.
    public T NewWindow<T>(EnumUIType type, int level, out GameObject root) where T : FixtureWindow
    {
        T window = Bench.Build.Window<T>(typeof(T).Name);
        window.type = type;
        window.useScreenAdapter = false;
        window.popupOnOpen = false;
        window.transform.localPosition = new Vector3(0f, 0f, -DistancePerLevel * level);
        window.gameObject.layer = Layer;
        root = window.rootWidget.gameObject;
        root.layer = Layer;
        m_Levels[window] = level;
        Bench.Register(UIManager.Instance.GetWindowPath(type), window.gameObject);
        return window;
    }

    private readonly Dictionary<FixtureWindow, int> m_Levels = new Dictionary<FixtureWindow, int>();

    public UITextWidget Label(GameObject parent, string name, float x, float y, string text)
    {
        return Label(parent, name, x, y, text, FontSize);
    }

    public UITextWidget Label(GameObject parent, string name, float x, float y, string text, float pixels)
    {
        UITextWidget label = Bench.Build.Label(parent, name, x, y, text);
        label.font = m_Font;
        label.transform.localScale = new Vector3(pixels, pixels, 1f);
        label.depth = LabelDepth;
        label.gameObject.layer = Layer;
        return label;
    }

    // A panel sprite of the size around the point, of the colour's alpha.
    public UISpriteWidget Sprite(GameObject parent, string name, float x, float y, float width, float height, float alpha)
    {
        UISpriteWidget sprite = Bench.Build.Sprite(parent, name, x, y);
        sprite.atlas = m_Atlas;
        sprite.spriteName = SampleResources.PanelSprite;
        sprite.pivot = UIWidget.UIWidgetPivot.Center;
        sprite.transform.localScale = new Vector3(width, height, 1f);
        Color colour = sprite.color;
        colour.a = alpha;
        sprite.color = colour;
        sprite.depth = SpriteDepth;
        sprite.gameObject.layer = Layer;
        return sprite;
    }

    // A face that takes taps, with its caption (none when null).
    public GameObject Button(GameObject parent, string name, float x, float y, float width, float height, string caption)
    {
        UISpriteWidget face = Sprite(parent, name, x, y, width, height, 1f);
        face.depth = FaceDepth;
        BoxCollider box = face.gameObject.AddComponent<BoxCollider>();
        box.size = Vector3.one;
        // Nearer the camera than a backdrop's box, as a widget's collider
        // stands nearer by its depth: the ray meets the button first.
        box.center = new Vector3(0f, 0f, -1f);
        if (caption != null)
            Label(face.gameObject, "Caption", 0f, 0f, caption).transform.localScale =
                new Vector3(FontSize / width, FontSize / height, 1f);
        return face.gameObject;
    }

    // A full-screen sprite of the alpha (a dimmed backdrop), taking no taps.
    public UISpriteWidget Backdrop(GameObject parent, float alpha)
    {
        return Sprite(parent, "Backdrop", 0f, 0f, Width, Height, alpha);
    }

    // Opened through the window manager and run until it is shown and its
    // widgets are drawn; every widget of a window of a level above the
    // first goes that many hundreds of depths deeper.
    public void Open(FixtureWindow template)
    {
        int level = m_Levels[template];
        foreach (UIWidget widget in template.GetComponentsInChildren<UIWidget>(true))
            widget.depth += DepthsPerLevel * level;
        m_Levels[template] = 0;
        UIManager.Instance.OpenWindow(false, template.type, null);
        Bench.Frames(4);
    }

    public void Dispose()
    {
        TestInput.Reset();
        UICamera.selectedObject = null;
        UICamera.touchPointers.Clear();
        Bench.Dispose();
        foreach (NexilEngine.Object made in m_Made)
        {
            if (made != null)
                NexilEngine.Object.DestroyImmediate(made);
        }
        // Panels hand their draw batches to the end of a frame that no longer comes.
        foreach (NexilEngine.Object batch in NexilEngine.Object.FindObjectsOfType(typeof(UIDrawBatch)))
            NexilEngine.Object.DestroyImmediate(((UIDrawBatch)batch).gameObject);
    }

    private T Keep<T>(T made) where T : NexilEngine.Object
    {
        m_Made.Add(made);
        return made;
    }
}
