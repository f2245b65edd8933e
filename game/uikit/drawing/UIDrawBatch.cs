using NexilEngine;

// Draws the widgets of one panel that share one material as one mesh. The
// panel fills the buffers from the widgets' geometry in panel space and
// hands them over once per change; the batch uploads them into one of two
// dynamic meshes used in turn, with an index list of two triangles per quad,
// and keeps its own copy of the material whose shader is the clipping
// variant when the panel clips. Just before the mesh renderer draws, the
// panel's clip rectangle goes into that material. The batch's object lives
// under the panel and keeps the panel's placement.
public class UIDrawBatch : MonoBehaviour
{
    // Appended to a base shader's name for its clipping variants.
    public const string HardClipSuffix = " (HardClip)";
    public const string SoftClipSuffix = " (SoftClip)";
    // The shader of the optional pass that writes depth only.
    public const string DepthShaderName = "Hidden/UIKit/Depth";
    // Where the clipping shaders read the soft edge's sharpness (x and y).
    public const string ClipSharpnessProperty = "_ClipSharpness";

    public const string MeshAPrefix = "UIDrawBatch A for ";
    public const string MeshBPrefix = "UIDrawBatch B for ";

    public const string MalformedBuffersError = "UIDrawBatch: the buffers are not whole quads with one uv and one colour per vertex; vertices: ";
    public const string TooManyVerticesError = "UIDrawBatch: too many vertices for one batch (at most 64999): ";
    public const string MissingClipShaderError = ": no clipping variant of this shader for ";

    // The objects the batch makes for itself are never saved.
    private const HideFlags kDontSave = (HideFlags)4;
    // 16-bit indices reach 65535; whole quads stop below 65000.
    private const int kMaxVertices = 64999;

    private Transform m_CachedTransform;
    private Material m_BaseMaterial;
    private Mesh m_MeshA;
    private Mesh m_MeshB;
    private MeshFilter m_Filter;
    private MeshRenderer m_Renderer;
    private Material m_InstanceMaterial;
    private Material m_DepthMaterial;
    private int[] m_Indices;
    private UIClipMode m_ClipMode = UIClipMode.ClipNone;
    private Vector4 m_ClipRange;
    private Vector2 m_ClipSoftness;
    private bool m_DepthPass;
    private bool m_RebuildPending = true;
    private bool m_UseMeshA = true;
    private int m_RenderQueueOffset;

    // A depth-only pass drawn before the colour pass; a change rebuilds the
    // materials before the next render.
    public bool depthPass
    {
        get { return m_DepthPass; }
        set
        {
            if (m_DepthPass == value)
                return;
            m_DepthPass = value;
            m_RebuildPending = true;
        }
    }

    // The panel's depth, added to the base material's render queue; applied
    // to the batch's material at once.
    public int renderQueueOffset
    {
        get { return m_RenderQueueOffset; }
        set
        {
            if (m_RenderQueueOffset == value)
                return;
            m_RenderQueueOffset = value;
            if (m_InstanceMaterial != null && m_BaseMaterial != null)
                m_InstanceMaterial.renderQueue = m_BaseMaterial.renderQueue + value;
        }
    }

    public Transform cachedTransform
    {
        get
        {
            if (m_CachedTransform == null)
                m_CachedTransform = transform;
            return m_CachedTransform;
        }
    }

    // The shared material the batch draws (an atlas's or a font's). The
    // batch's own copy, once made, is not made again.
    public Material baseMaterial
    {
        get { return m_BaseMaterial; }
        set { m_BaseMaterial = value; }
    }

    // Of the batch's own material; nothing before that material exists.
    public Texture mainTexture
    {
        get { return m_InstanceMaterial != null ? m_InstanceMaterial.mainTexture : null; }
        set
        {
            if (m_InstanceMaterial != null)
                m_InstanceMaterial.mainTexture = value;
        }
    }

    // Of the mesh filled last.
    public int triangleCount
    {
        get
        {
            Mesh mesh = m_UseMeshA ? m_MeshA : m_MeshB;
            return mesh != null ? mesh.vertexCount >> 1 : 0;
        }
    }

    public bool isClipped
    {
        get { return m_ClipMode != UIClipMode.ClipNone; }
    }

    // A change rebuilds the materials before the next render.
    public UIClipMode clipMode
    {
        get { return m_ClipMode; }
        set
        {
            if (m_ClipMode == value)
                return;
            m_ClipMode = value;
            m_RebuildPending = true;
        }
    }

