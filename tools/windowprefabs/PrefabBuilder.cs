using System.Collections.Generic;
using NexilEngine;

// Builds window and cell prefabs in code, through the engine's managed API,
// so that the same description serves the window tests and the stored
// sample data.
//
// A template is built active under the builder's inactive holder: none of
// its scripts wakes while it is built and wired, and a copy of it (the window
// manager's Instantiate) comes out active and wakes. Register the template
// under its resource path (the tests' resource table, or the sample data's
// writer) and open it as the game does.
//
//   PrefabBuilder build = new PrefabBuilder();
//   ItemInfoWindow window = build.Window<ItemInfoWindow>("ItemInfoWindow");
//   GameObject root = window.rootWidget.gameObject;
//   window.nameLabel = build.Label(root, "Name", 0f, 60f);
//   window.iconSprite = build.Sprite(root, "Icon", -120f, 60f);
//   window.closeButton = build.Button(root, "Close", 180f, 160f, 60f, 60f);
//
// Every description of the game is listed by resource path in
// WindowPrefabCatalog. A label or sprite takes the builder's font or atlas
// when one is set (the sample data's); without them the widgets hold their
// texts and sprite names and draw nothing, which is all the tests need.
public sealed class PrefabBuilder
{
    public const string HolderName = "PrefabHolder";
    public const string WindowRootName = "Root";

    private readonly GameObject m_Holder;
    private readonly List<GameObject> m_Templates = new List<GameObject>();

    public UIBitmapFont font;
    public UIAtlas atlas;

    public PrefabBuilder()
    {
        m_Holder = new GameObject(HolderName);
        m_Holder.SetActive(false);
    }

    public GameObject Holder
    {
        get { return m_Holder; }
    }

    // The templates built so far, in order.
    public List<GameObject> Templates
    {
        get { return m_Templates; }
    }

    // A template's root object, under the holder.
    public GameObject Root(string name)
    {
        GameObject root = new GameObject(name);
        root.transform.parent = m_Holder.transform;
        root.transform.localPosition = Vector3.zero;
        m_Templates.Add(root);
        return root;
    }

    // A template's root carrying the component.
    public T Root<T>(string name) where T : Component
    {
        return Root(name).AddComponent<T>();
    }

    // A window template: the window component on the root, and its visual
    // root (the child that pops and is screen-adapted) as the parent of its
    // widgets.
    public T Window<T>(string name) where T : BaseWindow
    {
        T window = Root<T>(name);
        window.rootWidget = Child(window.gameObject, WindowRootName, 0f, 0f).transform;
        return window;
    }

    public T Cell<T>(string name) where T : ListItemBase
    {
        return Root<T>(name);
    }

    public GameObject Child(GameObject parent, string name, float x, float y)
    {
        GameObject child = new GameObject(name);
        child.transform.parent = parent.transform;
        child.transform.localPosition = new Vector3(x, y, 0f);
        child.transform.localScale = Vector3.one;
        child.layer = parent.layer;
        return child;
    }

    public GameObject Child(Component parent, string name, float x, float y)
    {
        return Child(parent.gameObject, name, x, y);
    }

    public UITextWidget Label(GameObject parent, string name, float x, float y)
    {
        return Label(parent, name, x, y, string.Empty);
    }

    public UITextWidget Label(GameObject parent, string name, float x, float y, string text)
    {
        UITextWidget label = Child(parent, name, x, y).AddComponent<UITextWidget>();
        if (font != null)
            label.font = font;
        label.text = text;
        return label;
    }

    // A label that starts at its place and runs right (a name beside an
    // icon, a line of a row), rather than one centred on it.
    public UITextWidget LeftLabel(GameObject parent, string name, float x, float y)
    {
        return LeftLabel(parent, name, x, y, string.Empty);
    }

    public UITextWidget LeftLabel(GameObject parent, string name, float x, float y, string text)
    {
        UITextWidget label = Label(parent, name, x, y, text);
        label.pivot = UIWidget.UIWidgetPivot.Left;
        return label;
    }

    // A label that ends at x: a caption left of the value it names.
    public UITextWidget RightLabel(GameObject parent, string name, float x, float y, string text)
    {
        UITextWidget label = Label(parent, name, x, y, text);
        label.pivot = UIWidget.UIWidgetPivot.Right;
        return label;
    }

    public UISpriteWidget Sprite(GameObject parent, string name, float x, float y)
    {
        return Sprite(parent, name, x, y, string.Empty);
    }

