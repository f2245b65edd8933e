using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Config
{
    [TestFixture]
    public class LegionRecordReadTests : RecordTableCases
    {
        [Test]
        public void TheSampleLegionLevelsAndDonations_GiveTheirFields()
        {
            LegionLevelPrototype first = Store.GetPrototype<LegionLevelPrototype>(10630001);
            Assert.AreEqual(new[] { 1, 10630002, 500 }, new[] { first.Level, first.NextLevelId, first.FundsToNext() });
            LegionLevelPrototype last = Store.GetPrototype<LegionLevelPrototype>(10630002);
            Assert.AreEqual(new[] { 2, 0, 0 }, new[] { last.Level, last.NextLevelId, last.FundsToNext() });

            LegionDonatePrototype tier = Store.GetPrototype<LegionDonatePrototype>(10621);
            CollectionAssert.AreEqual(new Dictionary<int, int> { { 100053, 10000 } }, tier.Cost);
            Assert.AreEqual(new[] { 10, 5, 0 }, new[] { tier.RewardOf(LegionDonatePrototype.FundsItem),
                                                        tier.RewardOf(LegionDonatePrototype.SecondRewardItem),
                                                        tier.RewardOf(1) });
        }
    }
}