    // Panel space: centre x, y and half size z, w.
    public Vector4 clipRange
    {
        get { return m_ClipRange; }
        set { m_ClipRange = value; }
    }

    // The width of the soft edge along x and y, for ClipSoft.
    public Vector2 clipSoftness
    {
        get { return m_ClipSoftness; }
        set { m_ClipSoftness = value; }
    }

    // Uploads one frame's geometry: whole quads, one uv and one colour per
    // vertex; normals and tangents are optional. Anything else, or 65000
    // vertices and more, empties the mesh with an error and uploads nothing.
    public void SetGeometry(UIList<Vector3> vertices, UIList<Vector3> normals, UIList<Vector4> tangents,
                            UIList<Vector2> uvs, UIList<Color32> colors)
    {
        int n = vertices.count;
        if (n <= 0 || uvs.count != n || colors.count != n || (n & 3) != 0)
        {
            ClearFilterMesh();
            Debug.LogError(MalformedBuffersError + n);
            return;
        }
        if (m_Filter == null)
        {
            m_Filter = gameObject.GetComponent<MeshFilter>();
            if (m_Filter == null)
                m_Filter = gameObject.AddComponent<MeshFilter>();
        }
        if (m_Renderer == null)
        {
            m_Renderer = gameObject.GetComponent<MeshRenderer>();
            if (m_Renderer == null)
            {
                m_Renderer = gameObject.AddComponent<MeshRenderer>();
                RebuildMaterials();
            }
        }
        else if (m_InstanceMaterial != null && m_BaseMaterial != null &&
                 m_InstanceMaterial.mainTexture != m_BaseMaterial.mainTexture)
        {
            RebuildMaterials();
        }
        if (n > kMaxVertices)
        {
            ClearFilterMesh();
            Debug.LogError(TooManyVerticesError + n);
            return;
        }
        bool rebuildIndices = false;
        int indexCount = (n >> 1) * 3;
        if (m_Indices == null || m_Indices.Length != indexCount)
        {
            m_Indices = QuadIndices(n);
            rebuildIndices = true;
        }
        Mesh mesh = AcquireMesh(ref rebuildIndices, n);
        mesh.vertices = vertices.ToArray();
        if (normals != null)
            mesh.normals = normals.ToArray();
        if (tangents != null)
            mesh.tangents = tangents.ToArray();
        mesh.uv = uvs.ToArray();
        mesh.colors32 = colors.ToArray();
        if (rebuildIndices)
            mesh.triangles = m_Indices;
        mesh.RecalculateBounds();
        m_Filter.sharedMesh = mesh;
    }

    // Two triangles per quad, 0-1-2 and 2-3-0.
    public static int[] QuadIndices(int vertexCount)
    {
        int[] indices = new int[(vertexCount >> 1) * 3];
        for (int v = 0, i = 0; v < vertexCount; v += 4)
        {
            indices[i++] = v;
            indices[i++] = v + 1;
            indices[i++] = v + 2;
            indices[i++] = v + 2;
            indices[i++] = v + 3;
            indices[i++] = v;
        }
        return indices;
    }

    private void ClearFilterMesh()
    {
        if (m_Filter != null && m_Filter.sharedMesh != null)
            m_Filter.sharedMesh.Clear();
    }

    // The other mesh than last time, made on first use; a mesh of another
    // vertex count is cleared and takes new indices.
    private Mesh AcquireMesh(ref bool rebuildIndices, int vertexCount)
    {
        m_UseMeshA = !m_UseMeshA;
        Mesh mesh = m_UseMeshA ? m_MeshA : m_MeshB;
        if (mesh == null)
        {
            mesh = new Mesh();
            mesh.hideFlags = kDontSave;
            string materialName = m_BaseMaterial != null ? m_BaseMaterial.name : string.Empty;
            mesh.name = (m_UseMeshA ? MeshAPrefix : MeshBPrefix) + materialName;
            mesh.MarkDynamic();
            if (m_UseMeshA)
                m_MeshA = mesh;
            else
                m_MeshB = mesh;
            rebuildIndices = true;
        }
        else if (rebuildIndices || mesh.vertexCount != vertexCount)
        {
            rebuildIndices = true;
            mesh.Clear();
        }
        return mesh;
    }

