using System.Collections.Generic;
using GameTests.UI.Heroes;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Hub
{
    // The two windows after a tower battle, and the showcase.
    [TestFixture]
    public class HubBattleWindowsTests
    {
        private WindowBench m_Bench;
        private FeatureManager534 m_Challenge;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Challenge = m_Bench.Manager<FeatureManager534>();
            TowerPrototype floor = m_Bench.Record<TowerPrototype>(10481002);
            floor.Name = "Second floor";
            floor.SettingL = 7;
            floor.ParamS = 9;
            m_Challenge.stage = floor;
            m_Challenge.selectedStage = m_Bench.Record<HideTowerPrototype>(10850001);
            m_Challenge.selectedStage.Name = "Hidden floor";
            m_Bench.Attribute(PlayerAttributeStore.FightValue, 4321);
            m_Bench.Attribute(PlayerAttributeStore.Level, 20);
        }

        [TearDown]
        public void StopBench()
        {
            m_Challenge.Release();
            m_Bench.Dispose();
        }

        private T Open<T>(EnumUIType type, object data) where T : BaseWindow
        {
            m_Bench.RegisterWindow(type);
            T window = m_Bench.Open<T>(type, data);
            m_Bench.Frame();
            return window;
        }

        private void Click(GameObject button)
        {
            m_Bench.Wait(0.3125f);
            m_Bench.Click(button);
        }

        // ---- The town menu.

        // mode -> the record named
        [TestCase(1, "Second floor")]
        [TestCase(2, "Hidden floor")]
        public void TheTownMenu_NamesTheFloorFought(int mode, string name)
        {
            TownMenuWindow window = Open<TownMenuWindow>(TownMenuWindow.WindowType, new object[] { mode });
            Assert.AreEqual(name, window.nameLabel.text);
            Assert.AreEqual("4321", window.attributeLabel.text);
            CollectionAssert.AreEqual(new[] { TownMenuWindow.FirstShowSound, TownMenuWindow.SecondShowSound },
                                      m_Bench.Sounds);
        }

        // the player's level -> whether the gated destination is reached
        [TestCase(17, false)]
        [TestCase(18, true)]
        public void TheTownMenu_LeadsToTheTown_TheLastOneFromLevel18(int level, bool reached)
        {
            m_Bench.Texts(LevelGate.LevelRequiredText);
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            TownMenuWindow window = Open<TownMenuWindow>(TownMenuWindow.WindowType, new object[] { 1 });

            Click(window.button52);

            Assert.AreEqual(reached, m_Bench.Main.SceneId == SceneRegistry.TownScene);
            Assert.AreEqual(reached ? 0 : 1, m_Bench.Tips.Count);
        }

        [Test]
        public void TheTownMenusButtons_EachOpenTheirWindowInTheTown()
        {
            m_Bench.RegisterRecording(EnumUIType.Window11);
            TownMenuWindow window = Open<TownMenuWindow>(TownMenuWindow.WindowType, new object[] { 1 });
            Click(window.button11);
            Assert.AreEqual(SceneRegistry.TownScene, m_Bench.Main.SceneId);
            m_Bench.Main.OnSceneReady();
            CollectionAssert.IsEmpty((object[])m_Bench.Opened(EnumUIType.Window11));
        }

        // ---- The stage result.

        private List<GoodsBean> Rewards(int count)
        {
            List<GoodsBean> rewards = new List<GoodsBean>();
            for (int i = 0; i < count; i++)
            {
                PropsPrototype item = m_Bench.Record<PropsPrototype>(1001 + i);
                item.Name = "Item" + i;
                item.Grade = 2;
                rewards.Add(new GoodsBean(1001 + i, i + 1));
            }
            return rewards;
        }

        [Test]
        public void SevenRewards_LieInRowsOfThreeThreeAndOne()
        {
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Challenge.rewards = Rewards(7);
            StageResultWindow window = Open<StageResultWindow>(StageResultWindow.WindowType, new object[] { 1 });

            ItemSlotView[] slots = window.slotGrid.GetComponentsInChildren<ItemSlotView>(true);
            Assert.AreEqual(7, slots.Length);
            float[] xs = { -55f, 0f, 55f, -55f, 0f, 55f, -55f };
            float[] ys = { 0f, 0f, 0f, -55f, -55f, -55f, -110f };
            for (int i = 0; i < slots.Length; i++)
            {
                Assert.AreEqual(xs[i], slots[i].transform.localPosition.x, 1e-4f, "x of " + i);
                Assert.AreEqual(ys[i], slots[i].transform.localPosition.y, 1e-4f, "y of " + i);
            }
            Assert.AreEqual("7", slots[6].countLabelC.text);
            StringAssert.Contains("Item6", slots[6].nameLabel.text);
        }

        // mode -> name, the two values
        [TestCase(1, "Second floor", "7", "9")]
        [TestCase(2, "Hidden floor", StageResultWindow.BlankText, StageResultWindow.BlankText)]
        public void TheStageResult_ShowsTheFloorAndThePlayer(int mode, string name, string first, string second)
        {
            m_Bench.Texts(StageResultWindow.WonText);
            StageResultWindow window = Open<StageResultWindow>(StageResultWindow.WindowType, new object[] { mode });
            Assert.AreEqual("T233101", window.blankLabel.text, "the word of the win, whichever floor");
            Assert.AreEqual(name, window.nameLabel.text);
            Assert.AreEqual(first, window.valueLabel1.text);
            Assert.AreEqual(second, window.valueLabel2.text);
            Assert.AreEqual("20", window.levelLabel.text);
            Assert.AreEqual("4321", window.attributeLabel.text);
            Assert.IsTrue(window.tipButton.activeSelf);
        }

        [Test]
        public void TheLeadHerosBar_IsFullAtTheLastLevel_AndEmptyForExperienceThatIsNoNumber()
        {
            HeroWorld heroes = new HeroWorld(m_Bench);
            heroes.Record(1201, 3, 10);
            HeroItemData lead = heroes.Hero(BaseItemData.FirstLeadId, 1201, 5, 0);
            heroes.Heroes.leadHeroId = lead.id;
            m_Bench.Attribute(PlayerAttributeStore.Experience, "lots");
            StageResultWindow window = Open<StageResultWindow>(StageResultWindow.WindowType, new object[] { 1 });
            Assert.AreEqual(0f, window.expBar.sliderValue, "no number: nothing read");
            Assert.AreEqual(1, TestLog.CountContaining(LeadExperience.UnreadableText, TestLog.Warning));

            Assert.AreEqual(1f, LeadExperience.Ratio(300f, 300f, 300f), "the last level: both ends meet");
            Assert.AreEqual(0.25f, LeadExperience.Ratio(100f, 150f, 300f));
        }

        [Test]
        public void TheCelebration_RunsFromShowUntilTheWindowGoes_AndTheTipAndTownButtonsAct()
        {
            PlacementPrototype effect = m_Bench.Record<PlacementPrototype>(StageResultWindow.CelebrationEffect);
            effect.ObjectName = "Effects/Celebration";
            effect.PlacementFactor = 100f;
            m_Bench.Register(effect.ObjectName, m_Bench.Build.Root("Celebration"));
            m_Bench.Texts(StageResultWindow.TipText);
            StageResultWindow window = Open<StageResultWindow>(StageResultWindow.WindowType, new object[] { 1 });
            CollectionAssert.AreEqual(new[] { window.effectHandle }, EffectManager.Instance.runningEffects);

            Click(window.tipButton);
            CollectionAssert.AreEqual(new[] { "T30122" }, m_Bench.Tips);
            Click(window.townButton);
            Assert.AreEqual(SceneRegistry.TownScene, m_Bench.Main.SceneId);

            m_Bench.Close(StageResultWindow.WindowType);
            m_Bench.Frame();
            CollectionAssert.IsEmpty(EffectManager.Instance.runningEffects);
        }

        // ---- The showcase.

        private GameObject ShowcaseModel()
        {
            GameObject model = m_Bench.Build.Root("ShowcaseModel");
            CharacterController capsule = model.AddComponent<CharacterController>();
            capsule.radius = 0.5f;
            m_Bench.Register(ShowcaseWindow.ModelPath, model);
            return model;
        }

        [Test]
        public void TheShowcase_PlacesThreeTouchableModels_AndShowsTheFourValues()
        {
            ShowcaseModel();
            m_Bench.Attribute(PlayerAttributeStore.SecondStamina, 12);
            m_Bench.Attribute(PlayerAttributeStore.Coins, 300);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 40);
            ShowcaseWindow window = Open<ShowcaseWindow>(ShowcaseWindow.WindowType, new object[0]);
            m_Bench.Frame();

            CollectionAssert.AreEqual(new[] { "12", "4321", "300", "40" },
                                      new[] { window.attributeLabel1.text, window.attributeLabel2.text,
                                              window.attributeLabel3.text, window.attributeLabel4.text });
            BoxCollider[] boxes = window.modelParent.GetComponentsInChildren<BoxCollider>(true);
            Assert.AreEqual(3, boxes.Length);
            GameObject[] anchors = { window.anchor1, window.anchor2, window.anchor3 };
            for (int i = 0; i < 3; i++)
            {
                CharacterController capsule = boxes[i].GetComponent<CharacterController>();
                Assert.AreEqual(anchors[i].transform.localPosition, boxes[i].transform.localPosition);
                Assert.AreEqual(new Vector3(2f * capsule.radius, capsule.height, 1f), boxes[i].size);
                Assert.AreEqual(capsule.center, boxes[i].center);
                Assert.IsNotNull(boxes[i].GetComponent<ButtonScript>());
                Assert.AreEqual(GameUtil.FittedModelLayer, boxes[i].gameObject.layer);
            }
        }

        [Test]
        public void TheShowcasesCooldown_StartsOnlyOnceOver_AndCountsDown()
        {
            FeatureManager530 cooldown = m_Bench.Manager<FeatureManager530>();
            ShowcaseWindow window = Open<ShowcaseWindow>(ShowcaseWindow.WindowType, new object[0]);
            m_Bench.Frame();

            Click(window.cooldownButton);
            Assert.AreEqual(FeatureManager530.CooldownSeconds, cooldown.cooldown, 0.5f);
            cooldown.cooldown = 4.5f;
            Click(window.cooldownButton);
            Assert.Less(cooldown.cooldown, 4.5f, "a running cooldown is not restarted");
            m_Bench.Frame();
            StringAssert.StartsWith("00:00:0", window.countdownLabel.text);
            Assert.AreEqual(TimeHelper.Instance.FormatCountdown((long)Mathf.Floor(cooldown.cooldown)),
                            window.countdownLabel.text);
            cooldown.Release();
        }

        [Test]
        public void WithoutItsModel_TheShowcaseOpensEmpty_AndLeadsOn()
        {
            m_Bench.RegisterRecording(ShowcaseWindow.OpenedWindow);
            ShowcaseWindow window = Open<ShowcaseWindow>(ShowcaseWindow.WindowType, new object[0]);
            m_Bench.Frame();
            Assert.AreEqual(0, window.modelParent.GetComponentsInChildren<CharacterController>(true).Length);
            Click(window.openButton);
            Assert.IsTrue(m_Bench.IsOpen(ShowcaseWindow.OpenedWindow));
            Assert.IsFalse(m_Bench.IsOpen(ShowcaseWindow.WindowType));
        }
    }
}
