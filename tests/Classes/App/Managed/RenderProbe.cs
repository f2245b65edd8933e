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
        private const string kShotFile = "render-probe.png";
        private int m_Updates;

        void Start()
        {
            GameObject eye = new GameObject("Eye");
            eye.tag = "MainCamera";
            eye.transform.position = new Vector3(0f, 0f, -5f);
            Camera camera = (Camera)eye.AddComponent(typeof(Camera));
            camera.clearFlags = CameraClearFlags.SolidColor;

            Mesh mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(-1f, -1f, 0f), new Vector3(1f, -1f, 0f), new Vector3(1f, 1f, 0f),
                                    new Vector3(-1f, 1f, 0f) };
            mesh.triangles = new[] { 0, 2, 1, 0, 3, 2 };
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
                Application.CaptureScreenshot(kShotFile);
            if (m_Updates == 6)
                Application.Quit();
        }
    }
}