    // The batch's material for the clip mode, the depth pass's material, and
    // the renderer's material list.
    // Nothing without a base material.
    public void RebuildMaterials()
    {
        if (m_BaseMaterial == null)
            return;
        bool clipping = m_ClipMode != UIClipMode.ClipNone;
        if (m_InstanceMaterial == null)
        {
            m_InstanceMaterial = new Material(m_BaseMaterial);
            m_InstanceMaterial.hideFlags = kDontSave;
            m_InstanceMaterial.CopyPropertiesFromMaterial(m_BaseMaterial);
            m_InstanceMaterial.renderQueue = m_BaseMaterial.renderQueue + m_RenderQueueOffset;
        }
        if (clipping)
            UseClippingShader();
        if (m_DepthPass)
        {
            // Without the depth-only shader the batch draws its colour pass only.
            if (m_DepthMaterial == null)
            {
                Shader depthOnly = Shader.Find(DepthShaderName);
                if (depthOnly != null)
                {
                    m_DepthMaterial = new Material(depthOnly);
                    m_DepthMaterial.hideFlags = kDontSave;
                }
            }
            if (m_DepthMaterial != null)
                m_DepthMaterial.mainTexture = m_BaseMaterial.mainTexture;
        }
        else if (m_DepthMaterial != null)
        {
            UITools.DestroySafely(m_DepthMaterial);
            m_DepthMaterial = null;
        }
        AssignRendererMaterials();
    }

    // A base shader that is itself a clipping variant maps back to its plain
    // name first. Without the variant the batch draws unclipped.
    private void UseClippingShader()
    {
        string plain = m_BaseMaterial.shader.name.Replace(HardClipSuffix, string.Empty).Replace(SoftClipSuffix, string.Empty);
        string suffix = m_ClipMode == UIClipMode.ClipSoft ? SoftClipSuffix : HardClipSuffix;
        Shader variant = Shader.Find(plain + suffix);
        if (variant != null)
        {
            m_InstanceMaterial.shader = variant;
            return;
        }
        UIClipMode requested = m_ClipMode;
        m_ClipMode = UIClipMode.ClipNone;
        Debug.LogError(plain + MissingClipShaderError + requested);
    }

    private void AssignRendererMaterials()
    {
        if (m_Renderer == null)
            return;
        if (m_DepthMaterial != null)
        {
            Material[] current = m_Renderer.sharedMaterials;
            if (current == null || current.Length != 2 || current[1] != m_InstanceMaterial)
                m_Renderer.sharedMaterials = new Material[] { m_DepthMaterial, m_InstanceMaterial };
        }
        else if (m_Renderer.sharedMaterial != m_InstanceMaterial)
        {
            m_Renderer.sharedMaterials = new Material[] { m_InstanceMaterial };
        }
    }

    // Puts the clip rectangle into the batch's material: a panel-space
    // position p reaches the shader as ((p.x - x) / z, (p.y - y) / w) through
    // the main texture's offset and scale, with the soft edge's sharpness.
    private void OnWillRenderObject()
    {
        if (m_RebuildPending)
        {
            m_RebuildPending = false;
            RebuildMaterials();
        }
        if (m_InstanceMaterial == null || m_ClipMode == UIClipMode.ClipNone)
            return;
        // A clip rectangle without size would make the mapping infinite.
        if (m_ClipRange.z == 0f || m_ClipRange.w == 0f)
            return;
        m_InstanceMaterial.mainTextureOffset = new Vector2(-m_ClipRange.x / m_ClipRange.z, -m_ClipRange.y / m_ClipRange.w);
        m_InstanceMaterial.mainTextureScale = new Vector2(1f / m_ClipRange.z, 1f / m_ClipRange.w);
        Vector2 sharpness = new Vector2(1000f, 1000f);
        if (m_ClipSoftness.x > 0f)
            sharpness.x = m_ClipRange.z / m_ClipSoftness.x;
        if (m_ClipSoftness.y > 0f)
            sharpness.y = m_ClipRange.w / m_ClipSoftness.y;
        m_InstanceMaterial.SetVector(ClipSharpnessProperty, new Vector4(sharpness.x, sharpness.y, 0f, 0f));
    }

    private void OnDestroy()
    {
        UITools.DestroyNow(m_MeshA);
        UITools.DestroyNow(m_MeshB);
        UITools.DestroyNow(m_InstanceMaterial);
        UITools.DestroyNow(m_DepthMaterial);
    }
}
