using NexilEngine;

// The toolkit's helpers for objects: children made under a parent with the
// toolkit's conventions (reset local transform, the parent's layer), look-ups
// up and down the hierarchy, layers and activation of object trees. The
// windows call AddChild to instantiate their prefabs. Destruction, sound,
// files and colour codes in text are the other parts of the class. Main
// thread only.
public static partial class UITools
{
    // Separates the names of GetHierarchyPath and the persistent folder from
    // a file name.
    public const string PathSeparator = "/";
    // Wraps the whole of GetHierarchyPath.
    public const string PathQuote = "\"";

    // The toolkit's own class names begin with it; GetTypeLabel drops it.
    private const string kToolkitClassPrefix = "UI";
    private const string kEngineNamespacePrefix = "NexilEngine.";

    // A copy of the prefab under the parent. Buttons copied under an object
    // that the screen adapter already scales keep their design scale.
    public static GameObject AddChild(GameObject parent, GameObject prefab)
    {
        GameObject copy = Object.Instantiate(prefab) as GameObject;
        if (copy == null)
            return null;
        if (parent != null)
        {
            PlaceUnder(copy, parent);
            if (UIKitHooks.IsScreenAdapted(parent))
            {
                UIButtonTint[] tints = copy.GetComponentsInChildren<UIButtonTint>(true);
                for (int i = 0; i < tints.Length; ++i)
                    tints[i].adaptScale = false;
            }
        }
        return copy;
    }

    public static GameObject AddEmptyChild(GameObject parent)
    {
        GameObject child = new GameObject();
        if (parent != null)
            PlaceUnder(child, parent);
        return child;
    }

    // A child named after the component's type, carrying a new one.
    public static T AddChildWithComponent<T>(GameObject parent) where T : Component
    {
        GameObject child = AddEmptyChild(parent);
        child.name = GetTypeLabel<T>();
        return child.AddComponent<T>();
    }

    // A widget child drawn above every widget under the parent, 100 x 100
    // pixels.
    public static T AddWidgetChild<T>(GameObject parent) where T : UIWidget
    {
        int depth = NextDepth(parent);
        T widget = AddChildWithComponent<T>(parent);
        widget.depth = depth;
        Transform t = widget.transform;
        t.localPosition = Vector3.zero;
        t.localRotation = Quaternion.identity;
        t.localScale = new Vector3(100f, 100f, 1f);
        widget.gameObject.layer = parent.layer;
        return widget;
    }

    // Sliced when the atlas's sprite of that name has a border, else simple.
    public static UISpriteWidget AddSpriteWidget(GameObject parent, UIAtlas atlas, string spriteName)
    {
        UIAtlasSprite sprite = atlas != null ? atlas.GetSprite(spriteName) : null;
        UISpriteWidget widget = AddWidgetChild<UISpriteWidget>(parent);
        bool sliced = sprite != null && sprite.outer != sprite.inner;
        widget.kind = sliced ? UISpriteWidget.UISpriteKind.Sliced : UISpriteWidget.UISpriteKind.Simple;
        widget.atlas = atlas;
        widget.spriteName = spriteName;
        return widget;
    }

    // One more than the highest depth of the widgets on go and below; 0
    // without any.
    public static int NextDepth(GameObject go)
    {
        UIWidget[] widgets = go.GetComponentsInChildren<UIWidget>();
        if (widgets.Length == 0)
            return 0;
        int highest = int.MinValue;
        for (int i = 0; i < widgets.Length; ++i)
            highest = Mathf.Max(highest, widgets[i].depth);
        return highest + 1;
    }

    public static GameObject GetRootObject(GameObject go)
    {
        Transform t = go.transform;
        while (t.parent != null)
            t = t.parent;
        return t.gameObject;
    }

    // The component on go, else on its nearest ancestor that has one.
    public static T FindUpward<T>(GameObject go) where T : Component
    {
        if (go == null)
            return null;
        for (Transform t = go.transform; t != null; t = t.parent)
        {
            T found = t.GetComponent<T>();
            if (found != null)
                return found;
        }
        return null;
    }

