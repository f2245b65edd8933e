using NexilEngine;

// The sprite's quads by kind. Every quad is written top-right, bottom-right,
// bottom-left, top-left, with z 0, its texture coordinates in the same order
// and one colour for every vertex.
public partial class UISpriteWidget
{
    public const string TinyTileWarning = "The tiles of the tiled sprite ";
    public const string TinyTileWarningEnd = " are too small to draw; they are drawn at 0.01 of its size";

    // Below this share of the widget's area a tile is too small to repeat.
    private const float kMinTileArea = 0.0001f;
    private const float kTinyTileSize = 0.01f;

    // Scratch of the sliced fill's grid lines, main thread only.
    private static readonly float[] s_Px = new float[4];
    private static readonly float[] s_Py = new float[4];
    private static readonly float[] s_Ux = new float[4];
    private static readonly float[] s_Uy = new float[4];

    public override void FillGeometry(UIList<Vector3> vertices, UIList<Vector2> uvs, UIList<Color32> colors)
    {
        switch (kind)
        {
            case UISpriteKind.Simple:
                WriteSimpleQuad(vertices, uvs, colors);
                break;
            case UISpriteKind.Sliced:
                WriteSlicedQuads(vertices, uvs, colors);
                break;
            case UISpriteKind.Tiled:
                WriteTiledQuads(vertices, uvs, colors);
                break;
            case UISpriteKind.Filled:
                WriteFilledQuads(vertices, uvs, colors);
                break;
        }
    }

    // The widget's colour faded by the panel, premultiplied when the atlas's
    // shader blends that way (never for a destroyed atlas).
    private Color32 VertexColor()
    {
        Color c = color;
        c.a = finalAlpha;
        UIAtlas at = m_Atlas;
        if (!ReferenceEquals(at, null) && !at.knownNotPremultiplied && at != null && at.premultipliedAlpha)
            c = UITools.PremultiplyAlpha(c);
        return c;
    }

    private static void AddQuad(UIList<Vector3> vertices, UIList<Vector2> uvs, UIList<Color32> colors, float x0,
                                float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color32 c)
    {
        // (x0, y0) the top-left corner, (x1, y1) the bottom-right one; v0 at
        // the top edge, v1 at the bottom one. Written into the lists' storage
        // by field: every changed sprite fills here each rebuild, and twelve
        // adds and constructor calls were most of it.
        int at = vertices.Extend(4);
        Vector3[] v = vertices.items;
        v[at].x = x1;
        v[at].y = y0;
        v[at].z = 0f;
        v[at + 1].x = x1;
        v[at + 1].y = y1;
        v[at + 1].z = 0f;
        v[at + 2].x = x0;
        v[at + 2].y = y1;
        v[at + 2].z = 0f;
        v[at + 3].x = x0;
        v[at + 3].y = y0;
        v[at + 3].z = 0f;
        at = uvs.Extend(4);
        Vector2[] u = uvs.items;
        u[at].x = u1;
        u[at].y = v0;
        u[at + 1].x = u1;
        u[at + 1].y = v1;
        u[at + 2].x = u0;
        u[at + 2].y = v1;
        u[at + 3].x = u0;
        u[at + 3].y = v0;
        at = colors.Extend(4);
        Color32[] k = colors.items;
        k[at] = c;
        k[at + 1] = c;
        k[at + 2] = c;
        k[at + 3] = c;
    }

    protected void WriteSimpleQuad(UIList<Vector3> vertices, UIList<Vector2> uvs, UIList<Color32> colors)
    {
        Rect o = m_OuterTexRect;
        AddQuad(vertices, uvs, colors, 0f, 0f, 1f, -1f, o.xMin, o.yMax, o.xMax, o.yMin, VertexColor());
    }

