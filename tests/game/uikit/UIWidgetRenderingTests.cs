using System.Collections.Generic;
using System.Text;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Widgets drawn by the engine on the headless OpenGL ES device and read
    // back. The camera is orthographic with one world unit per pixel over a
    // 64 x 48 image centred on the origin, so pixel column c spans world x
    // c - 32 to c - 31 and row r (from the bottom) world y r - 24 to r - 23.
    // The panels sit at the origin: panel space is world space.
    [TestFixture]
    public class UIWidgetRenderingTests : WidgetFixture
    {
        private const int Width = 64;
        private const int Height = 48;
        // Colour bytes may differ by rounding in the blend.
        private const int Tolerance = 3;

        private struct Region
        {
            public string what;
            public int left, right, bottom, top;
            public Color32 color;
            // True for a rectangle whose pixels blend texels and are not checked.
            public bool loose;
        }

        private readonly List<Region> m_Expected = new List<Region>();
        private Camera m_Camera;

        [SetUp]
        public void MakeTheCamera()
        {
            // White with white around it: stretched, it stays white to its edges.
            atlas.spriteList.Add(Sprite("solid", new Rect(48f, 16f, 8f, 8f), new Rect(48f, 16f, 8f, 8f)));
            m_Expected.Clear();
            GameObject go = NewObject("camera");
            go.transform.position = new Vector3(0f, 0f, -10f);
            m_Camera = go.AddComponent<Camera>();
            m_Camera.orthographic = true;
            m_Camera.orthographicSize = Height * 0.5f;
            m_Camera.clearFlags = CameraClearFlags.SolidColor;
        }

        // What the rectangle of panel space (top-left corner, size) shows.
        private void Expect(string what, float x, float y, float w, float h, Color32 color)
        {
            m_Expected.Add(new Region { what = what, left = Mathf.RoundToInt(x) + 32,
                                        right = Mathf.RoundToInt(x + w) + 31, bottom = Mathf.RoundToInt(y - h) + 24,
                                        top = Mathf.RoundToInt(y) + 23, color = color });
        }

        private void Loose(float x, float y, float w, float h)
        {
            Expect("blended texels", x, y, w, h, new Color32());
            Region r = m_Expected[m_Expected.Count - 1];
            r.loose = true;
            m_Expected[m_Expected.Count - 1] = r;
        }

        private byte[] Render()
        {
            byte[] pixels = TestRendering.Render(m_Camera, Width, Height);
            Assert.IsNotNull(pixels, "the test host draws on its headless device");
            Assert.AreEqual(Width * Height * 4, pixels.Length);
            return pixels;
        }

        private static bool Close(Color32 a, Color32 b)
        {
            return Mathf.Abs(a.r - b.r) <= Tolerance && Mathf.Abs(a.g - b.g) <= Tolerance &&
                   Mathf.Abs(a.b - b.b) <= Tolerance;
        }

        private static Color32 Over(Color32 top, float alpha, Color32 below)
        {
            return new Color32((byte)Mathf.RoundToInt(top.r * alpha + below.r * (1f - alpha)),
                               (byte)Mathf.RoundToInt(top.g * alpha + below.g * (1f - alpha)),
                               (byte)Mathf.RoundToInt(top.b * alpha + below.b * (1f - alpha)), 255);
        }

        // Every pixel against the last expected region holding it, else the
        // background: the colour of the top-right corner, which no test
        // draws on.
        private void AssertDrawn(byte[] pixels)
        {
            Color32 background = TestRendering.At(pixels, Width, Width - 1, Height - 1);
            int wrong = 0;
            StringBuilder first = new StringBuilder();
            for (int y = 0; y < Height; ++y)
            {
                for (int x = 0; x < Width; ++x)
                {
                    Color32 expected = background;
                    string what = "the background";
                    bool loose = false;
                    foreach (Region r in m_Expected)
                    {
                        if (x < r.left || x > r.right || y < r.bottom || y > r.top)
                            continue;
                        expected = r.color;
                        what = r.what;
                        loose = r.loose;
                    }
                    if (loose)
                        continue;
                    Color32 actual = TestRendering.At(pixels, Width, x, y);
                    if (Close(expected, actual))
                        continue;
                    if (++wrong <= 5)
                        first.AppendFormat("({0}, {1}) {2}: {3} instead of {4}\n", x, y, what, actual, expected);
                }
            }
            Assert.AreEqual(0, wrong, first.ToString());
        }

        [Test]
        public void EachSpriteKindAndTheTextureWidget_DrawWhatTheirFillsSay()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            GameObject root = panel.gameObject;
            UISpriteWidget simple = NewSprite(root, "white", 8f, 8f, new Vector3(-30f, 22f, 0f));
            simple.color = new Color(1f, 0f, 1f, 1f);
            NewSprite<UISlicedSpriteWidget>(root, "framed", 24f, 24f, new Vector3(-20f, 22f, 0f));
            NewSprite<UITiledSpriteWidget>(root, "tile", 16f, 8f, new Vector3(6f, 22f, 0f));
            UISpriteWidget filled = NewSprite<UIFilledSpriteWidget>(root, "solid", 16f, 8f, new Vector3(-30f, -4f, 0f));
            filled.fillShape = UISpriteWidget.UIFillShape.Horizontal;
            filled.fillAmount = 0.5f;
            UISpriteWidget upward = NewSprite<UIFilledSpriteWidget>(root, "solid", 8f, 16f, new Vector3(-10f, -4f, 0f));
            upward.fillShape = UISpriteWidget.UIFillShape.Vertical;
            upward.fillAmount = 0.25f;
            GameObject shown = NewChild(root, "texture");
            UITextureWidget texture = shown.AddComponent<UITextureWidget>();
            texture.pivot = UIWidget.UIWidgetPivot.TopLeft;
            shown.transform.localPosition = new Vector3(6f, 0f, 0f);
            shown.transform.localScale = new Vector3(8f, 8f, 1f);
            texture.mainTexture = atlasTexture;
            // The texels of "tile": from x 24 and 0 rows down of the 64 x 32 atlas.
            texture.uvRect = new Rect(24f / 64f, 24f / 32f, 8f / 64f, 8f / 32f);

            RunFrames(2);

            Expect("the tinted simple sprite", -30f, 22f, 8f, 8f, new Color32(255, 0, 255, 255));
            Expect("the sliced sprite's border", -20f, 22f, 24f, 24f, Red);
            Expect("the sliced sprite's centre", -16f, 18f, 16f, 16f, Green);
            // The centre stretches 8 texels over 16 pixels, so its outer ring
            // samples the border too.
            Loose(-16f, 18f, 16f, 1f);
            Loose(-16f, 3f, 16f, 1f);
            Loose(-16f, 18f, 1f, 16f);
            Loose(-1f, 18f, 1f, 16f);
            for (int tile = 0; tile < 2; ++tile)
            {
                Expect("a tile's left half", 6f + 8f * tile, 22f, 4f, 8f, Blue);
                Expect("a tile's right half", 10f + 8f * tile, 22f, 4f, 8f, Yellow);
            }
            Expect("the left half of the horizontal fill", -30f, -4f, 8f, 8f, Color.white);
            Expect("the bottom quarter of the vertical fill", -10f, -16f, 8f, 4f, Color.white);
            Expect("the texture's left half", 6f, 0f, 4f, 8f, Blue);
            Expect("the texture's right half", 10f, 0f, 4f, 8f, Yellow);
            AssertDrawn(Render());
        }

        // Each row: the depths of the red and the blue sprite, which overlap
        // over 8 x 8 pixels; the higher depth is drawn over the lower.
        [TestCase(0, 1)]
        [TestCase(1, 0)]
        public void OverlappingWidgetsOfOneMaterial_AreDrawnInDepthOrder(int redDepth, int blueDepth)
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UISpriteWidget red = NewSprite(panel.gameObject, "solid", 16f, 16f, new Vector3(-16f, 8f, 0f));
            red.color = Red;
            red.depth = redDepth;
            UISpriteWidget blue = NewSprite(panel.gameObject, "solid", 16f, 16f, new Vector3(-8f, 0f, 0f));
            blue.color = Blue;
            blue.depth = blueDepth;

            RunFrames(2);

            Assert.AreEqual(1, panel.drawCalls.count);
            Assert.AreEqual(8, DrawnMesh(panel.drawCalls[0]).vertexCount);
            Expect("red", -16f, 8f, 16f, 16f, Red);
            Expect("blue", -8f, 0f, 16f, 16f, Blue);
            Expect(redDepth > blueDepth ? "red over blue" : "blue over red", -8f, 0f, 8f, 8f,
                   redDepth > blueDepth ? Red : Blue);
            AssertDrawn(Render());
        }

        [Test]
        public void ThreeSpritesOverTwoAtlases_DrawInTwoBatches_AndOneColourChangeRefillsOnlyItsOwn()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UIAtlas second = NewAtlas("Second atlas", TransparentShader, atlasTexture);
            NewSprite(panel.gameObject, "white", 8f, 8f, new Vector3(-24f, 8f, 0f));
            NewSprite(panel.gameObject, "framed", 16f, 16f, new Vector3(-8f, 8f, 0f));
            UISpriteWidget other = NewSprite(panel.gameObject, "tile", 8f, 8f, new Vector3(16f, 8f, 0f));
            other.atlas = second;

            RunFrames(2);

            Assert.AreEqual(2, panel.drawCalls.count);
            UIDrawBatch first = panel.FindDrawCall(atlas.spriteMaterial, false);
            UIDrawBatch own = panel.FindDrawCall(second.spriteMaterial, false);
            Assert.AreEqual(8, DrawnMesh(first).vertexCount);
            Assert.AreEqual(4, DrawnMesh(own).vertexCount);
            Mesh firstMesh = DrawnMesh(first);
            Mesh ownMesh = DrawnMesh(own);

            other.color = new Color(1f, 1f, 1f, 0.5f);
            RunFrames(1);

            Assert.AreSame(firstMesh, DrawnMesh(first), "the untouched batch keeps its mesh");
            Assert.AreNotSame(ownMesh, DrawnMesh(own));
            byte[] pixels = Render();
            Color32 background = TestRendering.At(pixels, Width, Width - 1, Height - 1);
            Expect("white", -24f, 8f, 8f, 8f, Color.white);
            Expect("the frame", -8f, 8f, 16f, 16f, Red);
            Expect("the frame's centre", -4f, 4f, 8f, 8f, Green);
            Expect("the half-faded tile's blue", 16f, 8f, 4f, 8f, Over(Blue, 0.5f, background));
            Expect("the half-faded tile's yellow", 20f, 8f, 4f, 8f, Over(Yellow, 0.5f, background));
            AssertDrawn(pixels);
        }

        [Test]
        public void APanelsAlpha_BlendsItsWidgetsOverWhatIsBehind()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UISpriteWidget sprite = NewSprite(panel.gameObject, "solid", 16f, 8f, new Vector3(-8f, 4f, 0f));
            sprite.color = new Color(1f, 1f, 0f, 0.5f);
            panel.alpha = 0.5f;

            RunFrames(2);

            byte[] pixels = Render();
            Color32 background = TestRendering.At(pixels, Width, Width - 1, Height - 1);
            Expect("a quarter of the yellow", -8f, 4f, 16f, 8f, Over(Yellow, 0.25f, background));
            AssertDrawn(pixels);
        }

        [Test]
        public void AHardClippedPanel_DrawsOnlyInsideItsClipRectangle()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            NewSprite(panel.gameObject, "solid", 40f, 30f, new Vector3(-20f, 15f, 0f));
            panel.clipMode = UIClipMode.ClipHard;
            // Centred at (4, -2), 20 x 12: x -6 to 14, y -8 to 4.
            panel.clipRange = new Vector4(4f, -2f, 20f, 12f);

            RunFrames(2);

            byte[] pixels = Render();
            Assert.AreEqual(TransparentShader + UIDrawBatch.HardClipSuffix,
                            panel.drawCalls[0].GetComponent<Renderer>().sharedMaterial.shader.name);
            Expect("the clipped sprite", -6f, 4f, 20f, 12f, Color.white);
            AssertDrawn(pixels);
        }

        [Test]
        public void ASoftClippedPanel_FadesItsWidgetsOverTheSoftEdge()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UISpriteWidget sprite = NewSprite(panel.gameObject, "solid", 40f, 30f, new Vector3(-20f, 15f, 0f));
            sprite.color = Red;
            panel.clipMode = UIClipMode.ClipSoft;
            // x -16 to 16, y -8 to 8; over 4 units inside the left and right
            // sides the alpha rises from 0, and not at all along y.
            panel.clipRange = new Vector4(0f, 0f, 32f, 16f);
            panel.softEdge = new Vector2(4f, 0f);

            RunFrames(2);

            byte[] pixels = Render();
            Color32 background = TestRendering.At(pixels, Width, Width - 1, Height - 1);
            for (int column = 0; column < 4; ++column)
            {
                // The alpha at the pixel's centre, half a unit further in each column.
                float alpha = (column + 0.5f) / 4f;
                Expect("the left soft edge", -16f + column, 8f, 1f, 16f, Over(Red, alpha, background));
                Expect("the right soft edge", 15f - column, 8f, 1f, 16f, Over(Red, alpha, background));
            }
            Expect("the clear middle", -12f, 8f, 24f, 16f, Red);
            AssertDrawn(pixels);
        }
    }
}
