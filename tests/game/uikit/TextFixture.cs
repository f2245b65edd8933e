using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Bitmap fonts made in code over the test atlas. The glyph table is a
    // monospace font of 10-pixel lines: every printable ASCII character is an
    // 8 x 8 glyph drawn one pixel right of and below the pen, advancing 10,
    // all of them the white texels at the atlas's top-left (0, 0, 8, 8); the
    // space advances 10 without a quad. 'V' after 'A' moves KerningAV pixels,
    // '#' lies in the red channel of a packed texture, and the symbols ":)"
    // (the "tile" sprite) and ":))" (the "framed" one) share a prefix. The
    // atlas's "font" sprite is the whole atlas, so the glyphs' texel
    // rectangles are the atlas's own.
    public abstract class TextFixture : WidgetFixture
    {
        public const int LineSize = 10;
        public const int Advance = 10;
        public const int GlyphSize = 8;
        public const int GlyphOffset = 1;
        public const int KerningAV = -3;
        public const char PackedGlyph = '#';
        public const int PackedChannel = 4;
        public const string FontSprite = "font";
        public const string Smile = ":)";
        public const string BigSmile = ":))";

        protected UIBitmapFont font;

        [SetUp]
        public void MakeTheFont()
        {
            atlas.spriteList.Add(Sprite(FontSprite, new Rect(0f, 0f, AtlasWidth, AtlasHeight),
                                        new Rect(0f, 0f, AtlasWidth, AtlasHeight)));
            font = NewFont("Test font", LineSize);
            font.atlas = atlas;
        }

        // A font of the monospace table whose lines are size pixels high,
        // without an atlas.
        protected UIBitmapFont NewFont(string name, int size)
        {
            UIBitmapFont made = NewObject(name).AddComponent<UIBitmapFont>();
            FillGlyphs(made.fontData, size);
            made.symbolList.Add(Symbol(Smile, "tile"));
            made.symbolList.Add(Symbol(BigSmile, "framed"));
            return made;
        }

        public static void FillGlyphs(UIBitmapFontData data, int size)
        {
            data.charSize = size;
            data.texWidth = AtlasWidth;
            data.texHeight = AtlasHeight;
            data.spriteName = FontSprite;
            for (int c = 32; c < 127; ++c)
            {
                UIGlyph g = MonospaceGlyph(c);
                if (c == 'V')
                    g.StoreKerning('A', KerningAV);
                if (c == PackedGlyph)
                    g.channel = PackedChannel;
                data.glyphs.Add(g);
            }
        }

        // A glyph of the monospace table at the texture's top-left.
        protected static UIGlyph MonospaceGlyph(int code)
        {
            UIGlyph g = new UIGlyph();
            g.index = code;
            g.width = GlyphSize;
            g.height = GlyphSize;
            g.offsetX = GlyphOffset;
            g.offsetY = GlyphOffset;
            g.advance = Advance;
            return g;
        }

        protected static UIBitmapSymbol Symbol(string sequence, string sprite)
        {
            UIBitmapSymbol s = new UIBitmapSymbol();
            s.sequence = sequence;
            s.spriteName = sprite;
            return s;
        }

        // A label of the font under the parent (or alone), its scale the
        // font's line size, pivot top-left.
        protected UITextWidget NewLabel(GameObject parent, UIBitmapFont f, string text)
        {
            GameObject go = parent != null ? NewChild(parent, "label") : NewObject("label");
            if (parent != null)
                go.layer = parent.layer;
            UITextWidget label = go.AddComponent<UITextWidget>();
            label.pivot = UIWidget.UIWidgetPivot.TopLeft;
            go.transform.localScale = new Vector3(f.lineSize, f.lineSize, 1f);
            label.font = f;
            label.text = text;
            return label;
        }

        // What the font prints for the text in white, codes interpreted,
        // symbols white, left-aligned.
        protected Vector3[] Print(UIBitmapFont f, string text, out Vector2[] uvs, out Color32[] colors)
        {
            return Print(f, text, true, UIBitmapFont.UISymbolMode.White, UIBitmapFont.UITextAlignment.Left, 0, out uvs,
                         out colors);
        }

        protected Vector3[] Print(UIBitmapFont f, string text, bool codes, UIBitmapFont.UISymbolMode symbols,
                                  UIBitmapFont.UITextAlignment alignment, int lineWidth, out Vector2[] uvs,
                                  out Color32[] colors)
        {
            UIList<Vector3> v = new UIList<Vector3>();
            UIList<Vector2> u = new UIList<Vector2>();
            UIList<Color32> c = new UIList<Color32>();
            f.WriteGlyphQuads(text, new Color32(255, 255, 255, 255), v, u, c, codes, symbols, alignment, lineWidth,
                              false);
            uvs = Copy(u);
            colors = Copy(c);
            return Copy(v);
        }

        protected Vector3[] Print(UIBitmapFont f, string text)
        {
            Vector2[] uvs;
            Color32[] colors;
            return Print(f, text, out uvs, out colors);
        }

        // The pen position of each glyph quad of the monospace font, in pixels:
        // its left edge less the glyph's offset.
        protected static int[] Pens(Vector3[] vertices)
        {
            int[] pens = new int[vertices.Length / 4];
            for (int q = 0; q < pens.Length; ++q)
                pens[q] = Mathf.RoundToInt(vertices[q * 4 + 2].x * LineSize) - GlyphOffset;
            return pens;
        }

        // Each byte within one of the expected.
        protected static void AssertColor(Color32 expected, Color32 actual, string what)
        {
            Assert.AreEqual(expected.r, actual.r, 1, what + " red");
            Assert.AreEqual(expected.g, actual.g, 1, what + " green");
            Assert.AreEqual(expected.b, actual.b, 1, what + " blue");
            Assert.AreEqual(expected.a, actual.a, 1, what + " alpha");
        }

        protected static void AssertNear(Vector3[] expected, Vector3[] actual, string what)
        {
            Assert.AreEqual(expected.Length, actual.Length, what + ": count");
            for (int i = 0; i < expected.Length; ++i)
            {
                Assert.AreEqual(expected[i].x, actual[i].x, 1e-5f, what + ": x of " + i);
                Assert.AreEqual(expected[i].y, actual[i].y, 1e-5f, what + ": y of " + i);
                Assert.AreEqual(expected[i].z, actual[i].z, 1e-5f, what + ": z of " + i);
            }
        }
    }
}
