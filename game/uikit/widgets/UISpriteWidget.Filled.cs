using NexilEngine;

// The filled sprite: the quad cut by the fill amount, straight from one edge
// or as a pie wedge turning about a corner (90 degrees), the middle of the
// left edge (180) or the centre (360). The pie fills cut unit squares with
// CutWedge and map them into the quad; the corner order they produce
// depends on exactly how RotateCorners moves and swaps the corners.
public partial class UISpriteWidget
{
    // Below it a wedge draws nothing; above it (not inverted) the quad is whole.
    private const float kNoFill = 0.001f;
    private const float kFullFill = 0.999f;
    // 90 degrees in radians as a 32-bit float.
    private const float kQuarterTurn = 1.5707964f;

    // The quarters of the unit square (x from, x to, y from, y to) that the
    // 360-degree pie fills; each puts its corner 2 on the square's centre.
    private static readonly float[,] kPieQuarters =
    {
        { 0.5f, 1f, 0f, 0.5f },
        { 0.5f, 1f, 0.5f, 1f },
        { 0f, 0.5f, 0.5f, 1f },
        { 0f, 0.5f, 0f, 0.5f },
    };

    // Scratch of the fills' corners, main thread only.
    private static readonly Vector2[] s_Quad = new Vector2[4];
    private static readonly Vector2[] s_QuadUv = new Vector2[4];
    private static readonly Vector2[] s_Wedge = new Vector2[4];
    private static readonly Vector2[] s_WedgeUv = new Vector2[4];

    protected void WriteFilledQuads(UIList<Vector3> vertices, UIList<Vector2> uvs, UIList<Color32> colors)
    {
        float x0 = 0f;
        float x1 = 1f;
        float y0 = 0f;
        float y1 = -1f;
        Rect o = m_OuterTexRect;
        float u0 = o.xMin;
        float u1 = o.xMax;
        float v0 = o.yMin;
        float v1 = o.yMax;
        float f = m_FillAmount;
        if (m_FillShape == UIFillShape.Horizontal)
        {
            if (!m_InvertFill)
            {
                x1 = f;
                u1 = u0 + (u1 - u0) * f;
            }
            else
            {
                x0 = 1f - f;
                u0 = u1 - (u1 - u0) * f;
            }
        }
        else if (m_FillShape == UIFillShape.Vertical)
        {
            if (!m_InvertFill)
            {
                y0 = -(1f - f);
                v1 = v0 + (v1 - v0) * f;
            }
            else
            {
                y1 = -f;
                v0 = v1 - (v1 - v0) * f;
            }
        }
        Vector2[] p = s_Quad;
        Vector2[] t = s_QuadUv;
        p[0] = new Vector2(x1, y0);
        p[1] = new Vector2(x1, y1);
        p[2] = new Vector2(x0, y1);
        p[3] = new Vector2(x0, y0);
        t[0] = new Vector2(u1, v1);
        t[1] = new Vector2(u1, v0);
        t[2] = new Vector2(u0, v0);
        t[3] = new Vector2(u0, v1);
        Color32 c = VertexColor();
        if (m_FillShape == UIFillShape.Pie90)
        {
            if (!CutWedge(p, t, f, m_InvertFill))
                return;
        }
        else if (m_FillShape == UIFillShape.Pie180)
        {
            WritePie180(vertices, uvs, colors, c);
            return;
        }
        else if (m_FillShape == UIFillShape.Pie360)
        {
            WritePie360(vertices, uvs, colors, c);
            return;
        }
        for (int i = 0; i < 4; ++i)
        {
            vertices.Add(new Vector3(p[i].x, p[i].y, 0f));
            uvs.Add(t[i]);
            colors.Add(c);
        }
    }

    // Two halves, each a quarter wedge of its own square: without inverting
    // the bottom half fills first, from the bottom-left corner round to the
    // right edge, then the top half back to the top-left corner.
    private void WritePie180(UIList<Vector3> vertices, UIList<Vector2> uvs, UIList<Color32> colors, Color32 c)
    {
        Vector2[] q = s_Wedge;
        Vector2[] r = s_WedgeUv;
        for (int side = 0; side < 2; ++side)
        {
            UnitSquare(q);
            UnitSquare(r);
            bool rotated = m_InvertFill ? side == 1 : side == 0;
            if (rotated)
            {
                RotateCorners(q, 1);
                RotateCorners(r, 1);
            }
            float a;
            float b;
            if (side == 1)
            {
                a = m_InvertFill ? 0.5f : 1f;
                b = m_InvertFill ? 1f : 0.5f;
            }
            else
            {
                a = m_InvertFill ? 1f : 0.5f;
                b = m_InvertFill ? 0.5f : 1f;
            }
            q[1].y = Mathf.Lerp(a, b, q[1].y);
            q[2].y = Mathf.Lerp(a, b, q[2].y);
            r[1].y = Mathf.Lerp(a, b, r[1].y);
            r[2].y = Mathf.Lerp(a, b, r[2].y);
            bool odd = side == 1;
            if (CutWedge(q, r, 2f * m_FillAmount - side, !odd))
                EmitWedge(vertices, uvs, colors, c, m_InvertFill ? !odd : odd);
        }
    }

