using System;
using NUnit.Framework;

namespace GameTests.UI
{
    // The level and VIP gates: the player's values read afresh, the tips of
    // a refusal, and the predicates that only compare.
    [TestFixture]
    public class LevelGateTests
    {
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Text(LevelGate.LevelRequiredText, "Level {0} needed");
            m_Bench.Texts(LevelGate.AboveEightText, LevelGate.LevelAndVip1Text, LevelGate.LevelAndVip3Text,
                          LevelGate.Vip2Text);
            LevelGate.Release();
        }

        [TearDown]
        public void StopBench()
        {
            LevelGate.Release();
            m_Bench.Dispose();
        }

        private void Player(int level, int vip)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level.ToString());
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, vip.ToString());
        }

        // Each check at a level (and VIP level): its answer and the tip it showed.
        [TestCase("CheckLevelAboveEight", 8, 0, false, "T1000748")]
        [TestCase("CheckLevelAboveEight", 9, 0, true, null)]
        [TestCase("CheckLevel20", 20, 0, true, null)]
        [TestCase("CheckLevel20", 19, 0, false, "Level 20 needed")]
        [TestCase("CheckLevel3", 2, 0, false, "Level 3 needed")]
        [TestCase("CheckLevel31", 31, 0, true, null)]
        [TestCase("CheckLevelAndVip1", 15, 0, false, "T30176")]
        [TestCase("CheckLevelAndVip1", 14, 5, false, "T30176")]
        [TestCase("CheckLevelAndVip1", 15, 1, true, null)]
        [TestCase("CheckLevelAndVip3", 30, 2, false, "T30177")]
        [TestCase("CheckVip2", 1, 2, true, null)]
        [TestCase("CheckVip2", 50, 1, false, "T30178")]
        [TestCase("CheckClosed", 99, 15, false, LevelGate.ClosedText)]
        public void ACheck_AnswersAndTipsAtTheLevel(string check, int level, int vip, bool open, string tip)
        {
            Player(level, vip);
            Func<bool> gate = (Func<bool>)Delegate.CreateDelegate(typeof(Func<bool>), LevelGate.Instance, check);
            Assert.AreEqual(open, gate());
            CollectionAssert.AreEqual(tip == null ? new string[0] : new[] { tip }, m_Bench.Tips);
        }

        [Test]
        public void TheOptionalCheck_TipsOnlyWhenAsked_AndThePredicatesNever()
        {
            Player(19, 0);
            Assert.IsFalse(LevelGate.Instance.CheckLevel20Optional(false));
            CollectionAssert.IsEmpty(m_Bench.Tips);
            Assert.IsFalse(LevelGate.Instance.CheckLevel20Optional(true));
            CollectionAssert.AreEqual(new[] { "Level 20 needed" }, m_Bench.Tips);
            Assert.IsFalse(LevelGate.Instance.IsLevelAtLeast20());
            Assert.IsTrue(LevelGate.Instance.IsLevelAtLeast18());
            Assert.AreEqual(1, m_Bench.Tips.Count);
        }

        // Nothing is kept between calls; a missing or broken level is 0.
        [Test]
        public void TheLevel_IsReadOnEveryCall()
        {
            Player(12, 0);
            Assert.IsFalse(LevelGate.Instance.CheckLevel13());
            Player(13, 0);
            Assert.IsTrue(LevelGate.Instance.CheckLevel13());
            m_Bench.Attribute(PlayerAttributeStore.Level, "twelve");
            Assert.AreEqual(0, LevelGate.PlayerLevel());
            Assert.AreSame(LevelGate.Instance, LevelGate.Instance);
        }
    }
}
