using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Events
{
    // The card-draw event: its summary (type 146) and the pick (145), from
    // their described prefabs, with the event manager answering the draw.
    [TestFixture]
    public class CardDrawTests
    {
        private EventWorld m_World;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_World = new EventWorld();
            m_Bench = m_World.Bench;
            m_Bench.Texts(CardDrawWindow.NoDrawsText);
        }

        [TearDown]
        public void StopBench()
        {
            m_World.Dispose();
        }

        private void Record(int units, int total, int draws)
        {
            m_World.Events.balanceState.first = units;
            m_World.Events.balanceState.total = total;
            m_World.Events.balanceState.second = draws;
        }

        private static Dictionary<string, object> Answer(int drawsLeft, List<object> won, List<object> others)
        {
            Dictionary<string, object> data = new Dictionary<string, object>
            {
                { FeatureManager446.SectionKey(FeatureManager446.BalanceSection),
                  new Dictionary<string, object> { { EventKeys.Second, WindowText.Number(drawsLeft) } } },
            };
            if (won != null)
                data[GoodsLists.RewardListKey] = won;
            if (others != null)
                data[FeatureManager446.BalanceGoodsKey] = others;
            return data;
        }

        private CardDrawWindow Draw()
        {
            return m_World.Open<CardDrawWindow>(EventWindows.CardDrawWindow, new object[0]);
        }

        [TestCase(12, 125, "5")]
        [TestCase(13, 125, "-5")]
        [TestCase(0, 0, "0")]
        public void TheSummaryShowsTheUnitsLeftAndTheDraws(int units, int total, string balance)
        {
            Record(units, total, 4);
            m_World.Events.balanceState.begin = EventWorld.At(9, 30);

            EventInfoWindow info = m_World.Open<EventInfoWindow>(EventWindows.EventInfoWindow, new object[0]);

            Assert.AreEqual(balance, info.balanceLabel.text);
            Assert.AreEqual("4", info.valueLabel.text);
            StringAssert.EndsWith("09:30", info.startDateLabel.text);
        }

        [Test]
        public void TheSummaryOpensTheDrawOverItAndRedrawsFromTheDrawsAnswerOnlyWhileShown()
        {
            Record(0, 50, 2);
            EventInfoWindow info = m_World.Open<EventInfoWindow>(EventWindows.EventInfoWindow, new object[0]);

            m_Bench.Tap(info.openButton);
            CardDrawWindow draw = UIManager.Instance.GetWindow<CardDrawWindow>(EventWindows.CardDrawWindow);
            Assert.IsNotNull(draw);
            Assert.IsTrue(m_Bench.IsOpen(EventWindows.EventInfoWindow), "the summary stays open beneath");
            m_Bench.Frame();

            m_Bench.Tap(draw.cards[0].tapTarget);
            m_World.AnswerLast(FeatureManager446.Action109522Request,
                               Answer(1, EventWorld.Goods(EventWorld.Sword, 1), EventWorld.Goods(EventWorld.Shield, 2)));
            Assert.AreEqual("1", info.valueLabel.text);
            Assert.AreEqual("1", draw.countLabel.text);

            m_Bench.Close(EventWindows.EventInfoWindow);
            m_World.Events.balanceState.second = 9;
            NotificationCenter.Instance.PostNotification(EventWindows.EventRecordChanged, null, null);
            Assert.AreEqual("1", info.valueLabel.text, "a hidden summary no longer redraws");
        }

        [Test]
        public void ThePickedCardShowsTheWinAndTheOthersTheRestInCardOrder()
        {
            Record(0, 0, 3);
            CardDrawWindow draw = Draw();
            Assert.AreEqual("3", draw.countLabel.text);

            m_Bench.Tap(draw.cards[2].tapTarget);
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager446.Action109522Request));
            Assert.AreEqual(CardDrawWindow.Drawing, draw.drawState);
            m_World.AnswerLast(FeatureManager446.Action109522Request,
                               Answer(2, EventWorld.Goods(EventWorld.Gem, 1, EventWorld.Potion, 7),
                                      EventWorld.Goods(EventWorld.Sword, 1, EventWorld.Shield, 2, EventWorld.Potion, 3)));
            foreach (GameObject marker in draw.pickMarkers)
                Assert.IsFalse(marker.activeSelf, "the markers go with the answer");
            Assert.AreEqual(EventWorld.Gem, draw.cards[2].reward.itemId, "only the first won item shows");
            Assert.IsTrue(draw.cards[2].chosen);
            m_Bench.Wait(2f);

            int[] shown = { EventWorld.Sword, EventWorld.Shield, EventWorld.Gem, EventWorld.Potion };
            for (int i = 0; i < 4; i++)
            {
                Assert.AreEqual(FlipCard.FaceUp, draw.cards[i].state, "card " + i);
                Assert.AreEqual(shown[i], draw.cards[i].reward.itemId, "card " + i);
            }
            Assert.AreEqual("3", draw.cards[3].countLabel.text);
            Assert.IsTrue(draw.cards[3].icon.gameObject.activeSelf);
            Assert.AreEqual(FlipCard.FaceDown, draw.cards[4].state, "no item is left for the last card");
            Assert.IsTrue(draw.cards[4].backFace.gameObject.activeSelf);
            Assert.AreEqual(CardDrawWindow.Finished, draw.drawState);
        }

        [Test]
        public void TapsWhileTurningSendNothingAndAgainWaitsForTheFirstOtherCard()
        {
            Record(0, 0, 5);
            CardDrawWindow draw = Draw();
            m_Bench.Tap(draw.cards[0].tapTarget);
            m_Bench.Tap(draw.cards[1].tapTarget);
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager446.Action109522Request));

            m_World.AnswerLast(FeatureManager446.Action109522Request,
                               Answer(4, EventWorld.Goods(EventWorld.Sword, 1), EventWorld.Goods(EventWorld.Shield, 1)));
            m_Bench.Tap(draw.againButton);
            Assert.AreEqual(CardDrawWindow.Drawing, draw.drawState, "again does nothing while the card turns");
            Assert.AreNotEqual(FlipCard.FaceDown, draw.cards[0].state);
            m_Bench.Tap(draw.cards[3].tapTarget);
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager446.Action109522Request));

            m_Bench.Wait(2f);
            m_Bench.Tap(draw.againButton);
            Assert.AreEqual(CardDrawWindow.Idle, draw.drawState);
            foreach (FlipCard card in draw.cards)
                Assert.AreEqual(FlipCard.FaceDown, card.state);
            foreach (GameObject marker in draw.pickMarkers)
                Assert.IsTrue(marker.activeSelf);
            m_Bench.Tap(draw.cards[4].tapTarget);
            Assert.AreEqual(2, m_Bench.Requests.Count(FeatureManager446.Action109522Request));
            Assert.AreEqual(4, draw.pickedIndex);
        }

        [Test]
        public void WithoutDrawsEveryTapTipsAndSendsNothing()
        {
            Record(0, 0, 0);
            CardDrawWindow draw = Draw();
            Assert.AreEqual("0", draw.countLabel.text);

            m_Bench.Tap(draw.cards[0].tapTarget);
            m_Bench.Tap(draw.cards[1].tapTarget);

            CollectionAssert.AreEqual(new[] { "T30126", "T30126" }, m_Bench.Tips);
            Assert.AreEqual(0, m_Bench.Requests.Count(FeatureManager446.Action109522Request));
            Assert.AreEqual(CardDrawWindow.Idle, draw.drawState);
        }

        // An answer that reveals nothing, a win with no other items and a
        // failed request each leave the cards free for the next pick.
        [TestCase(false, false, false)]
        [TestCase(true, false, false)]
        [TestCase(false, false, true)]
        public void ADrawWithNothingToRevealStillFinishes(bool won, bool others, bool failed)
        {
            Record(0, 0, 5);
            CardDrawWindow draw = Draw();
            m_Bench.Tap(draw.cards[1].tapTarget);

            if (failed)
                NotificationCenter.Instance.PostNotification(NetProtocol.RequestFailedName, null, null);
            else
                m_World.AnswerLast(FeatureManager446.Action109522Request,
                                   Answer(4, won ? EventWorld.Goods(EventWorld.Sword, 1) : null,
                                          others ? EventWorld.Goods(EventWorld.Shield, 1) : null));
            m_Bench.Wait(2f);

            Assert.AreEqual(CardDrawWindow.Finished, draw.drawState);
            m_Bench.Tap(draw.againButton);
            Assert.AreEqual(CardDrawWindow.Idle, draw.drawState);
        }

        [Test]
        public void TheEffectAtThePickedCardStopsWhenTheWindowIsSetHiddenNotWhenHidden()
        {
            m_Bench.Record<PlacementPrototype>(CardDrawWindow.PickEffect).ObjectName = "PickGlow";
            m_Bench.Register("PickGlow", m_Bench.Build.Root("PickGlow"));
            Record(0, 0, 5);
            CardDrawWindow draw = Draw();
            m_Bench.Tap(draw.cards[0].tapTarget);
            m_World.AnswerLast(FeatureManager446.Action109522Request, Answer(4, null, null));
            int handle = draw.effectHandle;
            Assert.Greater(handle, 0);

            draw.Hide();
            Assert.Contains(handle, EffectManager.Instance.runningEffects);
            draw.SetHidden();
            CollectionAssert.DoesNotContain(EffectManager.Instance.runningEffects, handle);
        }

        [Test]
        public void CloseTakesTheNamedSceneObjectAlongAndBackLeavesIt()
        {
            GameObject backdrop = new GameObject(CardDrawWindow.NamedObject);
            Record(0, 0, 1);
            CardDrawWindow draw = Draw();

            m_Bench.Tap(draw.backButton);
            Assert.IsFalse(m_Bench.IsOpen(EventWindows.CardDrawWindow));
            Assert.IsTrue(backdrop != null);

            draw = Draw();
            m_Bench.Tap(draw.closeButton);
            m_Bench.Frame();
            Assert.IsFalse(m_Bench.IsOpen(EventWindows.CardDrawWindow));
            Assert.IsTrue(backdrop == null, "the scene object went with the close");
        }
    }
}
