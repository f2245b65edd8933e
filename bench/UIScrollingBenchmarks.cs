using NexilEngine;

namespace GameUIKit.Benchmarks
{
    // The managed halves of the scrolling benchmarks: a drag-scroll panel of
    // 200 sprite widgets coasting on its velocity (its frames run by the
    // engine's behaviour managers), the spring factor against its closed
    // form, and a table of 100 cells against a grid of 100. Each method does
    // its work `steps` times (or answers a check) and returns a value the
    // caller checks, so that the work cannot be left out.
    public static class UIScrollingBenchmarks
    {
        public const int Widgets = 200;
        public const int Cells = 100;
        private const int kColumns = 10;
        // World units per coasting step: a flick's speed.
        private const float kFlickSpeed = 4f;

        private static UIDragScrollPanel s_View;
        private static GameObject s_Layouts;
        private static Transform[] s_Plain;
        private static UITableLayout s_Table;
        private static UIGridLayout s_Grid;
        private static float s_FlickSign = 1f;

        // The scroll view: a panel clipped to 400 x 400 over a column of 200
        // sprites of 40 x 20, 8,000 units long, its content in the middle;
        // and the table and grid, each over 100 sprites of 30 x 30. 1 when
        // the toolkit's shader is found. Their starts wait for the engine's
        // first frame.
        public static float SetUp(int steps)
        {
            UIAtlas atlas = UIBenchAtlas.Make();
            if (atlas == null)
                return 0f;
            UIWidgetPanel panel = new GameObject("Scroll view").AddComponent<UIWidgetPanel>();
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(0f, -4000f, 400f, 400f);
            s_View = panel.gameObject.AddComponent<UIDragScrollPanel>();
            for (int w = 0; w < Widgets; ++w)
                AddSprite(panel.transform, atlas, new Vector3(-20f, -w * 40f, 0f), new Vector3(40f, 20f, 1f));

            GameObject plain = new GameObject("Plain rows");
            s_Plain = new Transform[Widgets];
            for (int w = 0; w < Widgets; ++w)
            {
                GameObject row = new GameObject("Row");
                row.transform.parent = plain.transform;
                row.transform.localPosition = new Vector3(-20f, -w * 40f, 0f);
                s_Plain[w] = row.transform;
            }

            s_Layouts = new GameObject("Layouts");
            s_Table = NewCells("Table", atlas).AddComponent<UITableLayout>();
            s_Table.columnCount = kColumns;
            s_Grid = NewCells("Grid", atlas).AddComponent<UIGridLayout>();
            s_Grid.perLine = kColumns;
            s_Grid.cellPitchX = 30f;
            s_Grid.cellPitchY = 30f;
            return 1f;
        }

        private static void AddSprite(Transform parent, UIAtlas atlas, Vector3 position, Vector3 scale)
        {
            GameObject go = new GameObject("Sprite");
            go.transform.parent = parent;
            UISpriteWidget sprite = go.AddComponent<UISpriteWidget>();
            sprite.pivot = UIWidget.UIWidgetPivot.TopLeft;
            go.transform.localPosition = position;
            go.transform.localScale = scale;
            sprite.atlas = atlas;
            sprite.spriteName = UIBenchAtlas.White;
        }

        // 100 sprite cells under a panel of their own, far from the scroll view.
        private static GameObject NewCells(string name, UIAtlas atlas)
        {
            GameObject root = new GameObject(name);
            root.transform.parent = s_Layouts.transform;
            root.AddComponent<UIWidgetPanel>();
            root.transform.position = new Vector3(5000f, 0f, 0f);
            for (int c = 0; c < Cells; ++c)
                AddSprite(root.transform, atlas, Vector3.zero, new Vector3(30f, 30f, 1f));
            return root;
        }

        // Only the scroll view (0) or only the table and the grid (1) take
        // part in the engine's frames, so that neither times the other's panels.
        public static float Activate(int which)
        {
            s_View.gameObject.SetActive(which == 0);
            s_Layouts.SetActive(which == 1);
            return 1f;
        }

        // A new flick, the other way each time, so that the content coasts
        // back and forth inside its bounds.
        public static float Flick(int steps)
        {
            s_FlickSign = -s_FlickSign;
            s_View.dragVelocity = new Vector3(0f, kFlickSpeed * s_FlickSign, 0f);
            return 1f;
        }

        // The content's distance from its start; 0 before any coasting.
        public static float ContentTravel(int steps)
        {
            return Mathf.Abs(s_View.transform.localPosition.y);
        }

        // The coasting velocity's length.
        public static float Speed(int steps)
        {
            return s_View.dragVelocity.magnitude;
        }

        // Baseline: the least a scroll step without the clip's trick costs,
        // every row moved by a plain loop.
        public static float PlainTranslate(int steps)
        {
            float sum = 0f;
            Vector3 step = new Vector3(0f, 0.25f, 0f);
            for (int s = 0; s < steps; s++)
            {
                step.y = -step.y;
                for (int w = 0; w < Widgets; ++w)
                {
                    Transform t = s_Plain[w];
                    Vector3 p = t.localPosition + step;
                    t.localPosition = p;
                    sum += p.y;
                }
            }
            return sum;
        }

        // The spring factor of a 60th of a second: 17 one-millisecond lerps.
        public static float SpringFactorSixtieth(int steps)
        {
            float sum = 0f;
            for (int s = 0; s < steps; s++)
                sum += UIMathUtil.SpringFactor(8f + (s & 7), 1f / 60f);
            return sum;
        }

        // Baseline: its closed form, 1 - (1 - strength / 1000) ^ ms.
        public static float SpringFactorClosedForm(int steps)
        {
            float sum = 0f;
            for (int s = 0; s < steps; s++)
            {
                float strength = 8f + (s & 7);
                sum += 1f - Mathf.Pow(1f - strength * 0.001f, Mathf.RoundToInt(1000f / 60f));
            }
            return sum;
        }

        public static float ArrangeTable(int steps)
        {
            for (int s = 0; s < steps; s++)
                s_Table.Arrange();
            return s_Table.transform.GetChild(Cells - 1).localPosition.x;
        }

        public static float ArrangeGrid(int steps)
        {
            for (int s = 0; s < steps; s++)
                s_Grid.Arrange();
            return s_Grid.transform.GetChild(Cells - 1).localPosition.x;
        }
    }
}