    // True also when child is parent.
    public static bool IsDescendant(Transform parent, Transform child)
    {
        if (parent == null || child == null)
            return false;
        for (Transform t = child; t != null; t = t.parent)
        {
            if (t == parent)
                return true;
        }
        return false;
    }

    // The names from the topmost ancestor down to go, quoted, for warnings.
    public static string GetHierarchyPath(GameObject go)
    {
        if (go == null)
            return PathQuote + PathQuote;
        string path = go.name;
        for (Transform t = go.transform.parent; t != null; t = t.parent)
            path = t.name + PathSeparator + path;
        return PathQuote + path + PathQuote;
    }

    public static void SetLayerRecursive(GameObject go, int layer)
    {
        go.layer = layer;
        Transform t = go.transform;
        for (int i = 0, n = t.childCount; i < n; ++i)
            SetLayerRecursive(t.GetChild(i).gameObject, layer);
    }

    // Lets every widget under go find its panel again after a re-parenting.
    public static void NotifyParentChanged(GameObject go)
    {
        UIWidget[] widgets = go.GetComponentsInChildren<UIWidget>();
        for (int i = 0; i < widgets.Length; ++i)
            widgets[i].ParentHasChanged();
    }

    // Every loaded object of the type.
    public static T[] FindAllOfType<T>() where T : Component
    {
        Object[] found = Object.FindObjectsOfType(typeof(T));
        T[] typed = new T[found.Length];
        for (int i = 0; i < found.Length; ++i)
            typed[i] = (T)found[i];
        return typed;
    }

    // The type's full name without the toolkit's class prefix or the engine's
    // namespace.
    public static string GetTypeLabel<T>()
    {
        string name = typeof(T).ToString();
        if (name.StartsWith(kToolkitClassPrefix, System.StringComparison.Ordinal))
            return name.Substring(kToolkitClassPrefix.Length);
        if (name.StartsWith(kEngineNamespacePrefix, System.StringComparison.Ordinal))
            return name.Substring(kEngineNamespacePrefix.Length);
        return name;
    }

    public static void SetSelfActive(GameObject go, bool state)
    {
        go.SetActive(state);
    }

    // The object's component of the type, added when it has none.
    public static T FindOrAdd<T>(GameObject go) where T : Component
    {
        T found = go.GetComponent<T>();
        return found != null ? found : go.AddComponent<T>();
    }

    public static bool IsActiveInHierarchy(GameObject go)
    {
        return go != null && go.activeInHierarchy;
    }

    // Activates t's object and, unless one of its children is already active
    // by its own flag, each child's tree in turn.
    public static void ActivateTree(Transform t)
    {
        t.gameObject.SetActive(true);
        int n = t.childCount;
        for (int i = 0; i < n; ++i)
        {
            if (t.GetChild(i).gameObject.activeSelf)
                return;
        }
        for (int i = 0; i < n; ++i)
            ActivateTree(t.GetChild(i));
    }

    // The children keep their own flags.
    public static void DeactivateTree(Transform t)
    {
        t.gameObject.SetActive(false);
    }

    public static void SetTreeActive(GameObject go, bool state)
    {
        if (state)
            ActivateTree(go.transform);
        else
            DeactivateTree(go.transform);
    }

    public static void SetChildrenActive(GameObject go, bool state)
    {
        Transform t = go.transform;
        for (int i = 0, n = t.childCount; i < n; ++i)
        {
            if (state)
                ActivateTree(t.GetChild(i));
            else
                DeactivateTree(t.GetChild(i));
        }
    }

    private static void PlaceUnder(GameObject child, GameObject parent)
    {
        Transform t = child.transform;
        t.parent = parent.transform;
        t.localPosition = Vector3.zero;
        t.localRotation = Quaternion.identity;
        t.localScale = Vector3.one;
        child.layer = parent.layer;
    }
}
