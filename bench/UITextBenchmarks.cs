using System.Collections.Generic;
using System.Text;
using NexilEngine;

namespace GameUIKit.Benchmarks
{
    // The managed halves of the text benchmark: a label of a 2,000-character
    // paragraph, wrapped into 400 pixels with a monospace bitmap font of
    // 16-pixel lines on an atlas. Each method does its work `steps` times and
    // returns a value the caller checks, so that the work cannot be left out.
    public static class UITextBenchmarks
    {
        public const int Characters = 2000;
        private const int kLineSize = 16;
        private const int kAdvance = 9;
        private const int kLineWidth = 400;

        private static UITextWidget s_Label;
        private static string s_Paragraph;
        // The same characters as the label's text in another string object,
        // so that setting it cannot end at a reference comparison.
        private static string s_SameText;
        // The glyph quads of the paragraph: its characters but the spaces and
        // those of the colour codes.
        private static int s_GlyphQuads;
        private static Dictionary<int, UIGlyph> s_Glyphs;
        private static readonly UIList<Vector3> s_Vertices = new UIList<Vector3>();
        private static readonly UIList<Vector2> s_Uvs = new UIList<Vector2>();
        private static readonly UIList<Color32> s_Colors = new UIList<Color32>();

        private static readonly string[] kWords = { "at", "the", "gate", "stood", "eleven", "guardsmen", "and", "one" };

        // Words of 2 to 9 letters, every twelfth one coloured by a code pair;
        // the codes are part of the 2,000 characters.
        private static string Paragraph()
        {
            StringBuilder text = new StringBuilder(Characters + 16);
            for (int w = 0; text.Length < Characters; ++w)
            {
                if (w % 12 == 5)
                    text.Append("[ff8000]gold[-] ");
                else
                    text.Append(kWords[w % kWords.Length]).Append(' ');
            }
            return text.ToString(0, Characters);
        }

        // The font, its atlas and the label; 1 when the toolkit's shader is found.
        public static float SetUp(int steps)
        {
            Shader shader = Shader.Find("UIKit/Transparent Colored");
            if (shader == null)
                return 0f;
            Material material = new Material(shader);
            material.mainTexture = new Texture2D(256, 256);
            UIAtlas atlas = new GameObject("Benchmark atlas").AddComponent<UIAtlas>();
            atlas.spriteMaterial = material;
            UIAtlasSprite glyphs = new UIAtlasSprite();
            glyphs.name = "glyphs";
            glyphs.outer = new Rect(0f, 0f, 256f, 256f);
            glyphs.inner = glyphs.outer;
            atlas.spriteList.Add(glyphs);

            UIBitmapFont font = new GameObject("Benchmark font").AddComponent<UIBitmapFont>();
            UIBitmapFontData data = font.fontData;
            data.charSize = kLineSize;
            data.texWidth = 256;
            data.texHeight = 256;
            data.spriteName = "glyphs";
            s_Glyphs = new Dictionary<int, UIGlyph>();
            for (int c = 32; c < 127; ++c)
            {
                UIGlyph g = new UIGlyph();
                g.index = c;
                g.x = (c - 32) % 16 * 16;
                g.y = (c - 32) / 16 * 16;
                g.width = kAdvance - 1;
                g.height = kLineSize - 2;
                g.offsetY = 1;
                g.advance = kAdvance;
                data.glyphs.Add(g);
                s_Glyphs.Add(c, g);
            }
            font.atlas = atlas;

            GameObject go = new GameObject("Benchmark label");
            go.transform.localScale = new Vector3(kLineSize, kLineSize, 1f);
            s_Label = go.AddComponent<UITextWidget>();
            s_Label.font = font;
            s_Label.lineWidth = kLineWidth;
            s_Paragraph = Paragraph();
            s_Label.text = s_Paragraph;
            s_SameText = new StringBuilder(s_Paragraph).ToString();
            s_GlyphQuads = 0;
            foreach (char c in UITools.StripColorSymbols(s_Paragraph))
            {
                if (c != ' ')
                    ++s_GlyphQuads;
            }
            return 1f;
        }

        // The label laid out anew (wrapped and measured) and filled with its
        // glyph quads; 1 when the last fill wrote every glyph's quad.
        public static float LayOutAndFill(int steps)
        {
            for (int s = 0; s < steps; ++s)
            {
                s_Label.MarkAsChanged();
                s_Vertices.Clear();
                s_Uvs.Clear();
                s_Colors.Clear();
                s_Label.FillGeometry(s_Vertices, s_Uvs, s_Colors);
            }
            return s_Vertices.count == 4 * s_GlyphQuads ? 1f : 0f;
        }

        // Baseline: a plain loop over the same characters, looking each up in
        // a dictionary of the glyphs and appending its quad's four vertices,
        // texture coordinates and colours; 1 when the last pass wrote a quad
        // for every character.
        public static float PlainGlyphLoop(int steps)
        {
            Color32 white = new Color32(255, 255, 255, 255);
            string text = s_Paragraph;
            for (int s = 0; s < steps; ++s)
            {
                s_Vertices.Clear();
                s_Uvs.Clear();
                s_Colors.Clear();
                int x = 0;
                for (int i = 0; i < text.Length; ++i)
                {
                    UIGlyph g;
                    if (!s_Glyphs.TryGetValue(text[i], out g))
                        continue;
                    float left = x + g.offsetX;
                    float right = left + g.width;
                    float top = -g.offsetY;
                    float bottom = top - g.height;
                    s_Vertices.Add(new Vector3(right, top, 0f));
                    s_Vertices.Add(new Vector3(right, bottom, 0f));
                    s_Vertices.Add(new Vector3(left, bottom, 0f));
                    s_Vertices.Add(new Vector3(left, top, 0f));
                    s_Uvs.Add(new Vector2(g.x + g.width, g.y));
                    s_Uvs.Add(new Vector2(g.x + g.width, g.y + g.height));
                    s_Uvs.Add(new Vector2(g.x, g.y + g.height));
                    s_Uvs.Add(new Vector2(g.x, g.y));
                    s_Colors.Add(white);
                    s_Colors.Add(white);
                    s_Colors.Add(white);
                    s_Colors.Add(white);
                    x += g.advance;
                }
            }
            return s_Vertices.count == 4 * Characters ? 1f : 0f;
        }

        // The label's text set to an equal text; 1 when the layout stayed clean.
        public static float SetSameText(int steps)
        {
            string layout = s_Label.layoutText;
            for (int s = 0; s < steps; ++s)
                s_Label.text = s_SameText;
            return !s_Label.needsLayout && ReferenceEquals(layout, s_Label.layoutText) ? 1f : 0f;
        }

        // Baseline: the one comparison of two equal 2,000-character strings;
        // 1 when they were equal every time.
        public static float CompareText(int steps)
        {
            int equal = 0;
            for (int s = 0; s < steps; ++s)
            {
                if (string.Equals(s_Paragraph, s_SameText))
                    ++equal;
            }
            return equal == steps ? 1f : 0f;
        }
    }
}
