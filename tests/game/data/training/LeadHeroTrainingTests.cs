using System.Collections.Generic;
using System.Globalization;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Data.Training
{
    // Records what the window manager would be told.
    internal sealed class TrainingWindowLog : ITrainingWindows
    {
        public readonly List<object[]> opened = new List<object[]>();
        public readonly List<int> types = new List<int>();

        public void OpenWindow(bool closeAll, int windowType, object[] arguments)
        {
            Assert.IsTrue(closeAll, "the comparison window closes the others");
            types.Add(windowType);
            opened.Add(arguments);
        }
    }

    [TestFixture]
    public class LeadHeroTrainingTests
    {
        private const int LeadRecord = LoopbackTraining.LeadPrototype;

        private MainBehaviourScope m_Main;
        private PlayerModelWorld m_World;
        private HeroManager m_Heroes;
        private LeadHeroTrainingManager m_Training;
        private TrainingWindowLog m_Windows;

        [SetUp]
        public void StartTheManagers()
        {
            m_Main = new MainBehaviourScope(false);
            m_World = new PlayerModelWorld();
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(LeadRecord, "Grade", "3"));
            m_Windows = new TrainingWindowLog();
            LeadHeroTrainingManager.Windows = m_Windows;
            m_Heroes = new HeroManager();
            m_Heroes.Start();
            m_Heroes.leadHeroId = BaseItemData.FirstLeadId;
            m_Heroes.PutHero(BaseItemData.FirstLeadId,
                             new HeroItemData(BaseItemData.FirstLeadId, 10, 0, 0, LeadRecord, null));
            m_Training = new LeadHeroTrainingManager();
            m_Training.Start();
        }

        [TearDown]
        public void ReleaseThem()
        {
            LeadHeroTrainingManager.Windows = null;
            ManagerRegistry.Instance.RemoveAll();
            m_World.Dispose();
            m_Main.Dispose();
        }

        private static Dictionary<string, object> Bonus(int id, string value)
        {
            return new Dictionary<string, object> { { GoodsBean.ConfigIdKey, id.ToString() }, { AttributeItemData.ValueKey, value } };
        }

        private static Dictionary<string, object> State(params object[] pairs)
        {
            Dictionary<string, object> state = new Dictionary<string, object>();
            for (int i = 0; i + 1 < pairs.Length; i += 2)
                state[(string)pairs[i]] = pairs[i + 1];
            return state;
        }

        private HeroItemData Lead
        {
            get { return m_Heroes.GetLeadHero(); }
        }

        [Test]
        public void AttributeItemData_ReadsBothTextsInTheInvariantCulture()
        {
            CultureInfo saved = CultureInfo.CurrentCulture;
            try
            {
                System.Threading.Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                AttributeItemData item = AttributeItemData.Parse(Bonus(100011, "2.5"));
                Assert.AreEqual(100011, item.id);
                Assert.AreEqual(2.5f, item.value);
            }
            finally
            {
                System.Threading.Thread.CurrentThread.CurrentCulture = saved;
            }
            Assert.Throws<KeyNotFoundException>(() => AttributeItemData.Parse(
                new Dictionary<string, object> { { GoodsBean.ConfigIdKey, "1" } }));
        }

        [TestCase(0, 0, true, TestName = "EqualAmountsAtZeroRaiseTheNotice")]
        [TestCase(5, 6, true, TestName = "MoreThanRequiredRaisesTheNotice")]
        [TestCase(5, 4, false, TestName = "LessThanRequiredRemovesTheKind")]
        public void TheNoticeFollowsOwnedAgainstRequired(int required, int owned, bool lit)
        {
            NoticeManager.Instance.AddNotice(EnumNoticeUI.LeadHeroTraining, 1, 1);
            m_Training.LoadState(State(TrainingKeys.Required, required.ToString(), TrainingKeys.Owned, owned.ToString()));
            // A raised notice replaces the one of its id; a removal takes the whole kind.
            Assert.AreEqual(lit ? new[] { "1:1", "-1800:1" } : null, TestNotices.Of(LeadHeroTrainingManager.NoticeKind));
        }

        [Test]
        public void TheLoginState_FillsTheFieldsAndGivesTheBonusesAsGroup6()
        {
            m_Training.OnLoginData(new Dictionary<string, object>
            {
                { TrainingKeys.LoginSection, State(TrainingKeys.ValueA, "3", TrainingKeys.Required, "5", TrainingKeys.Step, "12",
                                                   TrainingKeys.Cost, "40", TrainingKeys.Owned, "7",
                                                   TrainingKeys.ListedBonuses, new List<object> { Bonus(100013, "1") },
                                                   TrainingKeys.Bonuses, new List<object> { Bonus(100012, "10"), Bonus(100012, "5") }) },
            });

            Assert.AreEqual(new[] { 3, 5, 12, 40, 7 }, new[] { m_Training.valueA, m_Training.requiredAmount, m_Training.stepCount,
                                                         m_Training.currencyCost, m_Training.ownedAmount });
            Assert.AreEqual(15f, Lead.GetAttribute(LeadHeroTrainingManager.TrainingGroup, 100012));
            Assert.AreEqual(2, m_Training.GetAppliedBonuses().Count);
            Assert.AreEqual(100013, m_Training.GetListedBonuses()[0].id);
            Assert.AreEqual(0f, Lead.GetAttribute(LeadHeroTrainingManager.TrainingGroup, 100013), "listed bonuses apply to nothing");
        }

        [Test]
        public void AStateWithOnlyTheOwnedKey_EmptiesGroup6ButKeepsTheBonusList()
        {
            m_Training.LoadState(State(TrainingKeys.Step, "4", TrainingKeys.Bonuses, new List<object> { Bonus(100011, "8") }));
            NoticeManager.Instance.RemoveNotice(EnumNoticeUI.LeadHeroTraining);

            m_Training.LoadState(State(TrainingKeys.Owned, "9"));

            Assert.AreEqual(9, m_Training.ownedAmount);
            Assert.AreEqual(4, m_Training.stepCount, "absent keys keep their fields");
            Assert.AreEqual(0f, Lead.GetAttribute(LeadHeroTrainingManager.TrainingGroup, 100011));
            Assert.AreEqual(1, m_Training.GetAppliedBonuses().Count);
            CollectionAssert.AreEqual(new[] { "-1800:1" }, TestNotices.Of(LeadHeroTrainingManager.NoticeKind));
        }

        [Test]
        public void WithoutALeadHero_TheListsAreStillRead()
        {
            m_Heroes.leadHeroId = 0;
            m_Training.LoadState(State(TrainingKeys.Bonuses, new List<object> { Bonus(100011, "8") }));
            Assert.AreEqual(1, m_Training.GetAppliedBonuses().Count);
        }

        [Test]
        public void TheOwnedAmountAnswer_WithoutTheCountKeyStillRefreshesTheNotice()
        {
            m_Training.requiredAmount = 5;
            m_Training.ApplyOwnedAmount(new Dictionary<string, object> { { GoodsBean.CountKey, "4" } });
            Assert.IsNull(TestNotices.Of(LeadHeroTrainingManager.NoticeKind));
            NoticeManager.Instance.AddNotice(EnumNoticeUI.LeadHeroTraining, LeadHeroTrainingManager.NoticeId, 1);
            m_Training.ApplyOwnedAmount(new Dictionary<string, object>());
            Assert.AreEqual(4, m_Training.ownedAmount);
            Assert.IsNull(TestNotices.Of(LeadHeroTrainingManager.NoticeKind), "the second answer refreshed it too");
        }

        private static Dictionary<string, object> TrainAnswer(bool withHero, int step, int level)
        {
            Dictionary<string, object> data = new Dictionary<string, object>
            {
                { TrainingKeys.StateKey, State(TrainingKeys.Step, step.ToString(),
                                               TrainingKeys.Bonuses, new List<object> { Bonus(100012, "20") }) },
            };
            if (withHero)
                data[TrainingKeys.HeroKey] = PlayerModelWorld.UnitEntry(BaseItemData.FirstLeadId.ToString(), level.ToString(),
                                                                        "0", "0", LeadRecord.ToString());
            return data;
        }

        // The answer's state changes the lead's training bonuses before the
        // comparison is built: the old snapshot still shows them as they were.
        // The answer's hero here is another record, so the lead hero keeps
        // its record and takes the new bonuses itself.
        [Test]
        public void TheOldSnapshot_IsTheLeadBeforeTheAnswersState()
        {
            m_Training.ApplyTrainResult(new Dictionary<string, object>
            {
                { TrainingKeys.StateKey, State(TrainingKeys.Bonuses, new List<object> { Bonus(100012, "5") }) },
            });
            HeroItemData before = Lead;
            float[] expected = HeroStatSnapshot.Of(before).values;
            Dictionary<string, object> answer = TrainAnswer(false, 72, 11);
            answer[TrainingKeys.HeroKey] = PlayerModelWorld.UnitEntry((BaseItemData.FirstLeadId + 7).ToString(), "11", "0",
                                                                      "0", LeadRecord.ToString());

            m_Training.ApplyTrainResult(answer);

            Assert.AreSame(before, Lead, "the answer's hero was not the lead's record");
            Assert.AreEqual(20f, Lead.GetAttribute(LeadHeroTrainingManager.TrainingGroup, 100012));
            Assert.AreEqual(1, m_Windows.opened.Count);
            Assert.AreSame(before, m_Windows.opened[0][0]);
            CollectionAssert.AreEqual(expected, ((HeroStatSnapshot)m_Windows.opened[0][2]).values);
        }

        [TestCase(true, 71, 0, TestName = "Step71OpensNoWindow")]
        [TestCase(true, 72, 1, TestName = "Step72OpensTheComparison")]
        [TestCase(true, 80, 1, TestName = "Step80OpensTheComparison")]
        [TestCase(false, 72, 0, TestName = "AnAnswerWithoutTheHeroOpensNoWindow")]
        public void TheTrainingAnswer_OpensTheComparisonFromStep72(bool withHero, int step, int windows)
        {
            HeroItemData before = Lead;
            m_Training.ApplyTrainResult(TrainAnswer(withHero, step, 11));

            Assert.AreEqual(windows, m_Windows.opened.Count);
            Assert.AreEqual(20f, Lead.GetAttribute(LeadHeroTrainingManager.TrainingGroup, 100012),
                            "the bonuses go to the record that is the lead hero now");
            if (windows == 0)
                return;
            Assert.AreEqual(LeadHeroTrainingManager.ComparisonWindow, m_Windows.types[0]);
            object[] arguments = m_Windows.opened[0];
            Assert.AreEqual(6, arguments.Length);
            Assert.AreSame(before, arguments[0]);
            Assert.AreSame(Lead, arguments[1]);
            Assert.AreNotSame(before, Lead);
            float[] old = ((HeroStatSnapshot)arguments[2]).values;
            float[] now = ((HeroStatSnapshot)arguments[3]).values;
            Assert.AreEqual(10f, old[0]);
            Assert.AreEqual(11f, now[0]);
            Assert.AreEqual(HeroStatSnapshot.Total(Lead, 100012), now[2], "the new snapshot is taken after the state");
            Assert.AreEqual((EnumUIType)(-1), arguments[4]);
            Assert.AreEqual((EnumUIType)63, arguments[5]);
        }
    }
}
