using NexilEngine;

namespace GameTests.UIKit
{
    // A widget of one quad over its rectangle in the material the test gives
    // it, in its colour faded by the panel; it counts its fills and frame steps.
    public class QuadWidget : UIWidget
    {
        public Material quadMaterial;
        public Vector2 size = Vector2.one;
        public Vector4 padding;
        public int fills;
        public int updates;

        public override Material material
        {
            get { return quadMaterial; }
        }

        public override Vector2 relativeSize
        {
            get { return size; }
        }

        public override Vector4 sizePadding
        {
            get { return padding; }
        }

        public bool isChanged
        {
            get { return changed; }
        }

        public override void FillGeometry(UIList<Vector3> vertices, UIList<Vector2> uvs, UIList<Color32> colors)
        {
            fills++;
            Color c = color;
            c.a = finalAlpha;
            vertices.Add(new Vector3(1f, 0f, 0f));
            vertices.Add(new Vector3(1f, -1f, 0f));
            vertices.Add(new Vector3(0f, -1f, 0f));
            vertices.Add(new Vector3(0f, 0f, 0f));
            for (int i = 0; i < 4; ++i)
            {
                uvs.Add(new Vector2(0.0625f, 0.875f));
                colors.Add(c);
            }
        }

        protected override void Update()
        {
            updates++;
            base.Update();
        }
    }
}