    // Nine quads, column by column: the borders keep their size in pixels
    // and the centre stretches; borders wider than the widget grow it away
    // from the pivot's side.
    protected void WriteSlicedQuads(UIList<Vector3> vertices, UIList<Vector2> uvs, UIList<Color32> colors)
    {
        if (m_OuterTexRect == m_InnerTexRect)
        {
            WriteSimpleQuad(vertices, uvs, colors);
            return;
        }
        float[] px = s_Px;
        float[] py = s_Py;
        float[] ux = s_Ux;
        float[] uy = s_Uy;
        px[0] = 0f;
        px[1] = 0f;
        px[2] = 1f;
        px[3] = 1f;
        py[0] = 0f;
        py[1] = 0f;
        py[2] = -1f;
        py[3] = -1f;
        for (int i = 0; i < 4; ++i)
        {
            ux[i] = 0f;
            uy[i] = 0f;
        }
        Texture tex = mainTexture;
        if (tex != null)
        {
            Rect o = m_OuterTexRect;
            Rect n = m_InnerTexRect;
            float s = m_Atlas.pixelSize;
            float bl = n.xMin - o.xMin;
            float br = o.xMax - n.xMax;
            float bt = n.yMax - o.yMax;
            float bb = o.yMin - n.yMin;
            Vector3 scale = cachedTransform.localScale;
            float kx = Mathf.Max(0f, scale.x) / tex.width;
            float ky = Mathf.Max(0f, scale.y) / tex.height;
            float tlx = bl * s / kx;
            float tly = bt * s / ky;
            float brx = br * s / kx;
            float bry = bb * s / ky;
            UIWidgetPivot p = pivot;
            if (p == UIWidgetPivot.TopRight || p == UIWidgetPivot.Right || p == UIWidgetPivot.BottomRight)
            {
                px[0] = Mathf.Min(0f, 1f - (brx + tlx));
                px[1] = px[0] + tlx;
                px[2] = px[0] + Mathf.Max(tlx, 1f - brx);
                px[3] = px[0] + Mathf.Max(tlx + brx, 1f);
            }
            else
            {
                px[0] = 0f;
                px[1] = tlx;
                px[2] = Mathf.Max(tlx, 1f - brx);
                px[3] = Mathf.Max(tlx + brx, 1f);
            }
            if (p == UIWidgetPivot.BottomLeft || p == UIWidgetPivot.Bottom || p == UIWidgetPivot.BottomRight)
            {
                py[0] = Mathf.Max(0f, -1f - (bry + tly));
                py[1] = py[0] + tly;
                py[2] = py[0] + Mathf.Min(tly, -1f - bry);
                py[3] = py[0] + Mathf.Min(tly + bry, -1f);
            }
            else
            {
                py[0] = 0f;
                py[1] = tly;
                py[2] = Mathf.Min(tly, -1f - bry);
                py[3] = Mathf.Min(tly + bry, -1f);
            }
            ux[0] = o.xMin;
            uy[0] = o.yMax;
            ux[1] = n.xMin;
            uy[1] = n.yMax;
            ux[2] = n.xMax;
            uy[2] = n.yMin;
            ux[3] = o.xMax;
            uy[3] = o.yMin;
        }
        Color32 c = VertexColor();
        for (int x = 0; x < 3; ++x)
        {
            for (int y = 0; y < 3; ++y)
            {
                if (x == 1 && y == 1 && !m_DrawCenter)
                    continue;
                AddQuad(vertices, uvs, colors, px[x], py[y], px[x + 1], py[y + 1], ux[x], uy[y], ux[x + 1], uy[y + 1],
                        c);
            }
        }
    }

    // Copies of the inner rectangle from the top-left corner; the last column
    // and row are cut at the widget's edge, their texture in proportion.
    protected void WriteTiledQuads(UIList<Vector3> vertices, UIList<Vector2> uvs, UIList<Color32> colors)
    {
        Material m = material;
        Texture tex = m != null ? m.mainTexture : null;
        if (tex == null)
            return;
        int width = tex.width;
        int height = tex.height;
        Rect r = m_InnerRect;
        if (m_Atlas.coordinates == UIAtlas.UIAtlasCoordinates.TexCoords)
            r = UIMathUtil.UvToPixels(r, width, height, true);
        Vector3 scale = cachedTransform.localScale;
        float s = m_Atlas.pixelSize;
        float tw = Mathf.Abs(r.width / scale.x) * s;
        float th = Mathf.Abs(r.height / scale.y) * s;
        if (tw * th < kMinTileArea)
        {
            Debug.LogWarning(TinyTileWarning + UITools.GetHierarchyPath(cachedGameObject) + TinyTileWarningEnd, this);
            tw = kTinyTileSize;
            th = kTinyTileSize;
        }
        // Measured downwards from the top of the texture.
        Vector2 min = new Vector2(r.xMin / width, r.yMin / height);
        Vector2 max = new Vector2(r.xMax / width, r.yMax / height);
        Color32 c = VertexColor();
        float v = max.y;
        for (float y = 0f; y < 1f; y += th)
        {
            float u = max.x;
            float y2 = y + th;
            if (y2 > 1f)
            {
                v = min.y + (max.y - min.y) * (1f - y) / (y2 - y);
                y2 = 1f;
            }
            for (float x = 0f; x < 1f; x += tw)
            {
                float x2 = x + tw;
                if (x2 > 1f)
                {
                    u = min.x + (max.x - min.x) * (1f - x) / (x2 - x);
                    x2 = 1f;
                }
                AddQuad(vertices, uvs, colors, x, -y, x2, -y2, min.x, 1f - min.y, u, 1f - v, c);
            }
        }
    }
}
