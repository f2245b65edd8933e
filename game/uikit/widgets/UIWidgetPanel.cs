using NexilEngine;

// Turns the widgets under it into draw calls. Each widget registers with the
// nearest panel above it; once per frame, in LateUpdate, the panel brings
// every widget's geometry up to date in panel space and, for each material
// whose widgets changed, concatenates the geometry of that material's visible
// widgets in ascending depth into one draw batch. It can clip its widgets to
// a rectangle of its own space (hard or soft edges), fades them all through
// one alpha, keeps its draw calls on its layer and finds the camera that
// draws that layer. Panel space is the panel's local space, y up. It owns its
// draw calls, not its widgets. Main thread only.
public partial class UIWidgetPanel : MonoBehaviour
{
    // Only Full changes anything: the draw-call objects show in the hierarchy.
    public enum UIPanelDebugMode
    {
        Off,
        On,
        Full,
    }

    // Invoked after the widgets' geometry updates when a material changed,
    // before the sort and the refills.
    public System.Action onChange;

    public bool queueByDepth;
    public bool writeNormals;
    public bool depthPrepass;
    public bool staticWidgets;
    public bool alwaysCull;

    [SerializeField] private float m_Alpha = 1f;
    [SerializeField] private UIPanelDebugMode m_DebugMode = UIPanelDebugMode.On;

    // Sorted by ascending depth after every re-sort.
    private readonly UIList<UIWidget> m_Widgets = new UIList<UIWidget>();
    private UIList<Material> m_ChangedMaterials = new UIList<Material>();
    private UIList<UIDrawBatch> m_DrawCalls = new UIList<UIDrawBatch>();
    // Each material's buffers as its last fill left them.
    private readonly UIList<UIMaterialFill> m_Fills = new UIList<UIMaterialFill>();
    // Scratch buffers of one material's normals and tangents, emptied (storage
    // kept) after its fill.
    private readonly UIList<Vector3> m_Normals = new UIList<Vector3>();
    private readonly UIList<Vector4> m_Tangents = new UIList<Vector4>();

    private GameObject m_CachedGameObject;
    private Transform m_CachedTransform;
    private Camera m_UICamera;
    private UIWidgetPanel[] m_ChildPanels;
    private int m_Layer = -1;
    private bool m_Resort;

    public GameObject cachedGameObject
    {
        get
        {
            if (ReferenceEquals(m_CachedGameObject, null))
                m_CachedGameObject = gameObject;
            return m_CachedGameObject;
        }
    }

    public Transform cachedTransform
    {
        get
        {
            if (ReferenceEquals(m_CachedTransform, null))
                m_CachedTransform = transform;
            return m_CachedTransform;
        }
    }

    // The camera that draws the panel's layer, as of the last layer change.
    public Camera uiCamera
    {
        get { return m_UICamera; }
    }

    public UIList<UIWidget> widgets
    {
        get { return m_Widgets; }
    }

    // Every widget rebuilds its colours with the new final alpha.
    public float alpha
    {
        get { return m_Alpha; }
        set
        {
            float a = Mathf.Clamp01(value);
            if (a == m_Alpha)
                return;
            m_Alpha = a;
            for (int i = 0; i < m_DrawCalls.count; ++i)
                MarkMaterialAsChanged(m_DrawCalls.items[i].baseMaterial, false);
            for (int i = 0; i < m_Widgets.count; ++i)
                m_Widgets.items[i].MarkRecoloured();
        }
    }

    // Every panel in this one's hierarchy, inactive ones included; the list
    // is kept until asked to refresh.
    public void SetAlphaInChildren(float value, bool refreshList)
    {
        if (refreshList || m_ChildPanels == null)
            m_ChildPanels = GetComponentsInChildren<UIWidgetPanel>(true);
        for (int i = 0; i < m_ChildPanels.Length; ++i)
            m_ChildPanels[i].alpha = value;
    }

    public void AddWidget(UIWidget w)
    {
        if (w == null || IndexOf(m_Widgets, w) >= 0)
            return;
        m_Widgets.Add(w);
        AddChangedMaterial(w.material);
        m_Resort = true;
    }

    public void RemoveWidget(UIWidget w)
    {
        if (w == null)
            return;
        int index = IndexOf(m_Widgets, w);
        if (index < 0)
            return;
        m_Widgets.RemoveAt(index);
        Material m = w.material;
        if (m != null)
            m_ChangedMaterials.Add(m);
    }

    // The material's draw call is refilled at the next update.
    public void MarkMaterialAsChanged(Material material, bool sort)
    {
        if (material == null)
            return;
        if (sort)
            m_Resort = true;
        AddChangedMaterial(material);
    }

    // The last one listed is tested first: the widgets of a material tend to
    // change together, and each changed widget adds its material.
    private void AddChangedMaterial(Material material)
    {
        int last = m_ChangedMaterials.count - 1;
        if (last >= 0 && ReferenceEquals(m_ChangedMaterials.items[last], material))
            return;
        if (IndexOf(m_ChangedMaterials, material) < 0)
            m_ChangedMaterials.Add(material);
    }