    // Four quarters about the centre: without inverting from the middle of
    // the top edge through the top-left, bottom-left, bottom-right and
    // top-right quarters; inverted the other way round.
    private void WritePie360(UIList<Vector3> vertices, UIList<Vector2> uvs, UIList<Color32> colors, Color32 c)
    {
        Vector2[] q = s_Wedge;
        Vector2[] r = s_WedgeUv;
        for (int corner = 0; corner < 4; ++corner)
        {
            UnitSquare(q);
            UnitSquare(r);
            int turns = m_InvertFill ? corner : 3 - corner;
            if (turns > 0)
            {
                RotateCorners(q, turns);
                RotateCorners(r, turns);
            }
            int row = m_InvertFill ? 3 - corner : corner;
            for (int k = 0; k < 4; ++k)
            {
                q[k] = IntoQuarter(q[k], row);
                r[k] = IntoQuarter(r[k], row);
            }
            bool odd = (corner & 1) == 1;
            if (CutWedge(q, r, 4f * m_FillAmount - corner, !odd))
                EmitWedge(vertices, uvs, colors, c, m_InvertFill ? !odd : odd);
        }
    }

    private static Vector2 IntoQuarter(Vector2 v, int row)
    {
        return new Vector2(Mathf.Lerp(kPieQuarters[row, 0], kPieQuarters[row, 1], v.x),
                           Mathf.Lerp(kPieQuarters[row, 2], kPieQuarters[row, 3], v.y));
    }

    private static void UnitSquare(Vector2[] v)
    {
        v[0] = new Vector2(0f, 0f);
        v[1] = new Vector2(0f, 1f);
        v[2] = new Vector2(1f, 1f);
        v[3] = new Vector2(1f, 0f);
    }

    // The cut square mapped into the filled quad: its x runs from the quad's
    // corner 0 to corner 2, and so does its y; corners 0 to 3 when forward,
    // else 3 to 0.
    private static void EmitWedge(UIList<Vector3> vertices, UIList<Vector2> uvs, UIList<Color32> colors, Color32 c,
                                  bool forward)
    {
        Vector2[] p = s_Quad;
        Vector2[] t = s_QuadUv;
        Vector2[] q = s_Wedge;
        Vector2[] r = s_WedgeUv;
        for (int i = 0; i < 4; ++i)
        {
            int k = forward ? i : 3 - i;
            vertices.Add(new Vector3(Mathf.Lerp(p[0].x, p[2].x, q[k].x), Mathf.Lerp(p[0].y, p[2].y, q[k].y), 0f));
            uvs.Add(new Vector2(Mathf.Lerp(t[0].x, t[2].x, r[k].x), Mathf.Lerp(t[0].y, t[2].y, r[k].y)));
            colors.Add(c);
        }
    }

    // Cuts the quad p (and the texture quad t alike) to a wedge turning about
    // its corner 2 by the fill f; false when nothing is left to draw.
    public static bool CutWedge(Vector2[] p, Vector2[] t, float f, bool invert)
    {
        if (f < kNoFill)
            return false;
        if (!invert && f > kFullFill)
            return true;
        float angle = Mathf.Clamp01(f);
        if (!invert)
            angle = 1f - angle;
        angle *= kQuarterTurn;
        float s = Mathf.Sin(angle);
        float c = Mathf.Cos(angle);
        if (s > c)
        {
            c = c * (1f / s);
            s = 1f;
            if (!invert)
            {
                p[0].y = Mathf.Lerp(p[2].y, p[0].y, c);
                p[3].y = p[0].y;
                t[0].y = Mathf.Lerp(t[2].y, t[0].y, c);
                t[3].y = t[0].y;
            }
        }
        else if (c > s)
        {
            s = s * (1f / c);
            c = 1f;
            if (invert)
            {
                p[0].x = Mathf.Lerp(p[2].x, p[0].x, s);
                p[1].x = p[0].x;
                t[0].x = Mathf.Lerp(t[2].x, t[0].x, s);
                t[1].x = t[0].x;
            }
        }
        else
        {
            s = 1f;
            c = 1f;
        }
        if (!invert)
        {
            p[3].x = Mathf.Lerp(p[2].x, p[0].x, s);
            t[3].x = Mathf.Lerp(t[2].x, t[0].x, s);
        }
        else
        {
            p[1].y = Mathf.Lerp(p[2].y, p[0].y, c);
            t[1].y = Mathf.Lerp(t[2].y, t[0].y, c);
        }
        return true;
    }

    // n times: every corner moves one place up, with its x and y exchanged.
    public static void RotateCorners(Vector2[] v, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            Vector2 last = v[3];
            v[3] = new Vector2(v[2].y, v[2].x);
            v[2] = new Vector2(v[1].y, v[1].x);
            v[1] = new Vector2(v[0].y, v[0].x);
            v[0] = new Vector2(last.y, last.x);
        }
    }
}
