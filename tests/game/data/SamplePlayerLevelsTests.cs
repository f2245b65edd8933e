using NUnit.Framework;

namespace GameTests.Data
{
    // The sample data's player level table, read through the configuration
    // loader: each level begins where the one before ends, without a
    // missing record on the way.
    [TestFixture]
    public class SamplePlayerLevelsTests
    {
        [Test]
        public void EachLevelBeginsWhereTheLevelBeforeEnds()
        {
            string name = ConfigVersionManager.ConfigPrefix + "PlayerLevels.xml";
            SampleConfigSet.AddBuiltIn(name, SampleGameContent.PlayerLevelTableText());
            Assert.IsTrue(PrototypeManager.Instance.LoadTable(name), name);
            TestLog.Clear();
            float previous = -1f;
            for (int level = 1; level <= SampleGameContent.PlayerLevels; level++)
            {
                float begins = HeroItemData.PlayerLevelThreshold(level);
                Assert.AreEqual((float)SampleGameContent.PlayerLevelEnd(level - 1), begins, "level " + level);
                Assert.Greater(begins, previous, "level " + level);
                previous = begins;
            }
            Assert.AreEqual(0, TestLog.CountContaining("No record", TestLog.Error));
        }
    }
}
