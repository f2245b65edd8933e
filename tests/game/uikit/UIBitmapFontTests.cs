using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIBitmapFontTests : TextFixture
    {
        private static void SetStoredSubstitute(UIBitmapFont f, UIBitmapFont substitute)
        {
            typeof(UIBitmapFont)
                .GetField("m_Substitute",
                          System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance)
                .SetValue(f, substitute);
        }

        [Test]
        public void AFontWithASubstitute_AnswersWithTheSubstitutesValues_AndSetsThem()
        {
            UIBitmapFont front = NewFont("front", 20);
            front.spacingX = 7;
            front.substitute = font;

            Assert.AreSame(atlas.spriteMaterial, front.material);
            Assert.AreEqual(LineSize, front.lineSize);
            Assert.AreEqual(0, front.spacingX);
            Assert.AreSame(atlas, front.atlas);
            Assert.IsTrue(front.hasGlyphs, "its own glyphs");

            front.spacingX = 3;
            front.spacingY = 2;

            Assert.AreEqual(3, font.spacingX);
            Assert.AreEqual(2, font.spacingY);
            Assert.AreEqual(3, front.spacingX);
            front.substitute = null;
            Assert.AreEqual(7, front.spacingX, "its own value kept");
        }

        [Test]
        public void Substitutes_NeverPointAtEachOther_NorAtThemselves()
        {
            UIBitmapFont a = NewFont("a", LineSize);
            UIBitmapFont b = NewFont("b", LineSize);
            b.substitute = a;

            a.substitute = b;
            b.substitute = b;

            Assert.AreSame(b, a.substitute);
            Assert.IsNull(b.substitute, "the other link is cleared, and a font is no substitute of itself");
        }

        [Test]
        public void ALongerLoopOfSubstitutes_IsRefused_AndOneStoredInDataEndsAtTheChainLimit()
        {
            UIBitmapFont a = NewFont("a", 12);
            UIBitmapFont b = NewFont("b", 14);
            UIBitmapFont c = NewFont("c", 16);
            a.substitute = b;
            b.substitute = c;

            c.substitute = a;

            Assert.IsNull(c.substitute);
            Assert.AreEqual(1, TestLog.CountContaining(UIBitmapFont.CycleError, TestLog.Error));
            Assert.AreEqual(16, a.lineSize);

            // A loop as stored data could hold it, past the setter's checks.
            SetStoredSubstitute(c, a);
            Assert.That(a.lineSize, Is.EqualTo(12).Or.EqualTo(14).Or.EqualTo(16));
            Assert.That(a.lineSize, Is.EqualTo(12).Or.EqualTo(14).Or.EqualTo(16));
            Assert.AreEqual(1, TestLog.CountContaining(UIBitmapFont.ChainTooLongError, TestLog.Error),
                            "once per font");
            Assert.IsTrue(UIBitmapFont.AreRelated(c, b));
        }

        // Each row: the value given, the pixel scale stored.
        [TestCase(10f, 4f)]
        [TestCase(0.1f, 0.25f)]
        [TestCase(2f, 2f)]
        [TestCase(float.PositiveInfinity, 4f)]
        [TestCase(float.NaN, 1f)]
        public void PixelScale_OfAFontWithoutAtlas_IsClamped(float given, float stored)
        {
            UIBitmapFont own = NewFont("own", LineSize);

            own.pixelScale = given;

            Assert.AreEqual(stored, own.pixelScale);
        }

        [Test]
        public void PixelScale_OfAnAtlasFont_IsTheAtlasPixelSize()
        {
            font.pixelScale = 2f;

            Assert.AreEqual(2f, atlas.pixelSize);
            Assert.AreEqual(2f, font.pixelScale);
        }

        // Each row: the size given, the dynamic size stored.
        [TestCase(2, 4)]
        [TestCase(200, 128)]
        [TestCase(int.MinValue, 4)]
        [TestCase(24, 24)]
        public void DynamicSize_IsClamped(int given, int stored)
        {
            font.dynamicSize = given;

            Assert.AreEqual(stored, font.dynamicSize);
        }

        [Test]
        public void TextureRect_OfAPaddedSprite_WidensByThePadding_AndTrimsTheGlyphsOnce()
        {
            UIAtlasSprite padded = Sprite("padded font", new Rect(16f, 0f, 40f, 16f), new Rect(16f, 0f, 40f, 16f));
            padded.paddingLeft = 0.1f;
            atlas.spriteList.Add(padded);
            UIBitmapFont f = NewFont("padded", LineSize);
            f.atlas = atlas;
            f.glyphSpriteName = "padded font";
            // A glyph reaching 2 texels out on the left of the sprite's own area.
            UIGlyph a = f.fontData.FindGlyph('a');
            a.x = 2;
            a.width = 8;

            Rect r = f.textureRect;

            // The sprite's 40 texels widened by 4 on the left: x 12 to 56 of 64.
            Assert.AreEqual(12f / 64f, r.xMin, 1e-6f);
            Assert.AreEqual(56f / 64f, r.xMax, 1e-6f);
            Assert.AreEqual(0.5f, r.yMin, 1e-6f);
            Assert.AreEqual(1f, r.yMax, 1e-6f);
            Assert.AreEqual(4, a.x, "trimmed to the sprite");
            Assert.AreEqual(6, a.width);
            Assert.AreEqual(GlyphOffset + 2, a.offsetX);
            Assert.AreEqual(r, f.textureRect);
            Assert.AreEqual(4, a.x, "trimmed once");
            Assert.AreEqual(6, a.width);
        }

        [Test]
        public void TextureRect_OfAFontWithAResolvedSprite_CannotBeSet()
        {
            Rect before = font.textureRect;

            font.textureRect = new Rect(0.5f, 0.5f, 0.25f, 0.25f);

            Assert.AreEqual(before, font.textureRect);
            UIBitmapFont own = NewFont("own", LineSize);
            own.textureRect = new Rect(0.5f, 0.5f, 0.25f, 0.25f);
            Assert.AreEqual(new Rect(0.5f, 0.5f, 0.25f, 0.25f), own.textureRect);
        }

        [Test]
        public void AGlyphSpriteTheAtlasLacks_IsCleared_AndTheFontKeepsItsStoredRectangle()
        {
            UIBitmapFont f = NewFont("lost", LineSize);
            f.textureRect = new Rect(0f, 0.5f, 0.5f, 0.5f);
            f.atlas = atlas;
            f.glyphSpriteName = "no such sprite";

            Assert.IsNull(f.sprite);
            Assert.IsNull(f.glyphSpriteName);
            Assert.AreEqual(new Rect(0f, 0.5f, 0.5f, 0.5f), f.textureRect);
        }

        [Test]
        public void AGlyphSpriteNamedLikeTheFontObject_IsFoundByThatName()
        {
            atlas.spriteList.Add(Sprite("Named font", new Rect(0f, 0f, 32f, 32f), new Rect(0f, 0f, 32f, 32f)));
            UIBitmapFont f = NewFont("Named font", LineSize);
            f.atlas = atlas;
            f.glyphSpriteName = "missing";

            // The rectangle is worked out as the sprite is first looked up.
            Assert.AreEqual(new Rect(0f, 0f, 0.5f, 1f), f.textureRect);
            Assert.AreEqual("Named font", f.sprite.name);
        }

        [Test]
        public void SettingTheAtlasToNone_KeepsTheAtlasMaterialAndTextureArea()
        {
            atlas.spriteList.Add(Sprite("half", new Rect(0f, 0f, 32f, 32f), new Rect(0f, 0f, 32f, 32f)));
            font.glyphSpriteName = "half";
            Rect area = font.textureRect;

            font.atlas = null;

            Assert.AreSame(atlas.spriteMaterial, font.material);
            Assert.AreEqual(area, font.textureRect);
            Assert.AreEqual(new Rect(0f, 0f, 0.5f, 1f), area);
        }

        // Each row: the symbols in list order, the text, the sequence found at 0.
        [TestCase(Smile, BigSmile, ":))x", Smile)]
        [TestCase(BigSmile, Smile, ":))x", BigSmile)]
        [TestCase(BigSmile, Smile, ":)x", Smile)]
        [TestCase(Smile, BigSmile, ":(", null)]
        public void FindSymbolAt_TakesTheFirstListedSymbolThatMatches(string first, string second, string text,
                                                                      string found)
        {
            font.symbolList.Clear();
            font.symbolList.Add(Symbol(first, "tile"));
            font.symbolList.Add(Symbol(second, "framed"));

            UIBitmapSymbol symbol = font.FindSymbolAt(text, 0, text.Length);

            Assert.AreEqual(found, symbol != null ? symbol.sequence : null);
        }

        [Test]
        public void FindSymbolAt_SkipsASymbolWhoseSpriteIsMissing_AndASequenceLongerThanTheRest()
        {
            font.symbolList.Clear();
            font.symbolList.Add(Symbol(Smile, "no such sprite"));
            font.symbolList.Add(Symbol(":", "white"));

            Assert.AreEqual(":", font.FindSymbolAt(":)", 0, 2).sequence);
            Assert.AreEqual(":", font.FindSymbolAt("a:", 1, 2).sequence, "one character left");
            Assert.IsNull(font.FindSymbolAt("a:", 0, 2));
        }

        [Test]
        public void Symbols_TakeTheirPlacementFromTheSprite_AndAreValidOnlyWithATexture()
        {
            // "padded": 8 x 8 texels at (32, 0), paddings 0.25 left and 0.125 top.
            UIBitmapSymbol s = Symbol("*", "padded");

            Assert.IsTrue(s.Validate(atlas));

            Assert.AreEqual(2, s.offsetX);
            Assert.AreEqual(1, s.offsetY);
            Assert.AreEqual(8, s.width);
            Assert.AreEqual(8, s.height);
            Assert.AreEqual(10, s.advance);
            Assert.AreEqual(new Rect(0.5f, 0.75f, 0.125f, 0.25f), s.uvRect);
            UIAtlas bare = NewObject("bare").AddComponent<UIAtlas>();
            bare.spriteList.Add(Sprite("padded", new Rect(32f, 0f, 8f, 8f), new Rect(32f, 0f, 8f, 8f)));
            UIBitmapSymbol untextured = Symbol("*", "padded");
            Assert.IsFalse(untextured.Validate(bare));
            Assert.IsFalse(untextured.isValid);
            Assert.IsFalse(Symbol("*", "").Validate(atlas));
            Assert.IsFalse(Symbol("*", "padded").Validate(null));
        }

        [Test]
        public void SymbolEdits_DefineDropAndRenameOnTheFontsOwnList()
        {
            font.DefineSymbol("<3", "white");
            UIBitmapSymbol heart = font.LookupSymbol("<3", false);
            Assert.AreEqual("white", heart.spriteName);
            Assert.IsTrue(font.ReferencesSprite("white"));
            Assert.IsTrue(font.ReferencesSprite(FontSprite));
            Assert.IsFalse(font.ReferencesSprite("padded"));
            Assert.IsFalse(font.ReferencesSprite(""));

            font.ChangeSymbolSequence("<3", "<33");
            Assert.AreEqual(3, heart.length, "the new sequence's length");
            Assert.AreSame(heart, font.FindSymbolAt("<33", 0, 3));

            font.DropSymbol("<33");
            Assert.IsNull(font.LookupSymbol("<33", false));
            Assert.IsFalse(font.ReferencesSprite("white"));
        }

        [Test]
        public void GlyphData_FindsCreatesTrimsAndKernsGlyphs()
        {
            UIBitmapFontData data = new UIBitmapFontData();
            Assert.IsFalse(data.isValid);
            Assert.IsNull(data.FindGlyph(65));
            UIGlyph a = data.FindGlyph(65, true);
            Assert.AreSame(a, data.FindGlyph(65));
            Assert.AreEqual(1, data.glyphTotal);

            a.StoreKerning(66, -2);
            a.StoreKerning(66, -3);
            Assert.AreEqual(new[] { 66, -3 }, a.kerning.ToArray());
            Assert.AreEqual(-3, a.KerningAfter(66));
            Assert.AreEqual(0, a.KerningAfter(67));
            Assert.AreEqual(0, new UIGlyph().KerningAfter(66));

            a.x = -2;
            a.y = 3;
            a.width = 20;
            a.height = 4;
            data.Trim(0, 0, 10, 10);
            // From x 0 (cut 2 on the left) to the right edge at 10.
            Assert.AreEqual(new[] { 0, 3, 10, 4, 2, 0 }, new[] { a.x, a.y, a.width, a.height, a.offsetX, a.offsetY });

            data.Clear();
            Assert.AreEqual(0, data.glyphTotal);
            Assert.IsNull(data.FindGlyph(65));
        }

        [Test]
        public void GlyphData_WithTwoGlyphsOfOneCode_FindsTheFirst()
        {
            UIBitmapFontData data = new UIBitmapFontData();
            UIGlyph first = new UIGlyph();
            first.index = 65;
            first.advance = 1;
            UIGlyph second = new UIGlyph();
            second.index = 65;
            second.advance = 2;
            data.glyphs.Add(first);
            data.glyphs.Add(second);
            data.glyphs.Add(null);

            Assert.AreSame(first, data.FindGlyph(65));
        }

        [Test]
        public void NotifyChanged_RelaysOutTheLabelsOfRelatedFontsOnly()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UIBitmapFont front = NewFont("front", LineSize);
            front.substitute = font;
            UITextWidget ofFront = NewLabel(panel.gameObject, front, "front");
            UITextWidget ofFont = NewLabel(panel.gameObject, font, "font");
            UITextWidget unrelated = NewLabel(panel.gameObject, NewFont("other", LineSize), "other");
            RunFrames(1);
            // The label of a font without material joins no panel: it is laid out here.
            unrelated.LayOutText();
            Assert.IsFalse(ofFront.needsLayout);
            Assert.IsFalse(ofFont.needsLayout);

            font.NotifyChanged();

            Assert.IsTrue(ofFront.needsLayout);
            Assert.IsTrue(ofFont.needsLayout);
            Assert.IsFalse(unrelated.needsLayout);
            Assert.AreSame(front, ofFront.font, "the same font again");
            Assert.IsFalse(panel.widgets.Contains(ofFont), "left its panel to be batched again");
            RunFrames(1);
            Assert.IsTrue(panel.widgets.Contains(ofFont), "back in its panel");
        }

        [Test]
        public void MarkAsDirty_OfAnAtlas_RefreshesTheFontsAndLabelsThatDrawFromIt()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UITextWidget label = NewLabel(panel.gameObject, font, "ab");
            UIBitmapFont own = NewFont("own", LineSize);
            UITextWidget ownLabel = NewLabel(panel.gameObject, own, "ab");
            RunFrames(1);
            Assert.IsFalse(label.needsLayout);
            ownLabel.LayOutText();
            // The glyphs move to another sprite of the same name.
            atlas.GetSprite(FontSprite).name = "old";
            atlas.spriteList.Add(Sprite(FontSprite, new Rect(0f, 0f, 32f, 32f), new Rect(0f, 0f, 32f, 32f)));

            atlas.MarkAsDirty();

            Assert.AreSame(atlas, font.atlas);
            Assert.AreEqual(new Rect(0f, 0f, 0.5f, 1f), font.textureRect, "resolved again by name");
            Assert.IsTrue(label.needsLayout);
            Assert.IsFalse(ownLabel.needsLayout, "a font without the atlas stays");
        }

        [Test]
        public void AreRelated_ByChainOrByTheDynamicFontsFirstName()
        {
            UIBitmapFont a = NewFont("a", LineSize);
            UIBitmapFont b = NewFont("b", LineSize);
            Assert.IsFalse(UIBitmapFont.AreRelated(a, b));
            Assert.IsFalse(UIBitmapFont.AreRelated(a, null));
            Assert.IsTrue(UIBitmapFont.AreRelated(a, a));
            a.substitute = b;
            Assert.IsTrue(UIBitmapFont.AreRelated(b, a));
            Assert.IsTrue(a.LeadsTo(b));
            Assert.IsFalse(b.LeadsTo(a));
            a.substitute = null;

            // Both engine fonts name the file's family first.
            Font first = KeepAsset(TestFonts.NewDynamicFont(TestFonts.DejaVuSans, "first", 16, null));
            Font second = KeepAsset(TestFonts.NewDynamicFont(TestFonts.DejaVuSans, "second", 16, null));
            Assert.IsNotNull(first, "DejaVu Sans is installed");
            a.dynamicFont = first;
            b.dynamicFont = second;
            Assert.IsTrue(UIBitmapFont.AreRelated(a, b));
            second.fontNames = new[] { "Another family", "DejaVu Sans" };
            Assert.IsFalse(UIBitmapFont.AreRelated(a, b));
        }

        [Test]
        public void PrepareCharacters_OfADynamicFont_MeasuresTheBaselineAndRequestsTheText_ButNotForAnEmptyText()
        {
            Font engineFont = KeepAsset(TestFonts.NewDynamicFont(TestFonts.DejaVuSans, "DejaVu Test", 16, null));
            UIBitmapFont dynamic = NewFont("dynamic", LineSize);
            dynamic.dynamicFont = engineFont;
            dynamic.dynamicSize = 20;
            CharacterInfo info;

            dynamic.PrepareCharacters("");
            dynamic.PrepareCharacters(null);

            Assert.AreEqual(0f, dynamic.dynamicBaseline);
            Assert.IsFalse(engineFont.GetCharacterInfo('j', out info, 20, 0), "nothing requested");
            Assert.IsTrue(dynamic.usesDynamicFont);
            Assert.AreEqual(20, dynamic.lineSize);

            dynamic.PrepareCharacters("Q");

            Assert.IsTrue(engineFont.GetCharacterInfo('Q', out info, 20, 0));
            Assert.IsTrue(engineFont.GetCharacterInfo('j', out info, 20, 0));
            Assert.AreEqual(20f + info.vert.y + info.vert.height, dynamic.dynamicBaseline);
            Assert.Greater(dynamic.dynamicBaseline, 10f, "the baseline lies in the lower half of the line");
            Assert.Less(dynamic.dynamicBaseline, 20f);
        }

        [Test]
        public void ADynamicFontsMaterial_IsItsOwnWithTheEngineFontsTexture_ElseTheEngineFonts()
        {
            Material engineMaterial = NewMaterial("engine font", "UIKit/Text", null);
            Font engineFont = KeepAsset(TestFonts.NewDynamicFont(TestFonts.DejaVuSans, "DejaVu Test", 16,
                                                                  engineMaterial));
            UIBitmapFont dynamic = NewFont("dynamic", LineSize);
            dynamic.dynamicFont = engineFont;
            Assert.AreSame(engineMaterial, dynamic.material);
            Assert.IsNotNull(dynamic.dynamicFontTexture);

            Material own = NewMaterial("own", "UIKit/Text", null);
            dynamic.material = own;

            Assert.AreSame(own, dynamic.material);
            Assert.AreSame(engineMaterial.mainTexture, own.mainTexture, "the engine font's texture carried over");
            Assert.AreSame(dynamic.dynamicFontTexture, dynamic.texture);
            Assert.IsFalse(dynamic.usesPremultipliedAlpha);
            dynamic.dynamicFont = null;
            Assert.IsNull(dynamic.material, "a font leaving its engine font drops its material");
        }
    }
}