    // A square sprite of the given side.
    public UISpriteWidget Sprite(GameObject parent, string name, float x, float y, string spriteName, float size)
    {
        UISpriteWidget sprite = Sprite(parent, name, x, y, spriteName);
        sprite.transform.localScale = new Vector3(size, size, 1f);
        return sprite;
    }

    public UISpriteWidget Sprite(GameObject parent, string name, float x, float y, string spriteName)
    {
        UISpriteWidget sprite = Child(parent, name, x, y).AddComponent<UISpriteWidget>();
        if (atlas != null)
            sprite.atlas = atlas;
        if (!string.IsNullOrEmpty(spriteName))
            sprite.spriteName = spriteName;
        return sprite;
    }

    // A list row that is no button (its box only carries the list's drags):
    // the plate under it reads as a row, and the dressing gives its box no
    // button face.
    public const string RowPlateName = "RowPlate";

    public UISpriteWidget RowPlate(GameObject row)
    {
        return Sprite(row, RowPlateName, 0f, 0f);
    }

    // A sprite with a box the UI camera's touches hit (width x height around
    // its centre); the window gives it its button script when it wires it.
    public GameObject Button(GameObject parent, string name, float x, float y, float width, float height)
    {
        UISpriteWidget face = Sprite(parent, name, x, y);
        face.pivot = UIWidget.UIWidgetPivot.Center;
        BoxCollider box = face.gameObject.AddComponent<BoxCollider>();
        box.size = new Vector3(width, height, 1f);
        return face.gameObject;
    }

    // A button whose toggle box starts checked or not.
    public UIToggleBox Toggle(GameObject parent, string name, float x, float y, bool isChecked)
    {
        GameObject button = Button(parent, name, x, y, 80f, 40f);
        UIToggleBox toggle = button.AddComponent<UIToggleBox>();
        toggle.initiallyChecked = isChecked;
        return toggle;
    }

    // A horizontal bar of the width: its fill sprite and a thumb the window
    // may replace.
    public const float SliderHeight = 24f;
    public const float SliderRim = 3f;

    public UISliderControl Slider(GameObject parent, string name, float x, float y, float width)
    {
        GameObject bar = Button(parent, name, x, y, width, SliderHeight);
        UISliderControl slider = bar.AddComponent<UISliderControl>();
        // The fill grows from the bar's left end; at its full size it covers
        // the bar inside its rim, so a value reads as the share filled.
        UISpriteWidget fill = Sprite(bar, name + "Fill", -width * 0.5f + SliderRim, 0f);
        fill.pivot = UIWidget.UIWidgetPivot.Left;
        fill.transform.localScale = new Vector3(width - 2f * SliderRim, SliderHeight - 2f * SliderRim, 1f);
        slider.fillTarget = fill.transform;
        slider.handle = Child(bar, name + "Thumb", -width * 0.5f, 0f).transform;
        slider.sliderValue = 0f;
        return slider;
    }

    // A scrolled list: the clipping panel and drag panel on one object, with
    // the clip range (centre x, centre y, width, height), and the content the
    // cells go under. Fitting a list to the screen scales the object it sits
    // in, so a list straight under a window's root gets a container of its
    // own (ContainerSuffix): the root keeps the window's own stretch.
    public ScrollArea Scroll(GameObject parent, string name, float x, float y, Vector4 clipRange)
    {
        if (IsWindowRoot(parent))
            parent = Child(parent, name + ContainerSuffix, 0f, 0f);
        GameObject scrolled = Child(parent, name, x, y);
        UIWidgetPanel clip = scrolled.AddComponent<UIWidgetPanel>();
        clip.clipMode = UIClipMode.ClipAlpha;
        clip.clipRange = clipRange;
        UIDragScrollPanel drag = scrolled.AddComponent<UIDragScrollPanel>();
        GameObject content = Child(scrolled, name + "Content", 0f, 0f);
        return new ScrollArea(clip, drag, content);
    }

    public const string ContainerSuffix = "Box";

    // A list view places each row by its top edge (row i's at i pitches
    // below the first): the widgets of a row described round its middle, and
    // its own touch box, are moved half the pitch down. Returns the row.
    public static GameObject HangBelowTop(GameObject row, float pitch)
    {
        Vector3 down = new Vector3(0f, pitch * 0.5f, 0f);
        foreach (Transform child in row.transform)
            child.localPosition -= down;
        BoxCollider box = row.GetComponent<BoxCollider>();
        if (box != null)
            box.center -= down;
        return row;
    }

    private static bool IsWindowRoot(GameObject parent)
    {
        Transform above = parent.transform.parent;
        BaseWindow window = above != null ? above.GetComponent<BaseWindow>() : null;
        return window != null && window.rootWidget == parent.transform;
    }
}
