using System.Collections.Generic;
using NexilEngine;

// The meshes of the sample models: boxes in one colour each, gathered into a
// mesh per moving part. Every vertex takes the texture coordinate of one
// texel (the atlas's white) and carries its colour shaded by the direction
// its face looks in, lit from above and in front, so that a part reads as a
// solid under a shader that draws no light of its own.
public sealed class SampleModelMesh
{
    // What each face's colour is multiplied by, by the way it faces.
    public const float Top = 1f;
    public const float Bottom = 0.5f;
    public const float Front = 0.88f;
    public const float Back = 0.72f;
    public const float Side = 0.78f;

    private readonly List<Vector3> m_Vertices = new List<Vector3>();
    private readonly List<Color> m_Colours = new List<Color>();
    private readonly List<int> m_Triangles = new List<int>();

    public bool IsEmpty
    {
        get { return m_Vertices.Count == 0; }
    }

    // A box of the size around the centre, in the colour.
    public SampleModelMesh Box(Vector3 centre, Vector3 size, Color colour)
    {
        Vector3 h = size * 0.5f;
        Vector3 c = centre;
        // Each face: its four corners counter-clockwise seen from outside, and its shade.
        Face(c + new Vector3(-h.x, h.y, -h.z), c + new Vector3(-h.x, h.y, h.z), c + new Vector3(h.x, h.y, h.z),
             c + new Vector3(h.x, h.y, -h.z), colour * Top);
        Face(c + new Vector3(-h.x, -h.y, h.z), c + new Vector3(-h.x, -h.y, -h.z), c + new Vector3(h.x, -h.y, -h.z),
             c + new Vector3(h.x, -h.y, h.z), colour * Bottom);
        Face(c + new Vector3(h.x, -h.y, h.z), c + new Vector3(h.x, h.y, h.z), c + new Vector3(-h.x, h.y, h.z),
             c + new Vector3(-h.x, -h.y, h.z), colour * Front);
        Face(c + new Vector3(-h.x, -h.y, -h.z), c + new Vector3(-h.x, h.y, -h.z), c + new Vector3(h.x, h.y, -h.z),
             c + new Vector3(h.x, -h.y, -h.z), colour * Back);
        Face(c + new Vector3(h.x, -h.y, -h.z), c + new Vector3(h.x, h.y, -h.z), c + new Vector3(h.x, h.y, h.z),
             c + new Vector3(h.x, -h.y, h.z), colour * Side);
        Face(c + new Vector3(-h.x, -h.y, h.z), c + new Vector3(-h.x, h.y, h.z), c + new Vector3(-h.x, h.y, -h.z),
             c + new Vector3(-h.x, -h.y, -h.z), colour * Side);
        return this;
    }

    private void Face(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color shaded)
    {
        shaded.a = 1f;
        int first = m_Vertices.Count;
        m_Vertices.Add(a);
        m_Vertices.Add(b);
        m_Vertices.Add(c);
        m_Vertices.Add(d);
        for (int i = 0; i < 4; i++)
            m_Colours.Add(shaded);
        m_Triangles.Add(first);
        m_Triangles.Add(first + 1);
        m_Triangles.Add(first + 2);
        m_Triangles.Add(first);
        m_Triangles.Add(first + 2);
        m_Triangles.Add(first + 3);
    }

    // The mesh, every vertex at the texture coordinate.
    public Mesh Make(string name, Vector2 texel)
    {
        Mesh mesh = new Mesh();
        mesh.name = name;
        mesh.vertices = m_Vertices.ToArray();
        mesh.colors = m_Colours.ToArray();
        Vector2[] uv = new Vector2[m_Vertices.Count];
        for (int i = 0; i < uv.Length; i++)
            uv[i] = texel;
        mesh.uv = uv;
        mesh.triangles = m_Triangles.ToArray();
        mesh.RecalculateBounds();
        return mesh;
    }

    // A flat square on the ground plane (facing up) of the side, showing the
    // whole of a sprite's rectangle, in the colour.
    public static Mesh GroundQuad(string name, float side, Rect uvRect, Color colour)
    {
        float h = side * 0.5f;
        Mesh mesh = new Mesh();
        mesh.name = name;
        mesh.vertices = new[]
        {
            new Vector3(-h, 0f, -h), new Vector3(-h, 0f, h), new Vector3(h, 0f, h), new Vector3(h, 0f, -h),
        };
        mesh.uv = new[]
        {
            new Vector2(uvRect.xMin, uvRect.yMin), new Vector2(uvRect.xMin, uvRect.yMax),
            new Vector2(uvRect.xMax, uvRect.yMax), new Vector2(uvRect.xMax, uvRect.yMin),
        };
        mesh.colors = new[] { colour, colour, colour, colour };
        mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };
        mesh.RecalculateBounds();
        return mesh;
    }
}
