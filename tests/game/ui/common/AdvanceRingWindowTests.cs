using System;
using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Common
{
    // The advance ring: the training's data answer builds N markers round the
    // advance button with the first K lit, the labels show the training and
    // the player; advancing is refused with a tip until the currency and the
    // markers allow it, and a granted advance gathers the markers and
    // rebuilds the ring a second later.
    [TestFixture]
    public class AdvanceRingWindowTests
    {
        private const int LeadRecord = 60001;
        private const long LeadId = BaseItemData.FirstLeadId;

        private WindowBench m_Bench;
        private LeadHeroTrainingManager m_Training;
        private AdvanceRingWindow m_Template;
        private RingLamp m_LampTemplate;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Texts(AdvanceRingWindow.LastStageText, AdvanceRingWindow.CurrencyShortText,
                          AdvanceRingWindow.UnlitMarkersText, 10004, 100012);
            m_Bench.Text(AdvanceRingWindow.StagesLeftText, "left {0}");
            m_Bench.Requests.Catch(TrainingKeys.OwnedAmountRequest, TrainingKeys.TrainRequest);
            m_Bench.Posted.Watch(GuideNotice.Name);
            m_Template = m_Bench.RegisterWindow(AdvanceRingWindow.WindowType).GetComponent<AdvanceRingWindow>();
            m_LampTemplate = m_Bench.RegisterPart(AdvanceRingWindow.LampPrefabPath).GetComponent<RingLamp>();
            m_Training = m_Bench.Manager<LeadHeroTrainingManager>();
            m_Bench.Attribute(PlayerAttributeStore.Coins, "500");
            m_Bench.Attribute(PlayerAttributeStore.PlayerName, "Hero");
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private void Training(int size, int cost, int stage)
        {
            m_Training.requiredAmount = size;
            m_Training.currencyCost = cost;
            m_Training.stepCount = stage;
        }

        // Opens the window and answers its data request with the lit count.
        private AdvanceRingWindow Open(int lit)
        {
            AdvanceRingWindow window = m_Bench.Open<AdvanceRingWindow>(AdvanceRingWindow.WindowType, new object[0]);
            m_Bench.Frame();
            Notification request = m_Bench.Requests.Last(TrainingKeys.OwnedAmountRequest);
            Assert.IsNotNull(request, "opening asks for the training's data");
            Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));
            m_Bench.Requests.Answer(request, new Dictionary<string, object> { { GoodsBean.CountKey, lit } });
            m_Bench.Frame();
            return window;
        }

        // The bench frames that make up the seconds (its frames are short
        // enough for the tweens' time step).
        private static int Frames(float seconds)
        {
            return (int)Math.Ceiling(seconds / WindowBench.FrameSeconds);
        }

        private static List<bool> LitStates(AdvanceRingWindow window)
        {
            List<bool> states = new List<bool>();
            foreach (RingLamp lamp in window.lamps)
                states.Add(lamp.IsLit);
            return states;
        }

        // ---- The ring.

        [TestCase(0, 0, new bool[0])]
        [TestCase(4, 2, new[] { true, true, false, false })]
        [TestCase(3, 5, new[] { true, true, true })]
        public void TheDataAnswer_BuildsNMarkers_TheFirstKLit(int size, int lit, bool[] expected)
        {
            Training(size, 100, 10);
            AdvanceRingWindow window = Open(lit);

            Assert.AreEqual(expected, LitStates(window).ToArray());
            Assert.AreEqual(size, window.ringSize);
            Assert.AreEqual(window.lamps.Count, window.ringRoot.transform.childCount - 3,
                            "the markers stand under the ring beside the button and the two effects");
            Assert.AreEqual(size.ToString(), window.ringSizeLabel.text);
            Assert.AreEqual(lit.ToString(), window.litCountLabel.text);
            Assert.AreEqual("100", window.costLabel.text);
        }

        // Marker i sits at the angle (i + 1) of N round the button's centre.
        [Test]
        public void Markers_StandOnTheCircleRoundTheButtonsCentre()
        {
            Training(4, 0, 10);
            AdvanceRingWindow window = Open(0);
            float centre = window.advanceButton.transform.localPosition.y;
            Assert.AreEqual(centre, window.centreY, 1e-4f);
            Vector3[] expected =
            {
                new Vector3(90f, centre, 0f), new Vector3(0f, centre - 90f, 0f),
                new Vector3(-90f, centre, 0f), new Vector3(0f, centre + 90f, 0f),
            };
            for (int i = 0; i < expected.Length; i++)
            {
                Vector3 at = window.lamps[i].transform.localPosition;
                Assert.AreEqual(expected[i].x, at.x, 1e-3f, "marker " + i);
                Assert.AreEqual(expected[i].y, at.y, 1e-3f, "marker " + i);
            }
        }

        // A second data answer rebuilds the ring, and closing the window
        // takes its markers with it.
        [Test]
        public void ARefresh_ReplacesTheMarkers_AndHidingDestroysThem()
        {
            Training(5, 0, 10);
            AdvanceRingWindow window = Open(1);
            List<RingLamp> first = new List<RingLamp>(window.lamps);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(TrainingKeys.OwnedAmountRequest),
                                    new Dictionary<string, object> { { GoodsBean.CountKey, 4 } });
            m_Bench.Frame();

            Assert.AreEqual(new[] { true, true, true, true, false }, LitStates(window).ToArray());
            foreach (RingLamp old in first)
                Assert.IsTrue(old == null, "the old markers are gone at once");
            List<RingLamp> second = new List<RingLamp>(window.lamps);
            m_Bench.Tap(window.closeButton);
            m_Bench.Frame();
            Assert.IsFalse(m_Bench.IsOpen(AdvanceRingWindow.WindowType));
            foreach (RingLamp lamp in second)
                Assert.IsTrue(lamp == null);
        }

        // A count that is no whole number leaves K as it was and is logged;
        // the ring is still built.
        [TestCase("many")]
        [TestCase("")]
        [TestCase(2.5)]
        public void ADataAnswerWithABadCount_KeepsTheLitCount(object count)
        {
            Training(3, 0, 10);
            m_Training.ownedAmount = 2;
            AdvanceRingWindow window = m_Bench.Open<AdvanceRingWindow>(AdvanceRingWindow.WindowType, new object[0]);
            m_Bench.Frame();
            m_Bench.Requests.Answer(m_Bench.Requests.Last(TrainingKeys.OwnedAmountRequest),
                                    new Dictionary<string, object> { { GoodsBean.CountKey, count } });
            m_Bench.Frame();

            Assert.AreEqual(new[] { true, true, false }, LitStates(window).ToArray());
            Assert.AreEqual(1, TestLog.CountContaining("is not a whole number", TestLog.Warning));
        }

        // The ring's effects and both looks of every marker, the hidden ones
        // too, draw on the model layer in their queues above the window.
        [Test]
        public void EffectsAndMarkers_DrawOnTheModelLayerInTheirQueues()
        {
            TestRenderers.Add(m_Template.ringEffect, Color.white);
            TestRenderers.Add(m_Template.advanceEffect, Color.white);
            TestRenderers.Add(m_LampTemplate.litLook, Color.white);
            TestRenderers.Add(m_LampTemplate.unlitLook, Color.white);
            Training(2, 0, 10);
            AdvanceRingWindow window = Open(1);
            m_Bench.Frame();

            Assert.IsFalse(window.advanceEffect.activeSelf);
            foreach (GameObject effect in new[] { window.ringEffect, window.advanceEffect })
            {
                Assert.AreEqual(AdvanceRingWindow.EffectLayer, effect.layer);
                Assert.AreEqual(AdvanceRingWindow.EffectRenderQueue,
                                effect.GetComponent<MeshRenderer>().materials[0].renderQueue, effect.name);
            }
            foreach (RingLamp lamp in window.lamps)
            {
                foreach (GameObject look in new[] { lamp.litLook, lamp.unlitLook })
                {
                    Assert.AreEqual(AdvanceRingWindow.EffectLayer, look.layer, look.name);
                    Assert.AreEqual(AdvanceRingWindow.LampRenderQueue,
                                    look.GetComponent<MeshRenderer>().materials[0].renderQueue, look.name);
                }
            }
        }

        // ---- The labels.

        [TestCase(72, true, "T30164")]
        [TestCase(70, true, "left 2")]
        [TestCase(0, true, "left 72")]
        [TestCase(73, false, null)]
        public void TheStageHint_CountsTheStagesLeft_AndHidesPastTheLast(int stage, bool shown, string text)
        {
            Training(3, 0, stage);
            AdvanceRingWindow window = Open(0);
            Assert.AreEqual(shown, window.stageHintLabel.gameObject.activeSelf);
            if (shown)
                Assert.AreEqual(text, window.stageHintLabel.text);
        }

        // A hint text from the table with a second placeholder shows as it
        // stands and is logged; the window goes on.
        [Test]
        public void AHintTextWithTooManyPlaceholders_ShowsItself()
        {
            m_Bench.Text(AdvanceRingWindow.StagesLeftText, "{0} of {1}");
            Training(3, 0, 60);
            AdvanceRingWindow window = Open(0);
            Assert.AreEqual("{0} of {1}", window.stageHintLabel.text);
            Assert.Greater(TestLog.CountContaining(WindowText.FormatFailedText, TestLog.Warning), 0);
        }

        [Test]
        public void Bonuses_FillTheirOwnLabels_OthersKeepTheDefault()
        {
            Training(3, 0, 10);
            m_Training.appliedBonuses.Add(new AttributeItemData(10004, 2.5f));
            m_Training.appliedBonuses.Add(null);
            m_Training.appliedBonuses.Add(new AttributeItemData(100014, 1f / 3f));
            m_Training.appliedBonuses.Add(new AttributeItemData(99999, 7f));
            AdvanceRingWindow window = Open(0);

            string[] expected = { "+0", "+2.5", "+0", "+0", "+0", "+0", "+0.3333333" };
            for (int i = 0; i < expected.Length; i++)
                Assert.AreEqual(expected[i], window.bonusLabels[i].text, "bonus of " + AdvanceRingWindow.BonusAttributes[i]);
        }

        // One gain stands alone at 27.24; two fill both panels at their
        // places; none hides both.
        [TestCase(0, false, false, 0f)]
        [TestCase(1, true, false, AdvanceRingWindow.SingleGainX)]
        [TestCase(2, true, true, 0f)]
        public void Gains_FillThePanels(int count, bool shownA, bool shownB, float xA)
        {
            Training(3, 0, 10);
            int[] ids = { 10004, 100012 };
            for (int i = 0; i < count; i++)
                m_Training.listedBonuses.Add(new AttributeItemData(ids[i], 10f + i));
            AdvanceRingWindow window = Open(0);

            Assert.AreEqual(shownA, window.gainPanelA.panel.activeSelf);
            Assert.AreEqual(shownB, window.gainPanelB.panel.activeSelf);
            Assert.AreEqual(xA, window.gainPanelA.panel.transform.localPosition.x, 1e-4f);
            if (shownA)
            {
                Assert.AreEqual("T10004", window.gainPanelA.nameLabel.text);
                Assert.AreEqual("+10", window.gainPanelA.valueLabel.text);
            }
            if (shownB)
                Assert.AreEqual("+11", window.gainPanelB.valueLabel.text);
        }

        [TestCase(true, "G3Hero")]
        [TestCase(false, "Hero")]
        public void TheName_TakesTheLeadsGradeColour_WhenThereIsALead(bool lead, string expected)
        {
            m_Bench.Grades();
            if (lead)
            {
                m_Bench.Record<HeroPrototype>(LeadRecord).Grade = 3;
                HeroManager heroes = m_Bench.Manager<HeroManager>();
                heroes.heroes[LeadId] = new HeroItemData(LeadId, 10, 0, 0, LeadRecord, null);
                heroes.leadHeroId = LeadId;
            }
            m_Bench.Attribute(PlayerAttributeStore.Level, 23);
            m_Bench.Attribute(PlayerAttributeStore.Premium, "67");
            Training(3, 0, 10);
            AdvanceRingWindow window = Open(0);
            Assert.AreEqual(expected, window.nameLabel.text);
            Assert.AreEqual("23", window.levelLabel.text);
            Assert.AreEqual("500", window.currencyLabel.text);
            Assert.AreEqual("67", window.secondCurrencyLabel.text);
        }

        // ---- Advancing.

        // Too little currency, or markers still unlit: only a tip. A currency
        // that is no number counts as none.
        [TestCase("99", 4, 4, "[ff0000]T30068[-]")]
        [TestCase("not a number", 4, 4, "[ff0000]T30068[-]")]
        [TestCase("100", 4, 3, "T30086")]
        public void ARefusedAdvance_ShowsATip_AndSendsNothing(string coins, int size, int lit, string tip)
        {
            m_Bench.Attribute(PlayerAttributeStore.Coins, coins);
            Training(size, 100, 10);
            AdvanceRingWindow window = Open(lit);
            m_Bench.Tap(window.advanceButton.gameObject);

            Assert.AreEqual(new[] { tip }, m_Bench.Tips.ToArray());
            Assert.AreEqual(0, m_Bench.Requests.Count(TrainingKeys.TrainRequest));
            Assert.AreEqual(0, m_Bench.Posted.Count(GuideNotice.Name));
        }

        // Equal currency is enough; K above N lights all and allows it.
        [TestCase(4, 4)]
        [TestCase(3, 5)]
        public void AnAllowedAdvance_SendsTheRequest_AndTellsTheTutorial(int size, int lit)
        {
            m_Bench.Attribute(PlayerAttributeStore.Coins, "100");
            Training(size, 100, 10);
            AdvanceRingWindow window = Open(lit);
            m_Bench.Tap(window.advanceButton.gameObject);

            Notification request = m_Bench.Requests.Last(TrainingKeys.TrainRequest);
            Assert.IsNotNull(request);
            Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));
            Assert.AreEqual(0, m_Bench.Tips.Count);
            List<object> guided = m_Bench.Posted.Of(GuideNotice.Name);
            Assert.AreEqual(1, guided.Count);
            Assert.IsInstanceOf<EnumGuideEvent>(guided[0]);
            Assert.AreEqual(14, (int)(EnumGuideEvent)guided[0]);
        }

        private static Dictionary<string, object> TrainAnswer(int owned)
        {
            return new Dictionary<string, object>
            {
                { TrainingKeys.StateKey, new Dictionary<string, object> { { TrainingKeys.Owned, owned } } },
            };
        }

        // The answer plays the sound, pulls every marker to the centre (after
        // 0.3 s, over 0.8 s) with the button off; a second answer meanwhile
        // starts nothing new; a second after the gather the ring is rebuilt
        // from the answer's state and the button is on again.
        [Test]
        public void TheAdvanceAnswer_GathersTheMarkers_ThenRebuildsTheRing()
        {
            m_Bench.Attribute(PlayerAttributeStore.Coins, "100");
            Training(3, 100, 10);
            AdvanceRingWindow window = Open(3);
            m_Bench.Tap(window.advanceButton.gameObject);
            Notification request = m_Bench.Requests.Last(TrainingKeys.TrainRequest);
            m_Bench.Requests.Answer(request, TrainAnswer(0));
            m_Bench.Frame();

            Assert.Contains(AdvanceRingWindow.AdvanceSound, m_Bench.Sounds);
            Assert.IsFalse(window.ready);
            Assert.IsFalse(window.advanceButton.isEnabled);
            Assert.IsFalse(window.advanceEffect.activeSelf);
            List<RingLamp> gathered = new List<RingLamp>(window.lamps);
            foreach (RingLamp lamp in gathered)
            {
                Hashtable tween = WindowBench.TweenOf(lamp.gameObject);
                Assert.IsNotNull(tween);
                Assert.AreEqual(AdvanceRingWindow.GatherDelay, Convert.ToSingle(tween[Tweener.Key.Delay]), 1e-6f);
                Assert.AreEqual(AdvanceRingWindow.GatherDuration, Convert.ToSingle(tween[Tweener.Key.Duration]), 1e-6f);
                Assert.AreEqual(true, tween[Tweener.Key.Local]);
            }

            m_Bench.Requests.Answer(request, TrainAnswer(1));
            m_Bench.Frame();
            Assert.AreEqual(gathered, window.lamps, "a second answer starts no second gather");
            Assert.AreEqual(1, m_Training.ownedAmount, "but its numbers are kept");

            m_Bench.Frames(Frames(AdvanceRingWindow.GatherDelay + AdvanceRingWindow.GatherDuration) + 2);
            foreach (RingLamp lamp in gathered)
                Assert.AreEqual(window.centreY, lamp.transform.localPosition.y, 1e-3f);
            Assert.IsTrue(window.advanceEffect.activeSelf, "the effect shows once the markers are in");

            m_Bench.Frames(Frames(AdvanceRingWindow.RebuildWait) + 2);
            Assert.IsTrue(window.ready);
            Assert.IsTrue(window.advanceButton.isEnabled);
            Assert.IsFalse(window.advanceEffect.activeSelf);
            Assert.AreEqual(new[] { true, false, false }, LitStates(window).ToArray());
            foreach (RingLamp old in gathered)
                Assert.IsTrue(old == null);
        }

        // An advance answer whose hero entry is no record is logged; the
        // gather runs and the ring comes back.
        [Test]
        public void AnAdvanceAnswerThatDoesNotRead_IsLogged_AndTheRingComesBack()
        {
            m_Bench.Manager<HeroManager>();
            m_Bench.Attribute(PlayerAttributeStore.Coins, "100");
            Training(2, 100, 10);
            AdvanceRingWindow window = Open(2);
            m_Bench.Tap(window.advanceButton.gameObject);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(TrainingKeys.TrainRequest),
                                    new Dictionary<string, object> { { TrainingKeys.HeroKey, "not a hero" } });
            m_Bench.Frame();
            Assert.AreEqual(1, TestLog.CountContaining(AdvanceRingWindow.BadAdvanceAnswerText, TestLog.Error));
            m_Bench.Frames(Frames(AdvanceRingWindow.GatherDelay + AdvanceRingWindow.GatherDuration + AdvanceRingWindow.RebuildWait) + 4);
            Assert.IsTrue(window.advanceButton.isEnabled);
            Assert.AreEqual(2, window.lamps.Count);
        }

        // With no marker there is nothing to gather: the button still comes
        // back a second later.
        [Test]
        public void AnAnswerWithAnEmptyRing_StillEnablesTheButtonAgain()
        {
            m_Bench.Attribute(PlayerAttributeStore.Coins, "0");
            Training(0, 0, 10);
            AdvanceRingWindow window = Open(0);
            m_Bench.Tap(window.advanceButton.gameObject);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(TrainingKeys.TrainRequest), TrainAnswer(0));
            m_Bench.Frame();
            Assert.IsFalse(window.advanceButton.isEnabled);
            m_Bench.Wait(AdvanceRingWindow.RebuildWait + 0.1f);
            Assert.IsTrue(window.advanceButton.isEnabled);
            Assert.IsTrue(window.ready);
        }
    }
}
