using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class GameUtilNumberTests
    {
        [TestCase(305, new[] { 1, 10, 100 }, new[] { 5, 0, 3 })]
        [TestCase(0, new int[0], new int[0])]
        [TestCase(-42, new[] { 1, 10 }, new[] { -2, -4 })]
        [TestCase(2000000001, new[] { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000 },
                  new[] { 1, 0, 0, 0, 0, 0, 0, 0, 0, 2 })]
        public void GetDigits_GivesEachDigitUnderItsPlace(int n, int[] places, int[] digits)
        {
            Dictionary<int, int> result = GameUtil.GetDigits(n);
            CollectionAssert.AreEquivalent(places, result.Keys);
            for (int i = 0; i < places.Length; i++)
                Assert.AreEqual(digits[i], result[places[i]]);
        }

        [Test]
        public void GetGradeString_NamesGradesByTheirRecordsAndOthersByTheDefault()
        {
            using (new MainBehaviourScope(true))
            {
                SampleConfigSet.Install();
                SampleConfigSet.LoadStartUp();
                Assert.AreEqual("Blue grade", GameUtil.GetGradeString(3));
                Assert.AreEqual(PrototypeManager.Instance.GetPrototype<SampleItemPrototype>(1000110).Label,
                                GameUtil.GetGradeString(3));
                Assert.AreEqual(GameUtil.DefaultGradeText, GameUtil.GetGradeString(7));
                Assert.AreEqual(GameUtil.DefaultGradeText, GameUtil.GetGradeString(0));
            }
        }

        [TestCase(10000000, false)]
        [TestCase(10000001, true)]
        public void IsOverTenMillion_IsStrict(int value, bool expected)
        {
            Assert.AreEqual(expected, GameUtil.IsOverTenMillion(value));
        }

        [TestCase(0, 1f, 1f, 1f)]
        [TestCase(7, 1f, 1f, 1f)]
        [TestCase(1, 115f / 255f, 120f / 255f, 119f / 255f)]
        [TestCase(6, 219f / 255f, 162f / 255f, 40f / 255f)]
        public void GetGradeColor_ByGradeAndWhiteOtherwise(int grade, float r, float g, float b)
        {
            Color color = GameUtil.GetGradeColor(grade);
            Assert.AreEqual(new[] { r, g, b, 1f }, new[] { color.r, color.g, color.b, color.a });
        }

        [Test]
        public void RandomRange_ReachesBothBounds()
        {
            bool low = false, high = false;
            for (int i = 0; i < 2000 && !(low && high); i++)
            {
                int value = GameUtil.RandomRange(1, 3);
                Assert.That(value, Is.InRange(1, 3));
                low |= value == 1;
                high |= value == 3;
            }
            Assert.IsTrue(low && high);
        }

        [Test]
        public void NextSerialAndAddToCount_Count()
        {
            int first = GameUtil.NextSerial();
            Assert.AreEqual(first + 1, GameUtil.NextSerial());
            Dictionary<int, int> counts = new Dictionary<int, int>();
            GameUtil.AddToCount(5, 2, counts);
            GameUtil.AddToCount(5, 3, counts);
            Assert.AreEqual(5, counts[5]);
            Assert.AreEqual(180.0, GameUtil.RadToDeg((float)System.Math.PI), 1e-4);
            Assert.AreEqual(System.Math.PI, GameUtil.DegToRad(180f), 1e-12);
        }
    }
}
