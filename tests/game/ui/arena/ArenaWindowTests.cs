using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Arena
{
    // The arena (type 73) from its described prefab: its lists come in as
    // the ranking manager's answers, its challenges and exchanges go out as
    // the manager's requests.
    [TestFixture]
    public class ArenaWindowTests
    {
        private const int Shop = ArenaShopPrototype.TableNumber * 10000;
        private const int Goods = 11950001;
        private WindowBench m_Bench;
        private RankingManager m_Ranking;
        private BagManager m_Bag;
        private List<int> m_Scenes;

        [SetUp]
        public void StartBench()
        {
            TimeHelper.Release();
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(ArenaWindow.WindowType);
            m_Bench.RegisterWindow(QuickPurchaseWindow.WindowType);
            foreach (string path in new[] { ArenaWindow.ChallengeCardPath, ArenaWindow.RankCardPath, ArenaWindow.ShopCardPath })
                m_Bench.RegisterPart(path);
            foreach (EnumUIType type in new[] { ArenaWindow.StaminaWindow, ArenaWindow.LuckyRankWindow,
                                                ActivityHubWindow.WindowType })
                m_Bench.RegisterRecording(type);
            m_Bench.Texts(ArenaWindow.SettlementText, ArenaShopCell.LevelText, ArenaShopCell.PointsText,
                          GoodsHelper.BagItemsFullText, ArenaChallengeCell.CountdownCaption,
                          ArenaChallengeCell.SettlementCaption);
            m_Bench.Requests.Catch(RankingTraffic.RankingRequest, RankingTraffic.PlainRequest, RankingTraffic.RankingOfRequest,
                                   RankingTraffic.ExchangeRequest, RankingTraffic.OpponentRequest);
            m_Scenes = new List<int>();
            StageWindowHooks.ChangeScene = id => m_Scenes.Add(id);
            PlayerGoods.Holdings = new PlayerHoldings();
            m_Bag = m_Bench.Manager<BagManager>();
            m_Bag.propsCapacity = 100;
            m_Bag.treasureCapacity = 100;
            EquipManager equipment = m_Bench.Manager<EquipManager>();
            equipment.equipCapacity = 100;
            equipment.shardCapacity = 100;
            m_Bench.Manager<HeroManager>().capacity = 100;
            m_Bench.Manager<FeatureManager519>();
            m_Ranking = m_Bench.Manager<RankingManager>();
            m_Bench.Grades();
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
            m_Bench.Attribute(ArenaWindow.ChallengeStamina, 5);
            m_Bench.Attribute(ArenaWindow.ArenaPoints, 500);
            At(10, 0, 0);
        }

        [TearDown]
        public void StopBench()
        {
            StageWindowHooks.Reset();
            PlayerGoods.Holdings = null;
            m_Bench.Dispose();
            TimeHelper.Release();
        }

        // The server's wall clock at the hour of a day (the next day from 24).
        private static void At(int hour, int minute, int second)
        {
            DateTime day = new DateTime(2026, 12, 19, 0, 0, 0).AddHours(hour).AddMinutes(minute).AddSeconds(second);
            TimeHelper.Instance.SetServerTime(TimeHelper.Instance.ToServerMs(day));
        }

        private ArenaWindow Open(object data)
        {
            ArenaWindow window = m_Bench.Open<ArenaWindow>(ArenaWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private static Dictionary<string, object> Player(int rank)
        {
            return new Dictionary<string, object>
            {
                { RankingKeys.Name, "P" + rank }, { RankingKeys.PlayerKey, "key" + rank }, { RankingKeys.Rank, rank },
                { RankingKeys.ValueA, rank * 10 }, { RankingKeys.ValueB, 2 }, { RankingKeys.ValueC, 9000 - rank },
                { RankingKeys.ValueD, rank % 6 }, { RankingKeys.Team, new List<object>() },
            };
        }

        private static List<object> Players(int count)
        {
            List<object> players = new List<object>();
            for (int rank = count; rank >= 1; rank--)
                players.Add(Player(rank));
            return players;
        }

        private void AnswerChallengeList(int count, int ownRank)
        {
            m_Bench.Requests.Answer(m_Bench.Requests.Last(RankingTraffic.RankingRequest), new Dictionary<string, object>
            {
                { RankingTraffic.RankingList, Players(count) }, { RankingKeys.Rank, ownRank },
            });
        }

        private static List<T> Cards<T>(UIWidgetPanel panel) where T : Component
        {
            List<T> cards = new List<T>(panel.GetComponentsInChildren<T>(true));
            cards.Sort((a, b) => b.transform.localPosition.y.CompareTo(a.transform.localPosition.y));
            return cards;
        }

        [TestCase(21, 59, 59, false, 1L)]
        [TestCase(22, 0, 0, true, 0L)]
        [TestCase(22, 30, 0, true, 0L)]
        [TestCase(23, 10, 0, false, 22 * 3600L + 50 * 60L)]
        [TestCase(23, 59, 59, false, 22 * 3600L + 1L)]
        [TestCase(0, 0, 0, false, 22 * 3600L)]
        [TestCase(10, 0, 0, false, 12 * 3600L)]
        public void TheClockCountsToTheNextSettlementHour(int hour, int minute, int second, bool open, long left)
        {
            DateTime now = new DateTime(2026, 12, 19, hour, minute, second);
            Assert.AreEqual(new object[] { open, left },
                            new object[] { ArenaClock.IsSettlementHour(now), ArenaClock.SecondsToSettlement(now) });
        }

        [Test]
        public void DuringTheSettlementHourTheCountdownHides_AndAChallengeIsRefused()
        {
            At(22, 30, 0);
            ArenaWindow window = Open(null);
            AnswerChallengeList(3, 2);
            m_Bench.Frames(3);

            Assert.IsFalse(window.countdownLabel.gameObject.activeSelf);
            Assert.IsTrue(window.settlementOpenMarker.activeSelf);
            ArenaChallengeCell card = Cards<ArenaChallengeCell>(window.challengePanel)[0];
            Assert.AreEqual("T" + ArenaChallengeCell.SettlementCaption, card.countdownCaption.text);
            m_Bench.Tap(card.challengeButton);

            Assert.AreEqual(new[] { "T" + ArenaWindow.SettlementText }, m_Bench.Boxes.ConvertAll(box => box.Text).ToArray());
            Assert.AreEqual(0, m_Bench.Requests.Count(RankingTraffic.RankingOfRequest));
        }

        // Opened before the settlement hour and left open past midnight, the
        // countdown always shows the time to the next 22:00.
        [Test]
        public void AWindowLeftOpenAcrossTheSettlementAndMidnight_KeepsTheRightCountdown()
        {
            At(21, 59, 30);
            ArenaWindow window = Open(null);
            StringAssert.StartsWith("00:00:", window.countdownLabel.text);
            At(22, 0, 0);
            m_Bench.Wait(1f);
            Assert.AreEqual(new[] { false, true }, new[] { window.countdownLabel.gameObject.activeSelf, window.settlementOpenMarker.activeSelf });
            At(23, 10, 0);
            window.SettlementTick();
            Assert.AreEqual(new[] { "22:50:00", "True" }, new[] { window.countdownLabel.text, window.countdownLabel.gameObject.activeSelf.ToString() });
            At(24, 0, 5);
            window.SettlementTick();
            Assert.AreEqual("21:59:55", window.countdownLabel.text);
            Assert.AreEqual(0, window.settlementOpen);
        }

        // Four cards in the fill's first frame, then one a frame; the own
        // entry is scrolled into view when it is below the visible rows.
        [Test]
        public void TenChallengersArriveFourThenOneAFrame_AndTheOwnEntryIsScrolledTo()
        {
            ArenaWindow window = Open(null);
            Assert.AreEqual(1, m_Bench.Requests.Count(RankingTraffic.RankingRequest), "the first tab asks for its list");
            m_Ranking.luckListB.Add(new LuckRankingItemData(3, "", 1));
            UIDragScrollPanel drag = window.challengePanel.GetComponent<UIDragScrollPanel>();
            AnswerChallengeList(10, 8);

            List<int> counts = new List<int>();
            float start = 0f;
            for (int i = 0; i < 8; i++)
            {
                m_Bench.Frame();
                counts.Add(Cards<ArenaChallengeCell>(window.challengePanel).Count);
                if (i == 1)
                    start = drag.transform.localPosition.y;
            }
            // The move takes 0.2 s on the fixed step.
            m_Bench.Frames(12);
            float moved = drag.transform.localPosition.y - start;

            Assert.AreEqual(0, counts[0], "the old cards go, then a frame passes");
            Assert.AreEqual(new[] { 4, 5, 6, 7, 8, 9, 10 }, counts.GetRange(1, 7).ToArray());
            List<ArenaChallengeCell> cards = Cards<ArenaChallengeCell>(window.challengePanel);
            Assert.AreEqual(new[] { "P1", "P2", "P3" }, cards.GetRange(0, 3).ConvertAll(card => card.nameLabel.text).ToArray());
            Assert.AreEqual(ArenaWindow.ChallengeRowStep,
                            cards[0].transform.localPosition.y - cards[1].transform.localPosition.y, 0.001f);
            Assert.AreEqual(new[] { false, false, true }, cards.GetRange(0, 3).ConvertAll(card => card.luckyMarker.activeSelf).ToArray());
            Assert.IsFalse(cards[7].challengeControls.activeSelf);
            Assert.IsTrue(cards[7].ownEntryMarker.activeSelf);
            Assert.IsTrue(cards[6].challengeControls.activeSelf);
            Assert.AreEqual("8", window.rankLabel.text);
            Assert.AreEqual(7, window.ownIndex);
            // The clip shows five whole rows: the eighth is three below them.
            Assert.AreEqual(3 * ArenaWindow.ChallengeRowStep, moved, 0.5f);
        }

        // Stamina below 2 offers more; a full storage asks first; otherwise
        // the challenge of that player goes out.
        [TestCase(1, 100, "stamina")]
        [TestCase(2, 0, "box")]
        [TestCase(2, 100, "sent")]
        [TestCase("x", 100, "stamina")]
        public void AChallengeChecksStaminaThenStorage(object stamina, int bagCapacity, string outcome)
        {
            ArenaWindow window = Open(null);
            AnswerChallengeList(3, 1);
            m_Bench.Frames(3);
            m_Bench.Attribute(ArenaWindow.ChallengeStamina, stamina);
            m_Bag.propsCapacity = bagCapacity;

            m_Bench.Tap(Cards<ArenaChallengeCell>(window.challengePanel)[2].challengeButton);

            object[] offer = m_Bench.Opened(ArenaWindow.StaminaWindow) as object[];
            Assert.AreEqual(outcome == "stamina" ? new object[] { ArenaWindow.StaminaOffer } : null, offer);
            Assert.AreEqual(outcome == "box" ? 1 : 0, m_Bench.Boxes.Count);
            Notification sent = m_Bench.Requests.Last(RankingTraffic.RankingOfRequest);
            Assert.AreEqual(outcome == "sent" ? "key3" : null, sent != null ? sent.GetParam(RankingKeys.PlayerKey) : null);
        }

        [Test]
        public void TheChallengeAnswerShowsTheEffect_ThenTheBattleStartsASecondLater()
        {
            HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
            ArenaWindow window = Open(null);
            AnswerChallengeList(3, 1);
            m_Bench.Frames(3);
            m_Bench.Tap(Cards<ArenaChallengeCell>(window.challengePanel)[1].challengeButton);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(RankingTraffic.RankingOfRequest), new Dictionary<string, object>());
            m_Bench.Frame();

            Assert.IsTrue(window.effectObject.activeSelf);
            Assert.AreEqual("key2", m_Ranking.currentKey, "the battle's report names the challenged player");
            Assert.AreEqual(0, m_Scenes.Count);
            m_Bench.Wait(1.1f);
            Assert.AreEqual(new[] { ArenaWindow.BattleScene }, m_Scenes.ToArray());
            Assert.AreEqual(ArenaWindow.ArenaBattleKind, heroes.entryMode);
        }

        // A line-up asked for elsewhere (a contact's visit) starts no arena
        // battle; a challenge tapped twice starts one battle, not two.
        [Test]
        public void OnlyItsOwnChallengesAnswer_StartsABattle_AndOnlyOnce()
        {
            ArenaWindow window = Open(null);
            AnswerChallengeList(3, 1);
            m_Bench.Frames(3);
            m_Ranking.RequestRankingOf("someone-else");
            m_Bench.Requests.Answer(m_Bench.Requests.Last(RankingTraffic.RankingOfRequest), new Dictionary<string, object>());
            m_Bench.Frame();
            m_Bench.Wait(1.1f);
            Assert.AreEqual(0, m_Scenes.Count, "another window's question");
            Assert.IsFalse(window.effectObject.activeSelf);

            ArenaChallengeCell rival = Cards<ArenaChallengeCell>(window.challengePanel)[1];
            m_Bench.Tap(rival.challengeButton);
            m_Bench.Tap(rival.challengeButton);
            Assert.AreEqual(3, m_Bench.Requests.Count(RankingTraffic.RankingOfRequest));
            m_Bench.Requests.Answer(m_Bench.Requests.Last(RankingTraffic.RankingOfRequest), new Dictionary<string, object>());
            m_Bench.Requests.Answer(m_Bench.Requests.Last(RankingTraffic.RankingOfRequest), new Dictionary<string, object>());
            m_Bench.Frame();
            m_Bench.Wait(1.1f);
            Assert.AreEqual(new[] { ArenaWindow.BattleScene }, m_Scenes.ToArray());
        }

        [Test]
        public void TheRankingTabListsItsPlayers_AndARowAsksForThatPlayersLineup()
        {
            ArenaWindow window = Open(null);
            m_Bench.Tap(window.rankTabButton);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(RankingTraffic.PlainRequest), new Dictionary<string, object>
            {
                { RankingTraffic.RankingList, Players(6) },
            });
            m_Bench.Wait(1f);

            Assert.IsTrue(window.rankRoot.activeSelf);
            Assert.IsFalse(window.challengeRoot.activeSelf);
            List<ArenaRankCell> cards = Cards<ArenaRankCell>(window.rankPanel);
            Assert.AreEqual(6, cards.Count);
            Assert.AreEqual(new[] { "1", "P1", "8999" }, new[] { cards[0].rankLabel.text, cards[0].nameLabel.text, cards[0].numberLabel.text });
            Assert.AreEqual(new[] { false, true, false }, new[] { cards[3].badge.activeSelf, cards[4].badge.activeSelf, cards[5].badge.activeSelf },
                            "grade 5 and more");
            m_Bench.Tap(cards[2].lineupButton);

            Assert.AreEqual("key3", m_Bench.Requests.Last(RankingTraffic.OpponentRequest).GetParam(RankingKeys.PlayerKey));
            Assert.AreEqual("P3", ManagerRegistry.Instance.GetManager<FeatureManager519>().NameText);
        }

        private ArenaShopPrototype ShopRecord(int index, int level, int price)
        {
            ArenaShopPrototype record = m_Bench.Record<ArenaShopPrototype>(Shop + index);
            record.Goods = new Dictionary<int, int> { { Goods + index, 2 } };
            record.MapB = new Dictionary<int, int> { { 1, price } };
            record.Price = new Dictionary<int, int> { { ArenaShopCell.SecondCurrency, price } };
            record.SettingN = level;
            Challenge.ChallengeWorld.InTable(ArenaShopPrototype.TableNumber, record);
            PropsPrototype goods = m_Bench.Record<PropsPrototype>(Goods + index);
            goods.Name = "Goods" + index;
            goods.Grade = 2;
            return record;
        }

        private ArenaWindow OpenShop()
        {
            ArenaWindow window = Open(null);
            m_Bench.Tap(window.shopTabButton);
            m_Bench.Wait(1f);
            return window;
        }

        private static Dictionary<string, object> Exchanged(int id, int count)
        {
            return new Dictionary<string, object>
            {
                { RankingTraffic.ExchangeRecord, new Dictionary<string, object> { { RankingKeys.Id, id }, { RankingKeys.Count, count } } },
            };
        }

        // Records the server offers none of (or no more of) are not listed.
        [Test]
        public void TheShopListsTheOfferedRecords_TheLastExchangeRebuildsIt_APartialOneUpdatesOneCard()
        {
            for (int i = 0; i < 4; i++)
                ShopRecord(i, 1, 50);
            m_Ranking.exchangeCounts[Shop] = new ExchangeShopItemData(Shop, 3);
            m_Ranking.exchangeCounts[Shop + 1] = new ExchangeShopItemData(Shop + 1, 0);
            m_Ranking.exchangeCounts[Shop + 2] = new ExchangeShopItemData(Shop + 2, 1);
            ArenaWindow window = OpenShop();

            List<ArenaShopCell> cards = Cards<ArenaShopCell>(window.shopPanel);
            Assert.AreEqual(new[] { Shop, Shop + 2 }, cards.ConvertAll(card => card.record.Id).ToArray());
            Assert.AreEqual(new[] { "3", "50", "G2Goods0" }, new[] { cards[0].remainingLabel.text, cards[0].priceLabel.text, cards[0].nameLabel.text });
            Assert.AreEqual(new[] { false, true }, new[] { cards[0].firstCurrencyIcon.activeSelf, cards[0].secondCurrencyIcon.activeSelf });

            ArenaShopCell kept = cards[1];
            m_Ranking.RequestExchange(Shop, 1);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(RankingTraffic.ExchangeRequest), Exchanged(Shop, 2));
            m_Bench.Frame();
            Assert.AreEqual("2", cards[0].remainingLabel.text);
            Assert.IsTrue(kept != null && Cards<ArenaShopCell>(window.shopPanel).Contains(kept), "the other card stays");

            m_Bench.Tap(kept.exchangeButton);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(RankingTraffic.ExchangeRequest), Exchanged(Shop + 2, 0));
            m_Bench.Wait(1f);
            Assert.AreEqual(new[] { Shop }, Cards<ArenaShopCell>(window.shopPanel).ConvertAll(card => card.record.Id).ToArray());
        }

        // More than one left: the amount is chosen first, and the choice is
        // what the exchange sends. One left: it goes at once.
        [Test]
        public void AnExchangeOfManyAsksTheAmount_OneLeftGoesAtOnce()
        {
            ShopRecord(0, 1, 50);
            ShopRecord(1, 1, 50);
            m_Ranking.exchangeCounts[Shop] = new ExchangeShopItemData(Shop, 5);
            m_Ranking.exchangeCounts[Shop + 1] = new ExchangeShopItemData(Shop + 1, 1);
            ArenaWindow window = OpenShop();
            List<ArenaShopCell> cards = Cards<ArenaShopCell>(window.shopPanel);

            m_Bench.Tap(cards[0].exchangeButton);
            QuickPurchaseWindow quick = UIManager.Instance.GetWindow<QuickPurchaseWindow>(QuickPurchaseWindow.WindowType);
            Assert.IsNotNull(quick);
            Assert.AreEqual(new[] { 5, ArenaWindow.ArenaPoints }, new[] { quick.maximum, quick.currency });
            m_Bench.Tap(quick.plusOneButton);
            m_Bench.Tap(quick.plusOneButton);
            m_Bench.Tap(quick.buyButton);
            Notification sent = m_Bench.Requests.Last(RankingTraffic.ExchangeRequest);
            Assert.AreEqual(new object[] { Shop, 3 }, new[] { sent.GetParam(RankingKeys.Id), sent.GetParam(RankingTraffic.CountParam) });

            m_Bench.Tap(cards[1].exchangeButton);
            sent = m_Bench.Requests.Last(RankingTraffic.ExchangeRequest);
            Assert.AreEqual(new object[] { Shop + 1, 1 }, new[] { sent.GetParam(RankingKeys.Id), sent.GetParam(RankingTraffic.CountParam) });
            Assert.AreEqual(2, m_Bench.Requests.Count(RankingTraffic.ExchangeRequest));
        }

        // Level below the record's: its tip; points below the price: theirs.
        [TestCase(40, 50, ArenaShopCell.LevelText)]
        [TestCase(1, 600, ArenaShopCell.PointsText)]
        public void AnExchangeTheLevelOrThePointsDoNotAllow_IsRefused(int level, int price, int tip)
        {
            ShopRecord(0, level, price);
            m_Ranking.exchangeCounts[Shop] = new ExchangeShopItemData(Shop, 1);
            ArenaWindow window = OpenShop();

            m_Bench.Tap(Cards<ArenaShopCell>(window.shopPanel)[0].exchangeButton);

            Assert.AreEqual(new[] { "T" + tip }, m_Bench.Tips.ToArray());
            Assert.AreEqual(0, m_Bench.Requests.Count(RankingTraffic.ExchangeRequest));
        }

        // No opener: back closes the arena; an opener: back goes to it.
        [TestCase(null, false)]
        [TestCase(7, false)]
        [TestCase(ActivityHubWindow.WindowType, true)]
        public void BackGoesToTheOpener(object opener, bool reopens)
        {
            ArenaWindow window = Open(opener == null ? null : new object[] { opener });
            m_Bench.Tap(window.backButton);

            Assert.AreEqual(reopens, m_Bench.IsOpen(ActivityHubWindow.WindowType));
            Assert.IsFalse(m_Bench.IsOpen(ArenaWindow.WindowType));
        }

        // ---- The layout at each screen shape.

        // Half a line of text round a label's place (the sample font's 26).
        private const float LineHalf = 16f;

        private static Rect Between(Transform space, Transform part, Vector3 centre, Vector3 size)
        {
            Vector3 low = space.InverseTransformPoint(part.TransformPoint(centre - size * 0.5f));
            Vector3 high = space.InverseTransformPoint(part.TransformPoint(centre + size * 0.5f));
            return Rect.MinMaxRect(Math.Min(low.x, high.x), Math.Min(low.y, high.y), Math.Max(low.x, high.x),
                                   Math.Max(low.y, high.y));
        }

        private static Rect BoxIn(Transform space, GameObject part)
        {
            BoxCollider box = part.GetComponent<BoxCollider>();
            return Between(space, part.transform, box.center, box.size);
        }

        private static Rect ClipIn(Transform space, UIWidgetPanel panel)
        {
            Vector4 clip = panel.clipRange;
            return Between(space, panel.transform, new Vector3(clip.x, clip.y, 0f), new Vector3(clip.z, clip.w, 0f));
        }

        private static Rect LineIn(Transform space, Component label)
        {
            Vector3 at = space.InverseTransformPoint(label.transform.position);
            return Rect.MinMaxRect(at.x, at.y - LineHalf, at.x, at.y + LineHalf);
        }

        private static void Above(Rect upper, Rect lower, string what)
        {
            Assert.Greater(upper.yMin, lower.yMax, what);
        }

        private static void UnitsInside<T>(UIWidgetPanel panel, System.Func<T, UISpriteWidget[]> frames) where T : Component
        {
            List<T> cards = Cards<T>(panel);
            Assert.IsNotEmpty(cards);
            foreach (T card in cards)
            {
                Rect inside = BoxIn(card.transform, card.gameObject);
                foreach (UISpriteWidget frame in frames(card))
                {
                    Rect drawn = Between(card.transform, frame.transform, Vector3.zero, Vector3.one);
                    Assert.IsTrue(drawn.xMin >= inside.xMin && drawn.xMax <= inside.xMax && drawn.yMin >= inside.yMin &&
                                  drawn.yMax <= inside.yMax, frame.name + " " + drawn + " inside the card " + inside);
                }
            }
        }

        // From the top: the amounts, the tab's own line, its list, its
        // bottom line, the tabs and the city's bar never meet, whatever the
        // screen's shape (the list stretches with it; the rest keeps its
        // heights); a card's units stay inside the card.
        [TestCase(450, 800)]
        [TestCase(640, 960)]
        [TestCase(768, 1024)]
        public void ThePartsNeverMeetAtAnyScreenShape_AndTheUnitsStayInTheirCards(int width, int height)
        {
            m_Bench.Screen(width, height);
            try
            {
                ArenaWindow window = Open(null);
                AnswerChallengeList(4, 3);
                m_Bench.Wait(1f);
                Transform root = window.rootWidget.transform;
                Rect tabs = BoxIn(root, window.challengeTabButton);
                float barTop = ScreenBackdrop.HubBarHeight - ScreenBackdrop.ScreenHeight * 0.5f;
                Assert.Greater(tabs.yMin, barTop, "the tabs over the city's bar");
                Rect list = ClipIn(root, window.challengePanel);
                Above(LineIn(root, window.coinsLabel), LineIn(root, window.rankLabel), "the amounts over the own line");
                Above(LineIn(root, window.rankLabel), list, "the own rank over the list");
                Above(LineIn(root, window.challengePointsLabel), list, "the points over the list");
                Above(list, LineIn(root, window.countdownLabel), "the list over the countdown");
                Above(LineIn(root, window.countdownLabel), tabs, "the countdown over the tabs");
                UnitsInside<ArenaChallengeCell>(window.challengePanel, card => card.unitFrames);

                m_Bench.Tap(window.rankTabButton);
                m_Bench.Requests.Answer(m_Bench.Requests.Last(RankingTraffic.PlainRequest), new Dictionary<string, object>
                {
                    { RankingTraffic.RankingList, Players(4) },
                });
                m_Bench.Wait(1f);
                Rect lucky = BoxIn(root, window.luckyRankButton);
                Above(ClipIn(root, window.rankPanel), lucky, "the ranking over the lucky ranks' button");
                Above(lucky, tabs, "the lucky ranks' button over the tabs");
                UnitsInside<ArenaRankCell>(window.rankPanel, card => card.unitFrames);
            }
            finally
            {
                m_Bench.Screen(720, 1280);
            }
        }

        // The button stands on the ranking's page, hidden until that tab is
        // picked.
        [Test]
        public void TheLuckyRankButtonOpensTheLuckyRanks()
        {
            ArenaWindow window = Open(null);
            Assert.IsFalse(window.luckyRankButton.activeInHierarchy, "the window opens on the challenge tab");
            m_Bench.Tap(window.rankTabButton);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(RankingTraffic.PlainRequest), new Dictionary<string, object>
            {
                { RankingTraffic.RankingList, Players(2) },
            });
            m_Bench.Wait(1f);
            m_Bench.Tap(window.luckyRankButton);
            Assert.IsTrue(m_Bench.IsOpen(ArenaWindow.LuckyRankWindow));
        }
    }
}
