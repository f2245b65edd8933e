using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIAtlasTests : WidgetFixture
    {
        private UIAtlas NewEmptyAtlas(string name)
        {
            return NewObject(name).AddComponent<UIAtlas>();
        }

        [Test]
        public void ARedirectedAtlas_AnswersWithItsReplacementsData()
        {
            UIAtlas front = NewEmptyAtlas("front");
            front.spriteList.Add(Sprite("own", new Rect(0f, 0f, 4f, 4f), new Rect(0f, 0f, 4f, 4f)));
            front.replacement = atlas;
            atlas.pixelSize = 2f;

            Assert.AreSame(atlas.GetSprite("framed"), front.GetSprite("framed"));
            Assert.IsNull(front.GetSprite("own"));
            Assert.AreSame(atlas.spriteMaterial, front.spriteMaterial);
            Assert.AreSame(atlasTexture, front.texture);
            Assert.AreEqual(2f, front.pixelSize);
            Assert.AreEqual(new[] { "white", "framed", "tile", "padded" }, front.GetListOfSprites().ToArray());
            Assert.AreSame(atlas.spriteList, front.spriteList);
            Assert.IsTrue(front.References(atlas));
            Assert.IsFalse(atlas.References(front));
            Assert.IsTrue(UIAtlas.CheckIfRelated(atlas, front));
        }

        // The chain ends before a replacement that was destroyed: its
        // reference is still set, but the engine calls it null.
        [Test]
        public void AReplacementThatWasDestroyed_EndsTheChainBeforeIt()
        {
            UIAtlas front = NewEmptyAtlas("front");
            UIAtlas middle = NewEmptyAtlas("middle");
            UIAtlas back = NewEmptyAtlas("back");
            UIAtlasSprite own = Sprite("own", new Rect(0f, 0f, 4f, 4f), new Rect(0f, 0f, 4f, 4f));
            UIAtlasSprite inMiddle = Sprite("middle", new Rect(0f, 0f, 2f, 2f), new Rect(0f, 0f, 2f, 2f));
            UIAtlasSprite inBack = Sprite("back", new Rect(0f, 0f, 1f, 1f), new Rect(0f, 0f, 1f, 1f));
            front.spriteList.Add(own);
            middle.spriteList.Add(inMiddle);
            back.spriteList.Add(inBack);
            front.replacement = middle;
            middle.replacement = back;
            Assert.AreSame(inBack, front.GetSprite("back"));

            Object.DestroyImmediate(back);
            Assert.AreSame(inMiddle, front.GetSprite("middle"), "the chain ends at the middle atlas");
            Assert.IsNull(front.GetSprite("back"));
            Assert.AreSame(middle.spriteList, front.spriteList);

            Object.DestroyImmediate(middle);
            Assert.AreSame(own, front.GetSprite("own"), "the atlas answers for itself again");
            Assert.AreEqual(new[] { "own" }, front.GetListOfSprites().ToArray());
        }

        [Test]
        public void Replacements_NeverLoop()
        {
            UIAtlas a = NewEmptyAtlas("a");
            UIAtlas b = NewEmptyAtlas("b");
            UIAtlas c = NewEmptyAtlas("c");

            a.replacement = a;
            Assert.IsNull(a.replacement, "an atlas never replaces itself");

            b.replacement = a;
            a.replacement = b;
            Assert.AreSame(b, a.replacement);
            Assert.IsNull(b.replacement, "the other side's link is cleared first");

            b.replacement = c;
            c.replacement = a;
            Assert.IsNull(c.replacement, "a longer loop is refused");
            Assert.AreEqual(1, TestLog.CountContaining(UIAtlas.CycleError, TestLog.Error));
            Assert.AreSame(c, b.replacement);
        }

        // Each row: the pixel size asked for and the one stored.
        [TestCase(10f, 4f)]
        [TestCase(0.1f, 0.25f)]
        [TestCase(1.5f, 1.5f)]
        public void ThePixelSize_StaysWithinAQuarterAndFour(float asked, float stored)
        {
            atlas.pixelSize = asked;
            Assert.AreEqual(stored, atlas.pixelSize);
        }

        // Each row: the search text and the names listed.
        [TestCase("button BLUE", new[] { "Button_Blue_Big", "blue_button" })]
        [TestCase("BUTTON_BLUE_BIG", new[] { "Button_Blue_Big" })]
        [TestCase("red  button", new[] { "button_red" })]
        [TestCase("", new[] { "Button_Blue_Big", "blue_button", "button_red" })]
        [TestCase("green", new string[0])]
        public void SearchingSprites_ListsTheExactNameIgnoringCase_ElseEveryNameWithAllTheWords(string match,
                                                                                               string[] names)
        {
            UIAtlas searched = NewEmptyAtlas("searched");
            foreach (string name in new[] { "Button_Blue_Big", "blue_button", "", "button_red" })
                searched.spriteList.Add(Sprite(name, new Rect(0f, 0f, 1f, 1f), new Rect(0f, 0f, 1f, 1f)));

            Assert.AreEqual(names, searched.GetListOfSprites(match).ToArray());
        }

        [Test]
        public void SearchingSprites_LowerCasesTheSameWayInATurkishCulture()
        {
            System.Globalization.CultureInfo before = System.Threading.Thread.CurrentThread.CurrentCulture;
            System.Threading.Thread.CurrentThread.CurrentCulture = new System.Globalization.CultureInfo("tr-TR");
            try
            {
                UIAtlas searched = NewEmptyAtlas("searched");
                searched.spriteList.Add(Sprite("ICON_wide", new Rect(0f, 0f, 1f, 1f), new Rect(0f, 0f, 1f, 1f)));

                Assert.AreEqual(new[] { "ICON_wide" }, searched.GetListOfSprites("icon wide").ToArray());
            }
            finally
            {
                System.Threading.Thread.CurrentThread.CurrentCulture = before;
            }
        }

        // Unnamed and missing records ahead of a named one are passed over,
        // and an empty name finds none of them.
        [Test]
        public void GetSprite_MatchesNamesExactly_AndNeverAnEmptyName()
        {
            UIAtlas unnamedFirst = NewEmptyAtlas("unnamed first");
            Rect r = new Rect(0f, 0f, 8f, 8f);
            unnamedFirst.spriteList.Add(Sprite(null, r, r));
            unnamedFirst.spriteList.Add(null);
            unnamedFirst.spriteList.Add(Sprite(string.Empty, r, r));
            UIAtlasSprite framed = Sprite("framed", r, r);
            unnamedFirst.spriteList.Add(framed);
            Assert.AreSame(framed, unnamedFirst.GetSprite("framed"));
            foreach (UIAtlas searched in new[] { atlas, unnamedFirst })
            {
                Assert.AreEqual("framed", searched.GetSprite("framed").name, searched.name);
                Assert.IsNull(searched.GetSprite("Framed"), searched.name);
                Assert.IsNull(searched.GetSprite(""), searched.name);
                Assert.IsNull(searched.GetSprite(null), searched.name);
            }
        }

        [Test]
        public void ThePremultipliedAnswer_ComesFromTheShadersName_AndIsKeptUntilTheMaterialIsReplaced()
        {
            UIAtlas premultiplied = NewEmptyAtlas("premultiplied");
            Material material = NewMaterial("pm", PremultipliedShader, atlasTexture);
            premultiplied.spriteMaterial = material;
            Assert.IsTrue(premultiplied.premultipliedAlpha, "a first material is examined too");

            material.shader = Shader.Find(TransparentShader);
            Assert.IsTrue(premultiplied.premultipliedAlpha, "kept");

            premultiplied.spriteMaterial = NewMaterial("plain", TransparentShader, atlasTexture);
            Assert.IsFalse(premultiplied.premultipliedAlpha);
            Assert.IsFalse(atlas.premultipliedAlpha);
        }

        [Test]
        public void ChangingTheUnit_ConvertsEverySpritesRectangles_BackAndForth()
        {
            atlas.coordinates = UIAtlas.UIAtlasCoordinates.TexCoords;

            UIAtlasSprite framed = atlas.GetSprite("framed");
            Assert.AreEqual(Rect.MinMaxRect(0.125f, 0.5f, 0.375f, 1f), framed.outer);
            Assert.AreEqual(Rect.MinMaxRect(0.1875f, 0.625f, 0.3125f, 0.875f), framed.inner);

            atlas.coordinates = UIAtlas.UIAtlasCoordinates.Pixels;

            Assert.AreEqual(new Rect(8f, 0f, 16f, 16f), framed.outer);
            Assert.AreEqual(new Rect(12f, 4f, 8f, 8f), framed.inner);
        }

        [Test]
        public void ChangingTheUnitWithoutATexture_LogsAndLeavesTheSpritesAlone()
        {
            UIAtlas bare = NewEmptyAtlas("bare");
            bare.spriteList.Add(Sprite("s", new Rect(1f, 2f, 3f, 4f), new Rect(1f, 2f, 3f, 4f)));

            bare.coordinates = UIAtlas.UIAtlasCoordinates.TexCoords;

            Assert.AreEqual(UIAtlas.UIAtlasCoordinates.Pixels, bare.coordinates);
            Assert.AreEqual(new Rect(1f, 2f, 3f, 4f), bare.GetSprite("s").outer);
            Assert.AreEqual(1, TestLog.CountContaining(UIAtlas.NoTextureError, TestLog.Error));
        }

        [Test]
        public void MarkAsDirty_RefreshesTheSpritesOfRelatedAtlases()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UIAtlas front = NewEmptyAtlas("front");
            front.replacement = atlas;
            UISpriteWidget sprite = NewSprite(panel.gameObject, "white", 8f, 8f, Vector3.zero);
            sprite.atlas = front;
            UIAtlas unrelated = NewAtlas("unrelated", TransparentShader, atlasTexture);
            UISpriteWidget other = NewSprite(panel.gameObject, "white", 8f, 8f, Vector3.zero);
            other.atlas = unrelated;
            RunFrames(1);

            atlas.GetSprite("framed").name = "white";
            atlas.GetSprite("white").name = "old white";
            atlas.MarkAsDirty();

            Assert.AreSame(front, sprite.atlas, "the same atlas again");
            Assert.AreEqual(new Rect(8f, 0f, 16f, 16f), sprite.ResolveSprite().outer, "resolved again by name");
            Assert.AreEqual("white", other.ResolveSprite().name);
            Assert.AreSame(unrelated.GetSprite("white"), other.ResolveSprite(), "an unrelated atlas's sprite stays");
            RunFrames(1);
            Assert.AreSame(panel, sprite.panel, "back in its panel");
        }

        [Test]
        public void ALoopInStoredReplacements_EndsAtTheChainLimit_WithOneError()
        {
            UIAtlas a = NewEmptyAtlas("a");
            UIAtlas b = NewEmptyAtlas("b");
            b.replacement = a;
            // A loop as stored data could hold it, past the setter's checks.
            typeof(UIAtlas).GetField("m_Replacement", System.Reflection.BindingFlags.NonPublic |
                                                          System.Reflection.BindingFlags.Instance).SetValue(a, b);

            Assert.AreEqual(0, a.GetListOfSprites().Count);
            Assert.IsNull(a.GetSprite("x"));
            Assert.AreEqual(1, TestLog.CountContaining(UIAtlas.ChainTooLongError, TestLog.Error), "once per atlas");
            Assert.AreEqual(1f, b.pixelSize);
            Assert.AreEqual(2, TestLog.CountContaining(UIAtlas.ChainTooLongError, TestLog.Error));
            Assert.IsTrue(a.References(b));
            Assert.IsTrue(UIAtlas.CheckIfRelated(b, a));
        }
    }
}
