using NexilEngine;

namespace GameUIKit.Benchmarks
{
    // The managed halves of the draw batch benchmark: one panel's frame of 500
    // sprite widgets, each one quad of its own geometry placed by its own
    // widget-to-panel matrix. Each method runs its work `steps` times and
    // returns a value the caller checks, so that the work cannot be left out.
    public static class UIDrawBatchBenchmarks
    {
        public const int Widgets = 500;

        private static UIDrawBatch s_Batch;
        private static UIWidgetGeometry[] s_Geometries;
        private static Matrix4x4[] s_WidgetToPanel;
        private static readonly UIList<Vector3> s_Vertices = new UIList<Vector3>();
        private static readonly UIList<Vector2> s_Uvs = new UIList<Vector2>();
        private static readonly UIList<Color32> s_Colors = new UIList<Color32>();

        private static UIPlainQuadFill s_Plain;
        private static readonly Vector3[] kCorners =
        {
            new Vector3(0f, -1f, 0f), new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f), new Vector3(1f, -1f, 0f),
        };
        private static readonly Vector2[] kUvs =
        {
            new Vector2(0f, 0f), new Vector2(0f, 1f), new Vector2(1f, 1f), new Vector2(1f, 0f),
        };

        // The widgets in a grid of 25 x 20, 40 x 30 pixels each, with an
        // atlas material of the toolkit's shader; 1 when the shader is found.
        public static float SetUp(int steps)
        {
            Shader shader = Shader.Find("UIKit/Transparent Colored");
            if (shader == null)
                return 0f;
            Material atlas = new Material(shader);
            atlas.name = "Benchmark atlas";
            s_Batch = new GameObject("Batch").AddComponent<UIDrawBatch>();
            s_Batch.baseMaterial = atlas;
            s_Geometries = new UIWidgetGeometry[Widgets];
            s_WidgetToPanel = new Matrix4x4[Widgets];
            Color32[] colors = new Color32[Widgets];
            for (int w = 0; w < Widgets; ++w)
            {
                UIWidgetGeometry geometry = new UIWidgetGeometry();
                Color32 color = new Color32((byte)w, (byte)(w >> 8), 200, 255);
                for (int i = 0; i < 4; ++i)
                {
                    geometry.vertices.Add(kCorners[i]);
                    geometry.uvs.Add(kUvs[i]);
                    geometry.colors.Add(color);
                }
                s_Geometries[w] = geometry;
                colors[w] = color;
                s_WidgetToPanel[w] = Matrix4x4.TRS(new Vector3((w % 25) * 40f - 500f, (w / 25) * 30f - 300f, 0f),
                                                   Quaternion.identity, new Vector3(40f, 30f, 1f));
            }
            s_Plain = new UIPlainQuadFill(s_WidgetToPanel, colors, kCorners, kUvs);
            return 1f;
        }

        // The toolkit's way: each widget's geometry into panel space and onto
        // the batch's buffers, then the batch's upload.
        public static float DrawBatch(int steps)
        {
            int triangles = 0;
            for (int s = 0; s < steps; s++)
            {
                s_Vertices.Clear();
                s_Uvs.Clear();
                s_Colors.Clear();
                for (int w = 0; w < Widgets; ++w)
                {
                    UIWidgetGeometry geometry = s_Geometries[w];
                    geometry.TransformToPanel(s_WidgetToPanel[w]);
                    geometry.AppendTo(s_Vertices, s_Uvs, s_Colors, null, null);
                }
                s_Batch.SetGeometry(s_Vertices, null, null, s_Uvs, s_Colors);
                triangles += s_Batch.triangleCount;
            }
            return triangles;
        }

        // Baseline: a plain loop filling the same vertex arrays, uploaded to
        // one dynamic mesh whose quad indices (the batch's) were set once.
        public static float PlainLoop(int steps)
        {
            int vertices = 0;
            for (int s = 0; s < steps; s++)
                vertices += s_Plain.Run();
            return vertices;
        }
    }
}
