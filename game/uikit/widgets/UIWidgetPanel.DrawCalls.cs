using NexilEngine;

// The panel's draw calls: one per material it draws, each a root object that
// survives scene loads and keeps the panel's world placement, so that the
// panel-space geometry lands where the panel is.
public partial class UIWidgetPanel
{
    // A draw call's object is named prefix + material name + suffix.
    public const string DrawCallPrefix = "_UIDrawCall [";
    public const string DrawCallSuffix = "]";

    // Hide flags of the draw-call objects: hidden from the hierarchy (1),
    // never saved (4) and not editable (8); Full debugging shows them.
    private const HideFlags kDrawCallHidden = (HideFlags)13;
    private const HideFlags kDrawCallShown = (HideFlags)12;
    // Below any depth a widget is given.
    private const int kNoDepth = -100;
    // The platforms whose renderers sample texels at their corners: the
    // Windows player, web player and editor.
    private static readonly int[] kHalfTexelPlatforms = { 2, 5, 7 };

    // Destroyed entries are dropped first.
    public UIList<UIDrawBatch> drawCalls
    {
        get
        {
            for (int i = m_DrawCalls.count - 1; i >= 0; --i)
            {
                if (m_DrawCalls.items[i] == null)
                    m_DrawCalls.RemoveAt(i);
            }
            return m_DrawCalls;
        }
    }

    public UIPanelDebugMode debugMode
    {
        get { return m_DebugMode; }
        set
        {
            if (m_DebugMode == value)
                return;
            m_DebugMode = value;
            HideFlags flags = value == UIPanelDebugMode.Full ? kDrawCallShown : kDrawCallHidden;
            UIList<UIDrawBatch> calls = drawCalls;
            for (int i = 0; i < calls.count; ++i)
            {
                GameObject go = calls.items[i].gameObject;
                UITools.SetSelfActive(go, false);
                go.hideFlags = flags;
                UITools.SetSelfActive(go, true);
            }
        }
    }

    // The draw call of the material; made when asked and there is none.
    public UIDrawBatch FindDrawCall(Material material, bool create)
    {
        UIList<UIDrawBatch> calls = drawCalls;
        for (int i = 0; i < calls.count; ++i)
        {
            UIDrawBatch dc = calls.items[i];
            if (dc.baseMaterial == material)
                return dc;
        }
        if (!create)
            return null;
        GameObject go = new GameObject(DrawCallPrefix + material.name + DrawCallSuffix);
        Object.DontDestroyOnLoad(go);
        go.layer = cachedGameObject.layer;
        UIDrawBatch made = go.AddComponent<UIDrawBatch>();
        made.baseMaterial = material;
        m_DrawCalls.Add(made);
        return made;
    }

    // The buffers of the material's last fill; made at its first.
    private UIMaterialFill FillOf(Material material)
    {
        UIMaterialFill[] fills = m_Fills.items;
        for (int i = 0, n = m_Fills.count; i < n; ++i)
        {
            if (ReferenceEquals(fills[i].material, material))
                return fills[i];
        }
        UIMaterialFill made = new UIMaterialFill(material);
        m_Fills.Add(made);
        return made;
    }

