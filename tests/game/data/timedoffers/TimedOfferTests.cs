using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.TimedOffers
{
    // The timed offer's state, its countdown and its watch on the player's
    // recharge counter.
    [TestFixture]
    public class TimedOfferTests
    {
        private const long OfferNow = 1700000000000L;
        private PlayerModelWorld m_OfferWorld;
        private MainBehaviourScope m_OfferMain;
        private FeatureManager491 m_OfferRecharge;
        private FeatureManager538 m_Offer;
        private List<string> m_OfferPosts;

        [SetUp]
        public void StartTheManager()
        {
            m_OfferWorld = new PlayerModelWorld();
            m_OfferMain = new MainBehaviourScope(false);
            TimeHelper.Release();
            TimeHelper.Instance.SetServerTime(OfferNow);
            m_OfferRecharge = new FeatureManager491();
            m_OfferRecharge.Start();
            m_Offer = new FeatureManager538();
            m_Offer.Start();
            m_OfferPosts = new List<string>();
            NotificationCenter.Instance.AddObserver(FeatureManager538.OfferChanged, n => m_OfferPosts.Add("changed"));
            NotificationCenter.Instance.AddObserver(FeatureManager503.UINotification, n => m_OfferPosts.Add("ui " + n.Data));
        }

        [TearDown]
        public void ReleaseIt()
        {
            m_Offer.Release();
            m_OfferRecharge.Release();
            NotificationCenter.Instance.RemoveAllObservers();
            TimeHelper.Release();
            ManagerRegistry.Instance.RemoveAll();
            m_OfferMain.Dispose();
            m_OfferWorld.Dispose();
        }

        private void Answer(long endTime, bool closed)
        {
            Dictionary<string, object> entry = new Dictionary<string, object>
            {
                { FeatureManager538State.EndTimeKey, endTime.ToString() },
                { FeatureManager538State.ClosedKey, closed ? "True" : "False" },
                { FeatureManager538State.FlagKey, "True" },
            };
            NotificationCenter.Instance.Dispatch(new Notification(FeatureManager538.StateRequest, this,
                new Dictionary<string, object> { { FeatureManager538.StateKey, entry } }), false);
        }

        private void RechargeCounter(int counter)
        {
            m_OfferRecharge.stateCounter = counter;
            NotificationCenter.Instance.PostNotification(FeatureManager538.WatchedNotification, this, null);
        }

        [TestCase(0L, false, false, TestName = "AnEndTimeOf0_IsNotActiveAndStartsNoCountdown")]
        [TestCase(-5L, false, false, TestName = "ANegativeEndTime_IsNotActiveAndStartsNoCountdown")]
        [TestCase(OfferNow - 1000, true, false, TestName = "APastEndTime_IsActiveButStartsNoCountdown")]
        [TestCase(OfferNow + 60000, true, true, TestName = "AFutureEndTime_IsActiveAndCountsDown")]
        public void TheState(long endTime, bool active, bool countdown)
        {
            Answer(endTime, false);
            Assert.AreEqual(active, m_Offer.IsActive());
            Assert.IsTrue(m_Offer.IsFlagSet());
            Assert.AreEqual(countdown, m_Offer.timerId != -1);
            Assert.AreEqual(countdown ? "00:01:00" : string.Empty, m_Offer.GetRemainingTimeText());
            CollectionAssert.AreEqual(new[] { "changed", "ui 23" }, m_OfferPosts);
        }

        [Test]
        public void AMalformedState_KeepsThePreviousOne_AndQueriesBeforeAnyStateAnswerFalse()
        {
            Assert.IsFalse(m_Offer.IsActive() || m_Offer.IsClosed() || m_Offer.IsFlagSet());
            Answer(OfferNow + 60000, false);
            NotificationCenter.Instance.Dispatch(new Notification(FeatureManager538.StateRequest, this,
                new Dictionary<string, object> { { FeatureManager538.StateKey, new Dictionary<string, object>
                    { { FeatureManager538State.EndTimeKey, "soon" } } } }), false);
            Assert.AreEqual(OfferNow + 60000, m_Offer.state.endTime);
            Assert.AreEqual(2, m_OfferPosts.Count, "a malformed state posts nothing");
        }

        [Test]
        public void ANewStateReplacesTheRunningCountdown_SoTheOldOneCannotClearItsId()
        {
            Answer(OfferNow + 60000, false);
            int first = m_Offer.timerId;
            Answer(OfferNow + 120000, false);
            Assert.IsNull(CountDownManager.Instance.TryGetTimer(first));
            Assert.AreEqual(1, CountDownManager.Instance.Count);
        }

        [Test]
        public void TheCounterWatch_Keeps6479_AndAt6480FinishesTheCountdownAndStops()
        {
            Answer(OfferNow + 60000, false);
            int timer = m_Offer.timerId;
            RechargeCounter(6479);
            Assert.AreEqual(timer, m_Offer.timerId);
            Assert.IsTrue(NotificationCenter.Instance.HasObserver(FeatureManager538.WatchedNotification, false));

            RechargeCounter(6480);
            Assert.AreEqual(-1, m_Offer.timerId);
            Assert.AreEqual(0, CountDownManager.Instance.GetRemaining(timer), "the countdown is finished at once");
            Assert.IsFalse(NotificationCenter.Instance.HasObserver(FeatureManager538.WatchedNotification, false));
        }

        [Test]
        public void AClosedState_StopsTheWatchAtItsNextDelivery_WhateverTheCounter()
        {
            Answer(OfferNow + 60000, true);
            Assert.IsTrue(m_Offer.IsClosed());
            Assert.IsFalse(m_Offer.IsActive());
            RechargeCounter(0);
            Assert.IsFalse(NotificationCenter.Instance.HasObserver(FeatureManager538.WatchedNotification, false));
        }

        [Test]
        public void ReleasingTheManager_StopsItsCountdown()
        {
            Answer(OfferNow + 60000, false);
            int timer = m_Offer.timerId;
            m_Offer.Release();
            Assert.IsNull(CountDownManager.Instance.TryGetTimer(timer));
            m_Offer = new FeatureManager538();
            m_Offer.Start();
        }
    }
}
