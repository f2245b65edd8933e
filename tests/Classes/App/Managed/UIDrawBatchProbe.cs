using System;
using System.IO;
using NexilEngine;

namespace NexilPlayerTests
{
    // Draws four UI draw batches through an orthographic camera of one world
    // unit per pixel on a 64 x 48 screen (x from -32 to 32, y from -24 to 24)
    // its background, each batch one quad of the toolkit's straight-alpha shader
    // on a white texture:
    // - red, unclipped: x -30..-20, y -10..10;
    // - green, hard-clipped: the quad x -16..0, y -20..20 clipped to the
    //   rectangle about (-8, 0) of half size (4, 8);
    // - blue, soft-clipped: the quad x 4..28, y -20..20 clipped to the
    //   rectangle about (16, 0) of half size (8, 16), with a soft edge 4 wide
    //   along x;
    // - yellow, with the depth pass: x 26..31, y -10..10.
    // Every quad lies symmetric about y = 0.
    // Asks for a screenshot in its third update, when it also prints the
    // shaders each batch's renderer draws with, and quits once the file has
    // kept one size for five updates (the player writes it on a thread and
    // does not wait for it when it quits), or at the latest in update 500.
    public class UIDrawBatchProbe : MonoBehaviour
    {
        private const string kShotFile = "uikit-probe.png";
        private int m_Updates;
        private long m_ShotLength = -1;
        private int m_SameLengthUpdates;
        private UIDrawBatch[] m_Batches;

        void Start()
        {
            GameObject eye = new GameObject("Eye");
            eye.transform.position = new Vector3(0f, 0f, -10f);
            Camera camera = (Camera)eye.AddComponent(typeof(Camera));
            camera.clearFlags = CameraClearFlags.SolidColor;
            camera.orthographic = true;
            camera.orthographicSize = 24f;
            camera.nearClipPlane = 1f;
            camera.farClipPlane = 20f;

            Texture2D white = new Texture2D(2, 2);
            white.SetPixels(new[] { Color.white, Color.white, Color.white, Color.white });
            white.Apply();
            Material atlas = new Material(Shader.Find("UIKit/Transparent Colored"));
            atlas.name = "Probe atlas";
            atlas.mainTexture = white;

            UIDrawBatch red = Batch("Red", atlas, new Rect(-30f, -10f, 10f, 20f), new Color32(255, 0, 0, 255));
            UIDrawBatch green = Batch("Green", atlas, new Rect(-16f, -20f, 16f, 40f), new Color32(0, 255, 0, 255));
            green.clipMode = UIClipMode.ClipHard;
            green.clipRange = new Vector4(-8f, 0f, 4f, 8f);
            UIDrawBatch blue = Batch("Blue", atlas, new Rect(4f, -20f, 24f, 40f), new Color32(0, 0, 255, 255));
            blue.clipMode = UIClipMode.ClipSoft;
            blue.clipRange = new Vector4(16f, 0f, 8f, 16f);
            blue.clipSoftness = new Vector2(4f, 0f);
            UIDrawBatch yellow = Batch("Yellow", atlas, new Rect(26f, -10f, 5f, 20f), new Color32(255, 255, 0, 255));
            yellow.depthPass = true;

            m_Batches = new[] { red, green, blue, yellow };
            Console.WriteLine("UIDrawBatchProbe: camera " + camera.pixelWidth + "x" + camera.pixelHeight +
                              ", batches of " + red.name + ", " + green.name + ", " + blue.name + " and " +
                              yellow.name + " drawn with " + atlas.shader.name);
        }

        // A batch under its own object at the origin with the one quad.
        private static UIDrawBatch Batch(string name, Material material, Rect quad, Color32 color)
        {
            UIDrawBatch batch = (UIDrawBatch)new GameObject(name).AddComponent(typeof(UIDrawBatch));
            batch.baseMaterial = material;
            UIList<Vector3> vertices = new UIList<Vector3>();
            vertices.Add(new Vector3(quad.xMin, quad.yMin, 0f));
            vertices.Add(new Vector3(quad.xMin, quad.yMax, 0f));
            vertices.Add(new Vector3(quad.xMax, quad.yMax, 0f));
            vertices.Add(new Vector3(quad.xMax, quad.yMin, 0f));
            UIList<Vector2> uvs = new UIList<Vector2>();
            uvs.Add(new Vector2(0f, 0f));
            uvs.Add(new Vector2(0f, 1f));
            uvs.Add(new Vector2(1f, 1f));
            uvs.Add(new Vector2(1f, 0f));
            UIList<Color32> colors = new UIList<Color32>();
            for (int i = 0; i < 4; ++i)
                colors.Add(color);
            batch.SetGeometry(vertices, null, null, uvs, colors);
            return batch;
        }

        void Update()
        {
            m_Updates++;
            if (m_Updates == 3)
            {
                Application.CaptureScreenshot(kShotFile);
                foreach (UIDrawBatch batch in m_Batches)
                {
                    string shaders = string.Empty;
                    foreach (Material material in batch.GetComponent<MeshRenderer>().sharedMaterials)
                        shaders += (shaders.Length > 0 ? ", " : string.Empty) + material.shader.name;
                    Console.WriteLine("UIDrawBatchProbe: " + batch.name + " draws with " + shaders);
                }
            }
            if (m_Updates > 3 && (ShotWritten() || m_Updates == 500))
                Application.Quit();
        }

        private bool ShotWritten()
        {
            FileInfo shot = new FileInfo(Path.Combine(Application.persistentDataPath, kShotFile));
            long length = shot.Exists ? shot.Length : -1;
            m_SameLengthUpdates = length > 0 && length == m_ShotLength ? m_SameLengthUpdates + 1 : 0;
            m_ShotLength = length;
            return m_SameLengthUpdates >= 5;
        }
    }
}
