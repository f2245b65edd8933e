using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Salvage
{
    // The salvage (type 59) from its described prefab over the real hero,
    // equipment and bag managers: quick fills, the modes, the rebirth cost,
    // the requests and their answers, and the round trip through the real
    // pick window.
    [TestFixture]
    public class SalvageWindowTests
    {
        private const int RewardItem = 11950201;
        private WindowBench m_Bench;
        private SalvageWorld m_World;
        private SalvageWindow m_Template;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new SalvageWorld(m_Bench);
            m_Template = m_Bench.RegisterWindow(SalvageWindow.WindowType).GetComponent<SalvageWindow>();
            m_Bench.RegisterRecording(SalvageWindow.RewardWindow);
            m_Bench.RegisterRecording(SalvageWindow.HelpWindow);
            m_Bench.Requests.Catch(SalvageWindow.DecomposeRequest, SalvageWindow.RebirthRequest,
                                   FeatureManager446.EventsRequest);
            PropsPrototype reward = m_Bench.Record<PropsPrototype>(RewardItem);
            reward.Name = "Dust";
            PlayerGoods.Holdings = new PlayerHoldings();
            m_World.Bag.propsCapacity = 100;
            m_World.Bag.treasureCapacity = 100;
        }

        [TearDown]
        public void StopBench()
        {
            PlayerGoods.Holdings = null;
            m_Bench.Dispose();
        }

        private SalvageWindow Open(params object[] data)
        {
            SalvageWindow window = m_Bench.Open<SalvageWindow>(SalvageWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private static List<string> SlotNames(SalvageWindow window)
        {
            List<string> names = new List<string>();
            foreach (UITextWidget label in window.slotLabels)
                names.Add(label.text);
            return names;
        }

        private GameObject FillButton(SalvageWindow window, EnumSalvageTab tab)
        {
            return tab == EnumSalvageTab.Hero ? window.heroFillButton :
                   tab == EnumSalvageTab.Equipment ? window.equipFillButton : window.treasureFillButton;
        }

        private List<long> Own(EnumSalvageTab tab, int n, int record)
        {
            switch (tab)
            {
                case EnumSalvageTab.Hero: return m_World.HeroesOnBench(100, n, record);
                case EnumSalvageTab.Equipment: return m_World.Pieces(200, n, record, 1);
                default: return m_World.Treasures(300, n, record, 1);
            }
        }

        private static int RecordOf(EnumSalvageTab tab)
        {
            return tab == EnumSalvageTab.Hero ? SalvageWorld.HeroRecord :
                   tab == EnumSalvageTab.Equipment ? SalvageWorld.PieceRecord : SalvageWorld.TreasureRecord;
        }

        // No candidates: the tab's tip and empty slots; seven: the first
        // five ticked and drawn.
        [TestCase(EnumSalvageTab.Hero, 0, SalvageWindow.HeroesEmptyTip)]
        [TestCase(EnumSalvageTab.Equipment, 0, SalvageWindow.EquipmentEmptyTip)]
        [TestCase(EnumSalvageTab.Treasure, 0, SalvageWindow.TreasuresEmptyTip)]
        [TestCase(EnumSalvageTab.Hero, 7, 0)]
        [TestCase(EnumSalvageTab.Equipment, 7, 0)]
        [TestCase(EnumSalvageTab.Treasure, 7, 0)]
        public void QuickFillTicksTheFirstFiveOrTellsThereAreNone(EnumSalvageTab tab, int owned, int tip)
        {
            List<long> ids = Own(tab, owned, RecordOf(tab));
            SalvageWindow window = Open(true);

            m_Bench.Click(FillButton(window, tab));

            List<long> selection = m_World.Selection(tab);
            if (tip != 0)
            {
                CollectionAssert.AreEqual(new[] { "T" + tip }, m_Bench.Tips);
                CollectionAssert.IsEmpty(selection);
                CollectionAssert.AreEqual(new[] { "", "", "", "", "" }, SlotNames(window));
                Assert.AreEqual(SalvagePrefabs.EmptySlotSprite, window.slotIcons[0].spriteName);
                return;
            }
            CollectionAssert.IsEmpty(m_Bench.Tips);
            CollectionAssert.AreEqual(ids.GetRange(0, 5), selection);
            string name = PrototypeManager.Instance.GetPrototype<BasePrototype>(RecordOf(tab)).Name;
            foreach (string shown in SlotNames(window))
                Assert.AreEqual("G3" + name, shown);
            Assert.AreEqual(tab, window.tab);
        }

        // A fill of fewer items empties the slots beyond them: a slot whose
        // icon came from another atlas shows the empty slot of the
        // window's own atlas again, with no name.
        [Test]
        public void AShorterFillEmptiesTheSlotsBeyondIt_EvenAfterAnIconOfAnotherAtlas()
        {
            UIAtlas own = new GameObject("WindowAtlas").AddComponent<UIAtlas>();
            UIAtlas icons = new GameObject("IconAtlas").AddComponent<UIAtlas>();
            Own(EnumSalvageTab.Equipment, 3, RecordOf(EnumSalvageTab.Equipment));
            Own(EnumSalvageTab.Hero, 1, RecordOf(EnumSalvageTab.Hero));
            foreach (UISpriteWidget icon in m_Template.slotIcons)
                icon.atlas = own;
            SalvageWindow window = Open(true);
            m_Bench.Click(FillButton(window, EnumSalvageTab.Equipment));
            window.slotIcons[2].atlas = icons;

            m_Bench.Wait(0.5f);
            m_Bench.Click(FillButton(window, EnumSalvageTab.Hero));

            Assert.AreSame(own, window.slotIcons[2].atlas);
            Assert.AreEqual(SalvagePrefabs.EmptySlotSprite, window.slotIcons[2].spriteName);
            Assert.AreEqual("", window.slotLabels[2].text);
            Assert.AreNotEqual("", window.slotLabels[0].text);
        }

        [Test]
        public void SwitchingModesEmptiesEverySelectionButTappingTheShownModeDoesNot()
        {
            SalvageWindow window = Open(true);
            m_World.Selection(EnumSalvageTab.Hero).Add(1);
            m_World.Selection(EnumSalvageTab.Equipment).Add(2);
            m_World.Selection(EnumSalvageTab.Treasure).Add(3);

            m_Bench.Click(window.decomposeToggle.gameObject);
            foreach (EnumSalvageTab tab in new[] { EnumSalvageTab.Equipment, EnumSalvageTab.Hero, EnumSalvageTab.Treasure })
                Assert.AreEqual(1, m_World.Selection(tab).Count, tab.ToString());
            Assert.IsTrue(window.decomposePanel.activeSelf);

            m_Bench.Wait(0.5f);
            m_Bench.Click(window.rebirthToggle.gameObject);
            Assert.IsTrue(SalvageItems.FromRegistry().NothingSelected());
            Assert.AreEqual(EnumSalvageMode.Rebirth, window.mode);
            Assert.IsFalse(window.decomposePanel.activeSelf);
            Assert.IsTrue(window.rebirthPanel.activeSelf);
            Assert.IsTrue(window.rebirthToggle.isChecked);
            Assert.IsFalse(window.decomposeToggle.isChecked);
        }

        [Test]
        public void OpeningWithResetEmptiesTheSelectionsAndReturningKeepsThem()
        {
            m_World.HeroesOnBench(100, 1, SalvageWorld.HeroRecord);
            m_World.Selection(EnumSalvageTab.Hero).Add(100);
            Open(false);
            CollectionAssert.AreEqual(new long[] { 100 }, m_World.Selection(EnumSalvageTab.Hero));
            m_Bench.Close(SalvageWindow.WindowType);

            Open("True");
            CollectionAssert.IsEmpty(m_World.Selection(EnumSalvageTab.Hero));
        }

        // The rebirth cost by kind: a hero's by its advance, equipment's the
        // first cost, a treasure's by its grade (others keep the default).
        [TestCase(EnumSalvageTab.Hero, 3, 2, "60")]
        [TestCase(EnumSalvageTab.Hero, 3, 0, "20")]
        [TestCase(EnumSalvageTab.Equipment, 3, 0, SalvageWindow.FirstCostText)]
        [TestCase(EnumSalvageTab.Treasure, 4, 0, SalvageWindow.SecondCostText)]
        [TestCase(EnumSalvageTab.Treasure, 5, 0, SalvageWindow.FirstCostText)]
        [TestCase(EnumSalvageTab.Treasure, 3, 0, SalvageWindow.RebirthCostDefault)]
        public void TheRebirthItemShowsItsCost(EnumSalvageTab tab, int grade, int advance, string cost)
        {
            long id;
            switch (tab)
            {
                case EnumSalvageTab.Hero:
                    m_World.Heroes.Hero(100, SalvageWorld.HeroRecord, 10, advance);
                    id = 100;
                    break;
                case EnumSalvageTab.Equipment:
                    id = m_World.Pieces(200, 1, SalvageWorld.PieceRecord, 3)[0];
                    break;
                default:
                    m_World.TreasureRecordOf(11410209, grade);
                    id = m_World.Treasures(300, 1, 11410209, 2)[0];
                    break;
            }
            SalvageWindow window = Open(true);
            m_World.Selection(tab).Add(id);

            Pick(EnumSalvageMode.Rebirth, tab);

            Assert.AreEqual(cost, window.rebirthCostLabel.text);
            Assert.AreEqual(EnumSalvageMode.Rebirth, window.mode);
            StringAssert.EndsWith(PrototypeManager.Instance.GetPrototype<BasePrototype>(
                tab == EnumSalvageTab.Hero ? SalvageWorld.HeroRecord : tab == EnumSalvageTab.Equipment ? SalvageWorld.PieceRecord : 11410209).Name,
                window.rebirthNameLabel.text);
            Assert.AreEqual(grade >= 5, window.hasValuable);
        }

        // The pick window's report, as it sends it on its way back.
        private void Pick(EnumSalvageMode mode, EnumSalvageTab tab)
        {
            Notification closed = new Notification(SalvagePickWindowBase.ClosedNotification, null, null);
            closed.SetParam(SalvagePickWindowBase.ModeParam, mode);
            closed.SetParam(SalvagePickWindowBase.TabParam, tab);
            closed.Send(false);
        }

        [TestCase(EnumSalvageMode.Decompose)]
        [TestCase(EnumSalvageMode.Rebirth)]
        public void NothingTickedOpensThePickWindowInsteadOfARequest(EnumSalvageMode mode)
        {
            m_Bench.RegisterRecording(SalvageWindow.PickWindow);
            SalvageWindow window = Open(true);
            window.SetMode(mode);

            m_Bench.Click(mode == EnumSalvageMode.Decompose ? window.decomposeButton : window.rebirthButton);

            Assert.AreEqual(0, m_Bench.Requests.Sent.Count);
            CollectionAssert.AreEqual(new object[] { mode, EnumSalvageTab.Hero }, (object[])m_Bench.Opened(SalvageWindow.PickWindow));
            Assert.IsFalse(m_Bench.IsOpen(SalvageWindow.WindowType));
        }

        [Test]
        public void ASlotTapOpensThePickWindowForTheShownTab()
        {
            m_Bench.RegisterRecording(SalvageWindow.PickWindow);
            m_World.Pieces(200, 2, SalvageWorld.PieceRecord, 1);
            SalvageWindow window = Open(true);
            m_Bench.Click(window.equipFillButton);
            m_Bench.Wait(0.5f);

            m_Bench.Click(window.slotButtons[3]);

            CollectionAssert.AreEqual(new object[] { EnumSalvageMode.Decompose, EnumSalvageTab.Equipment },
                                      (object[])m_Bench.Opened(SalvageWindow.PickWindow));
        }

        [Test]
        public void ItemsOfGradeFourAtMostAreDecomposedAtOnceAsACopyOfTheSelection()
        {
            List<long> ids = m_World.HeroesOnBench(100, 3, SalvageWorld.HeroRecord);
            SalvageWindow window = Open(true);
            m_Bench.Click(window.heroFillButton);
            m_Bench.Wait(0.5f);

            m_Bench.Click(window.decomposeButton);

            Notification sent = m_Bench.Requests.Last(SalvageWindow.DecomposeRequest);
            Assert.IsNotNull(sent);
            CollectionAssert.IsEmpty(m_Bench.Boxes);
            Assert.AreEqual((int)EnumSalvageTab.Hero, sent.GetParam(SalvageWindow.TabParam));
            Assert.AreEqual(true, sent.GetParam(Notification.WaitingKey));
            List<long> sentIds = (List<long>)sent.GetParam(SalvageWindow.IdsParam);
            CollectionAssert.AreEqual(ids, sentIds);
            m_World.Selection(EnumSalvageTab.Hero).Clear();
            CollectionAssert.AreEqual(ids, sentIds);
        }

        [Test]
        public void AValuableItemAsksFirstAndTheBoxSends()
        {
            m_World.HeroesOnBench(100, 1, SalvageWorld.HeroRecord);
            m_World.HeroesOnBench(101, 1, SalvageWorld.ValuableHeroRecord);
            SalvageWindow window = Open(true);
            m_Bench.Click(window.heroFillButton);
            m_Bench.Wait(0.5f);

            m_Bench.Click(window.decomposeButton);

            Assert.AreEqual(0, m_Bench.Requests.Count(SalvageWindow.DecomposeRequest));
            Assert.AreEqual(1, m_Bench.Boxes.Count);
            string text = m_Bench.Boxes[0].Text;
            StringAssert.StartsWith(SalvageWindow.ConfirmOpening, text);
            StringAssert.Contains("G5 Hero" + SalvageWorld.ValuableHeroRecord + ",", text);
            StringAssert.DoesNotContain("Hero" + SalvageWorld.HeroRecord, text);
            StringAssert.EndsWith(SalvageWindow.ConfirmMiddle + "G5" + SalvageWindow.ConfirmEndings[1], text);

            m_Bench.PressOk();
            Assert.AreEqual(1, m_Bench.Requests.Count(SalvageWindow.DecomposeRequest));
        }

        // A full storage (the bag for equipment, the treasures' for
        // treasures) stops the request; heroes need no room.
        [TestCase(EnumSalvageTab.Equipment, true, false, 0)]
        [TestCase(EnumSalvageTab.Equipment, false, true, 1)]
        [TestCase(EnumSalvageTab.Treasure, false, true, 0)]
        [TestCase(EnumSalvageTab.Treasure, true, false, 1)]
        [TestCase(EnumSalvageTab.Hero, true, true, 1)]
        public void AFullStorageStopsTheDecompose(EnumSalvageTab tab, bool bagFull, bool treasuresFull, int sent)
        {
            Own(tab, 2, RecordOf(tab));
            m_World.Bag.propsCapacity = bagFull ? 0 : 100;
            m_World.Bag.treasureCapacity = treasuresFull ? 0 : 100;
            SalvageWindow window = Open(true);
            m_Bench.Click(FillButton(window, tab));
            m_Bench.Wait(0.5f);

            m_Bench.Click(window.decomposeButton);

            Assert.AreEqual(sent, m_Bench.Requests.Count(SalvageWindow.DecomposeRequest));
            Assert.AreEqual(1 - sent, m_Bench.Boxes.Count);
        }

        [Test]
        public void TheDecomposeRewardsShowAfterTheAnimationWithTheInputLocked()
        {
            m_World.HeroesOnBench(100, 2, SalvageWorld.HeroRecord);
            SalvageWindow window = Open(true);
            m_Bench.Click(window.heroFillButton);
            m_Bench.Wait(0.5f);
            m_Bench.Click(window.decomposeButton);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(SalvageWindow.DecomposeRequest), new Dictionary<string, object>
            {
                { SalvageWindow.GoodsKey, new List<object> { SalvageWorld.Goods(RewardItem, 40) } },
            });
            m_Bench.Frame();

            Assert.IsFalse(window.actionGroup.activeSelf);
            Assert.IsTrue(m_Bench.Main.inputLocked);
            CollectionAssert.Contains(m_Bench.Sounds, SalvageWindow.DecomposeSound);
            Assert.IsFalse(m_Bench.IsOpen(SalvageWindow.RewardWindow));

            m_Bench.Wait(1.25f);
            Assert.IsFalse(m_Bench.IsOpen(SalvageWindow.RewardWindow));
            m_Bench.Wait(0.3125f);

            object[] shown = (object[])m_Bench.Opened(SalvageWindow.RewardWindow);
            Assert.IsNotNull(shown);
            List<GoodsBean> goods = (List<GoodsBean>)shown[0];
            Assert.AreEqual(1, goods.Count);
            Assert.AreEqual(RewardItem, goods[0].configId);
            Assert.AreEqual(40, goods[0].count);
            Assert.AreEqual(false, shown[1]);
            Assert.IsTrue(window.actionGroup.activeSelf);
            Assert.IsFalse(m_Bench.Main.inputLocked);
            Assert.IsTrue(SalvageItems.FromRegistry().NothingSelected());
            Assert.AreEqual("", window.slotLabels[0].text);
        }

        // A window closed while the animation plays gives the input back.
        [Test]
        public void ClosingDuringTheAnimationReleasesTheInputLock()
        {
            m_World.HeroesOnBench(100, 1, SalvageWorld.HeroRecord);
            SalvageWindow window = Open(true);
            m_Bench.Click(window.heroFillButton);
            m_Bench.Wait(0.5f);
            m_Bench.Click(window.decomposeButton);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(SalvageWindow.DecomposeRequest), new Dictionary<string, object>());
            m_Bench.Frame();
            Assert.IsTrue(m_Bench.Main.inputLocked);

            m_Bench.Close(SalvageWindow.WindowType);
            m_Bench.Wait(2f);

            Assert.IsFalse(m_Bench.Main.inputLocked);
            Assert.IsFalse(m_Bench.IsOpen(SalvageWindow.RewardWindow));
        }

        [Test]
        public void ARebirthSendsTheFirstIdAndItsAnswerShowsTheRewardsAtOnce()
        {
            m_World.Heroes.Hero(100, SalvageWorld.ValuableHeroRecord, 10, 1);
            SalvageWindow window = Open(true);
            m_World.Selection(EnumSalvageTab.Hero).Add(100);
            Pick(EnumSalvageMode.Rebirth, EnumSalvageTab.Hero);

            m_Bench.Click(window.rebirthButton);
            Assert.AreEqual(0, m_Bench.Requests.Count(SalvageWindow.RebirthRequest));
            Assert.AreEqual("T" + SalvageWindow.RebirthConfirmText, m_Bench.Boxes[0].Text);
            m_Bench.PressOk();

            Notification sent = m_Bench.Requests.Last(SalvageWindow.RebirthRequest);
            Assert.AreEqual(100L, sent.GetParam(SalvageWindow.ItemParam));
            Assert.AreEqual((int)EnumSalvageTab.Hero, sent.GetParam(SalvageWindow.TabParam));
            // A goods entry that does not read is skipped, not thrown on.
            m_Bench.Requests.Answer(sent, new Dictionary<string, object>
            {
                { SalvageWindow.GoodsKey, new List<object> { SalvageWorld.Goods(RewardItem, 3), new Dictionary<string, object> { { GoodsBean.CountKey, "x" } }, "text" } },
            });
            m_Bench.Frame();

            object[] shown = (object[])m_Bench.Opened(SalvageWindow.RewardWindow);
            Assert.AreEqual(1, ((List<GoodsBean>)shown[0]).Count);
            Assert.AreEqual(true, shown[1]);
            CollectionAssert.IsEmpty(m_World.Selection(EnumSalvageTab.Hero));
            Assert.AreEqual(SalvageWindow.RebirthCostDefault, window.rebirthCostLabel.text);
            Assert.AreEqual(2, TestLog.CountContaining("goods entry does not read", TestLog.Warning));
        }

        [Test]
        public void TheHelpTextFollowsTheModeAndTheEventNeedsLevelSixteen()
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, 15);
            m_Bench.Manager<FeatureManager446>();
            SalvageWindow window = Open(true);

            m_Bench.Click(window.helpButton);
            CollectionAssert.AreEqual(new object[] { "T" + SalvageWindow.DecomposeHelpText }, (object[])m_Bench.Opened(SalvageWindow.HelpWindow));
            m_Bench.Close(SalvageWindow.HelpWindow);
            window.SetMode(EnumSalvageMode.Rebirth);
            m_Bench.Wait(0.5f);
            m_Bench.Click(window.helpButton);
            CollectionAssert.AreEqual(new object[] { "T" + SalvageWindow.RebirthHelpText }, (object[])m_Bench.Opened(SalvageWindow.HelpWindow));

            m_Bench.Wait(0.5f);
            m_Bench.Click(window.eventButton);
            Assert.AreEqual(0, m_Bench.Requests.Count(FeatureManager446.EventsRequest));
            m_Bench.Attribute(PlayerAttributeStore.Level, 16);
            m_Bench.Wait(0.5f);
            m_Bench.Click(window.eventButton);
            Assert.AreEqual(EnumOfficialEventsType.Event10954,
                            m_Bench.Requests.Last(FeatureManager446.EventsRequest).GetParam(Notification.ContextKey));
        }

        [Test]
        public void TheAttributesFollowTheirChanges()
        {
            m_Bench.Attribute(SalvageWindow.FirstAttribute, 12);
            SalvageWindow window = Open(true);
            Assert.AreEqual("12", window.attr100053Label.text);

            m_Bench.Attribute(SalvageWindow.ThirdAttribute, 7);
            new Notification(PlayerAttributeStore.ChangedNotification, null, null).Send(false);

            Assert.AreEqual("7", window.attr100060Label.text);
        }

        // 59 -> a slot -> the real pick window with [1, tab] -> a tick -> OK
        // -> 59 draws the ticked item of that tab.
        [Test]
        public void APickRoundTripDrawsTheTickedItems()
        {
            m_Bench.RegisterWindow(SalvagePickWindowBase.WindowType);
            m_World.Treasures(300, 3, SalvageWorld.TreasureRecord, 1);
            SalvageWindow window = Open(true);
            m_Bench.Click(window.slotButtons[0]);
            m_Bench.Frame();
            SalvagePickTableWindow pick = UIManager.Instance.GetWindow<SalvagePickTableWindow>(SalvagePickWindowBase.WindowType);
            Assert.IsNotNull(pick);
            Assert.AreEqual(EnumSalvageTab.Hero, pick.tab);
            m_Bench.Wait(0.5f);
            m_Bench.Click(pick.treasureTab.gameObject);
            m_Bench.Frame();
            TreasureListCell row = pick.treasureTable.GetComponentsInChildren<TreasureListCell>(true)[1];

            m_Bench.Wait(0.5f);
            m_Bench.Click(row.checkButton);
            m_Bench.Wait(0.5f);
            m_Bench.Click(pick.okButton);
            m_Bench.Frame();

            SalvageWindow back = UIManager.Instance.GetWindow<SalvageWindow>(SalvageWindow.WindowType);
            Assert.IsNotNull(back);
            Assert.IsFalse(m_Bench.IsOpen(SalvagePickWindowBase.WindowType));
            Assert.AreEqual(EnumSalvageTab.Treasure, back.tab);
            CollectionAssert.AreEqual(new[] { row.treasure.id }, m_World.Selection(EnumSalvageTab.Treasure));
            Assert.AreEqual("G3Charm" + SalvageWorld.TreasureRecord, back.slotLabels[0].text);
            Assert.AreEqual("", back.slotLabels[1].text);
        }

        // The hidden level's prompts: key 2 takes the help button's place,
        // key 1 follows the decompose rewards.
        [Test]
        public void TheHiddenLevelsPromptsComeBeforeTheHelpAndAfterTheRewards()
        {
            HiddenLevelManager prompts = m_Bench.Manager<HiddenLevelManager>();
            prompts.memberChances[(EnumSpecialHideMemberLevelType)SalvageWindow.HelpPrompt] = 100;
            prompts.memberChances[(EnumSpecialHideMemberLevelType)SalvageWindow.DecomposePrompt] = 100;
            List<string> shown = new List<string>();
            HiddenLevelStandIn services = new HiddenLevelStandIn();
            services.SwitchOn = () => true;
            services.Box = (text, enter) => shown.Add(text);
            prompts.services = services;
            m_Bench.Texts(HiddenLevelManager.MemberText);
            m_World.HeroesOnBench(100, 1, SalvageWorld.HeroRecord);
            SalvageWindow window = Open(true);

            m_Bench.Click(window.helpButton);
            CollectionAssert.AreEqual(new[] { "T" + HiddenLevelManager.MemberText }, shown);
            Assert.IsFalse(m_Bench.IsOpen(SalvageWindow.HelpWindow));

            m_Bench.Wait(0.5f);
            m_Bench.Click(window.heroFillButton);
            m_Bench.Wait(0.5f);
            m_Bench.Click(window.decomposeButton);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(SalvageWindow.DecomposeRequest), new Dictionary<string, object>());
            m_Bench.Frame();
            Assert.AreEqual(1, shown.Count, "not before the rewards show");
            m_Bench.Wait(1.6f);
            Assert.AreEqual(2, shown.Count);
            Assert.IsNotNull(m_Bench.Opened(SalvageWindow.RewardWindow));
        }
    }
}
