using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UISpriteFlipbookTests : WidgetFixture
    {
        [TearDown]
        public void PlayAgain()
        {
            TestPlaying.Set(true);
        }

        // Frames of the test atlas named as their width in texels: run2 is
        // 2 wide, run10 10 and run1 1, all 4 high; beside them walk1 and Run3.
        private UISpriteFlipbook NewFlipbook(string prefix)
        {
            atlas.spriteList.Add(Sprite("run2", new Rect(0f, 0f, 2f, 4f), new Rect(0f, 0f, 2f, 4f)));
            atlas.spriteList.Add(Sprite("walk1", new Rect(0f, 0f, 1f, 4f), new Rect(0f, 0f, 1f, 4f)));
            atlas.spriteList.Add(Sprite("run10", new Rect(0f, 0f, 10f, 4f), new Rect(0f, 0f, 10f, 4f)));
            atlas.spriteList.Add(Sprite("Run3", new Rect(0f, 0f, 3f, 4f), new Rect(0f, 0f, 3f, 4f)));
            atlas.spriteList.Add(Sprite("run1", new Rect(0f, 0f, 1f, 4f), new Rect(0f, 0f, 1f, 4f)));
            UIWidgetPanel panel = NewPanel("panel", 0);
            UISpriteWidget sprite = NewSprite(panel.gameObject, "white", 8f, 8f, Vector3.zero);
            UISpriteFlipbook book = sprite.gameObject.AddComponent<UISpriteFlipbook>();
            book.framePrefix = prefix;
            return book;
        }

        private static string Shown(UISpriteFlipbook book)
        {
            return book.sprite.spriteName + "@" + book.sprite.transform.localScale.x;
        }

        [Test]
        public void TheFrames_AreTheSpritesOfThePrefix_InNameOrder()
        {
            UISpriteFlipbook book = NewFlipbook("run");
            RunFrames(1);

            CollectionAssert.AreEqual(new[] { "run1", "run10", "run2" }, book.frameNames);
            book.framePrefix = string.Empty;
            CollectionAssert.AreEqual(new[] { "framed", "padded", "run1", "run10", "run2", "Run3", "tile", "walk1",
                                              "white" }, book.frameNames, "no prefix: every sprite");
        }

        [Test]
        public void AtThirtyFramesASecond_AFrameOfATenth_AdvancesOneFrame_AndEachIsSizedToItsSprite()
        {
            UISpriteFlipbook book = NewFlipbook("run");
            List<string> shown = new List<string>();

            for (int i = 0; i < 4; ++i)
            {
                RunFrame(0.1f);
                shown.Add(Shown(book));
            }

            // The first advance shows the second frame; the start's kept its sprite.
            CollectionAssert.AreEqual(new[] { "run10@10", "run2@2", "run1@1", "run10@10" }, shown);
        }

        [Test]
        public void WithoutRepeat_TheLastFrameStays_AndRestartShowsTheFirstAtOnce()
        {
            UISpriteFlipbook book = NewFlipbook("run");
            book.repeat = false;
            RunFrames(1);
            book.frameRate = 10;

            RunFrame(0.15f);
            RunFrame(0.15f);
            RunFrame(0.15f);
            RunFrame(0.15f);

            Assert.IsFalse(book.isPlaying);
            Assert.AreEqual(0, book.frameIndex);
            Assert.AreEqual("run2@2", Shown(book), "the last frame stays");
            book.Restart();
            Assert.IsTrue(book.isPlaying);
            Assert.AreEqual("run1@1", Shown(book));
        }

        [Test]
        public void TheSamePrefixAgain_KeepsTheFrames_AndANewOneCollectsThemAgain()
        {
            UISpriteFlipbook book = NewFlipbook("run");
            RunFrames(1);
            atlas.spriteList.Add(Sprite("run3", new Rect(0f, 0f, 3f, 4f), new Rect(0f, 0f, 3f, 4f)));

            book.framePrefix = "run";
            Assert.AreEqual(3, book.frameCount);
            book.framePrefix = "ru";
            Assert.AreEqual(4, book.frameCount);
        }

        // Each row: the prefix, the frame rate and whether the application
        // plays; none of them advances.
        [TestCase("walk", 30, true, "a single frame")]
        [TestCase("none", 30, true, "no frame")]
        [TestCase("run", 0, true, "no frame rate")]
        [TestCase("run", 30, false, "not playing")]
        public void NothingAdvances_WithoutTwoFramesARateOrPlay(string prefix, int rate, bool playing, string why)
        {
            UISpriteFlipbook book = NewFlipbook(prefix);
            book.frameRate = rate;
            RunFrames(1);
            TestPlaying.Set(playing);

            RunFrame(0.1f);
            RunFrame(0.1f);

            Assert.AreEqual("white@8", Shown(book), why);
            Assert.AreEqual(0, book.frameIndex, why);
        }
    }
}
