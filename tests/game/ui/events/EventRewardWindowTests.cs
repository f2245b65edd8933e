using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Events
{
    // The reward windows of the events: the recharge gift (type 123), the
    // reward preview (133) and the lottery that opens it (132), from their
    // described prefabs.
    [TestFixture]
    public class EventRewardWindowTests
    {
        private EventWorld m_World;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_World = new EventWorld();
            m_Bench = m_World.Bench;
            m_Bench.Texts(RewardPreviewWindow.BaseSecondTitle, RewardPreviewWindow.BaseThirdTitle,
                          RewardPreviewWindow.ThemeAFirstTitle, RewardPreviewWindow.ThemeASecondTitle,
                          RewardPreviewWindow.ThemeBFirstTitle, RewardPreviewWindow.ThemeBSecondTitle,
                          LotteryEventWindow.NothingLeftText, LotteryEventWindow.TooFewTicketsText);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Screen(720, 1280);
            m_World.Dispose();
        }

        private static Dictionary<int, int> Table(int count)
        {
            Dictionary<int, int> table = new Dictionary<int, int>();
            for (int i = 0; i < count; i++)
                table.Add(EventWorld.Sword + i, i + 1);
            return table;
        }

        private static float[] Position(ItemSlotView slot)
        {
            Vector3 at = slot.transform.localPosition;
            return new[] { at.x, at.y };
        }

        [Test]
        public void TheGiftLaysItsRewardsInOneRowAndARefreshDoesNotStackThem()
        {
            GiftRewardPrototype gift = m_Bench.Record<GiftRewardPrototype>(RechargeGiftWindow.GiftRecord);
            gift.Rewards = new Dictionary<int, int>
            {
                { EventWorld.Sword, 1 }, { EventWorld.Shield, 2 }, { EventWorld.Potion, 30 }, { EventWorld.Gem, 4 },
                { PlayerAttributeStore.Coins, 5000 },
            };

            RechargeGiftWindow window = m_World.Open<RechargeGiftWindow>(EventWindows.RechargeGiftWindow, new object[0]);
            window.BuildRewards();

            List<ItemSlotView> slots = EventWorld.Slots(window.listRoot);
            Assert.AreEqual(5, slots.Count);
            float[] xs = { -105f, -35f, 35f, 105f, 175f };
            for (int i = 0; i < 5; i++)
                CollectionAssert.AreEqual(new[] { xs[i], 0f }, Position(slots[i]), "slot " + i);
            Assert.AreEqual("30", slots[2].countLabelB.text);
            Assert.AreEqual("G1Potion", slots[2].nameLabel.text);
            Assert.AreEqual(EventWorld.Potion, slots[2].itemId);
            Assert.AreEqual(0, slots[4].nameLabel.text.Length, "an id without a record shows no name");
        }

        [Test]
        public void TheGiftsButtonAsksTheRechargeFeatureToOpenTheRecharge()
        {
            FeatureManager491 recharge = m_Bench.Manager<FeatureManager491>();
            RechargeGiftWindow window = m_World.Open<RechargeGiftWindow>(EventWindows.RechargeGiftWindow, new object[0]);
            int before = m_Bench.Requests.Count(RechargeKeys.StateRequest);

            m_Bench.Tap(window.rechargeButton);

            Assert.AreEqual(before + 1, m_Bench.Requests.Count(RechargeKeys.StateRequest));
            RechargeOpenFlags flags = (RechargeOpenFlags)m_Bench.Requests.Last(RechargeKeys.StateRequest)
                                                                   .GetParam(Notification.ContextKey);
            Assert.IsTrue(flags.goToRecharge);
            Assert.IsFalse(flags.closeOthers);
            Assert.IsNotNull(recharge);
        }

        [Test]
        public void WithoutAnArgumentThePreviewShowsTheBaseRecordFourToARow()
        {
            PreviewRewardPrototype preview = m_Bench.Record<PreviewRewardPrototype>(10821);
            preview.FirstRewards = Table(9);
            preview.SecondRewards = Table(2);
            preview.ThirdRewards = null;

            RewardPreviewWindow window = m_World.Open<RewardPreviewWindow>(EventWindows.RewardPreviewWindow, null);

            Assert.AreEqual(0, window.mode);
            Assert.AreEqual("Rewards", window.firstTitleLabel.text, "mode 0 keeps the first title");
            Assert.AreEqual("T1000766", window.secondTitleLabel.text);
            Assert.AreEqual("T1000767", window.thirdTitleLabel.text);
            List<ItemSlotView> first = EventWorld.Slots(window.firstListAnchor);
            float[,] expected =
            {
                { -90f, 40f }, { -30f, 40f }, { 30f, 40f }, { 90f, 40f }, { -90f, -20f }, { -30f, -20f },
                { 30f, -20f }, { 90f, -20f }, { -90f, -80f },
            };
            Assert.AreEqual(9, first.Count);
            for (int i = 0; i < 9; i++)
                CollectionAssert.AreEqual(new[] { expected[i, 0], expected[i, 1] }, Position(first[i]), "cell " + i);
            Assert.AreEqual(2, EventWorld.Slots(window.secondListAnchor).Count);
            Assert.AreEqual(0, EventWorld.Slots(window.thirdListAnchor).Count);
            Assert.AreEqual("G3Sword[-]", first[0].nameLabel.text, "the name arrives whole, unprefixed again");
            Assert.IsFalse(first[0].countLabelA.gameObject.activeSelf && first[0].countLabelB.gameObject.activeSelf);

            window.Refresh();
            Assert.AreEqual(9, EventWorld.Slots(window.firstListAnchor).Count, "a second refresh rebuilds, not stacks");
        }

        [Test]
        public void TheAnchorsKeepTheirOffsetsFromTheFirst()
        {
            m_Bench.Record<PreviewRewardPrototype>(10821);
            GameObject template = WindowPrefabCatalog.BuildWindow(m_Bench.Build, EventWindows.RewardPreviewWindow);
            RewardPreviewWindow described = template.GetComponent<RewardPreviewWindow>();
            float gap2 = described.secondListAnchor.transform.localPosition.y - described.firstListAnchor.transform.localPosition.y;
            float gap3 = described.thirdListAnchor.transform.localPosition.y - described.firstListAnchor.transform.localPosition.y;

            RewardPreviewWindow window = m_World.Open<RewardPreviewWindow>(EventWindows.RewardPreviewWindow, null);

            float first = window.firstListAnchor.transform.localPosition.y;
            Assert.AreEqual(first + gap2, window.secondListAnchor.transform.localPosition.y, 0.001f);
            Assert.AreEqual(first + gap3, window.thirdListAnchor.transform.localPosition.y, 0.001f);
        }

        // Each list's first row, frames and names, whole inside the lists'
        // clip as the window opens, the first under the first title, on
        // every screen shape.
        [TestCase(450, 800)]
        [TestCase(640, 960)]
        [TestCase(768, 1024)]
        public void EveryListsFirstRowStandsWholeInsideTheClip(int width, int height)
        {
            m_Bench.Screen(width, height);
            PreviewRewardPrototype preview = m_Bench.Record<PreviewRewardPrototype>(10821);
            preview.FirstRewards = Table(4);
            preview.SecondRewards = Table(2);
            preview.ThirdRewards = Table(4);

            RewardPreviewWindow window = m_World.Open<RewardPreviewWindow>(EventWindows.RewardPreviewWindow, null);

            UIWidgetPanel clip = window.firstListAnchor.transform.parent.GetComponent<UIWidgetPanel>();
            Assert.IsNotNull(clip);
            foreach (GameObject anchor in new[] { window.firstListAnchor, window.secondListAnchor, window.thirdListAnchor })
            {
                List<ItemSlotView> slots = EventWorld.Slots(anchor);
                Assert.IsNotEmpty(slots, anchor.name);
                foreach (ItemSlotView slot in slots)
                {
                    Assert.IsNotEmpty(slot.nameLabel.text, "the name is drawn and measured");
                    ClipAssert.InsideVertically(clip, slot.transform, anchor.name + " " + slot.nameLabel.text);
                }
            }
            Transform root = window.firstTitleLabel.transform.parent;
            Bounds first = UIMathUtil.CalculateRelativeBoundsTo(root, EventWorld.Slots(window.firstListAnchor)[0].transform);
            Bounds title = UIMathUtil.CalculateRelativeBoundsTo(root, window.firstTitleLabel.transform);
            Assert.Less(first.max.y, title.min.y, "the first row stands under its title");
        }

        // Mode 2 builds its first list only beside a second one; mode 1
        // always; an unknown mode keeps the first title, clears the others
        // and builds nothing.
        [TestCase(EnumRewardPreviewMode.ThemeA, 1106006, true, 3, "T30194", "T30195")]
        [TestCase(EnumRewardPreviewMode.ThemeA, 1106006, false, 3, "T30194", "T30195")]
        [TestCase(EnumRewardPreviewMode.ThemeB, 1106003, true, 3, "T30196", "T30197")]
        [TestCase(EnumRewardPreviewMode.ThemeB, 1106003, false, 0, "T30196", "T30197")]
        [TestCase((EnumRewardPreviewMode)7, 1106003, true, 0, "Rewards", "")]
        public void TheModeChoosesTheRecordAndTheTitles(EnumRewardPreviewMode mode, int recordId, bool withSecond,
                                                        int firstCells, string firstTitle, string secondTitle)
        {
            ThemeRewardPrototype theme = m_Bench.Record<ThemeRewardPrototype>(recordId);
            theme.FirstRewards = Table(3);
            theme.SecondRewards = withSecond ? Table(1) : new Dictionary<int, int>();
            theme.ThirdRewards = Table(2);

            RewardPreviewWindow window = m_World.Open<RewardPreviewWindow>(EventWindows.RewardPreviewWindow,
                                                                           new object[] { mode });

            Assert.AreEqual(firstCells, EventWorld.Slots(window.firstListAnchor).Count);
            Assert.AreEqual(firstTitle, window.firstTitleLabel.text);
            Assert.AreEqual(secondTitle, window.secondTitleLabel.text);
            Assert.AreEqual(string.Empty, window.thirdTitleLabel.text);
            Assert.AreEqual((int)mode <= 2 ? 2 : 0, EventWorld.Slots(window.thirdListAnchor).Count);
        }

        [Test]
        public void AModeFromTheServerAsTextOrNumberReadsAndAnUnreadableOneKeepsTheMode()
        {
            foreach (object argument in new object[] { "1", 1L, "x" })
            {
                RewardPreviewWindow window = m_World.Open<RewardPreviewWindow>(EventWindows.RewardPreviewWindow,
                                                                               new object[] { argument });
                Assert.AreEqual(argument is string && (string)argument == "x" ? 0 : 1, window.mode, "argument " + argument);
                m_Bench.Close(EventWindows.RewardPreviewWindow);
                m_Bench.Frame();
                UIManager.Instance.DestroyAllWindows();
            }
        }

        private LotteryEventWindow Lottery(int free, int tickets)
        {
            m_World.Events.countState.count = free;
            m_World.Events.countState.second = tickets;
            return m_World.Open<LotteryEventWindow>(EventWindows.LotteryWindow, new object[0]);
        }

        [TestCase(1, 0, "once", LotteryEventWindow.FreeDrawCode)]
        [TestCase(0, 1, "once", LotteryEventWindow.SingleDrawCode)]
        [TestCase(0, 0, "once", "T30127")]
        [TestCase(0, 4, "five", "T30126")]
        [TestCase(0, 5, "five", LotteryEventWindow.FiveDrawCode)]
        [TestCase(1, 5, "once", LotteryEventWindow.FreeDrawCode)]
        public void TheDrawButtonsSendTheirCodeOrTip(int free, int tickets, string button, string expected)
        {
            LotteryEventWindow window = Lottery(free, tickets);

            m_Bench.Tap(button == "once" ? window.drawOnceButton : window.drawFiveButton);

            Notification sent = m_Bench.Requests.Last(FeatureManager446.Action109511Request);
            if (expected.StartsWith("T"))
            {
                Assert.IsNull(sent);
                CollectionAssert.AreEqual(new[] { expected }, m_Bench.Tips);
            }
            else
            {
                Assert.AreEqual(expected, sent.GetParam(FeatureManager446.ActionValueKey));
                Assert.IsEmpty(m_Bench.Tips);
            }
            Assert.AreEqual(free >= 1, window.freeMark.activeSelf);
            Assert.AreEqual(free < 1, window.paidMark.activeSelf);
        }

        [Test]
        public void TheLotteryShowsTheStoredCurrencyAndRedrawsFromTheDrawsAnswer()
        {
            m_Bench.Attribute(LotteryEventWindow.CurrencyAttribute, "0012");
            LotteryEventWindow window = Lottery(1, 2);
            Assert.AreEqual("0012", window.currencyLabel.text);
            Assert.AreEqual("1", window.freeDrawsLabel.text);
            Assert.AreEqual("2", window.ticketsLabel.text);

            m_Bench.Tap(window.drawOnceButton);
            m_World.AnswerLast(FeatureManager446.Action109511Request, new Dictionary<string, object>
            {
                { FeatureManager446.SectionKey(FeatureManager446.CountSection),
                  new Dictionary<string, object> { { EventKeys.Count, "0" }, { EventKeys.SecondCount, 7L } } },
            });

            Assert.AreEqual("0", window.freeDrawsLabel.text);
            Assert.AreEqual("7", window.ticketsLabel.text);
            Assert.IsTrue(window.paidMark.activeSelf);
        }

        [Test]
        public void TheCountdownEndsAtTheEndTimeExactly()
        {
            EventWorld.Clock(EventWorld.At(10, 0));
            m_World.Events.countState.end = TimeHelper.Instance.ServerTimeMs + 3600000L;
            LotteryEventWindow window = Lottery(0, 0);
            m_Bench.Frame();
            long left = (m_World.Events.countState.end - TimeHelper.Instance.ServerTimeMs) / 1000;
            Assert.Greater(left, 3500);
            Assert.AreEqual(TimeHelper.Instance.FormatCountdown(left), window.countdownLabel.text);

            m_World.Events.countState.end = TimeHelper.Instance.ServerTimeMs;
            m_Bench.Frame();
            Assert.AreEqual(EventWindows.EndedText, window.countdownLabel.text);
        }

        [Test]
        public void ThePreviewButtonOpensThePreviewInTheLotteryMode()
        {
            PreviewRewardPrototype preview = m_Bench.Record<PreviewRewardPrototype>(10821);
            preview.SecondRewards = Table(3);
            LotteryEventWindow window = Lottery(0, 0);

            m_Bench.Tap(window.previewButton);

            RewardPreviewWindow shown = UIManager.Instance.GetWindow<RewardPreviewWindow>(EventWindows.RewardPreviewWindow);
            Assert.IsNotNull(shown);
            Assert.AreEqual(0, shown.mode);
            Assert.IsTrue(m_Bench.IsOpen(EventWindows.LotteryWindow));
            Assert.AreEqual(3, EventWorld.Slots(shown.secondListAnchor).Count);
        }
    }
}
