using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIToolsColorTests
    {
        private static UIList<Color> Stack(params Color[] colors)
        {
            UIList<Color> list = new UIList<Color>();
            foreach (Color c in colors)
                list.Add(c);
            return list;
        }

        // Each row: the text, the symbol's index, and the length recognised
        // with a colour list holding white (the colour pushed is checked below).
        [TestCase("[ff0000]abc", 0, 8)]
        [TestCase("[FF0000]abc", 0, 8)]
        [TestCase("x[00ff7F]", 1, 8)]
        [TestCase("[fg0000]abc", 0, 0)]
        [TestCase("[zzzzzz]", 0, 0)]
        [TestCase("[ff0000", 0, 0)]
        [TestCase("[ff0000]", 1, 0)]
        [TestCase("[-]", 0, 3)]
        [TestCase("[-x", 0, 0)]
        [TestCase("[-", 0, 0)]
        [TestCase("[ab]", 0, 0)]
        public void ParseColorSymbol_RecognisesPushAndPopSymbols(string text, int index, int length)
        {
            UIList<Color> colors = Stack(Color.white);
            Assert.AreEqual(length, UITools.ParseColorSymbol(text, index, colors, false));
            Assert.AreEqual(length == 8 ? 2 : 1, colors.count);
        }

        [Test]
        public void APushedColourTakesTheAlphaOfTheLastOne()
        {
            UIList<Color> colors = Stack(Color.white);
            UITools.ParseColorSymbol("[ff0000]abc", 0, colors, false);
            Assert.AreEqual(new Color(1f, 0f, 0f, 1f), colors[1]);

            UIList<Color> faded = Stack(new Color(1f, 1f, 1f, 0.5f));
            UITools.ParseColorSymbol("[ff8000]", 0, faded, false);
            Assert.AreEqual(0.5f, faded[1].a);
            Assert.AreEqual(128f / 255f, faded[1].g, 1e-6f);

            UIList<Color> premultiplied = Stack(new Color(1f, 1f, 1f, 0.5f));
            UITools.ParseColorSymbol("[ff0000]", 0, premultiplied, true);
            Assert.AreEqual(0.5f, premultiplied[1].r, 1e-6f);
            Assert.AreEqual(0.25f, premultiplied[1].a, 1e-6f);

            // Without a base colour the symbol's colour is opaque.
            UIList<Color> empty = new UIList<Color>();
            Assert.AreEqual(8, UITools.ParseColorSymbol("[0000ff]", 0, empty, false));
            Assert.AreEqual(new Color(0f, 0f, 1f, 1f), empty[0]);
        }

        [Test]
        public void APopNeverRemovesTheBaseColour()
        {
            UIList<Color> one = Stack(Color.white);
            Assert.AreEqual(3, UITools.ParseColorSymbol("[-]", 0, one, false));
            Assert.AreEqual(1, one.count);

            UIList<Color> two = Stack(Color.white, Color.red);
            Assert.AreEqual(3, UITools.ParseColorSymbol("[-]", 0, two, false));
            Assert.AreEqual(1, two.count);
            Assert.AreEqual(Color.white, two[0]);
        }

        // Each row: the text and what is left of it.
        [TestCase("[ff0000][-]x", "x")]
        [TestCase("[zzzzzz]a", "a")]
        [TestCase("a[ff0000]b[-]c", "abc")]
        [TestCase("[[ff0000]x", "[x")]
        [TestCase("[-", "[-")]
        [TestCase("no symbols", "no symbols")]
        [TestCase("", "")]
        public void StripColorSymbols_RemovesEverySymbolWithoutCheckingDigits(string text, string expected)
        {
            Assert.AreEqual(expected, UITools.StripColorSymbols(text));
        }

        [Test]
        public void StripColorSymbols_KeepsNone()
        {
            Assert.IsNull(UITools.StripColorSymbols(null));
        }

        [Test]
        public void HexColoursRoundTrip()
        {
            Color c = UITools.ParseHexColor("#1a2B3c", 1);
            Assert.AreEqual(26f / 255f, c.r, 1e-6f);
            Assert.AreEqual(43f / 255f, c.g, 1e-6f);
            Assert.AreEqual(60f / 255f, c.b, 1e-6f);
            Assert.AreEqual(1f, c.a);
            Assert.AreEqual("1A2B3C", UITools.EncodeHexColor(c));
        }

        [Test]
        public void PremultiplyAlpha_ScalesTheChannelsOfATranslucentColourOnly()
        {
            Assert.AreEqual(new Color(0.25f, 0.5f, 0f, 0.5f), UITools.PremultiplyAlpha(new Color(0.5f, 1f, 0f, 0.5f)));
            Assert.AreEqual(new Color(0.5f, 1f, 0f, 1f), UITools.PremultiplyAlpha(new Color(0.5f, 1f, 0f, 1f)));
        }
    }
}
