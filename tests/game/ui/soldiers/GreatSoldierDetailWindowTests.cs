using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Soldiers
{
    // The great-soldier detail (type 52) from its described prefab, over the
    // real great-soldier and bag managers; the feed request recorded where
    // it is sent and answered through the response intake.
    [TestFixture]
    public class GreatSoldierDetailWindowTests
    {
        private const int FirstHero = 10300101;
        private const int BonusRecord = 12030101;
        private const int FirstGift = 1000201;
        private const string ModelPath = "Models/SoldierTest";
        private WindowBench m_Bench;
        private GreatSoldierManager m_Soldiers;
        private BagManager m_Bag;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(GreatSoldierDetailWindow.WindowType);
            m_Bench.RegisterPart(GreatSoldierDetailWindow.LevelRowPath);
            m_Bench.RegisterPart(GreatSoldierDetailWindow.GiftCellPath);
            m_Bench.RegisterRecording(GreatSoldierDetailWindow.ListWindow);
            m_Bench.RegisterRecording(GreatSoldierDetailWindow.BagWindow);
            m_Bench.Register(ModelPath, m_Bench.Build.Root("SoldierModel"));
            m_Bench.Requests.Catch(GreatSoldierDetailWindow.FeedRequest);
            m_Bench.Posted.Watch(GreatSoldierDetailWindow.FeatureEventPosted);
            m_Bench.Grades();
            m_Bench.Texts(100011, 100012, GreatSoldierDetailWindow.MaxLevelText, GreatSoldierDetailWindow.NoGiftText);
            GreatSoldierDetailWindow.ResetBrowsing();
            m_Soldiers = m_Bench.Manager<GreatSoldierManager>();
            m_Bag = m_Bench.Manager<BagManager>();
            m_Bench.Attribute(PlayerAttributeStore.Coins, 777);
            // Levels 6 and 7 complete at 100 and 250 experience.
            Level(6, 100);
            Level(7, 250);
            Level(1, 40);
            LevelBonusPrototype bonus = m_Bench.Record<LevelBonusPrototype>(BonusRecord);
            bonus.FloatAttributes = new List<int> { 100012, 100011 };
        }

        [TearDown]
        public void StopBench()
        {
            GreatSoldierDetailWindow.ResetBrowsing();
            m_Bench.Dispose();
        }

        private void Level(int level, int exp)
        {
            LikeabilityLevelPrototype record = m_Bench.Record<LikeabilityLevelPrototype>(11900000 + level);
            record.Level = level;
            record.Exp = exp;
        }

        private GreatSoldierItemData Soldier(int n, int level, int progress, float rate)
        {
            HeroPrototype hero = m_Bench.Record<HeroPrototype>(FirstHero + n);
            hero.Name = "S" + n;
            hero.Grade = 4;
            hero.ParamU = 1;
            hero.ParamP = BonusRecord;
            hero.ModelName = ModelPath;
            GreatSoldierItemData record = new GreatSoldierItemData(FirstHero + n, level, progress, n + 1, rate);
            m_Soldiers.AddOrUpdate(record.id, record);
            return record;
        }

        private List<GreatSoldierItemData> ThreeSoldiers()
        {
            return new List<GreatSoldierItemData> { Soldier(0, 1, 10, 5f), Soldier(1, 7, 160, 0.05f), Soldier(2, 50, 0, 1f) };
        }

        private void Gifts(int count)
        {
            for (int i = 0; i < count; i++)
            {
                PropsPrototype record = m_Bench.Record<PropsPrototype>(FirstGift + i);
                record.Icon = "gift" + i;
                record.UseItems = new Dictionary<int, int> { { GreatSoldierDetailWindow.GiftEffect, 5 + i } };
                m_Bag.props[FirstGift + i] = new PropsItemData(i + 1, FirstGift + i);
            }
            m_Bench.Record<PropsPrototype>(FirstGift + 500);
            m_Bag.props[FirstGift + 500] = new PropsItemData(3, FirstGift + 500);
        }

        private GreatSoldierDetailWindow Open(object data)
        {
            GreatSoldierDetailWindow window = m_Bench.Open<GreatSoldierDetailWindow>(GreatSoldierDetailWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        [Test]
        public void TheSoldierShown_ItsExperienceInTheLevel_RateAndFiftyBonusRows()
        {
            List<GreatSoldierItemData> list = ThreeSoldiers();
            GreatSoldierDetailWindow window = Open(new object[] { list, 1 });

            Assert.AreSame(list[1], window.current);
            Assert.AreEqual(new[] { "G4S1", "7", "60", "150", "5", "777" },
                            new[] { window.nameLabel.text, window.levelLabel.text, window.expLabel.text,
                                    window.expSpanLabel.text, window.rateLabel.text, window.currency1Label.text });
            Assert.AreEqual(0.4f, window.expBar.sliderValue, 1e-6f);
            Assert.IsNotNull(window.model);
            Assert.AreEqual(window.modelRest, window.model.transform.localPosition);
            Assert.IsFalse(window.giftPanel.activeSelf, "the gift panel starts closed");

            Assert.Less(window.levelRowObjects.Count, GreatSoldierDetailWindow.maxLevel, "the rows come one at a time");
            m_Bench.Frames(GreatSoldierDetailWindow.maxLevel + 2);
            Assert.AreEqual(50, window.levelRowObjects.Count, "a row a frame");
            LikeabilityLevelRow seventh = window.levelRowObjects[6].GetComponent<LikeabilityLevelRow>();
            LikeabilityLevelRow eighth = window.levelRowObjects[7].GetComponent<LikeabilityLevelRow>();
            Assert.AreEqual(new[] { "7", "T100012", "+8" }, new[] { seventh.levelLabel.text, seventh.bonusTextLabel.text, seventh.valueLabel.text });
            Assert.AreEqual(new[] { "8", "T100011", "+80" }, new[] { eighth.levelLabel.text, eighth.bonusTextLabel.text, eighth.valueLabel.text });
            Assert.AreEqual(Color.green, seventh.bonusTextLabel.color, "reached");
            Assert.AreNotEqual(Color.green, eighth.bonusTextLabel.color);
            Assert.AreEqual(new Vector3(0f, GreatSoldierDetailWindow.RowTop - GreatSoldierDetailWindow.RowStep * 49, 0f), window.levelRowObjects[49].transform.localPosition);
        }

        // A level-1 soldier counts from nothing; a whole rate shows as it is.
        [Test]
        public void ALevelOneSoldier_CountsItsExperienceFromNothing()
        {
            GreatSoldierDetailWindow window = Open(new object[] { ThreeSoldiers(), 0 });
            Assert.AreEqual(new[] { "10", "40", "5" }, new[] { window.expLabel.text, window.expSpanLabel.text, window.rateLabel.text });
        }

        [Test]
        public void ClosingWhileTheRowsAreBuilt_StopsTheBuild()
        {
            GreatSoldierDetailWindow window = Open(new object[] { ThreeSoldiers(), 1 });
            List<GameObject> rows = window.levelRowObjects;
            int built = rows.Count;
            window.Hide();
            m_Bench.Wait(0.5f);
            Assert.AreEqual(built, rows.Count);
        }

        // drag (x per step), the index before -> the index after
        [TestCase(new[] { -5f }, 2, 0)]
        [TestCase(new[] { 5f }, 0, 2)]
        [TestCase(new[] { -5f }, 0, 1)]
        [TestCase(new float[0], 1, 1)]
        [TestCase(new[] { -5f, 5f }, 1, 1)]
        public void DraggingTheModel_PagesRoundTheList(float[] drags, int before, int after)
        {
            List<GreatSoldierItemData> list = ThreeSoldiers();
            GreatSoldierDetailWindow window = Open(new object[] { list, before });
            GameObject model = window.model;
            ModelSwipeHandler swipe = model.GetComponent<ModelSwipeHandler>();

            swipe.OnPress(true);
            foreach (float dx in drags)
                swipe.OnDrag(new Vector2(dx, 0f));
            swipe.OnPress(false);

            Assert.AreEqual(after, GreatSoldierDetailWindow.currentIndex);
            m_Bench.Wait(0.7f);
            if (after == before)
            {
                Assert.AreSame(model, window.model, "the same soldier glides back");
                Assert.AreEqual(window.modelRest, model.transform.localPosition);
            }
            else
            {
                Assert.AreSame(list[after], window.current);
                Assert.AreEqual("G4S" + after, window.nameLabel.text);
                Assert.AreNotSame(model, window.model, "the next soldier's model");
            }
        }

        [Test]
        public void OpenedWithoutAList_ShowsTheManagersCurrent_OrOnlyTheCurrencies()
        {
            GreatSoldierDetailWindow empty = Open(new object[0]);
            Assert.IsNull(empty.current);
            Assert.IsFalse(empty.nameLabel.gameObject.activeSelf);
            Assert.AreEqual("777", empty.currency1Label.text);
            m_Bench.Close(GreatSoldierDetailWindow.WindowType);

            List<GreatSoldierItemData> list = ThreeSoldiers();
            m_Soldiers.Select(1, list[2].order);
            GreatSoldierDetailWindow window = Open(new object[0]);
            Assert.AreSame(list[2], window.current);
            Assert.AreEqual(2, GreatSoldierDetailWindow.currentIndex);
        }

        [Test]
        public void FeedAll_SendsTheFirstFiftyGifts_AndTheAnswerFreesTheCells()
        {
            Gifts(60);
            List<GreatSoldierItemData> list = ThreeSoldiers();
            GreatSoldierDetailWindow window = Open(new object[] { list, 1 });
            Assert.AreEqual(60, window.giftObjects.Count, "the one item without the gift effect is left out");
            Assert.AreEqual(GreatSoldierDetailWindow.GiftFirstX + GreatSoldierDetailWindow.GiftStep * 59, window.giftObjects[59].transform.localPosition.x);
            GiftItemCell second = window.giftObjects[1].GetComponent<GiftItemCell>();
            Assert.AreEqual(new[] { "6", "2", "gift1" }, new[] { second.amountLabel.text, second.countLabel.text, second.iconSprite.spriteName });

            m_Bench.Tap(window.openGiftButton);
            m_Bench.Tap(window.feedAllButton);

            Notification sent = m_Bench.Requests.Last(GreatSoldierDetailWindow.FeedRequest);
            List<int> ids = (List<int>)sent.GetParam(GreatSoldierDetailWindow.FeedItemsParam);
            Assert.AreEqual(50, ids.Count);
            Assert.AreEqual(FirstGift, ids[0]);
            Assert.AreEqual(FirstGift + 49, ids[49]);
            Assert.AreEqual(new object[] { list[1].id, GreatSoldierDetailWindow.FeedAll },
                            new[] { sent.GetParam(GreatSoldierDetailWindow.FeedIdParam), sent.GetParam(GreatSoldierDetailWindow.FeedModeParam) });
            Assert.AreEqual(2, m_Bench.Posted.Count(GreatSoldierDetailWindow.FeatureEventPosted), "feed-all posts twice");
            Assert.AreEqual(GreatSoldierDetailWindow.FeedEventKind, m_Bench.Posted.Of(GreatSoldierDetailWindow.FeatureEventPosted)[0]);
            Assert.IsTrue(window.giftBlocker.enabled, "no taps while the feed is on its way");

            m_Bench.Requests.Answer(sent, new Dictionary<string, object>());
            m_Bench.Frame();
            Assert.IsFalse(window.giftBlocker.enabled);
            Assert.Contains(GreatSoldierDetailWindow.FeedSound, m_Bench.Sounds);
            Assert.AreEqual(new[] { 1, list[1].order }, new[] { m_Soldiers.GetCurrentGroup(), m_Soldiers.GetCurrentOrder() },
                            "a later opening returns to this soldier");

            second.OnClick();
            Notification one = m_Bench.Requests.Last(GreatSoldierDetailWindow.FeedRequest);
            CollectionAssert.AreEqual(new[] { FirstGift + 1 }, (List<int>)one.GetParam(GreatSoldierDetailWindow.FeedItemsParam));
            Assert.AreEqual(GreatSoldierDetailWindow.FeedOne, one.GetParam(GreatSoldierDetailWindow.FeedModeParam));
            Assert.AreEqual(3, m_Bench.Posted.Count(GreatSoldierDetailWindow.FeatureEventPosted), "one tap posts once");
        }

        // the soldier shown, gifts in the bag -> the tip; no request either way
        [TestCase(2, 3, GreatSoldierDetailWindow.MaxLevelText)]
        [TestCase(1, 0, GreatSoldierDetailWindow.NoGiftText)]
        public void NoFeed_AtTheTopLevelOrWithoutGifts(int index, int gifts, int tip)
        {
            Gifts(gifts);
            GreatSoldierDetailWindow window = Open(new object[] { ThreeSoldiers(), index });
            m_Bench.Tap(window.openGiftButton);

            m_Bench.Tap(window.feedAllButton);

            Assert.AreEqual("T" + tip, m_Bench.Tips[m_Bench.Tips.Count - 1]);
            Assert.AreEqual(0, m_Bench.Requests.Count(GreatSoldierDetailWindow.FeedRequest));
            Assert.AreEqual(gifts == 0, window.noGiftHint.activeSelf);
            Assert.AreEqual(gifts != 0, window.giftListPart.activeSelf);
        }

        [Test]
        public void TheButtons_OpenTheListTheBagAndTheGiftPanel_AndAskToBuy()
        {
            m_Bench.Manager<HeroDrawManager>();
            m_Bench.Requests.Catch(HeroDrawManager.PackRequest);
            GreatSoldierDetailWindow window = Open(new object[] { ThreeSoldiers(), 0 });

            m_Bench.Tap(window.openGiftButton);
            Assert.IsTrue(window.giftPanel.activeSelf);
            Assert.IsFalse(window.openGiftButton.activeSelf);
            m_Bench.Wait(0.2f);
            Assert.AreEqual(GreatSoldierDetailWindow.GiftPanelOpen, window.giftPanel.transform.localPosition);
            m_Bench.Tap(window.closeGiftButton);
            m_Bench.Wait(0.2f);
            Assert.IsFalse(window.giftPanel.activeSelf);
            Assert.IsTrue(window.openGiftButton.activeSelf);

            m_Bench.Tap(window.buyButton);
            Notification buy = m_Bench.Requests.Last(HeroDrawManager.PackRequest);
            // The hall's tab goes as the context: opening the hall buys nothing.
            Assert.AreEqual(GreatSoldierDetailWindow.BuyKind, buy.GetParam(Notification.ContextKey));
            Assert.IsNull(buy.GetParam(HeroDrawManager.PackParam));
            Assert.AreEqual(true, buy.GetParam(Notification.WaitingKey));
            m_Bench.Tap(window.bagButton);
            CollectionAssert.AreEqual(new object[] { GreatSoldierDetailWindow.WindowType },
                                      (object[])m_Bench.Opened(GreatSoldierDetailWindow.BagWindow));
            Assert.IsFalse(m_Bench.IsOpen(GreatSoldierDetailWindow.WindowType));
        }
    }
}