    // By reference: the engine keeps one managed object per engine object,
    // and the lists are scanned per widget.
    private static int IndexOf<T>(UIList<T> list, T item) where T : class
    {
        T[] items = list.items;
        for (int i = 0, n = list.count; i < n; ++i)
        {
            if (ReferenceEquals(items[i], item))
                return i;
        }
        return -1;
    }

    // Every active widget below runs its frame step, then the panel its
    // update, without waiting for the frame.
    public void RebuildNow()
    {
        UIWidget[] below = GetComponentsInChildren<UIWidget>();
        for (int i = 0; i < below.Length; ++i)
            below[i].RunUpdate();
        LateUpdate();
    }

    // Every widget rebuilds, then the panel at once.
    public void RefreshAll()
    {
        for (int i = 0; i < m_Widgets.count; ++i)
            m_Widgets.items[i].Invalidate();
        RebuildNow();
    }

    protected virtual void Awake()
    {
        m_CachedGameObject = gameObject;
        m_CachedTransform = transform;
    }

    protected virtual void Start()
    {
        m_Layer = cachedGameObject.layer;
        m_UICamera = FindCameraOfLayer(m_Layer);
    }

    // Every material is re-sorted and refilled at the next update.
    protected virtual void OnEnable()
    {
        int i = 0;
        while (i < m_Widgets.count)
        {
            UIWidget w = m_Widgets.items[i];
            if (w == null)
            {
                m_Widgets.RemoveAt(i);
                continue;
            }
            MarkMaterialAsChanged(w.material, true);
            ++i;
        }
    }

    // The draw calls go; the widgets stay listed for re-enabling.
    protected virtual void OnDisable()
    {
        for (int i = m_DrawCalls.count - 1; i >= 0; --i)
        {
            UIDrawBatch dc = m_DrawCalls.items[i];
            if (dc != null)
                UITools.DestroyNow(dc.gameObject);
        }
        m_DrawCalls.Release();
        m_ChangedMaterials.Release();
        m_Fills.Release();
    }

    protected virtual void LateUpdate()
    {
        m_UpdateTime = Time.realtimeSinceStartup;
        UpdateClipArea();

        int layer = cachedGameObject.layer;
        if (m_Layer != layer)
        {
            m_Layer = layer;
            m_UICamera = FindCameraOfLayer(layer);
            ApplyLayer(cachedTransform, layer);
            UIList<UIDrawBatch> calls = drawCalls;
            for (int i = 0; i < calls.count; ++i)
                calls.items[i].gameObject.layer = layer;
        }

        // Without clipping nothing is culled; with it, culling waits out the
        // grace time after the clip area last moved.
        bool forceVisible = !alwaysCull && (m_ClipMode == UIClipMode.ClipNone || m_UpdateTime < m_CullTime);
        int count = m_Widgets.count;
        UIWidget[] listed = m_Widgets.items;
        for (int i = 0; i < count; ++i)
        {
            UIWidget w = listed[i];
            if (w.UpdateGeometry(this, forceVisible))
                AddChangedMaterial(w.material);
        }

        if (m_ChangedMaterials.count > 0 && onChange != null)
            onChange();
        if (m_Resort)
        {
            m_Resort = false;
            m_Widgets.Sort(UIWidget.CompareDepth);
        }
        for (int i = 0; i < m_ChangedMaterials.count; ++i)
            FillMaterial(m_ChangedMaterials.items[i]);
        PushDrawCallSettings();
        m_ChangedMaterials.Clear();
    }

    // The camera of the UI camera that handles the layer, else the first
    // camera that draws it.
    private static Camera FindCameraOfLayer(int layer)
    {
        UICamera ui = UICamera.FindCameraForLayer(layer);
        return ui != null ? ui.cachedCamera : UITools.FindLayerCamera(layer);
    }

    // The panel on t or its nearest ancestor. Without one, and when asked,
    // one is added to the top-most ancestor (never to t itself), drawing by
    // depth, with the widgets below moved to its layer.
    public static UIWidgetPanel Find(Transform t0, bool create)
    {
        Transform t = t0;
        while (true)
        {
            UIWidgetPanel found = t.GetComponent<UIWidgetPanel>();
            if (found != null)
                return found;
            Transform parent = t.parent;
            if (parent == null)
                break;
            t = parent;
        }
        if (!create || t == t0)
            return null;
        UIWidgetPanel added = t.gameObject.AddComponent<UIWidgetPanel>();
        added.queueByDepth = true;
        ApplyLayer(added.cachedTransform, added.cachedGameObject.layer);
        return added;
    }

    public static UIWidgetPanel Find(Transform t)
    {
        return Find(t, true);
    }

    // Puts the widgets below t on the layer; a child with its own panel,
    // and everything below it, is left alone.
    public static void ApplyLayer(Transform t, int layer)
    {
        for (int i = 0; i < t.childCount; ++i)
        {
            Transform child = t.GetChild(i);
            if (child.GetComponent<UIWidgetPanel>() != null)
                continue;
            if (child.GetComponent<UIWidget>() != null)
                child.gameObject.layer = layer;
            ApplyLayer(child, layer);
        }
    }
}
