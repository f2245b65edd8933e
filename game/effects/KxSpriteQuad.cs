using NexilEngine;

// Shows one still frame of an entry of a sprite set list on its object's
// one-quad mesh, with the set list's material; and the quad operations the
// sprite animation shares. The quad's vertices run top right, bottom right,
// bottom left, top left.
public class KxSpriteQuad : KxEffectBase
{
    private static readonly int[] s_FrontTriangles = { 1, 2, 0, 0, 2, 3 };
    private static readonly int[] s_TwoSidedTriangles = { 1, 2, 0, 0, 2, 3, 1, 0, 3, 3, 2, 1 };

    public GameObject setListObject;
    public KxSpriteSetList setList;
    public KxSpriteFrame[] frames;
    public GameObject spawnedChild;
    public float scale = 1f;
    public int entryIndex;
    public int frameIndex;
    public bool twoSided;
    public int quadAlignment = 1;

    public void Awake()
    {
        FindSetList();
    }

    public void Start()
    {
        Build(true);
    }

    private void FindSetList()
    {
        if (setListObject == null && GetComponent<KxSpriteSetList>() != null)
            setListObject = gameObject;
        setList = setListObject != null ? setListObject.GetComponent<KxSpriteSetList>() : null;
    }

    public void SetFrame(int entry, int frame, bool rebuild)
    {
        if (setList == null)
            FindSetList();
        if (setList == null)
            return;
        entryIndex = entry;
        if (!setList.IsReady())
            return;
        KxSpriteSetEntry chosen = setList.GetEntry(entry);
        frames = chosen != null ? chosen.frames : null;
        if (frame >= 0)
            frameIndex = frame;
        if (frames == null || frames.Length == 0 || frameIndex >= frames.Length)
            frameIndex = 0;
        scale = setList.scale;
        if (rebuild)
            Build(rebuild);
    }

    public void Build(bool spawnChild)
    {
        if (!TakeListMaterial(this, setListObject, setList, entryIndex, 0))
            return;
        if (!setList.IsReady())
            return;
        if (frames == null || frames.Length == 0)
            SetFrame(entryIndex, frameIndex, false);
        if (frames == null || frameIndex >= frames.Length)
            return;
        MeshFilter filter = QuadFilter(this);
        BuildQuad(filter, scale, frames[frameIndex], false, quadAlignment, twoSided);
        RegisterCreatedObject(filter.sharedMesh);
        SetQuadUV(filter, frames[frameIndex].uvRect);
        if (spawnChild)
            spawnedChild = setList.CreateEntryChild(entryIndex, transform);
    }

    // The own renderer takes the set list's shared material when the list
    // feeds this kind of consumer (0 quads, 1 animations).
    public static bool TakeListMaterial(KxEffectBase consumer, GameObject listObject, KxSpriteSetList list, int entry,
                                        int kind)
    {
        if (listObject == null || list == null)
            return false;
        Renderer listRenderer = listObject.GetComponent<Renderer>();
        Renderer own = consumer.GetComponent<Renderer>();
        if (listRenderer == null || listRenderer.sharedMaterial == null ||
            listRenderer.sharedMaterial.mainTexture == null || own == null)
            return false;
        if (entry < 0 || entry >= list.GetCount() || list.targetKind != kind)
            return false;
        own.sharedMaterial = listRenderer.sharedMaterial;
        return true;
    }

    // The consumer's mesh filter: the cached one, the object's, or a new one.
    public static MeshFilter QuadFilter(KxEffectBase consumer)
    {
        MeshFilter filter = consumer.CachedMeshFilter;
        if (filter == null)
            filter = consumer.GetComponent<MeshFilter>();
        if (filter == null)
            filter = consumer.gameObject.AddComponent<MeshFilter>();
        consumer.CachedMeshFilter = filter;
        return filter;
    }

    public static void BuildQuad(MeshFilter mf, float scale, KxSpriteFrame frame, bool centreRect, int quadAlignment,
                                 bool twoSided)
    {
        Mesh mesh = mf.mesh;
        mesh.Clear(false);
        mesh.vertices = QuadVertices(scale, frame, centreRect, quadAlignment);
        mesh.colors = new[] { Color.white, Color.white, Color.white, Color.white };
        Vector3 normal = new Vector3(0f, 0f, -1f);
        mesh.normals = new[] { normal, normal, normal, normal };
        Vector4 tangent = new Vector4(1f, 0f, 0f, -1f);
        mesh.tangents = new[] { tangent, tangent, tangent, tangent };
        mesh.uv = new[] { new Vector2(1f, 1f), new Vector2(1f, 0f), new Vector2(0f, 0f), new Vector2(0f, 1f) };
        mesh.triangles = (int[])(twoSided ? s_TwoSidedTriangles : s_FrontTriangles).Clone();
        mesh.RecalculateBounds();
    }

    public static void UpdateQuadVertices(MeshFilter mf, float scale, KxSpriteFrame frame, bool centreRect,
                                          int quadAlignment)
    {
        Mesh mesh = mf.mesh;
        mesh.vertices = QuadVertices(scale, frame, centreRect, quadAlignment);
        mesh.RecalculateBounds();
    }

    public static void SetQuadUV(MeshFilter mf, Rect uv)
    {
        mf.mesh.uv = new[]
        {
            new Vector2(uv.x + uv.width, uv.y + uv.height), new Vector2(uv.x + uv.width, uv.y), new Vector2(uv.x, uv.y),
            new Vector2(uv.x, uv.y + uv.height),
        };
    }

    // Alignment 2 lifts the quad by its height, 0 lowers it, any other value
    // leaves it where its rectangle puts it.
    public static Vector3[] QuadVertices(float scale, KxSpriteFrame frame, bool centreRect, int quadAlignment)
    {
        float w = scale * frame.width;
        float h = scale * frame.height;
        float s = quadAlignment == 2 ? h : quadAlignment == 0 ? -h : 0f;
        Rect r = frame.vertexRect;
        if (centreRect)
            r = new Rect(-r.width * 0.5f, -r.height * 0.5f, r.width, r.height);
        float left = r.x * w;
        float right = (r.x + r.width) * w;
        float bottom = r.y * h + s;
        float top = (r.y + r.height) * h + s;
        return new[]
        {
            new Vector3(right, top, 0f), new Vector3(right, bottom, 0f), new Vector3(left, bottom, 0f),
            new Vector3(left, top, 0f),
        };
    }
}
