using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Challenge
{
    // The tower challenge's main window: what a state answer shows, and the
    // reset, automatic-run and floor-purchase buttons with their refusals.
    [TestFixture]
    public class ChallengeWindowTests
    {
        private WindowBench m_Bench;
        private ChallengeWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new ChallengeWorld(m_Bench);
            m_Bench.Texts(FeatureManager534Texts());
            m_World.Floor(10481001, "[1]");
            m_World.Floor(10481002, "[2]", 1001, 3);
            m_World.Floor(10481005, "[5]");
            m_World.Price(ChallengeWindow.ResetPriceId, 50, 25);
            m_Bench.Attribute(PlayerAttributeStore.FightValue, 1234);
            m_Bench.Attribute(PlayerAttributeStore.Coins, 500);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 60);
        }

        [TearDown]
        public void StopBench()
        {
            m_World.Dispose();
            m_Bench.Dispose();
        }

        private static int[] FeatureManager534Texts()
        {
            return new[]
            {
                ChallengeWindow.LastFloorText, ChallengeWindow.FreeResetText, ChallengeWindow.NoResetLeftText,
                ChallengeWindow.PaidResetText, ChallengeWindow.CannotAutoRunText, ChallengeWindow.ClaimTierText,
            };
        }

        private static bool Shown(GameObject part)
        {
            return part != null && part.activeSelf;
        }

        [Test]
        public void WithoutAState_TheWindowAsksForIt_AndTheAnswerFillsIt()
        {
            ChallengeWindow window = m_World.OpenChallenge(null);
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager534.StateRequest));
            Assert.AreEqual(true, m_Bench.Requests.Last(FeatureManager534.StateRequest).GetParam(Notification.WaitingKey));

            m_World.Answer(new ChallengeWorld.State { runs = 3, pending = 0, resetsUsed = 1 }.Entry(7, 10481005, 60000));

            Assert.AreEqual("Floor 10481002", window.stageNameLabel.text);
            Assert.AreEqual("3", window.runsLabel.text);
            Assert.AreEqual("11", window.stageValue2Label.text);
            Assert.AreEqual("22", window.stageValue3Label.text);
            StringAssert.Contains("5", window.stageValueLabel.text, "the floor's clear condition");
            Assert.AreEqual("0", window.pendingLabel.text);
            CollectionAssert.AreEqual(new[] { "1234", "500", "60" },
                                      new[] { window.attributeLabel1.text, window.attributeLabel2.text,
                                              window.attributeLabel3.text });
            Assert.IsTrue(Shown(window.rewardInfoButton), "the floor has rewards");
            Assert.AreEqual("Floor 10481002", window.rewardInfoLabel.text);
            Assert.IsTrue(Shown(window.shopButton), "the state holds a timed entry");
            Assert.IsTrue(Shown(window.priceLabel.transform.parent.gameObject));
            Assert.AreEqual("75", window.priceLabel.text, "the second reset: 50 + 1 x 25");
            Assert.AreEqual("4", window.nextRewardLabel.text, "[5] - 2 + 1");
            Assert.IsTrue(Shown(window.buyButton));
            Assert.IsFalse(Shown(window.allTiersMark));

            Assert.IsNotNull(window.model, "the floor's model");
            Assert.AreSame(window.modelParent.transform, window.model.transform.parent);
            Assert.AreEqual(window.modelAnchor.transform.localPosition, window.model.transform.localPosition);
            Assert.AreSame(window.model, window.modelController.model);
        }

        [Test]
        public void ANewState_RebuildsTheModel_AndAFreeResetHidesThePrice()
        {
            ChallengeWindow window = m_World.OpenChallenge(new ChallengeWorld.State());
            GameObject first = window.model;

            m_World.Answer(new ChallengeWorld.State { pending = 2 });

            Assert.IsTrue(first == null, "the earlier model is gone");
            Assert.IsNotNull(window.model);
            Assert.AreEqual(1, window.modelParent.transform.childCount - 1, "one model beside its place");
            Assert.IsFalse(Shown(window.priceLabel.transform.parent.gameObject));
            Assert.AreEqual("2", window.pendingLabel.text);
            Assert.IsFalse(Shown(window.shopButton), "no timed entries");
        }

        // running, best floor -> auto shown, stop shown
        [TestCase(false, 10481005, true, false)]
        [TestCase(false, 0, false, false)]
        [TestCase(true, 10481005, false, true)]
        public void TheAutomaticRunButtons_FollowTheState(bool running, int best, bool auto, bool stop)
        {
            ChallengeWindow window = m_World.OpenChallenge(new ChallengeWorld.State { auto = running, best = best });
            Assert.AreEqual(auto, Shown(window.autoButton));
            Assert.AreEqual(stop, Shown(window.stopAutoButton));
        }

        // The next tier: floors from the current one to the best floor's tier.
        [TestCase(10481005, "4", true)]
        [TestCase(10481001, "0", false)]   // [1] - 2 + 1: every tier reached
        [TestCase(10489999, ChallengeWindow.NoTierText, false)]
        public void TheFloorsToTheNextTier(int best, string shown, bool buy)
        {
            ChallengeWindow window = m_World.OpenChallenge(new ChallengeWorld.State { best = best });
            Assert.AreEqual(shown, window.nextRewardLabel.text);
            Assert.AreEqual(buy, Shown(window.buyButton));
            Assert.AreEqual(!buy, Shown(window.allTiersMark));
        }

        // A tier text without a number between its ends counts as no tier.
        [TestCase("[x]")]
        [TestCase("5")]
        [TestCase(null)]
        public void ATierTextWithoutANumber_ShowsTheNoTierLiteral(string label)
        {
            m_World.Floor(10481005, label);
            ChallengeWindow window = m_World.OpenChallenge(new ChallengeWorld.State());
            Assert.AreEqual(ChallengeWindow.NoTierText, window.nextRewardLabel.text);
            Assert.IsTrue(Shown(window.allTiersMark));
        }

        // ---- Reset.

        [Test]
        public void OnTheFloorWithoutReset_ResetOnlyTips()
        {
            ChallengeWindow window = m_World.OpenChallenge(
                new ChallengeWorld.State { current = FeatureManager534.NoResetLevelId, pending = 1 });
            m_World.Click(window.resetButton);
            CollectionAssert.AreEqual(new[] { "T30059" }, m_Bench.Tips);
            CollectionAssert.IsEmpty(m_Bench.Boxes);
        }

        // pending, used, limit -> the tip, or the box and its text
        [TestCase(1, 0, 2, null, "T30158")]
        [TestCase(0, 2, 2, "T30058", null)]
        [TestCase(0, 1, 2, null, "T30159")]
        public void Reset_ConfirmsFreeOrPaid_OrRefuses(int pending, int used, int limit, string tip, string box)
        {
            ChallengeWindow window = m_World.OpenChallenge(
                new ChallengeWorld.State { pending = pending, resetsUsed = used, resetLimit = limit });
            m_Bench.Text(ChallengeWindow.PaidResetText, "Reset for {0}?");

            m_World.Click(window.resetButton);

            if (tip != null)
            {
                CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
                CollectionAssert.IsEmpty(m_Bench.Boxes);
                return;
            }
            Assert.AreEqual(1, m_Bench.Boxes.Count);
            Assert.AreEqual(1, m_Bench.Boxes[0].Kind, "OK and cancel");
            Assert.AreEqual(box == "T30159" ? "Reset for 75?" : box, m_Bench.Boxes[0].Text);
            Assert.AreEqual(0, m_Bench.Requests.Count(FeatureManager534.PlainRequests[0]));
            m_Bench.PressOk();
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager534.PlainRequests[0]));
        }

        [Test]
        public void WhileARunStarts_ResetAutoRunAndPurchaseDoNothing()
        {
            ChallengeWindow window = m_World.OpenChallenge(new ChallengeWorld.State { pending = 1 });
            window.modelController.busy = true;
            m_World.Click(window.resetButton);
            m_World.Click(window.autoButton);
            m_World.Click(window.buyButton);
            CollectionAssert.IsEmpty(m_Bench.Boxes);
            CollectionAssert.IsEmpty(m_Bench.Tips);
            Assert.AreEqual(0, m_Bench.Requests.Count(FeatureManager534.PlainRequests[1]));
        }

        // ---- The automatic run.

        [Test]
        public void TheAutomaticRun_StartsOverBeatenFloors_AndStops()
        {
            ChallengeWindow window = m_World.OpenChallenge(new ChallengeWorld.State());

            m_World.Click(window.autoButton);
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager534.PlainRequests[1]));
            Assert.IsFalse(Shown(window.autoButton));
            Assert.IsTrue(Shown(window.stopAutoButton));

            m_World.Click(window.stopAutoButton);
            Assert.AreEqual(0, m_Bench.Requests.Count(FeatureManager534.PlainRequests[2]),
                            "the state does not run yet: nothing to stop");

            m_World.Answer(new ChallengeWorld.State { auto = true });
            m_Bench.Wait(1.25f);
            Assert.AreEqual(m_World.Manager.GetProgressText(), window.autoStatusLabel.text,
                            "the second tick shows the run's countdown");
            StringAssert.StartsWith("00:00:", window.autoStatusLabel.text);

            m_World.Click(window.stopAutoButton);
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager534.PlainRequests[2]));
            Assert.IsTrue(Shown(window.autoButton));
            Assert.IsFalse(Shown(window.stopAutoButton));
        }

        [Test]
        public void TheRunsEnd_PutsTheAutomaticRunButtonBack_AndClearsItsStatus()
        {
            ChallengeWindow window = m_World.OpenChallenge(new ChallengeWorld.State { auto = true });
            window.autoStatusLabel.text = "00:00:10";

            NotificationCenter.Instance.PostNotification(FeatureManager534.SequenceEnded, m_World.Manager, null);

            Assert.IsTrue(Shown(window.autoButton));
            Assert.IsFalse(Shown(window.stopAutoButton));
            Assert.AreEqual(string.Empty, window.autoStatusLabel.text);
        }

        [Test]
        public void BeyondTheBestFloor_TheAutomaticRunIsRefusedByABox()
        {
            ChallengeWindow window = m_World.OpenChallenge(
                new ChallengeWorld.State { current = 10481005, best = 10481002 });
            m_World.Click(window.autoButton);
            Assert.AreEqual(0, m_Bench.Requests.Count(FeatureManager534.PlainRequests[1]));
            Assert.AreEqual("T30160", m_Bench.Boxes[0].Text);
            Assert.AreEqual(0, m_Bench.Boxes[0].Kind, "one button");
        }

        // ---- Floors to the next tier, and the other windows.

        [Test]
        public void TheFloorPurchase_QuotesTheFloors_AndClaimsOnOk()
        {
            m_Bench.Text(ChallengeWindow.ClaimTierText, "Buy {0} floors?");
            ChallengeWindow window = m_World.OpenChallenge(new ChallengeWorld.State());
            m_World.Click(window.buyButton);
            Assert.AreEqual("Buy 4 floors?", m_Bench.Boxes[0].Text);
            m_Bench.PressOk();
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager534.PlainRequests[3]));
        }

        [Test]
        public void TheRewardPreviewAndTheTimedGoods_OpenOverTheWindow()
        {
            m_Bench.RegisterRecording(ChallengeWindow.RewardPreviewWindow);
            m_Bench.RegisterRecording(ChallengeWindow.GoodsWindow);
            ChallengeWindow window = m_World.OpenChallenge(new ChallengeWorld.State().Entry(7, 10481005, 60000));

            m_World.Click(window.rewardInfoButton);
            object[] preview = (object[])m_Bench.Opened(ChallengeWindow.RewardPreviewWindow);
            Assert.AreSame(m_World.Manager.stage.RewardGoods, preview[0]);
            Assert.AreEqual(false, preview[1]);

            m_World.Click(window.shopButton);
            CollectionAssert.AreEqual(new object[] { window.model }, (object[])m_Bench.Opened(ChallengeWindow.GoodsWindow));
            Assert.IsTrue(m_Bench.IsOpen(ChallengeWindow.WindowType), "the others stay open");
        }

        [Test]
        public void ABattleAnswer_HidesTheModel_AndTheWindowStopsListeningWhenClosed()
        {
            ChallengeWindow window = m_World.OpenChallenge(new ChallengeWorld.State());
            NotificationCenter.Instance.PostNotification(FeatureManager534.RewardRefresh, m_World.Manager, null);
            Assert.IsFalse(window.model.activeSelf);

            m_Bench.Close(ChallengeWindow.WindowType);
            foreach (string name in new[] { FeatureManager534.StateChangedNotification, FeatureManager534.SequenceEnded,
                                            FeatureManager534.RewardRefresh })
                Assert.IsFalse(NotificationCenter.Instance.HasObserver(name, false), name);
        }

        [Test]
        public void TheWindowKeepsItsLayout_AndSounds()
        {
            ChallengeWindow window = m_World.OpenChallenge(new ChallengeWorld.State());
            Assert.AreEqual(Vector3.one, window.rootWidget.transform.localScale, "no screen fit, no pop");
            CollectionAssert.Contains(m_Bench.Sounds, ChallengeWindow.ShowSound);
            m_Bench.Close(ChallengeWindow.WindowType);
            CollectionAssert.Contains(m_Bench.Sounds, ChallengeWindow.HideSound);
        }

        [Test]
        public void ARefreshAskedByAnotherWindow_RedrawsFromTheState()
        {
            ChallengeWindow window = m_World.OpenChallenge(new ChallengeWorld.State());
            window.runsLabel.text = "stale";
            window.Refresh(1);
            Assert.AreEqual("3", window.runsLabel.text);
        }
    }
}
