using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // The revealer on labels of the monospace test font, in frames of 5 ms.
    [TestFixture]
    public class UITextRevealerTests : TextFixture
    {
        private const float kFrame = 0.005f;

        // The real time of each frame in which the label's text grew, with
        // the text it then showed, until the revealer is gone.
        private List<KeyValuePair<float, string>> Reveal(UITextWidget label, UITextRevealer revealer)
        {
            List<KeyValuePair<float, string>> steps = new List<KeyValuePair<float, string>>();
            string shown = label.text;
            for (int frame = 0; frame < 2000 && revealer != null; ++frame)
            {
                RunFrame(kFrame);
                if (label.text == shown)
                    continue;
                shown = label.text;
                steps.Add(new KeyValuePair<float, string>(Time.realtimeSinceStartup, shown));
            }
            Assert.IsTrue(revealer == null, "the revealer removes itself at the end");
            return steps;
        }

        [Test]
        public void EachCharacterAppearsAfterTheDelay_FourTimesAsLongAfterASentenceEndOrALineBreak()
        {
            const string text = "Hi. Yo!\nA?Bc";
            UITextWidget label = NewLabel(null, font, text);
            UITextRevealer revealer = label.gameObject.AddComponent<UITextRevealer>();

            List<KeyValuePair<float, string>> steps = Reveal(label, revealer);

            Assert.AreEqual(text.Length, steps.Count);
            for (int i = 0; i < steps.Count; ++i)
                Assert.AreEqual(text.Substring(0, i + 1), steps[i].Value);
            for (int i = 1; i < steps.Count; ++i)
            {
                char before = text[i - 1];
                float delay = ".!?\n".IndexOf(before) >= 0 ? 0.1f : 0.025f;
                float gap = steps[i].Key - steps[i - 1].Key;
                Assert.That(gap, Is.InRange(delay - 1e-4f, delay + kFrame + 1e-4f), "after '" + before + "'");
            }
            Assert.AreEqual(text, label.text, "the label keeps the text");
        }

        [Test]
        public void TheTextIsWrappedFirst_AndItsCodesAndSymbolsAreShownAsTyped()
        {
            // 40-pixel lines hold four monospace characters.
            UITextWidget label = NewLabel(null, font, "[ff0000]ab cd" + Smile);
            label.lineWidth = 40;
            label.gameObject.AddComponent<UITextRevealer>().charactersPerSecond = 1000;

            RunFrames(40);

            Assert.IsFalse(label.interpretCodes);
            Assert.AreEqual(UIBitmapFont.UISymbolMode.Off, label.symbolMode);
            string wrapped;
            font.WrapToLines("[ff0000]ab cd" + Smile, out wrapped, 4f, 0f, 0, false, UIBitmapFont.UISymbolMode.Off);
            StringAssert.Contains("\n", wrapped);
            Assert.AreEqual(wrapped, label.text);
        }

        [Test]
        public void ASpeedBelowOne_CountsAsOnePerSecond()
        {
            UITextWidget label = NewLabel(null, font, "ab");
            UITextRevealer revealer = label.gameObject.AddComponent<UITextRevealer>();
            revealer.charactersPerSecond = 0;

            RunFrame(0.02f);
            Assert.AreEqual("a", label.text);
            Assert.AreEqual(1, revealer.charactersPerSecond);
            RunFrame(0.3f);
            RunFrame(0.3f);
            Assert.AreEqual("a", label.text, "the next waits a second");
            RunFrame(0.3f);
            RunFrame(0.3f);
            Assert.AreEqual("ab", label.text);
        }

        [Test]
        public void WithoutALabel_ItWaitsAndDoesNothing()
        {
            UITextRevealer revealer = NewObject("bare").AddComponent<UITextRevealer>();

            RunFrames(3);

            Assert.IsTrue(revealer != null);
            Assert.AreEqual(0, TestLog.Count());
        }
    }
}
