using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.LevelUp
{
    // The level-up window: its panels and values from the player's level,
    // the lineup table's value and the level-up rewards; the milestone
    // window of a level reward; and the ways back.
    [TestFixture]
    public class LevelUpWindowTests
    {
        private WindowBench m_Bench;
        private HeroManager m_Heroes;
        private FeatureManager468 m_Campaign;
        private readonly List<object[]> m_Scenes = new List<object[]>();

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Texts(LevelGate.LevelRequiredText);
            m_Heroes = new HeroManager();
            ManagerRegistry.Instance.AddManager(m_Heroes);
            m_Campaign = new FeatureManager468();
            ManagerRegistry.Instance.AddManager(m_Campaign);
            FightWindowHooks.GoToScene = (scene, window, data) => m_Scenes.Add(new object[] { scene, window, data });
            m_Bench.RegisterRecording(LevelUpWindow.MilestoneWindow);
            m_Bench.RegisterRecording(LevelUpWindow.ExtraRewardWindow);
            m_Bench.Attribute(PlayerAttributeStore.Level, 12);
        }

        [TearDown]
        public void StopBench()
        {
            FightWindowHooks.Reset();
            ManagerRegistry.Instance.RemoveManager(m_Heroes);
            ManagerRegistry.Instance.RemoveManager(m_Campaign);
            m_Scenes.Clear();
            m_Bench.Dispose();
        }

        private LevelUpWindow Open(params object[] data)
        {
            m_Bench.RegisterWindow(LevelUpWindow.WindowType);
            LevelUpWindow window = m_Bench.Open<LevelUpWindow>(LevelUpWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private void Click(GameObject button)
        {
            m_Bench.Wait(0.3125f);
            m_Bench.Click(button);
        }

        private void Rewards(params int[] idsAndCounts)
        {
            m_Heroes.stageGoods.Clear();
            for (int i = 0; i + 1 < idsAndCounts.Length; i += 2)
                m_Heroes.stageGoods.Add(new GoodsBean(idsAndCounts[i], idsAndCounts[i + 1]));
        }

        private void Table<T>(int table, int id, T record) where T : BasePrototype
        {
            record.Id = id;
            PrototypeManager.Instance.RecordsById[id] = record;
            Dictionary<int, BasePrototype> records;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(table, out records))
            {
                records = new Dictionary<int, BasePrototype>();
                PrototypeManager.Instance.RecordsByTable[table] = records;
            }
            records[id] = record;
        }

        private static string[] Texts(params UITextWidget[] labels)
        {
            string[] texts = new string[labels.Length];
            for (int i = 0; i < labels.Length; i++)
                texts[i] = labels[i].text;
            return texts;
        }

        [Test]
        public void OnlyTheFirstReward_ShowsPanelA_AndTheSecondToo_PanelB_TheLastEntryOfEachWinning()
        {
            Table(FeatureManager517.SlotUnlockTable, 1, new HeroPostionPrototype { Position = 4, Level = 12 });
            ManagerRegistry.Instance.AddManager(new FeatureManager517());
            Rewards(LevelUpWindow.FirstRewardAttribute, 3, 11400001, 9, LevelUpWindow.FirstRewardAttribute, 5);

            LevelUpWindow window = Open();

            Assert.IsTrue(window.panelA.activeSelf);
            Assert.IsFalse(window.panelB.activeSelf);
            CollectionAssert.AreEqual(new[] { "12", "4", "5" },
                                      Texts(window.panelALevelLabel, window.panelAValueLabel, window.panelAFirstRewardLabel));
            Assert.IsTrue(window.panelAValueRow.activeSelf, "the lineup place the level opens");
            CollectionAssert.AreEqual(new[] { LevelUpWindow.ShowingSound, LevelUpWindow.ShownSound }, m_Bench.Sounds);

            Rewards(LevelUpWindow.FirstRewardAttribute, 5, LevelUpWindow.SecondRewardAttribute, 7);
            window.Fill();
            Assert.IsFalse(window.panelA.activeSelf);
            Assert.IsTrue(window.panelB.activeSelf);
            CollectionAssert.AreEqual(new[] { "12", "4", "5", "7" },
                                      Texts(window.panelBLevelLabel, window.panelBValueLabel, window.panelBFirstRewardLabel,
                                            window.panelBSecondRewardLabel));
            ManagerRegistry.Instance.RemoveManagerByName(typeof(FeatureManager517).ToString());
        }

        // A level that is no number, no lineup manager and no rewards: zeros.
        [Test]
        public void AMissingOrBrokenValue_ShowsZero()
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, "twelve");
            LevelUpWindow window = Open();
            CollectionAssert.AreEqual(new[] { "0", "0", "0" },
                                      Texts(window.panelALevelLabel, window.panelAValueLabel, window.panelAFirstRewardLabel));
            Assert.IsFalse(window.panelAValueRow.activeSelf, "no lineup place opens");
        }

        [Test]
        public void TheFirstLevelRewardNamingTheLevel_OpensTheMilestoneWindow_AndOtherLevelsNothing()
        {
            Table(WelfareRecordTraits.LevelRewardTable, 10690001, new LevelRewardPrototype { Level = 15 });
            Open();
            Assert.IsFalse(m_Bench.IsOpen(LevelUpWindow.MilestoneWindow));
            m_Bench.Close(LevelUpWindow.WindowType);
            m_Bench.Frame();

            Table(WelfareRecordTraits.LevelRewardTable, 10690002, new LevelRewardPrototype { Level = 12 });
            Open();
            Assert.IsTrue(m_Bench.IsOpen(LevelUpWindow.MilestoneWindow));
            CollectionAssert.AreEqual(new object[] { 12 }, (object[])m_Bench.Opened(LevelUpWindow.MilestoneWindow));
        }

        private static object[] Scene(int window, params object[] data)
        {
            return new object[] { LevelUpWindow.CityScene, window, data };
        }

        // open data -> where continuing goes (null: the window only closes).
        private static IEnumerable<TestCaseData> Returns()
        {
            yield return new TestCaseData(new object[] { (EnumUIType)72, 5 }, Scene(72, 5)).SetName("Return72_WithItsValue");
            yield return new TestCaseData(new object[] { (EnumUIType)72 }, Scene(66)).SetName("Return72_WithoutAValue_Goes66");
            yield return new TestCaseData(new object[] { (EnumUIType)73 }, Scene(73)).SetName("Return73");
            yield return new TestCaseData(new object[] { (EnumUIType)66 }, Scene(66)).SetName("Return66");
            yield return new TestCaseData(new object[] { (EnumUIType)174 }, null).SetName("Return174_Closes");
            yield return new TestCaseData(new object[0], null).SetName("NoSource_Closes");
            // An act stage's way back is its detail, as the act window opens it.
            yield return new TestCaseData(new object[] { PveStageTab.Acts },
                                          Scene(18, (EnumUIType)StageDetailWindow.OpenedFromActWindow))
                .SetName("FromAnActStage");
            yield return new TestCaseData(new object[] { PveStageTab.Elite }, Scene(16, PveStageTab.Elite)).SetName("FromAnEliteStage");
            yield return new TestCaseData(new object[] { PveStageTab.Special }, Scene(16, PveStageTab.Special)).SetName("FromASpecialStage");
            yield return new TestCaseData(new object[] { (PveStageTab)9 }, null).SetName("AnUnknownSource_Closes");
        }

        [TestCaseSource(nameof(Returns))]
        public void Continuing_GoesBackWhereTheLevelUpCameFrom(object[] data, object[] expected)
        {
            foreach (bool second in new[] { false, true })
            {
                LevelUpWindow window = Open(data);
                GameObject button = second ? window.continueButton2 : window.continueButton1;
                button.transform.parent.gameObject.SetActive(true);
                Click(button);
                if (expected == null)
                {
                    CollectionAssert.IsEmpty(m_Scenes);
                    Assert.IsFalse(m_Bench.IsOpen(LevelUpWindow.WindowType), "the window closes");
                }
                else
                {
                    Assert.AreEqual(1, m_Scenes.Count);
                    Assert.AreEqual(expected[0], m_Scenes[0][0]);
                    Assert.AreEqual(expected[1], m_Scenes[0][1]);
                    CollectionAssert.AreEqual((object[])expected[2], (object[])m_Scenes[0][2]);
                    m_Bench.Close(LevelUpWindow.WindowType);
                }
                m_Bench.Frame();
                m_Scenes.Clear();
            }
        }

        [Test]
        public void PendingExtraRewards_OpenTheirWindowBeforeTheWayBack()
        {
            m_Campaign.stageExtraRewards.Add(new GoodsBean(11400001, 1));
            LevelUpWindow window = Open(PveStageTab.Acts);
            Click(window.continueButton1);
            CollectionAssert.IsEmpty(m_Scenes);
            Assert.IsTrue(m_Bench.IsOpen(LevelUpWindow.ExtraRewardWindow));
            CollectionAssert.AreEqual(new object[] { PveStageTab.Acts }, (object[])m_Bench.Opened(LevelUpWindow.ExtraRewardWindow));
        }

        [Test]
        public void AtLevel12_TheLevel14FeatureTipsAndStays_TheLevel10FeatureRoutesOn()
        {
            LevelUpWindow window = Open(PveStageTab.Acts);
            Click(window.feature14Button);
            CollectionAssert.AreEqual(new[] { "T30074" }, m_Bench.Tips);
            CollectionAssert.IsEmpty(m_Scenes);
            Assert.IsTrue(m_Bench.IsOpen(LevelUpWindow.WindowType));

            Click(window.feature10Button);
            Assert.AreEqual(1, m_Scenes.Count);
            Assert.AreEqual(66, m_Scenes[0][1], "outside the city: through the scene change");
            CollectionAssert.AreEqual(new object[] { LevelUpWindow.FeatureHubWindow }, (object[])m_Scenes[0][2]);
        }
    }
}
