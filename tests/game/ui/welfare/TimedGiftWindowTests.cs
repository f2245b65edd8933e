using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Welfare
{
    // The timed gift (type 112) over the welfare manager's own countdown:
    // the chain 10701 (600 s) -> 10702 (900 s) -> end.
    [TestFixture]
    public class TimedGiftWindowTests
    {
        private const int Potion = 11400001;
        private const int Herb = 11400002;
        private WindowBench m_Bench;
        private FeatureManager464 m_Welfare;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.Texts(TimedGiftWindow.ReadyText, TimedGiftWindow.CountingText, TimedGiftWindow.ClaimedTip);
            m_Bench.RegisterWindow(TimedGiftWindow.WindowType);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.Requests.Catch(TimedGiftWindow.ClaimRequest);
            m_Bench.Record<PropsPrototype>(Potion).Name = "Potion";
            m_Bench.Record<PropsPrototype>(Herb).Name = "Herb";
            Gift(FeatureManager464.FirstTimedReward, 10702, 600, Potion, 2, Herb, 1);
            Gift(10702, 0, 900, Herb, 5);
            m_Welfare = m_Bench.Manager<FeatureManager464>();
            ClearPreferences();
            m_Welfare.LoadTimedReward(new Dictionary<string, object>());
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            ClearPreferences();
        }

        private static void ClearPreferences()
        {
            PlayerPrefs.DeleteKey(WelfareKeys.RemainingPreference);
            PlayerPrefs.DeleteKey(WelfareKeys.DatePreference);
        }

        private void Gift(int id, int next, int duration, params int[] goods)
        {
            WelfareTimedRewardPrototype gift = m_Bench.Record<WelfareTimedRewardPrototype>(id);
            gift.NextId = next;
            gift.Duration = duration;
            gift.Rewards = new Dictionary<int, int>();
            for (int i = 0; i + 1 < goods.Length; i += 2)
                gift.Rewards[goods[i]] = goods[i + 1];
        }

        private TimedGiftWindow Open()
        {
            TimedGiftWindow window = m_Bench.Open<TimedGiftWindow>(TimedGiftWindow.WindowType, null);
            m_Bench.Frame();
            return window;
        }

        private static ItemSlotView[] Slots(TimedGiftWindow window)
        {
            return window.goodsParent.GetComponentsInChildren<ItemSlotView>(true);
        }

        private void AnswerClaim(int claimedGift)
        {
            m_Bench.Requests.Answer(m_Bench.Requests.Last(TimedGiftWindow.ClaimRequest), new Dictionary<string, object>
            {
                { WelfareKeys.Timer, new Dictionary<string, object> { { WelfareKeys.TimerConfig, WindowText.Number(claimedGift) } } },
            });
            m_Bench.Frame();
        }

        [Test]
        public void ARunningCountdown_ShowsItsTime_AndItsEndShowsTheClaimButtonOnTheNextFrame()
        {
            TimedGiftWindow window = Open();
            Assert.AreEqual("T30179", window.statusLabel.text);
            Assert.IsFalse(window.claimButton.activeSelf);
            Assert.IsTrue(window.countdownObject.activeSelf);
            Assert.AreEqual(CountDownManager.Instance.GetRemainingText(m_Welfare.timerId), window.countdownLabel.text);

            ItemSlotView[] slots = Slots(window);
            Assert.AreEqual(new[] { Potion, Herb }, new[] { slots[0].itemId, slots[1].itemId });
            Assert.AreEqual(new Vector3(55f, 10f, 0f), slots[1].transform.localPosition, "from the origin, not centred");
            BoxCollider box = slots[1].GetComponentInChildren<BoxCollider>();
            Assert.AreEqual(new Vector3(ItemPrefabs.SlotSize, ItemPrefabs.SlotSize, 20f), box.size);

            m_Welfare.OnTimerEnded();
            Assert.AreEqual("T30179", window.statusLabel.text, "until the next frame");
            m_Bench.Frame();
            Assert.AreEqual("T30180", window.statusLabel.text);
            Assert.IsTrue(window.claimButton.activeSelf);
            Assert.IsFalse(window.countdownObject.activeSelf);
        }

        // The claimed gift's readiness is spent: the next one counts down its
        // own whole duration instead of being ready at once.
        [Test]
        public void AClaim_ShowsTheNextGiftCountingDownItsWholeDuration()
        {
            m_Welfare.OnTimerEnded();
            TimedGiftWindow window = Open();
            m_Bench.Tap(window.claimButton);
            Notification sent = m_Bench.Requests.Last(TimedGiftWindow.ClaimRequest);
            Assert.AreEqual(1, sent.GetParam(TimedGiftWindow.FlagKey));
            Assert.AreEqual("10701", sent.GetParam(TimedGiftWindow.GiftKey));

            AnswerClaim(FeatureManager464.FirstTimedReward);

            CollectionAssert.AreEqual(new[] { "T30119" }, m_Bench.Tips);
            Assert.IsTrue(m_Bench.IsOpen(TimedGiftWindow.WindowType));
            Assert.AreEqual(10702, window.gift.Id);
            Assert.AreEqual(new[] { Herb }, System.Array.ConvertAll(Slots(window), slot => slot.itemId));
            Assert.AreNotEqual(-1, m_Welfare.timerId);
            Assert.AreEqual(900L, CountDownManager.Instance.GetRemaining(m_Welfare.timerId), 1L);
            Assert.AreEqual("T30179", window.statusLabel.text);
        }

        [Test]
        public void TheLastClaim_TipsAndCloses()
        {
            m_Welfare.timedConfigId = 10702;
            m_Welfare.OnTimerEnded();
            TimedGiftWindow window = Open();
            m_Bench.Tap(window.claimButton);
            AnswerClaim(10702);

            Assert.AreEqual(0, m_Welfare.timedConfigId);
            CollectionAssert.AreEqual(new[] { "T30119" }, m_Bench.Tips);
            Assert.IsFalse(m_Bench.IsOpen(TimedGiftWindow.WindowType));
        }

        // A gift id the answer does not spell as a number is logged; the
        // window keeps showing the gift it had.
        [Test]
        public void AMalformedAnswer_KeepsTheGift()
        {
            m_Welfare.OnTimerEnded();
            TimedGiftWindow window = Open();
            m_Bench.Tap(window.claimButton);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(TimedGiftWindow.ClaimRequest), new Dictionary<string, object>
            {
                { WelfareKeys.Timer, new Dictionary<string, object> { { WelfareKeys.TimerConfig, "next" } } },
            });
            m_Bench.Frame();
            Assert.IsTrue(m_Bench.IsOpen(TimedGiftWindow.WindowType));
            Assert.AreEqual(FeatureManager464.FirstTimedReward, window.gift.Id);
            Assert.AreEqual(FeatureManager464.ReadyRemaining, PlayerPrefs.GetInt(WelfareKeys.RemainingPreference, 0),
                            "the gift stays ready");
        }
    }
}
