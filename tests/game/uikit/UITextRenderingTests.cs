using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Labels drawn by the engine on the headless OpenGL ES device and read
    // back, on a 64 x 48 image (PixelExpectations); the labels' glyph quads
    // sit on whole pixels.
    [TestFixture]
    public class UITextRenderingTests : TextFixture
    {
        private const int Width = 64;
        private const int Height = 48;

        private static readonly Color32 Black = new Color32(0, 0, 0, 255);

        private PixelExpectations m_Pixels;
        private Camera m_Camera;
        private UIWidgetPanel m_Panel;

        [SetUp]
        public void MakeTheCameraAndPanel()
        {
            m_Pixels = new PixelExpectations(Width, Height);
            m_Camera = NewObject("camera").AddComponent<Camera>();
            m_Pixels.SetUpCamera(m_Camera);
            m_Panel = NewPanel("panel", 0);
        }

        private UITextWidget NewLabelAt(UIBitmapFont f, string text, float x, float y)
        {
            UITextWidget label = NewLabel(m_Panel.gameObject, f, text);
            label.transform.localPosition = new Vector3(x, y, 0f);
            return label;
        }

        [Test]
        public void ColourCodes_DrawTheirGlyphsInTheirColour_InOneDrawCall()
        {
            NewLabelAt(font, "[ff0000]a[-]b[00ff00]c", -30f, 20f);

            RunFrames(2);

            Assert.AreEqual(1, m_Panel.drawCalls.count);
            Assert.AreEqual(12, DrawnMesh(m_Panel.drawCalls[0]).vertexCount);
            // Each glyph one pixel right of and below its pen, 8 x 8.
            m_Pixels.Expect("a in red", -29f, 19f, 8f, 8f, Red);
            m_Pixels.Expect("b in the label's white", -19f, 19f, 8f, 8f, Color.white);
            m_Pixels.Expect("c in green", -9f, 19f, 8f, 8f, Green);
            m_Pixels.AssertDrawn(m_Pixels.Render(m_Camera));
        }

        [Test]
        public void CodesNotInterpreted_DrawEveryCharacterInTheLabelsColour()
        {
            UITextWidget label = NewLabelAt(font, "[-]a", -30f, 20f);
            label.interpretCodes = false;
            label.color = Yellow;

            RunFrames(2);

            for (int c = 0; c < 4; ++c)
                m_Pixels.Expect("a character of the code", -29f + 10f * c, 19f, 8f, 8f, Yellow);
            m_Pixels.AssertDrawn(m_Pixels.Render(m_Camera));
        }

        [Test]
        public void AnOutline_RingsTheGlyphWithThePixelOfTheTint()
        {
            UITextWidget label = NewLabelAt(font, "a", -10f, 10f);
            label.effect = UITextWidget.UITextEffect.Outline;
            UITextWidget shadowed = NewLabelAt(font, "b", 10f, 10f);
            shadowed.effect = UITextWidget.UITextEffect.DropShadow;
            shadowed.effectTint = Blue;
            shadowed.effectOffset = new Vector2(2f, 2f);

            RunFrames(2);

            m_Pixels.Expect("the outline", -10f, 10f, 10f, 10f, Black);
            m_Pixels.Expect("the outlined glyph", -9f, 9f, 8f, 8f, Color.white);
            m_Pixels.Expect("the shadow, two pixels right and down", 13f, 7f, 8f, 8f, Blue);
            m_Pixels.Expect("the shadowed glyph", 11f, 9f, 8f, 8f, Color.white);
            m_Pixels.AssertDrawn(m_Pixels.Render(m_Camera));
        }

        [Test]
        public void APackedFontsGlyphs_ShowTheirOwnChannelOfTheTexture_InThePrintColour()
        {
            // Texels 0 to 7 carry only red, 8 to 15 only green.
            Texture2D packed = KeepAsset(new Texture2D(16, 8));
            Color[] texels = new Color[16 * 8];
            for (int i = 0; i < texels.Length; ++i)
                texels[i] = i % 16 < 8 ? new Color(1f, 0f, 0f, 0f) : new Color(0f, 1f, 0f, 0f);
            packed.SetPixels(texels);
            packed.Apply();
            UIBitmapFont f = NewObject("packed").AddComponent<UIBitmapFont>();
            f.material = NewMaterial("packed", "UIKit/Packed Text", packed);
            f.fontData.charSize = LineSize;
            f.fontData.texWidth = 16;
            f.fontData.texHeight = 8;
            AddPackedGlyph(f.fontData, 'r', 0, 4);
            AddPackedGlyph(f.fontData, 'g', 0, 2);
            AddPackedGlyph(f.fontData, 'h', 8, 2);
            UITextWidget label = NewLabelAt(f, "rgh", -20f, 10f);
            label.color = Blue;

            RunFrames(2);

            m_Pixels.Expect("red coverage in the red channel", -19f, 9f, 8f, 8f, Blue);
            m_Pixels.Expect("green coverage in the green channel", 1f, 9f, 8f, 8f, Blue);
            m_Pixels.AssertDrawn(m_Pixels.Render(m_Camera));
        }

        private static void AddPackedGlyph(UIBitmapFontData data, char c, int x, int channel)
        {
            UIGlyph g = MonospaceGlyph(c);
            g.x = x;
            g.channel = channel;
            data.glyphs.Add(g);
        }

        [Test]
        public void ADynamicFontsGlyph_DrawsUprightInsideItsQuad()
        {
            Font engineFont = KeepAsset(TestFonts.NewDynamicFont(TestFonts.DejaVuSans, "DejaVu Test", 24,
                                                                 NewMaterial("dynamic", "UIKit/Text", null)));
            Assert.IsNotNull(engineFont, "DejaVu Sans is installed");
            UIBitmapFont dynamic = NewObject("dynamic").AddComponent<UIBitmapFont>();
            dynamic.dynamicFont = engineFont;
            dynamic.dynamicSize = 24;
            UITextWidget label = NewLabelAt(dynamic, "T", -12f, 12f);

            RunFrames(2);

            byte[] pixels = m_Pixels.Render(m_Camera);
            Color32 background = m_Pixels.Background(pixels);
            // The quad in pixels: the label's fill, scaled by its 24-pixel line.
            Vector3[] quad = Fill(label);
            Assert.AreEqual(4, quad.Length);
            int left = Mathf.FloorToInt(-12f + 24f * Mathf.Min(quad[1].x, quad[0].x)) + Width / 2;
            int right = Mathf.CeilToInt(-12f + 24f * Mathf.Max(quad[1].x, quad[0].x)) + Width / 2 - 1;
            int bottom = Mathf.FloorToInt(12f + 24f * Mathf.Min(quad[0].y, quad[2].y)) + Height / 2;
            int top = Mathf.CeilToInt(12f + 24f * Mathf.Max(quad[0].y, quad[2].y)) + Height / 2 - 1;
            int topInk = -1;
            int bottomInk = -1;
            int[] inkPerRow = new int[Height];
            for (int y = 0; y < Height; ++y)
            {
                for (int x = 0; x < Width; ++x)
                {
                    bool ink = !PixelExpectations.Close(background, m_Pixels.At(pixels, x, y));
                    if (!ink)
                        continue;
                    Assert.IsTrue(x >= left && x <= right && y >= bottom && y <= top,
                                  "ink at (" + x + ", " + y + ") outside the glyph's quad");
                    ++inkPerRow[y];
                    if (topInk < 0 || y > topInk)
                        topInk = y;
                    if (bottomInk < 0 || y < bottomInk)
                        bottomInk = y;
                }
            }
            Assert.Greater(topInk, bottomInk + 8, "a glyph of several rows");
            // Upright: the bar of the T is at the top, its stem below.
            Assert.Greater(inkPerRow[topInk - 1], 2 * inkPerRow[bottomInk + 1]);
        }
    }
}
