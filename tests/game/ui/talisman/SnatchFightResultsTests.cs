using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Talisman
{
    // The two windows after a snatch fight, opened through the window manager
    // from their built prefabs with the data the rival battle hands them.
    [TestFixture]
    public class SnatchFightResultsTests
    {
        private const int Piece = 7701;
        private const int Goods = 7702;
        private const int Other = 7703;
        private const int Third = 7704;
        private const EnumUIType Sentinel = EnumUIType.Window30;

        private WindowBench m_Bench;
        private FeatureManager503 m_Snatch;
        private RankingManager m_Results;
        private HeroManager m_Heroes;
        private List<object[]> m_Scenes;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Text(LevelGate.LevelRequiredText, "Level {0} needed");
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
            m_Bench.Attribute(PlayerAttributeStore.SecondStamina, 10);
            m_Bench.Attribute(PlayerAttributeStore.PlayerName, "Rin");
            m_Bench.RegisterWindow(CardFlipRewardWindow.WindowType);
            m_Bench.RegisterWindow(NoCardResultWindow.WindowType);
            foreach (EnumUIType type in new[] { SnatchFights.ComposeWindow, SnatchFights.SnatchWindow, SnatchFights.LevelUpWindow,
                                                SnatchFights.RefillWindow, NoCardResultWindow.ReplayWindow, Sentinel,
                                                EnumUIType.Window9 })
                m_Bench.RegisterRecording(type);
            m_Bench.Requests.Catch(FeatureManager503.ContestRequest, FeatureManager503.SelectionRequest);
            m_Bench.Posted.Watch(CardFlipRewardWindow.GuideNotification);
            m_Snatch = m_Bench.Manager<FeatureManager503>();
            m_Results = m_Bench.Manager<RankingManager>();
            m_Heroes = m_Bench.Manager<HeroManager>();
            m_Bench.Manager<HeroShardManager>();
            m_Scenes = new List<object[]>();
            FightWindowHooks.GoToScene = (scene, window, data) => m_Scenes.Add(new object[] { scene, window, data });
            foreach (int id in new[] { Piece, Goods, Other, Third })
            {
                BasePrototype record = m_Bench.Record<BasePrototype>(id);
                record.Name = "Item" + id;
                record.Icon = "icon" + id;
                record.Grade = 1;
            }
            Target("rival");
        }

        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            FightWindowHooks.Reset();
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "no window threw");
        }

        private void Target(string key)
        {
            m_Snatch.opponents.Clear();
            m_Snatch.opponents[key] = new FragmentOpponentInfo { key = key, name = "Foe", level = 20 };
            m_Snatch.SetSelection(Piece, key, "Beat Foe", 3);
        }

        private static DrawInfoItemData Draw(int id, bool chosen)
        {
            return new DrawInfoItemData { itemId = id, count = 2, flag = chosen };
        }

        private CardFlipRewardWindow OpenCards(object source, params DrawInfoItemData[] draws)
        {
            m_Snatch.contestDraws = new List<DrawInfoItemData>(draws);
            UIManager.Instance.OpenWindow(false, Sentinel, new object[0]);
            CardFlipRewardWindow window = m_Bench.Open<CardFlipRewardWindow>(CardFlipRewardWindow.WindowType,
                                                                             new object[] { source, Piece });
            m_Bench.Frame();
            return window;
        }

        private NoCardResultWindow OpenNoCard(object source)
        {
            UIManager.Instance.OpenWindow(false, Sentinel, new object[0]);
            NoCardResultWindow window = m_Bench.Open<NoCardResultWindow>(NoCardResultWindow.WindowType, new object[] { source });
            m_Bench.Frame();
            return window;
        }

        private static bool Enabled(GameObject button)
        {
            return button.GetComponent<UIButtonTint>().isEnabled;
        }

        // ---- The card window.

        [Test]
        public void TheBattlesDataShowsTheGainsAndTheWonPiece()
        {
            m_Bench.Manager<FeatureManager483>().SetExperienceFactor(3);
            m_Snatch.contestGoods = new List<GoodsBean>
            {
                new GoodsBean(PlayerAttributeStore.Coins, 250), new GoodsBean(PlayerAttributeStore.Experience, 40),
                new GoodsBean(Piece, 1),
            };
            m_Heroes.shards[901] = new HeroShardItemData(3, 901);
            m_Heroes.shards[902] = new HeroShardItemData(1, 902);

            CardFlipRewardWindow window = OpenCards((EnumUIType)SnatchFights.SnatchSource);

            Assert.AreEqual(SnatchFights.SnatchSource, window.source);
            Assert.AreEqual("250", window.coinsLabel.text);
            Assert.AreEqual("120", window.experienceLabel.text);
            Assert.AreEqual("Beat Foe", window.gainTitleLabel.text);
            Assert.AreEqual("Rin", window.nameLabel.text);
            Assert.AreEqual("2", window.shardCountLabel.text, "the kinds of shard the player holds");
            Assert.IsTrue(window.wonPiece);
            Assert.IsTrue(window.wonGroup.activeSelf);
            Assert.IsFalse(window.lostGroup.activeSelf);
            Assert.AreEqual(GameUtil.GetGradeString(1) + "Item" + Piece, window.pieceNameLabel.text);
            foreach (GameObject button in new[] { window.retryButton, window.backButton, window.shareButton, window.nextButton })
                Assert.IsFalse(Enabled(button), button.name + " waits for the pick");
        }

        // others: the unflagged records; faceDown: cards left unturned.
        [TestCase(2, 0)]
        [TestCase(1, 1)]
        [TestCase(0, 2)]
        public void ThePickedCardTurnsThenTheOthersShowWhatTheyWouldHaveGiven(int others, int faceDown)
        {
            List<DrawInfoItemData> draws = new List<DrawInfoItemData> { Draw(Goods, true) };
            int[] ids = { Other, Third };
            for (int i = 0; i < others; i++)
                draws.Add(Draw(ids[i], false));
            CardFlipRewardWindow window = OpenCards(SnatchFights.SnatchSource, draws.ToArray());

            m_Bench.Click(window.cards[1].tapTarget);
            m_Bench.Click(window.cards[2].tapTarget);
            Assert.AreEqual(1, window.chosenCard, "a second pick does nothing");
            Assert.AreEqual(FlipCard.FaceDown, window.cards[2].state);
            Assert.AreEqual(300f, window.cards[1].speed);
            // 300 degrees a second: a quarter turn away takes 0.3 s.
            m_Bench.Frames(9);
            Assert.AreEqual(FlipCard.TurningAway, window.cards[1].state);
            m_Bench.Frame();
            Assert.AreEqual(FlipCard.TurningBack, window.cards[1].state);
            Assert.AreEqual(0, m_Bench.Posted.Count(CardFlipRewardWindow.GuideNotification));
            m_Bench.Frames(10);

            Assert.AreEqual(FlipCard.FaceUp, window.cards[1].state);
            Assert.AreEqual(Goods, window.cards[1].reward.itemId);
            Assert.AreEqual(1, m_Bench.Posted.Count(CardFlipRewardWindow.GuideNotification));
            Assert.IsTrue(Enabled(window.nextButton));
            Assert.IsTrue(Enabled(window.retryButton));
            int[] shown = { window.cards[0].reward != null ? window.cards[0].reward.itemId : 0,
                            window.cards[2].reward != null ? window.cards[2].reward.itemId : 0 };
            CollectionAssert.AreEqual(new[] { others > 0 ? Other : 0, others > 1 ? Third : 0 }, shown);
            m_Bench.Frames(25);
            int unturned = 0;
            foreach (FlipCard card in window.cards)
                unturned += card.state == FlipCard.FaceDown ? 1 : 0;
            Assert.AreEqual(faceDown, unturned);
            Assert.AreEqual(1, m_Bench.Posted.Count(CardFlipRewardWindow.GuideNotification), "only the picked card reveals");
        }

        [Test]
        public void DrawingThePieceKeepsRetryOffAndBackGoesToTheComposeWindow()
        {
            CardFlipRewardWindow window = OpenCards(SnatchFights.SnatchSource, Draw(Piece, true), Draw(Other, false));
            m_Bench.Click(window.cards[0].tapTarget);
            m_Bench.Frames(25);

            Assert.IsTrue(window.pieceDrawn);
            Assert.IsFalse(Enabled(window.retryButton));
            m_Bench.Click(window.backButton);

            // From the fight's scene, to the compose window in the town.
            Assert.AreEqual(1, m_Scenes.Count);
            CollectionAssert.AreEqual(new object[] { SceneRegistry.TownScene, (int)SnatchFights.ComposeWindow },
                                      new[] { m_Scenes[0][0], m_Scenes[0][1] });
            Assert.IsFalse(m_Bench.IsOpen(CardFlipRewardWindow.WindowType));
        }

        // source, won, levelled up: the window opened and its data; the
        // snatch's (fought in its own scene) in the town.
        [TestCase(72, true, false, EnumUIType.Window66, new object[0])]
        [TestCase(72, false, false, EnumUIType.Window72, new object[] { Piece })]
        [TestCase(72, true, true, EnumUIType.Window163, new object[] { EnumUIType.Window66 })]
        [TestCase(72, false, true, EnumUIType.Window163, new object[] { EnumUIType.Window72, Piece })]
        [TestCase(73, false, true, EnumUIType.Window163, new object[] { EnumUIType.Window73 })]
        public void BackLeadsToTheSourceOrFirstToTheLevelUp(int source, bool won, bool levelledUp, EnumUIType opened,
                                                           object[] data)
        {
            m_Snatch.contestGoods = won ? new List<GoodsBean> { new GoodsBean(Piece, 1) } : new List<GoodsBean>();
            m_Heroes.levelUpFlag = levelledUp;
            CardFlipRewardWindow window = OpenCards(source);

            window.OnBackClick(null, 1, null, null);

            Assert.IsFalse(m_Bench.IsOpen(CardFlipRewardWindow.WindowType));
            Assert.IsFalse(m_Heroes.levelUpFlag, "a level-up is shown once");
            if (source == SnatchFights.SnatchSource)
            {
                Assert.AreEqual(1, m_Scenes.Count);
                CollectionAssert.AreEqual(new object[] { SceneRegistry.TownScene, (int)opened }, new[] { m_Scenes[0][0], m_Scenes[0][1] });
                CollectionAssert.AreEqual(data, (object[])m_Scenes[0][2]);
                return;
            }
            CollectionAssert.AreEqual(data, (object[])m_Bench.Opened(opened));
            Assert.IsTrue(m_Bench.IsOpen(Sentinel), "the level-up stands over the others");
            Assert.IsEmpty(m_Scenes);
        }

        [Test]
        public void BackFromTheTalismanFightGoesToItsWindowInTown()
        {
            m_Results.rewardGoods = new List<GoodsBean> { new GoodsBean(PlayerAttributeStore.Experience, 5) };
            CardFlipRewardWindow window = OpenCards(SnatchFights.TalismanSource);

            Assert.AreEqual("5", window.experienceLabel.text);
            Assert.IsTrue(window.talismanObject.activeSelf);
            Assert.IsFalse(window.pieceNameLabel.gameObject.activeSelf);
            window.OnBackClick(null, 1, null, null);

            Assert.AreEqual(1, m_Scenes.Count);
            Assert.AreEqual(SceneRegistry.TownScene, m_Scenes[0][0]);
            Assert.AreEqual((int)SnatchFights.TalismanWindow, m_Scenes[0][1]);
        }

        // energy, marked target, the selection answer's result (null: none
        // sent): what goes out and where the player lands.
        [TestCase(1, false, null, 0, 0, true)]
        [TestCase(5, true, null, 1, 0, false)]
        [TestCase(5, false, 0L, 1, 1, false)]
        [TestCase(5, false, 3L, 0, 1, false)]
        [TestCase(5, false, "x", 0, 1, false)]
        public void RetryFightsTheTargetAgainOrAsksFirst(int energy, bool marked, object result, int contests, int asks,
                                                        bool refill)
        {
            if (marked)
                Target(FeatureManager503.PlainOpponentKey);
            m_Bench.Attribute(PlayerAttributeStore.SecondStamina, energy);
            CardFlipRewardWindow window = OpenCards(SnatchFights.SnatchSource);

            m_Bench.Click(window.retryButton);
            if (asks > 0)
            {
                Notification ask = m_Bench.Requests.Last(FeatureManager503.SelectionRequest);
                m_Bench.Requests.Answer(ask, new Dictionary<string, object> { { FeatureManager503.SelectionResultKey, result } });
                m_Bench.Frame();
            }

            Assert.AreEqual(contests, m_Bench.Requests.Count(FeatureManager503.ContestRequest));
            Assert.AreEqual(asks, m_Bench.Requests.Count(FeatureManager503.SelectionRequest));
            Assert.AreEqual(refill, m_Bench.Opened(SnatchFights.RefillWindow) != null);
            if (refill)
                CollectionAssert.AreEqual(new object[] { RefillItem.Energy }, (object[])m_Bench.Opened(SnatchFights.RefillWindow));
            if (contests > 0)
                Assert.AreEqual(Piece, m_Bench.Requests.Last(FeatureManager503.ContestRequest).GetParam(FeatureManager503.FragmentIdKey));
            // A refused ask goes back to the snatch window, in the town.
            bool back = m_Scenes.Exists(scene => (int)scene[1] == (int)SnatchFights.SnatchWindow);
            Assert.AreEqual(asks > 0 && contests == 0, back);
        }

        [TestCase(72, 11)]
        [TestCase(73, 13)]
        public void NextStoresWhatTheFightLeftAndChangesScene(int source, int scene)
        {
            CardFlipRewardWindow window = OpenCards(source, Draw(Piece, true));
            m_Bench.Click(window.cards[0].tapTarget);
            m_Bench.Frames(25);

            m_Bench.Click(window.nextButton);

            CollectionAssert.AreEqual(new object[] { 0, source == 72 ? 1 : 0, source == 72 ? Piece : 0 }, m_Snatch.nextFight);
            Assert.AreEqual(scene, m_Bench.Main.SceneId);
            Assert.IsFalse(m_Bench.IsOpen(CardFlipRewardWindow.WindowType));
        }

        // ---- The no-card window.

        // in town, shortcut: opened in place, or a scene change to the town.
        [TestCase(true, 1)]
        [TestCase(false, 1)]
        public void AShortcutOpensInTownOrGoesThereFirst(bool inTown, int shortcut)
        {
            if (inTown)
                m_Bench.Main.ChangeSceneByState(SceneRegistry.TownScene);
            NoCardResultWindow window = OpenNoCard(SnatchFights.SnatchSource);

            m_Bench.Click(window.shortcutButtons[shortcut]);

            Assert.AreEqual(inTown, m_Bench.Opened(EnumUIType.Window9) != null);
            Assert.AreEqual(inTown, !m_Bench.IsOpen(Sentinel));
            Assert.AreEqual(inTown ? 0 : 1, m_Scenes.Count);
            if (!inTown)
                CollectionAssert.AreEqual(new object[] { SceneRegistry.TownScene, 9 }, new[] { m_Scenes[0][0], m_Scenes[0][1] });
        }

        [TestCase(17, 0)]
        [TestCase(18, 1)]
        public void TheLastShortcutNeedsLevelEighteen(int level, int scenes)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            NoCardResultWindow window = OpenNoCard(SnatchFights.SnatchSource);

            m_Bench.Click(window.shortcutButtons[3]);

            Assert.AreEqual(scenes, m_Scenes.Count);
            CollectionAssert.AreEqual(level < 18 ? new[] { "Level 18 needed" } : new string[0], m_Bench.Tips);
        }

        // source, levelled up, in town: the window opened (none: only
        // closes) and data. The snatch's fight is fought in its own scene:
        // from there the way back goes to the town first.
        [TestCase(72, false, false, EnumUIType.Window72, new object[] { Piece })]
        [TestCase(72, true, false, EnumUIType.Window163, new object[] { EnumUIType.Window72, Piece })]
        [TestCase(72, false, true, EnumUIType.Window72, new object[] { Piece })]
        [TestCase(99, false, false, EnumUIType.Window30, null)]
        public void BackClosesThenReturnsToTheSource(int source, bool levelledUp, bool inTown, EnumUIType opened, object[] data)
        {
            if (inTown)
                m_Bench.Main.ChangeSceneByState(SceneRegistry.TownScene);
            m_Heroes.levelUpFlag = levelledUp;
            NoCardResultWindow window = OpenNoCard(source);

            m_Bench.Click(window.backButton);

            Assert.IsFalse(m_Bench.IsOpen(NoCardResultWindow.WindowType));
            Assert.IsFalse(m_Heroes.levelUpFlag, "a level-up is shown once");
            if (data == null)
            {
                Assert.IsTrue(m_Bench.IsOpen(Sentinel), "nothing else opened");
                Assert.IsEmpty(m_Scenes);
            }
            else if (inTown)
            {
                CollectionAssert.AreEqual(data, (object[])m_Bench.Opened(opened));
                Assert.IsEmpty(m_Scenes);
            }
            else
            {
                Assert.AreEqual(1, m_Scenes.Count);
                CollectionAssert.AreEqual(new object[] { SceneRegistry.TownScene, (int)opened }, new[] { m_Scenes[0][0], m_Scenes[0][1] });
                CollectionAssert.AreEqual(data, (object[])m_Scenes[0][2]);
            }
        }

        // source: the scene the next fight runs in (0: none).
        [TestCase(72, 11)]
        [TestCase(99, -1)]
        public void NextStoresTheCurrentPieceAndChangesSceneForAKnownSource(int source, int scene)
        {
            NoCardResultWindow window = OpenNoCard(source);
            if (scene < 0)
                scene = m_Bench.Main.SceneId;

            m_Bench.Click(window.nextButton);

            CollectionAssert.AreEqual(new object[] { 0, 0, Piece }, m_Snatch.nextFight);
            Assert.AreEqual(scene, m_Bench.Main.SceneId);
            Assert.IsFalse(m_Bench.IsOpen(NoCardResultWindow.WindowType));
        }

        // The snatch fight's experience is scaled by the fight factor, the
        // talisman fight's is not; another source leaves the labels.
        [TestCase(72, "60")]
        [TestCase(73, "20")]
        [TestCase(99, "0")]
        public void TheGainsOfTheSource(int source, string experience)
        {
            m_Bench.Manager<FeatureManager483>().SetExperienceFactor(3);
            m_Snatch.contestGoods = new List<GoodsBean> { new GoodsBean(PlayerAttributeStore.Experience, 20) };
            m_Results.rewardGoods = new List<GoodsBean> { new GoodsBean(PlayerAttributeStore.Experience, 20) };

            NoCardResultWindow window = OpenNoCard(source);

            Assert.AreEqual(experience, window.experienceLabel.text);
            Assert.AreEqual("Rin", window.nameLabel.text);
        }

        // The ranked player the talisman fight was against names the gain
        // title of both windows; one the lists do not hold leaves it empty.
        [TestCase("k9", "Ace")]
        [TestCase("k0", "")]
        public void TheTalismanFightsTitleIsTheRankedPlayersName(string key, string title)
        {
            m_Results.rankingListA[4] = new RankingItemData("Ace", 0, 0, 4, "k9", 41, 0, new List<int>(), string.Empty);
            m_Results.SetCurrentKey(key);

            CardFlipRewardWindow cards = OpenCards(SnatchFights.TalismanSource);
            Assert.AreEqual(title, cards.gainTitleLabel.text);
            UIManager.Instance.CloseWindows(new[] { CardFlipRewardWindow.WindowType });
            NoCardResultWindow noCard = OpenNoCard(SnatchFights.TalismanSource);
            Assert.AreEqual(title, noCard.gainTitleLabel.text);
        }

        // The replay window asks for the opponent's line-up by its key:
        // [key, name, the fight's number] of the source's opponent.
        [TestCase(72, "rival", "Beat Foe", 3)]
        [TestCase(73, "k9", "Ace", 41)]
        [TestCase(99, "", "", 0)]
        public void ReplayHandsTheOpponentsKeyNameAndNumber(int source, string key, string name, int number)
        {
            m_Results.rankingListA[4] = new RankingItemData("Ace", 0, 0, 4, "k9", 41, 0, new List<int>(), string.Empty);
            m_Results.SetCurrentKey("k9");
            NoCardResultWindow window = OpenNoCard(source);

            m_Bench.Click(window.replayButton);

            Assert.AreEqual(1, m_Scenes.Count);
            CollectionAssert.AreEqual(new object[] { key, name, number }, (object[])m_Scenes[0][2]);
        }

        // The answer to the card window's retry: the face-off in the card
        // window's place, and once it has played the retry's own fight; an
        // answer that failed (20113) goes back to the snatch window instead.
        [TestCase(0L, true)]
        [TestCase(20113L, false)]
        public void TheRetrysAnswerLeadsThroughTheFaceOffToItsResult(long code, bool faceOff)
        {
            m_Bench.RegisterWindow(FaceOffWindow.WindowType);
            m_Bench.Main.ChangeSceneByState(SceneRegistry.TownScene);
            Target(FeatureManager503.PlainOpponentKey);
            CardFlipRewardWindow first = OpenCards(SnatchFights.SnatchSource);
            Assert.IsFalse(first.wonPiece);
            m_Bench.Click(first.retryButton);
            Notification contest = m_Bench.Requests.Last(FeatureManager503.ContestRequest);
            Assert.AreEqual(true, contest.GetParam(FeatureManager503.RequestDataKey));

            m_Bench.Requests.Answer(contest, new Dictionary<string, object>
            {
                { NetProtocol.ResultKey, code },
                { FeatureManager503.GoodsKey, new List<object>
                    { new Dictionary<string, object> { { GoodsBean.ConfigIdKey, Piece.ToString() }, { GoodsBean.CountKey, "1" } } } },
            });
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(CardFlipRewardWindow.WindowType), "the card window gives way");
            Assert.AreEqual(faceOff, m_Bench.IsOpen(FaceOffWindow.WindowType));
            Assert.AreEqual(!faceOff, m_Bench.Opened(SnatchFights.SnatchWindow) != null);
            if (!faceOff)
                return;
            m_Bench.Wait(1f);
            for (int i = 0; i < 20 && m_Bench.IsOpen(FaceOffWindow.WindowType); i++)
                m_Bench.Frame();
            Assert.IsFalse(m_Bench.IsOpen(FaceOffWindow.WindowType));
            Assert.AreEqual(FeatureManager503.FightScene, m_Bench.Main.SceneId, "the retry's fight follows the face-off");
        }
    }
}
