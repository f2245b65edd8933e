using System;
using NexilEngine;

namespace NexilPlayerTests
{
    // Builds a scene in code: a camera at (0, 0, -5) looking along +z that
    // clears to a solid colour, and a 2 x 2 quad at the origin drawn with a
    // green material of the tint shader. Asks for a screenshot in its third
    // update, once frames were drawn, and quits in its sixth.
    public class RenderProbe : MonoBehaviour
    {
        private int m_Updates;

        protected virtual string ShotFile { get { return "render-probe.png"; } }

        protected virtual Vector3[] Vertices()
        {
            return new[] { new Vector3(-1f, -1f, 0f), new Vector3(1f, -1f, 0f), new Vector3(1f, 1f, 0f),
                           new Vector3(-1f, 1f, 0f) };
        }

        protected virtual int[] Triangles()
        {
            return new[] { 0, 2, 1, 0, 3, 2 };
        }

        void Start()
        {
            GameObject eye = new GameObject("Eye");
            eye.tag = "MainCamera";
            eye.transform.position = new Vector3(0f, 0f, -5f);
            Camera camera = (Camera)eye.AddComponent(typeof(Camera));
            camera.clearFlags = CameraClearFlags.SolidColor;

            Mesh mesh = new Mesh();
            mesh.vertices = Vertices();
            mesh.triangles = Triangles();
            Material material = new Material(Shader.Find("Nexil/Tint"));
            material.color = new Color(0f, 1f, 0f, 1f);

            GameObject quad = new GameObject("Quad");
            MeshFilter filter = (MeshFilter)quad.AddComponent(typeof(MeshFilter));
            filter.sharedMesh = mesh;
            MeshRenderer renderer = (MeshRenderer)quad.AddComponent(typeof(MeshRenderer));
            renderer.sharedMaterial = material;
            Console.WriteLine("RenderProbe: camera " + camera.pixelWidth + "x" + camera.pixelHeight + ", quad drawn with " +
                              renderer.sharedMaterial.shader.name);
        }

        void Update()
        {
            m_Updates++;
            if (m_Updates == 3)
                Application.CaptureScreenshot(ShotFile);
            if (m_Updates == 6)
                Application.Quit();
        }
    }

    // The same scene with a triangle in place of the quad: wide along the
    // quad's top edge, its point at the middle of the bottom edge, so the
    // screenshot shows which way up it was written.
    public class RenderProbeTriangle : RenderProbe
    {
        protected override string ShotFile { get { return "render-probe-triangle.png"; } }

        protected override Vector3[] Vertices()
        {
            return new[] { new Vector3(-1f, 1f, 0f), new Vector3(1f, 1f, 0f), new Vector3(0f, -1f, 0f) };
        }

        protected override int[] Triangles()
        {
            return new[] { 0, 1, 2 };
        }
    }
}
