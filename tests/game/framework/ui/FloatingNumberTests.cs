using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.UI
{
    [TestFixture]
    public class FloatingNumberTests : WindowFixture
    {
        private const float kDigitWidth = 24f;

        // A digit prefab as the game's: a panel on its root, which the fade
        // takes, the sign sprite, then the first digit at x 100, sized by its
        // scale.
        private static GameObject DigitPrefab()
        {
            GameObject prefab = TestPrefabs.New("Digits");
            prefab.AddComponent<UIWidgetPanel>();
            GameObject sign = new GameObject("Sign");
            sign.transform.parent = prefab.transform;
            sign.AddComponent<UISpriteWidget>();
            GameObject digit = new GameObject("Digit");
            digit.transform.parent = prefab.transform;
            digit.transform.localPosition = new Vector3(100f, 4f, 0f);
            digit.transform.localScale = new Vector3(kDigitWidth, 30f, 1f);
            digit.AddComponent<UISpriteWidget>();
            // Active, as the game's prefab asset: its copies come out active.
            prefab.SetActive(true);
            return prefab;
        }

        private FloatingNumber NewNumber()
        {
            FloatingNumber number = NewObject("Number").AddComponent<FloatingNumber>();
            number.digitPrefab = Keep(DigitPrefab());
            return number;
        }

        // The digit sprites under the root, left to right, as name@x.
        private static List<string> Digits(GameObject root)
        {
            var digits = new List<KeyValuePair<float, string>>();
            UISpriteWidget[] sprites = root.GetComponentsInChildren<UISpriteWidget>(true);
            for (int i = 1; i < sprites.Length; ++i)
            {
                Transform t = sprites[i].transform;
                Assert.AreEqual(kDigitWidth, t.localScale.x, "every digit is as wide as the first");
                digits.Add(new KeyValuePair<float, string>(t.localPosition.x, sprites[i].spriteName));
            }
            digits.Sort((a, b) => a.Key.CompareTo(b.Key));
            return digits.ConvertAll(d => d.Value + "@" + d.Key);
        }

        [Test]
        public void MinusThreeHundredFive_InStyleA_ShowsTheSignAndThreeDigitsCentredOnTheFirstDigit()
        {
            FloatingNumber number = NewNumber();
            GameObject holder = NewObject("Holder");
            number.Show(new FloatingNumberData(true, -305), holder);

            GameObject root = number.numberRoot;
            Assert.AreSame(holder.transform, root.transform.parent);
            Assert.AreEqual(FloatingNumber.RootDepth, root.transform.localPosition.z);
            Assert.AreEqual(number.signSpriteA, root.GetComponentsInChildren<UISpriteWidget>(true)[0].spriteName);
            // Half a width apart, the first moved left by a quarter width per further digit.
            float step = kDigitWidth * 0.5f;
            float first = 100f - step;
            Assert.AreEqual(new[] { number.digitPrefixA + "3@" + first, number.digitPrefixA + "0@" + (first + step),
                                    number.digitPrefixA + "5@" + (first + 2 * step) },
                            Digits(root).ToArray());
        }

        [Test]
        public void TheNumber_RisesThirtyAfterATenth_AndFadesOutFromEightTenths()
        {
            FloatingNumber number = NewNumber();
            GameObject holder = NewObject("Holder");
            number.Show(new FloatingNumberData(true, -305), holder);
            GameObject root = number.numberRoot;
            UIWidgetPanel panel = root.GetComponent<UIWidgetPanel>();
            float y0 = root.transform.localPosition.y;

            UIPositionTween rise = root.GetComponent<UIPositionTween>();
            Assert.AreEqual(UITweener.UITweenEasing.Linear, rise.method);
            Assert.AreEqual(new Vector3(0f, 30f, 0f), rise.to - rise.from);
            UIAlphaTween fade = root.GetComponent<UIAlphaTween>();
            Assert.AreEqual(1f, fade.from);
            Assert.AreEqual(0f, fade.to);

            TestFrames.Run(0.05f);
            Assert.AreEqual(y0, root.transform.localPosition.y, "still waiting for its delay");
            TestFrames.Run(0.05f, 11);
            Assert.AreEqual(y0 + 15f, root.transform.localPosition.y, 1.6f, "half way up at 0.6 s");
            Assert.AreEqual(1f, panel.alpha, "the fade waits until 0.8 s");
            TestFrames.Run(0.05f, 7);
            Assert.AreEqual(0.5f, panel.alpha, 0.13f, "half faded at 1 s");
            TestFrames.Run(0.05f, 10);

            Assert.AreEqual(y0 + 30f, root.transform.localPosition.y);
            Assert.AreEqual(0f, panel.alpha, "the panel that every drawn digit joins");
            Assert.IsFalse(rise.enabled);
            Assert.IsFalse(fade.enabled);
        }

        [Test]
        public void StyleB_UsesItsOwnSpritesAndASingleDigitStaysWhereItWas()
        {
            FloatingNumber number = NewNumber();
            number.Show(new FloatingNumberData(false, 7), NewObject("Holder"));
            Assert.AreEqual(number.signSpriteB,
                            number.numberRoot.GetComponentsInChildren<UISpriteWidget>(true)[0].spriteName);
            Assert.AreEqual(new[] { number.digitPrefixB + "7@100" }, Digits(number.numberRoot).ToArray());
        }

        [Test]
        public void TheSmallestInt_ShowsItsWholeMagnitude()
        {
            FloatingNumber number = NewNumber();
            number.Show(new FloatingNumberData(true, int.MinValue), NewObject("Holder"));
            List<string> digits = Digits(number.numberRoot);
            Assert.AreEqual("2147483648".Length, digits.Count);
            Assert.IsTrue(digits[digits.Count - 1].StartsWith(number.digitPrefixA + "8@"));
        }

        [Test]
        public void WithoutAHolder_OnlyTheRecordIsKept()
        {
            FloatingNumber number = NewNumber();
            number.Show(new FloatingNumberData(true, 12), null);
            Assert.AreEqual(12, number.data.value);
            Assert.IsNull(number.numberRoot);
        }

        [Test]
        public void TheNumberGoesAfterTwoSeconds_AndHideTakesTheDigitsAfterAThird()
        {
            FloatingNumber number = NewNumber();
            number.Show(new FloatingNumberData(true, 42), NewObject("Holder"));
            GameObject root = number.numberRoot;
            number.Hide();
            Frame();
            Assert.IsTrue(root != null, "a quarter second: the digits stay");
            Frame();
            Assert.IsTrue(root == null, "half a second: the digits are gone");
            for (int i = 0; i < 5; ++i)
                Frame();
            Assert.IsTrue(number != null, "1.75 s: the number stays");
            Frame();
            Frame();
            Assert.IsTrue(number == null, "2.25 s: the number is gone");
        }
    }
}
