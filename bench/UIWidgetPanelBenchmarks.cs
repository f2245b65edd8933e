using NexilEngine;

namespace GameUIKit.Benchmarks
{
    // The managed halves of the widget panel benchmark: a panel of 1,000
    // sprite widgets of one atlas, whose frames the engine's behaviour
    // managers run. Each method does its change `steps` times (or answers a
    // check) and returns a value the caller checks, so that the work cannot
    // be left out.
    public static class UIWidgetPanelBenchmarks
    {
        public const int Widgets = 1000;
        private const int kColumns = 40;

        private static UIWidgetPanel s_Panel;
        private static UISpriteWidget[] s_Sprites;
        private static int s_NextMoved;
        private static bool s_Tinted;
        private static Mesh s_LastMesh;

        private static Color32[] s_WidgetColors;
        private static UIPlainQuadFill s_Plain;
        private static readonly Vector3[] kCorners =
        {
            new Vector3(1f, 0f, 0f), new Vector3(1f, -1f, 0f), new Vector3(0f, -1f, 0f), new Vector3(0f, 0f, 0f),
        };
        private static readonly Vector2[] kUvs =
        {
            new Vector2(0.125f, 1f), new Vector2(0.125f, 0.875f), new Vector2(0f, 0.875f), new Vector2(0f, 1f),
        };

        // The panel and its sprites in a grid of 40 x 25, 24 x 20 pixels each,
        // on an atlas of the toolkit's shader; 1 when the shader is found.
        // Their starts and the first fill wait for the engine's first frame.
        public static float SetUp(int steps)
        {
            Shader shader = Shader.Find("UIKit/Transparent Colored");
            if (shader == null)
                return 0f;
            Material material = new Material(shader);
            material.name = "Benchmark atlas";
            material.mainTexture = new Texture2D(64, 64);
            UIAtlas atlas = new GameObject("Benchmark atlas").AddComponent<UIAtlas>();
            atlas.spriteMaterial = material;
            UIAtlasSprite white = new UIAtlasSprite();
            white.name = "white";
            white.outer = new Rect(0f, 0f, 8f, 8f);
            white.inner = white.outer;
            atlas.spriteList.Add(white);

            s_Panel = new GameObject("Panel").AddComponent<UIWidgetPanel>();
            s_Sprites = new UISpriteWidget[Widgets];
            Matrix4x4[] widgetToPanel = new Matrix4x4[Widgets];
            s_WidgetColors = new Color32[Widgets];
            for (int w = 0; w < Widgets; ++w)
            {
                GameObject go = new GameObject("Sprite");
                go.transform.parent = s_Panel.transform;
                UISpriteWidget sprite = go.AddComponent<UISpriteWidget>();
                sprite.pivot = UIWidget.UIWidgetPivot.TopLeft;
                Vector3 position = new Vector3((w % kColumns) * 24f - 480f, 250f - (w / kColumns) * 20f, 0f);
                go.transform.localPosition = position;
                go.transform.localScale = new Vector3(24f, 20f, 1f);
                sprite.atlas = atlas;
                sprite.spriteName = "white";
                Color32 color = new Color32((byte)w, (byte)(w >> 8), 200, 255);
                sprite.color = color;
                s_Sprites[w] = sprite;
                widgetToPanel[w] = Matrix4x4.TRS(position, Quaternion.identity, new Vector3(24f, 20f, 1f));
                s_WidgetColors[w] = color;
            }
            s_Plain = new UIPlainQuadFill(widgetToPanel, s_WidgetColors, kCorners, kUvs);
            return 1f;
        }

        // The vertices of the panel's one draw call.
        public static float DrawnVertices(int steps)
        {
            UIList<UIDrawBatch> calls = s_Panel.drawCalls;
            if (calls.count != 1)
                return -1f;
            return calls.items[0].GetComponent<MeshFilter>().sharedMesh.vertexCount;
        }

        // 1 when the draw call's mesh is another than at the last call: the
        // draw call alternates its meshes at each upload.
        public static float Uploaded(int steps)
        {
            Mesh mesh = s_Panel.drawCalls.items[0].GetComponent<MeshFilter>().sharedMesh;
            bool swapped = !ReferenceEquals(mesh, s_LastMesh);
            s_LastMesh = mesh;
            return swapped ? 1f : 0f;
        }

        // One widget a pixel to the side (the next one each time), back again
        // on its next turn.
        public static float MoveOne(int steps)
        {
            for (int s = 0; s < steps; ++s)
            {
                Transform t = s_Sprites[s_NextMoved % Widgets].transform;
                Vector3 p = t.localPosition;
                p.x += (s_NextMoved / Widgets) % 2 == 0 ? 1f : -1f;
                t.localPosition = p;
                ++s_NextMoved;
            }
            return steps;
        }

        // Every widget's colour, between two tints.
        public static float TintAll(int steps)
        {
            for (int s = 0; s < steps; ++s)
            {
                s_Tinted = !s_Tinted;
                for (int w = 0; w < Widgets; ++w)
                {
                    Color32 c = s_WidgetColors[w];
                    if (s_Tinted)
                        c.b = 100;
                    s_Sprites[w].color = c;
                }
            }
            return steps * Widgets;
        }

        // Baseline: a plain loop filling the same 1,000 quads into arrays,
        // uploaded to one dynamic mesh whose quad indices were set once.
        public static float PlainFill(int steps)
        {
            int vertices = 0;
            for (int s = 0; s < steps; s++)
                vertices += s_Plain.Run();
            return vertices;
        }
    }
}