    // The geometry of the material's visible widgets, lowest depth first, into
    // its draw call; a material without geometry loses its draw call. The
    // buffers keep what the last fill wrote, and only the widgets whose
    // geometry changed, or whose place in them moved, are copied again.
    private void FillMaterial(Material material)
    {
        UIMaterialFill fill = FillOf(material);
        fill.Begin();
        int maxDepth = kNoDepth;
        int i = 0;
        while (i < m_Widgets.count)
        {
            UIWidget w = m_Widgets.items[i];
            if (w == null)
            {
                m_Widgets.RemoveAt(i);
                continue;
            }
            if (!ReferenceEquals(w.material, material) || !w.isVisible)
            {
                ++i;
                continue;
            }
            if (!ReferenceEquals(w.panel, this))
            {
                m_Widgets.RemoveAt(i);
                continue;
            }
            if (w.depth > maxDepth)
                maxDepth = w.depth;
            if (writeNormals)
                fill.Write(w, m_Normals, m_Tangents);
            else
                fill.Write(w, null, null);
            ++i;
        }
        fill.End();

        if (fill.filled > 0)
        {
            UIDrawBatch dc = FindDrawCall(material, true);
            dc.depthPass = depthPrepass && m_ClipMode == UIClipMode.ClipNone;
            dc.renderQueueOffset = queueByDepth ? maxDepth : 0;
            dc.SetGeometry(fill.vertices, writeNormals ? m_Normals : null, writeNormals ? m_Tangents : null, fill.uvs,
                           fill.colors);
            dc.mainTexture = material.mainTexture;
        }
        else
        {
            // Nothing of the material stays kept.
            m_Fills.Remove(fill);
            UIDrawBatch dc = FindDrawCall(material, false);
            if (dc != null)
            {
                m_DrawCalls.Remove(dc);
                UITools.DestroyNow(dc.gameObject);
            }
        }
        m_Normals.Clear();
        m_Tangents.Clear();
    }

    // The clip settings and the panel's placement onto every draw call. The
    // clip rectangle goes as centre and half size; a side of 0 stands for
    // the screen's.
    private void PushDrawCallSettings()
    {
        Transform t = cachedTransform;
        Vector3 scale = t.lossyScale;
        Vector4 r = Vector4.zero;
        Vector2 softness = m_SoftEdge;
        if (m_ClipMode != UIClipMode.ClipNone)
        {
            r = new Vector4(m_ClipRange.x, m_ClipRange.y, m_ClipRange.z * 0.5f, m_ClipRange.w * 0.5f);
            // The renderer bakes a scale that differs between the axes into
            // the mesh it draws, so the clipping shader sees scaled positions
            // and a rectangle in the panel's units clips at its unscaled size
            // (which the screen fitting of lists counts on). A panel drawn
            // larger than its units on purpose asks for the rectangle to be
            // scaled with the mesh.
            if (clipFollowsScale && IsNonUniform(scale))
            {
                r.x *= scale.x;
                r.y *= scale.y;
                r.z *= Mathf.Abs(scale.x);
                r.w *= Mathf.Abs(scale.y);
                softness = new Vector2(softness.x * Mathf.Abs(scale.x), softness.y * Mathf.Abs(scale.y));
            }
        }
        if (r.z == 0f)
            r.z = Screen.width * 0.5f;
        if (r.w == 0f)
            r.w = Screen.height * 0.5f;
        if (System.Array.IndexOf(kHalfTexelPlatforms, (int)Application.platform) >= 0)
        {
            r.x -= 0.5f;
            r.y += 0.5f;
        }
        int count = m_DrawCalls.count;
        if (count == 0)
            return;
        Vector3 position = t.position;
        Quaternion rotation = t.rotation;
        bool depthPass = depthPrepass && m_ClipMode == UIClipMode.ClipNone;
        for (int i = 0; i < count; ++i)
        {
            UIDrawBatch dc = m_DrawCalls.items[i];
            dc.clipMode = m_ClipMode;
            dc.clipRange = r;
            dc.clipSoftness = softness;
            dc.depthPass = depthPass;
            Transform dt = dc.cachedTransform;
            dt.position = position;
            dt.rotation = rotation;
            dt.localScale = scale;
        }
    }

    // The clip rectangle is scaled with a scale the renderer bakes into the
    // mesh (see PushDrawCallSettings); off, it stays in the panel's units.
    public bool clipFollowsScale;

    // The renderer's own test: the axes' scales differ by more than its
    // tolerance, or one of them is negative.
    public const float ScaleTolerance = 1e-4f;

    public static bool IsNonUniform(Vector3 scale)
    {
        if (Mathf.Abs(scale.x - scale.y) >= ScaleTolerance || Mathf.Abs(scale.y - scale.z) >= ScaleTolerance)
            return true;
        return scale.x < 0f;
    }
}
