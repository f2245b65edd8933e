using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Challenge
{
    // The challenge's reward tiers, its timed goods and the start of a run.
    [TestFixture]
    public class ChallengeListsTests
    {
        private WindowBench m_Bench;
        private ChallengeWorld m_World;
        private IUIAnimations m_EngineAnimations;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_EngineAnimations = UIControlHooks.animations;
            m_Bench.Grades();
            m_World = new ChallengeWorld(m_Bench);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.Texts(TimedGoodsCell.ExpiredRefusedText, ChallengeAutoStart.RunsOverText,
                          ChallengeAutoStart.AutoRunningText, ChallengeAutoStart.NoPurchaseLeftText);
            m_World.Floor(10481001, "[1]", 1001, 2, 1002, 1);
            m_World.Floor(10481002, "[2]");
            m_World.Floor(10481003, "[25]", 1002, 4);
            m_World.Floor(10481005, "[5]");
            Item(1001);
            Item(1002);
        }

        [TearDown]
        public void StopBench()
        {
            UIControlHooks.animations = m_EngineAnimations;
            m_World.Dispose();
            m_Bench.Dispose();
        }

        private void Item(int id)
        {
            PropsPrototype item = m_Bench.Record<PropsPrototype>(id);
            item.Name = "Item" + id;
            item.Icon = "icon_" + id;
            item.SecondIcon = "frame_" + id;
        }

        // ---- Reward tiers.

        [Test]
        public void TheTiers_AreTheFloorsWithRewards_90Apart_AndCloseBringsTheModelBack()
        {
            ChallengeWindow challenge = m_World.OpenChallenge(new ChallengeWorld.State());
            m_Bench.RegisterWindow(RewardTierWindow.WindowType);
            m_Bench.RegisterPart(RewardTierWindow.RowPath);

            m_World.Click(challenge.rewardListButton);
            m_Bench.Frame();

            RewardTierWindow window = UIManager.Instance.GetWindow<RewardTierWindow>(RewardTierWindow.WindowType);
            Assert.AreSame(challenge.model, window.hiddenObject);
            Assert.IsFalse(challenge.model.activeSelf, "the model is hidden behind the tiers");
            RewardTierRow[] rows = window.rowParent.GetComponentsInChildren<RewardTierRow>(true);
            Assert.AreEqual(2, rows.Length, "floors without rewards get no row");
            Assert.AreEqual("1", rows[0].tierLabel.text);
            Assert.AreEqual("25", rows[1].tierLabel.text);
            Assert.AreEqual(rows[0].transform.localPosition.y - RewardTierWindow.RowStep,
                            rows[1].transform.localPosition.y, 1e-4f);
            ItemSlotView[] slots = rows[0].GetComponentsInChildren<ItemSlotView>(true);
            Assert.AreEqual(2, slots.Length);
            Assert.AreEqual(1001, slots[0].itemId);
            Assert.AreEqual(new Vector3(-95f, -12f, 0f), slots[0].transform.localPosition);
            Assert.AreEqual(new Vector3(-45f, -12f, 0f), slots[1].transform.localPosition);
            Assert.AreEqual("1", slots[1].countLabelB.text);

            m_World.Click(window.closeButton);
            Assert.IsFalse(m_Bench.IsOpen(RewardTierWindow.WindowType));
            Assert.IsTrue(challenge.model.activeSelf);
        }

        // ---- Timed goods.

        private TimedGoodsWindow OpenGoods(ChallengeWorld.State state)
        {
            m_World.OpenChallenge(state);
            m_Bench.RegisterWindow(TimedGoodsWindow.WindowType);
            m_Bench.RegisterPart(TimedGoodsWindow.CellPath);
            TimedGoodsWindow window = m_Bench.Open<TimedGoodsWindow>(TimedGoodsWindow.WindowType, new object[0]);
            m_Bench.Frame();
            m_Bench.Frame();
            return window;
        }

        [Test]
        public void SameEndAndGoods_RaiseTheEarlierCellsCount_AndEveryEntryHasItsCell()
        {
            TimedGoodsWindow window = OpenGoods(new ChallengeWorld.State()
                                                    .Entry(7, 10481002, 60000)
                                                    .Entry(7, 10481002, 60000)
                                                    .Entry(8, 10481002, 60000));

            Assert.AreEqual(3, window.cells.Count);
            CollectionAssert.AreEqual(new[] { "2", "1", "1" },
                                      new[] { window.cells[0].countLabel.text, window.cells[1].countLabel.text,
                                              window.cells[2].countLabel.text });
            Assert.AreEqual(window.cells[0].transform.localPosition.y - TimedGoodsWindow.CellStep,
                            window.cells[1].transform.localPosition.y, 1e-4f);
            Assert.AreEqual(CountDownManager.Instance.GetRemainingText(window.timerIds[0]), window.cells[0].timeLabel.text);
            StringAssert.StartsWith("00:00:5", window.cells[0].timeLabel.text, "about a minute left");
            Assert.AreSame(m_World.Manager.state.entries[0], window.cells[0].source);
            Assert.AreEqual(TimedGoodsCell.CaptionText, window.cells[0].captionLabel.text);
        }

        [Test]
        public void AnExpiredEntry_ShowsSo_AndRefusesPurchase()
        {
            TimedGoodsWindow window = OpenGoods(new ChallengeWorld.State()
                                                    .Entry(7, 10481002, -1000)
                                                    .Entry(8, 10481002, 60000));
            TimedGoodsCell expired = window.cells[0];
            Assert.AreEqual(TimedGoodsWindow.ExpiredText, expired.timeLabel.text);
            Assert.IsTrue(expired.locked);
            Assert.AreEqual(TimedGoodsWindow.NoTimer, window.timerIds[0]);
            Assert.IsFalse(window.cells[1].locked);

            int scene = m_Bench.Main.SceneId;
            m_World.Click(expired.buyButton);
            CollectionAssert.AreEqual(new[] { "T30190" }, m_Bench.Tips);
            Assert.AreEqual(scene, m_Bench.Main.SceneId);
        }

        [Test]
        public void AnEntryThatRunsOut_LocksOnTheFrameItEnds()
        {
            TimedGoodsWindow window = OpenGoods(new ChallengeWorld.State().Entry(7, 10481002, 10000));
            Assert.IsFalse(window.cells[0].locked);
            TimeHelper.Instance.SetServerTime(ChallengeWorld.Now + 10000);
            m_Bench.Frame();
            Assert.IsTrue(window.cells[0].locked);
            Assert.AreEqual(TimedGoodsWindow.ExpiredText, window.cells[0].timeLabel.text);
        }

        // stamina -> the stamina window, or the entry's fight
        [TestCase("4", true)]
        [TestCase("", true)]
        [TestCase("5", false)]
        public void Buying_NeedsFiveStamina_ThenFightsTheEntry(string stamina, bool refill)
        {
            m_Bench.RegisterRecording(TimedGoodsCell.StaminaWindow);
            m_Bench.Attribute(PlayerAttributeStore.FirstStamina, stamina);
            TimedGoodsWindow window = OpenGoods(new ChallengeWorld.State().Entry(7, 10481003, 60000));
            int scene = m_Bench.Main.SceneId;

            m_World.Click(window.cells[0].buyButton);

            if (refill)
            {
                CollectionAssert.AreEqual(new object[] { RefillItem.Stamina },
                                          (object[])m_Bench.Opened(TimedGoodsCell.StaminaWindow));
                Assert.AreEqual(scene, m_Bench.Main.SceneId);
                return;
            }
            Assert.AreEqual(10481003, m_Bench.Main.SceneId, "the entry's record is fought");
            Assert.AreSame(window.cells[0].goodsRecord, m_World.Manager.selectedStage);
            Assert.AreSame(window.cells[0].source, m_World.Manager.selectedEntry);
        }

        [Test]
        public void TheCountdownsGoWithTheWindow()
        {
            int before = CountDownManager.Instance.Count;
            TimedGoodsWindow window = OpenGoods(new ChallengeWorld.State().Entry(7, 10481002, 60000)
                                                    .Entry(8, 10481002, 90000));
            Assert.AreEqual(before + 2, CountDownManager.Instance.Count);
            m_World.Click(window.closeButton);
            Assert.IsFalse(m_Bench.IsOpen(TimedGoodsWindow.WindowType));
            Assert.AreEqual(before, CountDownManager.Instance.Count);
        }

        // ---- The start of a run.

        private ChallengeWindow StartRun(ChallengeWorld.State state)
        {
            m_Bench.RegisterPart(ChallengeWindow.RunStarterPath);
            ChallengeWindow window = m_World.OpenChallenge(state);
            m_World.Click(window.startButton);
            m_Bench.Frame();
            return window;
        }

        private static ChallengeAutoStart Starter(ChallengeWindow window)
        {
            return window.GetComponentInChildren<ChallengeAutoStart>();
        }

        // ended, runs, auto, bought, limit -> the tip
        [TestCase(true, 3, false, 0, 5, "T20103")]
        [TestCase(false, 3, true, 0, 5, "T20110")]
        [TestCase(false, 0, false, 5, 5, "T30057")]
        public void ARunThatCannotStart_OnlyTips_AndTheStarterGoes(bool ended, int runs, bool auto, int bought,
                                                                   int limit, string tip)
        {
            m_Bench.Posted.Watch(GuideNotice.Name);
            int scene = m_Bench.Main.SceneId;
            ChallengeWindow window = StartRun(new ChallengeWorld.State
            {
                ended = ended, runs = runs, auto = auto, bought = bought, purchaseLimit = limit
            });
            CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
            CollectionAssert.AreEqual(new object[] { EnumGuideEvent.ChallengeRunOpened }, m_Bench.Posted.Of(GuideNotice.Name));
            Assert.IsNull(Starter(window));
            Assert.IsFalse(window.runMarker.activeSelf);
            m_Bench.Wait(1f);
            Assert.AreEqual(scene, m_Bench.Main.SceneId);
        }

        [Test]
        public void WithoutRunsLeft_TheStarterOffersToBuyAtTheNextPrice()
        {
            m_World.Price(ChallengeAutoStart.RunPriceId, 20, 10);
            m_Bench.Text(ChallengeAutoStart.BuyRunsText, "Buy runs for {0}?");
            StartRun(new ChallengeWorld.State { runs = 0, bought = 2, purchaseLimit = 5 });

            Assert.AreEqual("Buy runs for 40?", m_Bench.Boxes[0].Text, "the third purchase: 20 + 2 x 10");
            m_Bench.PressOk();
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager534.PlainRequests[4]));
        }

        [Test]
        public void ARun_StartsOnceTheOpeningHasPlayed_Once()
        {
            UIControlHooks.animations = new OpeningAnimations();
            PlacementPrototype effect = m_Bench.Record<PlacementPrototype>(ChallengeAutoStart.StartEffect);
            effect.ObjectName = "Effects/RunStart";
            effect.PlacementFactor = 100f;
            m_Bench.Register(effect.ObjectName, m_Bench.Build.Root("RunStart"));
            GameObject starterTemplate = m_Bench.RegisterPart(ChallengeWindow.RunStarterPath);
            starterTemplate.GetComponent<ChallengeAutoStart>().animatedObject.AddComponent<ChallengeOpening>().length =
                0.5f;
            ChallengeWindow window = m_World.OpenChallenge(new ChallengeWorld.State());
            m_World.Click(window.startButton);
            m_Bench.Frame();

            ChallengeAutoStart starter = Starter(window);
            Assert.IsTrue(starter.started);
            Assert.IsTrue(starter.animatedObject.GetComponent<ChallengeOpening>().played);
            Assert.IsTrue(window.runMarker.activeSelf);
            Assert.IsTrue(window.modelController.busy);

            m_Bench.Wait(0.5f);
            CollectionAssert.DoesNotContain(m_Bench.Sounds, ChallengeAutoStart.StartSound, "0.7 s have not passed");
            m_Bench.Wait(0.25f);
            m_Bench.Frame();
            m_Bench.Wait(1f);

            Assert.AreEqual(1, CountOf(m_Bench.Sounds, ChallengeAutoStart.StartSound), "the run starts once");
            Assert.AreEqual(1, EffectManager.Instance.runningEffects.Count);
            Assert.IsTrue(window == null || Starter(window) == null, "the starter went");
            Assert.AreEqual(10481002, m_Bench.Main.SceneId, "the current floor's battle");
        }

        private static int CountOf(List<int> list, int value)
        {
            int found = 0;
            foreach (int entry in list)
            {
                if (entry == value)
                    found++;
            }
            return found;
        }
    }
}
