using System.Reflection;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UITextWidgetTests : TextFixture
    {
        private const string Words = "aaaaaaaaaa bbbbbbbbbb cccccccccc";

        private static void SetField(object target, string name, object value)
        {
            typeof(UITextWidget).GetField(name, BindingFlags.NonPublic | BindingFlags.Instance).SetValue(target, value);
        }

        // What the engine calls after it rebuilt the font's texture.
        private static void RebuildTexture(Font engineFont)
        {
            typeof(Font).GetMethod("InvokeFontTextureRebuildCallback_Internal",
                                   BindingFlags.NonPublic | BindingFlags.Instance)
                .Invoke(engineFont, null);
        }

        private Font NewEngineFont()
        {
            Font engineFont = KeepAsset(TestFonts.NewDynamicFont(TestFonts.DejaVuSans, "DejaVu Test", 16,
                                                                 NewMaterial("dynamic", "UIKit/Text", null)));
            Assert.IsNotNull(engineFont, "DejaVu Sans is installed");
            return engineFont;
        }

        [Test]
        public void NullOrEmptyText_ClearsTheText_AndMarksTheLayoutEveryTime()
        {
            UITextWidget label = NewLabel(null, font, "abc");
            foreach (string cleared in new[] { null, "", null })
            {
                label.LayOutText();
                Assert.IsFalse(label.needsLayout);

                label.text = cleared;

                Assert.AreEqual("", label.text);
                Assert.IsTrue(label.needsLayout, "marked for " + (cleared == null ? "null" : "empty"));
            }
        }

        [Test]
        public void TheSameTextAgain_MarksNothing_AndAnEscapedLineBreakBecomesOne()
        {
            UITextWidget label = NewLabel(null, font, "abc");
            label.LayOutText();

            label.text = new string(new[] { 'a', 'b', 'c' });

            Assert.IsFalse(label.needsLayout);
            label.text = "a\\nb";
            Assert.AreEqual("a\nb", label.text);
            Assert.IsTrue(label.needsLayout);
            label.LayOutText();
            label.text = "a\\nb";
            Assert.IsFalse(label.needsLayout, "the same text once the escape is read");

            // Text loaded with the label still holds its escape: the equal text
            // set again is read and replaces it.
            UITextWidget loaded = NewObject("loaded").AddComponent<UITextWidget>();
            SetField(loaded, "m_Text", "c\\nd");
            loaded.text = "c\\nd";
            Assert.AreEqual("c\nd", loaded.text);
        }

        [Test]
        public void AMaskedLabel_ShowsTheMaskForEveryCharacter_ButTheLastWithRevealLastChar()
        {
            UITextWidget label = NewLabel(null, font, "abcd");
            label.maxLines = 3;

            label.masked = true;

            Assert.AreEqual("****", label.layoutText);
            Assert.AreEqual(1, label.maxLines, "masking forces one line");
            Assert.IsFalse(label.interpretCodes, "and switches codes off");
            label.revealLastChar = true;
            Assert.AreEqual("***d", label.layoutText);
            label.maxLines = 2;
            Assert.IsFalse(label.masked, "several lines switch masking off");
            label.masked = true;
            label.interpretCodes = true;
            Assert.IsFalse(label.masked, "codes switch masking off");
            label.masked = true;
            label.multipleLines = true;
            Assert.IsFalse(label.masked);
            Assert.AreEqual(0, label.maxLines);
        }

        // Each row: the box's height in pixels, the scale the label shrinks to
        // from 10 within a line width of 100 pixels (the three ten-letter words
        // need three lines up to a scale of 6).
        [TestCase(20, 6f)]
        [TestCase(30, 10f)]
        public void FitByShrinking_LowersTheScaleByWholePixelsUntilTheTextFits(int maxHeight, float scale)
        {
            UITextWidget label = NewLabel(null, font, Words);
            label.lineWidth = 100;
            label.maxHeight = maxHeight;

            label.fitByShrinking = true;
            Vector2 size = label.relativeSize;

            Assert.AreEqual(new Vector3(scale, scale, 1f), label.transform.localScale);
            Assert.AreEqual(100f / scale, size.x, 1e-4f, "at least the line width");
            Assert.AreEqual(Mathf.Max(3f, maxHeight / scale), size.y, 1e-4f, "three lines, or the box's height");
        }

        [Test]
        public void FitByShrinking_StopsAtAScaleOfOne_WhenTheTextNeverFits()
        {
            UITextWidget label = NewLabel(null, font, new string('a', 300));
            label.lineWidth = 100;
            label.maxHeight = 5;

            label.fitByShrinking = true;
            Vector2 size = label.relativeSize;

            Assert.AreEqual(Vector3.one, label.transform.localScale);
            Assert.AreEqual(100f, size.x, 1e-4f);
            // Laid out last at a scale of 2: two lines of 50 letters.
            Assert.AreEqual(new string('a', 50) + "\n" + new string('a', 50), label.layoutText);
        }

        [Test]
        public void FitByShrinking_WithThreeLinesOfRoom_WrapsEachWordOnItsOwnLine()
        {
            UITextWidget label = NewLabel(null, font, Words);
            label.lineWidth = 100;
            label.maxHeight = 20;
            label.fitByShrinking = true;

            Assert.AreEqual("aaaaaaaaaa\nbbbbbbbbbb\ncccccccccc", label.layoutText);
        }

        [Test]
        public void AnOutline_DrawsFourTintedCopiesUnderTheText_AndAShadowOne()
        {
            UITextWidget label = NewLabel(null, font, "ab");
            label.color = new Color(1f, 1f, 1f, 0.5f);
            Vector2[] plainUvs;
            Color32[] plainColors;
            Vector3[] plain = Fill(label, out plainUvs, out plainColors);

            label.effect = UITextWidget.UITextEffect.Outline;
            label.effectOffset = new Vector2(2f, 1f);
            Vector2[] uvs;
            Color32[] colors;
            Vector3[] outlined = Fill(label, out uvs, out colors);

            Assert.AreEqual(5 * plain.Length, outlined.Length);
            // The offsets in units of the 10-pixel line: the first copy right
            // and down, then left and up, right and up, left and down.
            Vector2[] moves = { new Vector2(0.2f, -0.1f), new Vector2(-0.2f, 0.1f), new Vector2(0.2f, 0.1f),
                                new Vector2(-0.2f, -0.1f), Vector2.zero };
            for (int block = 0; block < 5; ++block)
            {
                for (int i = 0; i < plain.Length; ++i)
                {
                    int at = block * plain.Length + i;
                    Vector3 expected = plain[i] + (Vector3)moves[block];
                    AssertNear(new[] { expected }, new[] { outlined[at] }, "block " + block);
                    Assert.AreEqual(plainUvs[i], uvs[at]);
                    AssertColor(block < 4 ? new Color32(0, 0, 0, 127) : plainColors[i], colors[at],
                                "block " + block);
                }
            }

            label.effect = UITextWidget.UITextEffect.DropShadow;
            Vector3[] shadowed = Fill(label);
            Assert.AreEqual(2 * plain.Length, shadowed.Length);
            AssertNear(plain, Copy(shadowed, plain.Length, plain.Length), "the text over its shadow");
        }

        private static Vector3[] Copy(Vector3[] from, int start, int count)
        {
            Vector3[] part = new Vector3[count];
            System.Array.Copy(from, start, part, 0, count);
            return part;
        }

        // Each row: the effect offset given, the offset drawn (pixels).
        [TestCase(float.NaN, 1f, 0f, 1f)]
        [TestCase(1e9f, -1e9f, 64f, -64f)]
        [TestCase(float.NegativeInfinity, 3f, -64f, 3f)]
        public void AnOutsizedEffectOffset_IsClamped(float x, float y, float drawnX, float drawnY)
        {
            UITextWidget label = NewLabel(null, font, "a");
            Vector3[] plain = Fill(label);
            label.effect = UITextWidget.UITextEffect.DropShadow;

            label.effectOffset = new Vector2(x, y);
            Vector3[] shadowed = Fill(label);

            Assert.AreEqual(drawnX / LineSize, shadowed[0].x - plain[0].x, 1e-5f);
            Assert.AreEqual(-drawnY / LineSize, shadowed[0].y - plain[0].y, 1e-5f);
        }

        // Each row: the pivot, the left edge of the first glyph (units).
        [TestCase(UIWidget.UIWidgetPivot.Right, 9.05f)]
        [TestCase(UIWidget.UIWidgetPivot.BottomRight, 9.05f)]
        [TestCase(UIWidget.UIWidgetPivot.Center, 4.55f)]
        [TestCase(UIWidget.UIWidgetPivot.Left, 0.05f)]
        public void ThePivotsColumn_AlignsTheTextWithinItsLineWidth(UIWidget.UIWidgetPivot pivot, float left)
        {
            UIBitmapFont big = NewFont("big", 20);
            big.atlas = atlas;
            UITextWidget label = NewLabel(null, big, "ab");
            label.lineWidth = 200;
            label.pivot = pivot;

            Vector3[] v = Fill(label);

            // Width RoundToInt(10 x 20) = 200 pixels, the two glyphs 20 of them.
            Assert.AreEqual(10f, label.relativeSize.x);
            Assert.AreEqual(left, v[2].x, 1e-5f);
        }

        [Test]
        public void EffectTint_MarksTheLayoutOnlyWithAnEffect()
        {
            UITextWidget label = NewLabel(null, font, "a");
            label.LayOutText();

            label.effectTint = Color.red;

            Assert.IsFalse(label.needsLayout);
            label.effect = UITextWidget.UITextEffect.Outline;
            label.LayOutText();
            label.effectTint = Color.green;
            Assert.IsTrue(label.needsLayout);
        }

        [Test]
        public void OlderData_MovesItsLineWidthAndSingleLineFlagAtStart()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UITextWidget label = NewLabel(panel.gameObject, font, "a");
            SetField(label, "m_LegacyLineWidth", 120.5f);
            SetField(label, "m_LegacyMultiLine", false);

            RunFrames(1);

            Assert.AreEqual(120, label.lineWidth);
            Assert.AreEqual(1, label.maxLines);
            Assert.IsFalse(label.multipleLines);
        }

        [Test]
        public void ALabelWithoutFont_HasNoMaterialAndDrawsNothing()
        {
            UITextWidget label = NewLabel(null, font, "abc");
            label.font = null;

            Assert.IsNull(label.material);
            Assert.AreEqual(Vector2.one, label.relativeSize);
            Assert.AreEqual(0, Fill(label).Length);
            Assert.IsNull(label.layoutText);
            label.SnapToPixels();
            Assert.AreEqual(new Vector3(10f, 10f, 1f), label.transform.localScale, "the widget's own snapping");
        }

        // Each row: the x scale a label is given.
        [TestCase(0f)]
        [TestCase(float.NaN)]
        [TestCase(float.PositiveInfinity)]
        public void AScaleThatIsNoPositiveNumber_IsRepairedToTheLineSize(float x)
        {
            UITextWidget label = NewLabel(null, font, "abc");
            label.transform.localScale = new Vector3(x, 10f, 1f);

            label.LayOutText();

            Assert.AreEqual(Vector2.one, label.relativeSize);
            Assert.AreEqual(new Vector3(LineSize, LineSize, 1f), label.transform.localScale);
            Assert.AreEqual("abc", label.layoutText, "laid out again at the repaired scale");
            Assert.AreEqual(new Vector2(3f, 1f), label.relativeSize);
        }

        [Test]
        public void AnOutsizedScale_ShrinksFromItsLimit()
        {
            UITextWidget label = NewLabel(null, font, Words);
            label.transform.localScale = new Vector3(1e9f, 1e9f, 1f);
            label.lineWidth = 100;
            label.maxHeight = 20;

            label.fitByShrinking = true;
            label.LayOutText();

            Assert.AreEqual(6f, label.transform.localScale.x);
        }

        // Each row: the atlas's pixel size, the position before, after.
        [TestCase(1f, 3.8f, -2.2f, 0.6f, 4f, -2f, 1f)]
        [TestCase(1f, 2.75f, 2.8f, 0f, 2f, 3f, 0f)]
        [TestCase(2f, 3.8f, -3f, 0f, 4f, -4f, 0f)]
        public void SnapToPixels_PutsTheLabelOnTheFontsPixelGrid(float pixelSize, float x, float y, float z,
                                                                  float snappedX, float snappedY, float snappedZ)
        {
            atlas.pixelSize = pixelSize;
            UITextWidget label = NewLabel(null, font, "a");
            label.transform.localPosition = new Vector3(x, y, z);

            label.SnapToPixels();

            Assert.AreEqual(new Vector3(snappedX, snappedY, snappedZ), label.transform.localPosition);
            Assert.AreEqual(new Vector3(LineSize * pixelSize, LineSize * pixelSize, 1f), label.transform.localScale);
        }

        [Test]
        public void CodesNotInterpreted_ShowAsPlainText_SoTextFromOthersCannotRecolourTheLabel()
        {
            const string chat = "[ff0000]System[-] hi";
            UITextWidget label = NewLabel(null, font, chat);
            label.interpretCodes = false;
            Color32[] colors;
            Vector2[] uvs;

            Vector3[] v = Fill(label, out uvs, out colors);

            Assert.AreEqual((chat.Length - 1) * 4, v.Length, "every character but the space");
            foreach (Color32 c in colors)
                AssertColor(new Color32(255, 255, 255, 255), c, "the label's own colour");
            Assert.AreEqual(chat.Length, label.relativeSize.x, 1e-5f, "measured as characters");
            label.interpretCodes = true;
            Assert.AreEqual(8 * 4, Fill(label, out uvs, out colors).Length);
            AssertColor(new Color32(255, 0, 0, 255), colors[0], "codes of the game's own lines");
        }

        [Test]
        public void TheFillsColour_IsFadedByThePanel_AndPremultipliedForAPremultipliedFont()
        {
            UIAtlas premultiplied = NewAtlas("premultiplied", PremultipliedShader, atlasTexture);
            premultiplied.spriteList.Add(Sprite(FontSprite, new Rect(0f, 0f, AtlasWidth, AtlasHeight),
                                                new Rect(0f, 0f, AtlasWidth, AtlasHeight)));
            UIBitmapFont f = NewFont("premultiplied font", LineSize);
            f.atlas = premultiplied;
            UIWidgetPanel panel = NewPanel("panel", 0);
            UITextWidget label = NewLabel(panel.gameObject, f, "a");
            label.color = new Color(1f, 0.5f, 0f, 1f);
            panel.alpha = 0.5f;
            Color32[] colors;
            Vector2[] uvs;

            Fill(label, out uvs, out colors);

            AssertColor(new Color(0.5f, 0.25f, 0f, 0.5f), colors[0], "premultiplied by the faded alpha");
            Assert.AreSame(premultiplied.spriteMaterial, label.material);
        }

        [Test]
        public void ALabelOfADynamicFont_LaysOutAgainWhenTheEngineRebuildsTheTexture_WhileEnabled()
        {
            Font engineFont = NewEngineFont();
            UIBitmapFont dynamic = NewFont("dynamic", LineSize);
            dynamic.dynamicFont = engineFont;
            UITextWidget label = NewLabel(null, dynamic, "abc");
            label.LayOutText();

            RebuildTexture(engineFont);

            Assert.IsTrue(label.needsLayout);
            label.enabled = false;
            label.LayOutText();
            RebuildTexture(engineFont);
            Assert.IsFalse(label.needsLayout, "a disabled label does not follow the font");
            label.font = null;
            label.font = dynamic;
            label.enabled = true;
            Assert.AreEqual(1, engineFont.textureRebuildCallback.GetInvocationList().Length, "followed once");
            label.font = font;
            Assert.IsNull(engineFont.textureRebuildCallback, "another font ends the following");
        }
    }
}
