using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIBitmapFontLayoutTests : TextFixture
    {
        private static readonly Color32 White = new Color32(255, 255, 255, 255);

        [Test]
        public void AGlyphQuad_RunsTopRightBottomRightBottomLeftTopLeft_InUnitsOfTheLineSize()
        {
            Vector2[] uvs;
            Color32[] colors;
            Vector3[] v = Print(font, "ab", out uvs, out colors);

            Assert.AreEqual(8, v.Length);
            // The second glyph: the pen at 10, drawn from 11 to 19 and 1 to 9 down.
            AssertNear(new[] { new Vector3(1.9f, -0.1f, 0f), new Vector3(1.9f, -0.9f, 0f), new Vector3(1.1f, -0.9f, 0f),
                               new Vector3(1.1f, -0.1f, 0f) },
                       new[] { v[4], v[5], v[6], v[7] }, "the second quad");
            // Texels (0, 0, 8, 8) of the 64 x 32 atlas, v up from the bottom.
            Assert.AreEqual(new[] { new Vector2(0.125f, 1f), new Vector2(0.125f, 0.75f), new Vector2(0f, 0.75f),
                                    new Vector2(0f, 1f) },
                            new[] { uvs[4], uvs[5], uvs[6], uvs[7] });
            AssertColor(White, colors[7], "the print colour");
        }

        [Test]
        public void ColourCodes_RecolourWhatFollows_AndPopBackToTheCallersColour()
        {
            Vector2[] uvs;
            Color32[] colors;

            Vector3[] coded = Print(font, "[ff0000]a[-]b", out uvs, out colors);

            Assert.AreEqual(8, coded.Length, "two quads");
            AssertColor(new Color32(255, 0, 0, 255), colors[0], "after the code");
            AssertColor(White, colors[4], "after the pop");
            Assert.AreEqual(new[] { 0, 10 }, Pens(coded), "codes take no room");

            Vector3[] plain = Print(font, "[ff0000]a[-]b", false, UIBitmapFont.UISymbolMode.White,
                                    UIBitmapFont.UITextAlignment.Left, 0, out uvs, out colors);
            Assert.AreEqual(13 * 4, plain.Length, "every character drawn without codes");
            for (int i = 0; i < colors.Length; ++i)
                AssertColor(White, colors[i], "plain text keeps the caller's colour");
        }

        // Each row: the text, the quads drawn, the colour of the last quad.
        [TestCase("[zzzzzz]", 8, "FFFFFF")]
        [TestCase("[-]a", 1, "FFFFFF")]
        [TestCase("[00ff00][-][-]a", 1, "FFFFFF")]
        [TestCase("[00FF00][0000ff]a[-]b", 2, "00FF00")]
        [TestCase("[00ff0]a", 8, "FFFFFF")]
        [TestCase("a[", 2, "FFFFFF")]
        public void MalformedCodesPrintAsText_AndPopsKeepTheBottomColour(string text, int quads, string lastColor)
        {
            Vector2[] uvs;
            Color32[] colors;

            Vector3[] v = Print(font, text, out uvs, out colors);

            Assert.AreEqual(quads * 4, v.Length);
            Assert.AreEqual(lastColor, UITools.EncodeHexColor(colors[colors.Length - 1]));
        }

        [Test]
        public void APackedGlyph_CarriesItsChannelInTheVertexColour()
        {
            Vector2[] uvs;
            Color32[] colors;

            Print(font, "a" + PackedGlyph, out uvs, out colors);

            AssertColor(new Color(1f, 0.49f, 0.49f, 0.49f), colors[4], "red channel, print colour white");
            AssertColor(White, colors[0], "an all-channel glyph");
        }

        [Test]
        public void Kerning_MovesTheGlyphAfterItsPair_AndCountsInTheMeasure()
        {
            Vector3[] v = Print(font, "AVA");

            Assert.AreEqual(new[] { 0, 10 + KerningAV, 20 + KerningAV }, Pens(v));
            Assert.AreEqual((30f + KerningAV) / LineSize,
                            font.MeasureText("AVA", false, UIBitmapFont.UISymbolMode.Off).x, 1e-6f);
            Assert.AreEqual(new[] { 0, 0 }, Pens(Print(font, "A\nV")), "a line break ends the pair");
        }

        [Test]
        public void Symbols_DrawAsTheirSprites_WhiteOrTinted_AndAsGlyphsWhenOff()
        {
            Vector2[] uvs;
            Color32[] colors;
            Color32 red = new Color32(255, 0, 0, 128);
            UIList<Vector3> v = new UIList<Vector3>();
            UIList<Vector2> u = new UIList<Vector2>();
            UIList<Color32> c = new UIList<Color32>();

            font.WriteGlyphQuads("a:)b", red, v, u, c, true, UIBitmapFont.UISymbolMode.White,
                                 UIBitmapFont.UITextAlignment.Left, 0, false);

            Assert.AreEqual(12, v.count, "a, the symbol, b");
            // "tile": 8 x 8 texels at (24, 0), no padding; placed at the pen.
            AssertNear(new[] { new Vector3(1.8f, 0f, 0f), new Vector3(1f, -0.8f, 0f) }, new[] { v[4], v[6] },
                       "the symbol's corners");
            Assert.AreEqual(new Vector2(0.5f, 1f), u[4]);
            Assert.AreEqual(new Vector2(0.375f, 0.75f), u[6]);
            AssertColor(new Color32(255, 255, 255, 128), c[4], "white with the text's alpha");
            Assert.AreEqual(1.9f, v[10].x, 1e-6f, "b follows the symbol's advance of 8");

            Print(font, "a:)b", true, UIBitmapFont.UISymbolMode.Tinted, UIBitmapFont.UITextAlignment.Left, 0, out uvs,
                  out colors);
            AssertColor(White, colors[4], "tinted: the print colour");
            Assert.AreEqual(16, Print(font, "a:)b", true, UIBitmapFont.UISymbolMode.Off,
                                      UIBitmapFont.UITextAlignment.Left, 0, out uvs, out colors).Length);
            Assert.AreEqual(16, Print(font, "a:)b", false, UIBitmapFont.UISymbolMode.White,
                                      UIBitmapFont.UITextAlignment.Left, 0, out uvs, out colors).Length);
        }

        [Test]
        public void AFontWithoutGlyphs_LogsPrintsNothingAndMeasuresZero()
        {
            UIBitmapFont empty = NewObject("empty").AddComponent<UIBitmapFont>();

            Assert.AreEqual(0, Print(empty, "abc").Length);

            Assert.AreEqual(1, TestLog.CountContaining(UIBitmapFont.NoGlyphsError, TestLog.Error));
            Assert.AreEqual(Vector2.zero, empty.MeasureText("abc", true, UIBitmapFont.UISymbolMode.White));
            Assert.AreEqual(0, Print(font, null).Length, "a null text prints nothing");
            Assert.AreEqual(Vector2.zero, font.MeasureText("", true, UIBitmapFont.UISymbolMode.White));
        }

        [Test]
        public void ASubstitutedFont_PrintsWithItsSubstitute()
        {
            UIBitmapFont front = NewObject("front").AddComponent<UIBitmapFont>();
            front.substitute = font;

            Assert.AreEqual(8, Print(front, "ab").Length);
            Assert.AreEqual(new Vector2(2f, 1f), front.MeasureText("ab", true, UIBitmapFont.UISymbolMode.White));
            string wrapped;
            Assert.IsTrue(front.WrapToLines("ab ab", out wrapped, 2f, 0f, 0));
            Assert.AreEqual("ab\nab", wrapped);
        }

        [Test]
        public void MeasureText_OfTwoLines_IsTheWiderLineAndTwoLineHeights_WithoutTheCodes()
        {
            font.spacingY = 2;

            Vector2 size = font.MeasureText("abc\n[ff0000]abcde[-]", true, UIBitmapFont.UISymbolMode.White);

            Assert.AreEqual(5f, size.x, 1e-6f);
            Assert.AreEqual(2f * (LineSize + 2) / LineSize, size.y, 1e-6f);
            Assert.AreEqual(18f / LineSize, font.MeasureText("a:)", true, UIBitmapFont.UISymbolMode.White).x,
                            1e-6f, "a symbol measures its width");
            Assert.AreEqual(1f, font.MeasureText("a[zzzzzz]", true, UIBitmapFont.UISymbolMode.White).x, 1e-6f,
                            "the measure strips every bracketed six");
        }

        // Each row: the text, the box (units of the line size), the line limit,
        // the result and whether it fitted.
        [TestCase("abc def", 4f, 0f, 0, "abc\ndef", true)]
        [TestCase("abcdefgh", 3f, 0f, 0, "abc\ndef\ngh", true)]
        [TestCase("ab cd ef", 5f, 0f, 1, "ab cd ", true)]
        [TestCase("ab cd ef", 2f, 0f, 2, "ab\ncd ", true)]
        [TestCase("ab cd ef", 2f, 2f, 0, "ab\ncd ", false)]
        [TestCase("ab\ncd\nef", 0f, 0f, 2, "ab\ncd", true)]
        [TestCase("ab\ncd", 0f, 0f, 1, "ab", true)]
        [TestCase("[ff0000]abcd[-]", 4f, 0f, 0, "[ff0000]abcd[-]", true)]
        [TestCase("[zzzzzz]", 4f, 0f, 0, "[zzz\nzzz]", true)]
        [TestCase("ab", 0.05f, 0f, 0, "", false)]
        [TestCase("ab", 0f, 0.5f, 0, "", false)]
        [TestCase("ab", -1f, 0f, 0, "", false)]
        [TestCase("ab cd", float.PositiveInfinity, 0f, 0, "ab cd", true)]
        [TestCase("ab cd", 1e30f, 1e30f, 0, "ab cd", true)]
        [TestCase("ab cd", float.NaN, 0f, 0, "", false)]
        [TestCase("", 4f, 0f, 0, "", true)]
        public void WrapToLines_BreaksAtSpacesThenInsideWords(string text, float width, float height, int maxLines,
                                                               string expected, bool fits)
        {
            string result;

            bool fitted = font.WrapToLines(text, out result, width, height, maxLines, true);

            Assert.AreEqual(expected, result);
            Assert.AreEqual(fits, fitted);
        }

        [Test]
        public void WrapToLines_KeepsSymbolsWhole()
        {
            string result;

            font.WrapToLines("ab:)cd", out result, 3f, 0f, 0, true, UIBitmapFont.UISymbolMode.White);

            // The symbol advances 8: "ab" and the symbol fill 28 of 30 pixels.
            Assert.AreEqual("ab:)\ncd", result);
        }

        // Each row: the alignment, the line width and printed width (pixels),
        // the distance the line moves (units of the 10-pixel line).
        [TestCase(UIBitmapFont.UITextAlignment.Center, 101, 50, 2.65f)]
        [TestCase(UIBitmapFont.UITextAlignment.Center, 100, 50, 2.5f)]
        [TestCase(UIBitmapFont.UITextAlignment.Center, 40, 50, 0f)]
        [TestCase(UIBitmapFont.UITextAlignment.Right, 100, 50, 5f)]
        [TestCase(UIBitmapFont.UITextAlignment.Right, 40, 50, 0f)]
        [TestCase(UIBitmapFont.UITextAlignment.Left, 100, 50, 0f)]
        public void AlignLine_MovesTheLineIntoItsWidth(UIBitmapFont.UITextAlignment alignment, int lineWidth,
                                                       int printed, float moved)
        {
            UIList<Vector3> v = new UIList<Vector3>();
            v.Add(new Vector3(9f, 0f, 0f));
            v.Add(new Vector3(1f, 2f, 3f));

            font.AlignLine(v, 1, alignment, printed, lineWidth);

            Assert.AreEqual(9f, v[0].x, "before the start");
            Assert.AreEqual(1f + moved, v[1].x, 1e-6f);
            Assert.AreEqual(2f, v[1].y);
        }

        [Test]
        public void Printing_AlignsEveryLineWithinTheLineWidth()
        {
            Vector2[] uvs;
            Color32[] colors;

            Vector3[] v = Print(font, "abc\na", true, UIBitmapFont.UISymbolMode.White,
                                UIBitmapFont.UITextAlignment.Right, 50, out uvs, out colors);

            Assert.AreEqual(new[] { 20, 30, 40, 40 }, Pens(v));
            Assert.AreEqual(-1.1f, v[12].y, 1e-6f, "the second line one line down");
        }

        // Each row: the text, the width (units of the line size), the tail.
        [TestCase("abcdef", 3f, "def")]
        [TestCase("abcdef", 3.04f, "def")]
        [TestCase("abcdef", 10f, "abcdef")]
        [TestCase("abcdef", 0.04f, "abcdef")]
        [TestCase("AVAV", 2f, "AV")]
        [TestCase("a\u00e9b", 2f, "a\u00e9b")]
        public void TailThatFits_TakesCharactersFromTheEnd(string text, float width, string tail)
        {
            Assert.AreEqual(tail, font.TailThatFits(text, width, false, UIBitmapFont.UISymbolMode.Off));
        }

        [Test]
        public void ADynamicFont_PrintsItsCharactersQuadsTopRightTopLeftBottomLeftBottomRight()
        {
            Font engineFont = KeepAsset(TestFonts.NewDynamicFont(TestFonts.DejaVuSans, "DejaVu Test", 16, null));
            UIBitmapFont dynamic = NewObject("dynamic").AddComponent<UIBitmapFont>();
            dynamic.dynamicFont = engineFont;
            dynamic.dynamicSize = 16;
            dynamic.PrepareCharacters("Tq");
            Vector2[] uvs;
            Color32[] colors;

            Vector3[] v = Print(dynamic, "Tq", out uvs, out colors);

            CharacterInfo t;
            CharacterInfo q;
            Assert.IsTrue(engineFont.GetCharacterInfo('T', out t, 16, 0));
            Assert.IsTrue(engineFont.GetCharacterInfo('q', out q, 16, 0));
            Assert.AreEqual(8, v.Length);
            float s = 1f / 16f;
            float baseline = dynamic.dynamicBaseline;
            float left = s * ((int)t.width + q.vert.x);
            float top = -s * (-(q.vert.height + q.vert.y) + baseline);
            float right = left + s * q.vert.width;
            float bottom = top - s * q.vert.height;
            Vector3[] expected = { new Vector3(right, top, 0f), new Vector3(left, top, 0f),
                                   new Vector3(left, bottom, 0f), new Vector3(right, bottom, 0f) };
            for (int i = 0; i < 4; ++i)
            {
                Assert.AreEqual(expected[i].x, v[4 + i].x, 1e-5f, "corner " + i + " x");
                Assert.AreEqual(expected[i].y, v[4 + i].y, 1e-5f, "corner " + i + " y");
            }
            Vector2 u0 = new Vector2(q.uv.x, q.uv.y);
            Vector2 u1 = new Vector2(q.uv.x + q.uv.width, q.uv.y + q.uv.height);
            Vector2[] expectedUvs = q.flipped
                                        ? new[] { new Vector2(u0.x, u1.y), u0, new Vector2(u1.x, u0.y), u1 }
                                        : new[] { new Vector2(u1.x, u0.y), u0, new Vector2(u0.x, u1.y), u1 };
            Assert.AreEqual(expectedUvs, new[] { uvs[4], uvs[5], uvs[6], uvs[7] });
            Assert.AreEqual((int)t.width + (int)q.width,
                            Mathf.RoundToInt(16f * dynamic.MeasureText("Tq", false, UIBitmapFont.UISymbolMode.Off).x));
            Assert.AreEqual(1f, dynamic.MeasureText("", false, UIBitmapFont.UISymbolMode.Off).y,
                            "an empty text is one empty line");
        }
    }
}
