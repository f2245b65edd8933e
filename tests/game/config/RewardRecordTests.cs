using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Config
{
    [TestFixture]
    public class RewardRecordTests : RecordTableCases
    {
        [Test]
        public void TheSampleRewardTables_GiveTheirConditionsAndRewards()
        {
            List<LevelRewardPrototype> levels = Store.GetList<LevelRewardPrototype>(SampleConfigSet.LevelRewardTable);
            Assert.AreEqual(2, levels.Count);
            Assert.AreEqual(10, levels[0].Level);
            Assert.AreEqual(1, levels[0].LevelRewardParam);
            CollectionAssert.AreEqual(new Dictionary<int, int> { { 1000101, 5 }, { 1000102, 1 } }, levels[0].Rewards);
            Assert.IsEmpty(levels[1].Rewards);

            MonthRewardPrototype month = Store.GetPrototype<MonthRewardPrototype>(11770001);
            Assert.AreEqual(new[] { 12, 1, 2 }, new[] { month.MonthParamA, month.Key, month.MonthParamB });
            Assert.AreEqual(2, month.Rewards[1000102]);
            RewardStepPrototype step = Store.GetPrototype<RewardStepPrototype>(11780001);
            Assert.AreEqual(new[] { 1, 3 }, new[] { step.StepParam, step.ParamS });
            Assert.AreEqual(1, Store.GetPrototype<LegionVisitRewardPrototype>(11750001).Rewards[1000101]);
            Assert.AreEqual(0, Store.GetPrototype<PrivilegeMapPrototype>(11790001).PrivilegeMapB[2]);
        }

        [Test]
        public void TheRewardMaps_AreAlwaysThereAndTheOtherTwoOnlyWhenGiven()
        {
            Assert.IsEmpty(Store.GetPrototype<LoginRewardPrototype>(11760002).Rewards);
            Assert.AreEqual(2, Store.GetPrototype<LoginRewardPrototype>(11760002).Key);
            Assert.IsEmpty(Load<LegionVisitRewardPrototype>(11750002, "").Rewards);
            Assert.IsEmpty(Load<MonthRewardPrototype>(11770002, "").Rewards);
            Assert.IsEmpty(Load<RewardStepPrototype>(11780002, "").Rewards);

            Dictionary<int, LikeabilitySuccessPrototype> successes =
                Store.GetTable<LikeabilitySuccessPrototype>(SampleConfigSet.LikeabilitySuccessTable);
            Assert.AreEqual(2, successes[10340001].SuccessMap[1]);
            Assert.IsNull(successes[10340002].SuccessMap);
            Assert.IsNull(Store.GetPrototype<PrivilegeMapPrototype>(11790002).PrivilegeMapB);
            Assert.IsEmpty(Load<PrivilegeMapPrototype>(11790003, "PrivilegeMapB=\"\"").PrivilegeMapB);
        }

        [TestCase("LoginRewardPrototype", "Rewards=\"1001=5,01001=6\"")]
        [TestCase("LevelRewardPrototype", "Rewards=\"1001=x\"")]
        [TestCase("LevelRewardPrototype", "Level=\"\"")]
        [TestCase("LikeabilitySuccessPrototype", "SuccessMap=\"7=1,+7=2\"")]
        [TestCase("PrivilegeMapPrototype", "PrivilegeMapB=\"1=2.5\"")]
        [TestCase("MonthRewardPrototype", "Key=\"1,000\"")]
        public void AMalformedNumberOrARepeatedKey_FailsTheRewardRecord(string recordClass, string attributes)
        {
            AssertFails(recordClass, attributes);
        }
    }
}
