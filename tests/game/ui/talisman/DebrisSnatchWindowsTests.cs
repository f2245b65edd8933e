using System;
using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Talisman
{
    // The debris info window and the snatch window with its target rows,
    // opened through the window manager from their built prefabs; the
    // requests are caught at the send and answered through the intake.
    [TestFixture]
    public class DebrisSnatchWindowsTests
    {
        private const int Piece = 7701;
        private const int Talisman = 7600;
        private const int GoodsA = 7801;
        private const int HeroA = 7901;
        private const int HeroB = 7902;
        private const int HeroC = 7903;

        private WindowBench m_Bench;
        private FeatureManager503 m_Snatch;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Texts(DebrisSnatchWindow.ClosedText, DebrisSnatchWindow.EffectRunningText, DebrisSnatchWindow.RefusedText);
            m_Bench.Text(LevelGate.LevelRequiredText, "Level {0} needed");
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
            m_Bench.Attribute(PlayerAttributeStore.SecondStamina, 10);
            m_Bench.Attribute(PlayerAttributeStore.SecondStaminaCap, 30);
            m_Bench.RegisterWindow(DebrisInfoWindow.WindowType);
            m_Bench.RegisterWindow(DebrisSnatchWindow.WindowType);
            m_Bench.RegisterPart(DebrisSnatchWindow.RowPrefabPath);
            foreach (EnumUIType type in new[] { SnatchFights.RefillWindow, DebrisSnatchWindow.QuickResultWindow,
                                                SnatchFights.ComposeWindow, SnatchFights.FaceOffType })
                m_Bench.RegisterRecording(type);
            m_Bench.Requests.Catch(FeatureManager503.OpponentsRequest, FeatureManager503.ContestRequest,
                                   FeatureManager503.SelectionRequest, FeatureManager503.QuickSnatchRequest);
            m_Snatch = m_Bench.Manager<FeatureManager503>();
            TreasureDebrisPrototype piece = m_Bench.Record<TreasureDebrisPrototype>(Piece);
            piece.Name = "Shard";
            piece.Grade = 2;
            piece.TreasureId = Talisman;
            m_Bench.Record<BasePrototype>(Talisman).Name = "Bell";
            for (int i = 0; i < 4; i++)
                m_Bench.Record<BasePrototype>(GoodsA + i).Icon = "goods" + i;
            m_Bench.Record<BasePrototype>(SnatchTargetRow.InfoRecord).Name = "Power ";
            At(12, 0);
        }

        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            PlayerGoods.Holdings = null;
            TutorialProgressHooks.Reset();
            TalismanComposeWindow.ResetKept();
            RankingManager.HeldOpponent.lineup = null;
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "no window threw");
        }

        // The server's clock never goes back: each setting is on a later day.
        private static int s_Day = 20000;

        // The server's time at the hour and minute of the server's own zone,
        // whatever zone the device is set to: the snatch hours are the server's.
        private static void At(int hour, int minute)
        {
            DateTime day = new DateTime(1970, 1, 1).AddDays(++s_Day).AddHours(hour).AddMinutes(minute);
            TimeHelper.Instance.SetServerTime(TimeHelper.Instance.ToServerMs(day));
        }

        private static Dictionary<string, object> Target(string key, int level, params int[] goods)
        {
            List<object> ids = new List<object>();
            foreach (int id in goods)
                ids.Add(id);
            return new Dictionary<string, object>
            {
                { FragmentOpponentInfo.KeyKey, key }, { FragmentOpponentInfo.NameKey, "P" + key },
                { FragmentOpponentInfo.LevelKey, level }, { FragmentOpponentInfo.ValueKey, 900 },
                { FragmentOpponentInfo.ValuesKey, ids },
            };
        }

        // One unit of an opponent's line-up, as the server sends it.
        private static Dictionary<string, object> Unit(int hero)
        {
            return new Dictionary<string, object>
            {
                { PlayerDataKeys.UnitId, "5" }, { PlayerDataKeys.UnitLevel, "10" }, { PlayerDataKeys.UnitAdvance, "0" },
                { PlayerDataKeys.UnitExp, "0" }, { PlayerDataKeys.UnitPrototypeId, hero.ToString() },
                { PlayerDataKeys.UnitIdTable, new Dictionary<string, object>() },
            };
        }

        // The info window's snatch button, answered with the targets: the
        // snatch window opens in its place and builds its rows.
        private DebrisSnatchWindow Snatch(params Dictionary<string, object>[] targets)
        {
            DebrisInfoWindow info = m_Bench.Open<DebrisInfoWindow>(DebrisInfoWindow.WindowType, new object[] { Piece, null });
            m_Bench.Frame();
            m_Bench.Tap(info.snatchButton);
            Notification ask = m_Bench.Requests.Last(FeatureManager503.OpponentsRequest);
            Assert.AreEqual(Piece, ask.GetParam(FeatureManager503.FragmentIdKey));
            m_Bench.Requests.Answer(ask, new Dictionary<string, object>
            {
                { FeatureManager503.OpponentListKey, new List<object>(targets) },
            });
            m_Bench.Frames(4);
            Assert.IsFalse(m_Bench.IsOpen(DebrisInfoWindow.WindowType));
            return UIManager.Instance.GetWindow<DebrisSnatchWindow>(DebrisSnatchWindow.WindowType);
        }

        [TestCase(0, true)]
        [TestCase(3, false)]
        public void TheInfoWindowOffersASnatchOnlyForAPieceNotHeld(int held, bool snatch)
        {
            DebrisInfoWindow window = m_Bench.Open<DebrisInfoWindow>(DebrisInfoWindow.WindowType,
                                                                     new object[] { Piece, new TreasureDebrisItemData(Piece, held) });
            m_Bench.Frame();

            Assert.AreEqual(GameUtil.GetGradeString(2) + "Shard", window.nameLabel.text);
            Assert.AreEqual("Bell", window.talismanLabel.text);
            Assert.AreEqual(snatch, window.snatchButton.activeSelf);
            Assert.AreEqual(!snatch, window.ownedGroup.activeSelf);
            if (!snatch)
                Assert.AreEqual("3", window.ownedCountLabel.text);
        }

        [Test]
        public void AnInfoWindowForAnUnknownPieceLogsAndAsksNothing()
        {
            DebrisInfoWindow window = m_Bench.Open<DebrisInfoWindow>(DebrisInfoWindow.WindowType, new object[] { "x" });
            m_Bench.Frame();
            m_Bench.Click(window.snatchButton);

            Assert.AreEqual(0, m_Bench.Requests.Count(FeatureManager503.OpponentsRequest));
            Assert.AreEqual(1, TestLog.CountContaining(DebrisInfoWindow.MissingPieceText, TestLog.Warning));
        }

        [Test]
        public void FiveTargetsAreRowsTheFirstFourSlideInAndAtMostThreeGoodsShow()
        {
            DebrisSnatchWindow window = Snatch(Target("a", 11, GoodsA, GoodsA + 1, GoodsA + 2, GoodsA + 3),
                                               Target("b", 12), Target("c", 13), Target("d", 14), Target("e", 15, 999));

            Assert.AreEqual(5, window.rows.Count);
            Assert.AreEqual("10/30", window.energyLabel.text);
            float y0 = ListEdge.GetEdgeOffset(window.listRoot.GetComponent<UIWidgetPanel>(),
                                              window.listRoot.GetComponent<UIDragScrollPanel>(), window.rowPrefab);
            for (int i = 0; i < 5; i++)
            {
                SnatchTargetRow row = window.rows[i];
                Assert.AreEqual(y0 - 92f * i, row.transform.localPosition.y, 0.001f, "row " + i);
                Assert.AreEqual((11 + i).ToString(), row.levelLabel.text);
                Assert.AreEqual("Power 900", row.infoLabel.text);
                Hashtable tween = WindowBench.TweenOf(row.gameObject);
                Assert.AreEqual(i < 4, tween != null, "row " + i + " slides");
                if (tween != null)
                    Assert.AreEqual(0.1f + 0.1f * i, (float)tween[Tweener.Key.Delay], 0.0001f);
                else
                    Assert.AreEqual(0f, row.transform.localPosition.x);
            }
            bool[] shown = Array.ConvertAll(window.rows[0].icons, icon => icon.gameObject.activeSelf);
            CollectionAssert.AreEqual(new[] { true, true, true }, shown);
            Assert.AreEqual("goods2", window.rows[0].icons[2].spriteName);
            Assert.IsFalse(window.rows[4].icons[0].gameObject.activeSelf, "goods of no record stay hidden");
        }

        // field: the one a target's entry lacks or holds as no number.
        [TestCase(FragmentOpponentInfo.ValueKey, null)]
        [TestCase(FragmentOpponentInfo.LevelKey, "high")]
        [TestCase(FragmentOpponentInfo.KeyKey, null)]
        public void ATargetThatDoesNotReadIsLeftOutAndTheOthersShow(string field, object value)
        {
            Dictionary<string, object> broken = Target("x", 10);
            if (value == null)
                broken.Remove(field);
            else
                broken[field] = value;

            DebrisSnatchWindow window = Snatch(Target("a", 11), broken, Target("b", 12));

            CollectionAssert.AreEqual(new[] { "Pa", "Pb" }, window.rows.ConvertAll(r => r.nameLabel.text));
            Assert.AreEqual(1, TestLog.CountContaining(FeatureManager503.BadOpponentText, TestLog.Warning));
        }

        // energy, target key, hour:minute, effect running: what happens.
        [TestCase(1, "a", 12, 0, false, "refill")]
        [TestCase(5, FeatureManager503.PlainOpponentKey, 5, 0, false, "contest")]
        [TestCase(5, "a", 9, 59, false, "closed")]
        [TestCase(5, "a", 0, 0, false, "closed")]
        [TestCase(5, "a", 10, 0, false, "ask")]
        [TestCase(5, "a", 10, 0, true, "confirm")]
        public void ARowsSnatchChecksEnergyTheHourAndTheRunningEffect(int energy, string key, int hour, int minute,
                                                                      bool effect, string outcome)
        {
            DebrisSnatchWindow window = Snatch(Target(key, 20));
            m_Bench.Attribute(PlayerAttributeStore.SecondStamina, energy);
            At(hour, minute);
            if (effect)
                m_Bench.Manager<PlayerEffectManager>().timerId = 5;

            m_Bench.Click(window.rows[0].secondSnatchButton);
            if (outcome == "confirm")
            {
                Assert.AreEqual(0, m_Bench.Requests.Count(FeatureManager503.SelectionRequest));
                StringAssert.Contains("T1000751", m_Bench.Boxes[m_Bench.Boxes.Count - 1].Text);
                m_Bench.PressOk();
            }

            Assert.AreEqual(outcome == "refill", m_Bench.Opened(SnatchFights.RefillWindow) != null);
            Assert.AreEqual(outcome == "contest" ? 1 : 0, m_Bench.Requests.Count(FeatureManager503.ContestRequest));
            Assert.AreEqual(outcome == "ask" || outcome == "confirm" ? 1 : 0,
                            m_Bench.Requests.Count(FeatureManager503.SelectionRequest));
            CollectionAssert.AreEqual(outcome == "closed" ? new[] { "T30210" } : new string[0], m_Bench.Tips);
            if (outcome != "refill" && outcome != "closed")
                Assert.AreEqual(key, m_Snatch.selectedOpponentKey);
        }

        // The selection answer: accepted, refused, or the card window's own.
        [TestCase(0L, false, 1, false)]
        [TestCase(2L, false, 0, true)]
        [TestCase(0L, true, 0, false)]
        public void TheServersConsentStartsTheFightOrOffersAFreshList(long result, bool fromCards, int contests, bool box)
        {
            DebrisSnatchWindow window = Snatch(Target("a", 20));
            m_Bench.Click(window.rows[0].snatchButton);
            Notification ask = m_Bench.Requests.Last(FeatureManager503.SelectionRequest);
            ask.SetParam(FeatureManager503.RequestDataKey, fromCards);

            m_Bench.Requests.Answer(ask, new Dictionary<string, object> { { FeatureManager503.SelectionResultKey, result } });
            m_Bench.Frame();

            Assert.AreEqual(contests, m_Bench.Requests.Count(FeatureManager503.ContestRequest));
            Assert.AreEqual(box, m_Bench.Boxes.Exists(b => b.Text.Contains("T20114")));
            if (box)
            {
                m_Bench.PressOk();
                Assert.AreEqual(2, m_Bench.Requests.Count(FeatureManager503.OpponentsRequest), "asks for a fresh list");
            }
        }

        // The tutorial's first snatch step asks for the guided list and turns
        // the compose window to its first page and tab; any other step asks
        // for the normal list. Either answer opens the snatch window.
        [TestCase(FeatureManager420.FirstSpecialStep, FeatureManager503.GuidedOpponentsRequest)]
        [TestCase(FeatureManager420.SecondSpecialStep, FeatureManager503.OpponentsRequest)]
        [TestCase(FeatureManager420.FirstStep, FeatureManager503.OpponentsRequest)]
        public void TheTutorialsSnatchStepAsksForTheGuidedList(string step, string asked)
        {
            TalismanComposeWindow.InstallHooks();
            TalismanComposeWindow.currentPage = 3;
            TalismanComposeWindow.savedTab = (int)EnumTalismanTab.Second;
            m_Bench.Manager<FeatureManager420>().ApplyLoginData(new Dictionary<string, object> { { FeatureManager420.StepKey, step } });
            m_Bench.Requests.Catch(FeatureManager503.GuidedOpponentsRequest);
            DebrisInfoWindow info = m_Bench.Open<DebrisInfoWindow>(DebrisInfoWindow.WindowType, new object[] { Piece, null });
            m_Bench.Frame();

            m_Bench.Tap(info.snatchButton);

            bool guided = asked == FeatureManager503.GuidedOpponentsRequest;
            Assert.AreEqual(guided ? 1 : 0, m_Bench.Requests.Count(FeatureManager503.GuidedOpponentsRequest));
            Assert.AreEqual(guided ? 0 : 1, m_Bench.Requests.Count(FeatureManager503.OpponentsRequest));
            Assert.AreEqual(guided ? 0 : 3, TalismanComposeWindow.currentPage);
            Assert.AreEqual(guided ? (int)EnumTalismanTab.First : (int)EnumTalismanTab.Second, TalismanComposeWindow.savedTab);
            Notification ask = m_Bench.Requests.Last(asked);
            Assert.AreEqual(Piece, ask.GetParam(FeatureManager503.FragmentIdKey));
            m_Bench.Requests.Answer(ask, new Dictionary<string, object>
            {
                { FeatureManager503.OpponentListKey, new List<object> { Target("a", 20) } },
            });
            m_Bench.Frames(4);
            DebrisSnatchWindow snatch = UIManager.Instance.GetWindow<DebrisSnatchWindow>(DebrisSnatchWindow.WindowType);
            Assert.IsNotNull(snatch);
            Assert.AreEqual(1, snatch.rows.Count);
        }

        [Test]
        public void AFullStorageStopsTheSnatchAskAndSaysWhich()
        {
            m_Bench.Texts(GoodsHelper.HeroesFullText);
            PlayerGoods.Holdings = new PlayerHoldings();
            m_Bench.Manager<HeroManager>().capacity = 0;
            DebrisInfoWindow info = m_Bench.Open<DebrisInfoWindow>(DebrisInfoWindow.WindowType, new object[] { Piece, null });
            m_Bench.Frame();

            m_Bench.Tap(info.snatchButton);

            Assert.AreEqual(0, m_Bench.Requests.Count(FeatureManager503.OpponentsRequest));
            Assert.AreEqual("T" + GoodsHelper.HeroesFullText, m_Bench.Boxes[m_Bench.Boxes.Count - 1].Text);
        }

        // The face-off's portrait: the hero of the player's shard that
        // stands in the line-up the answer carries; the lead's without one.
        [TestCase(HeroA, HeroA)]
        [TestCase(HeroC, FaceOffWindow.FacingPortrait)]
        public void ASnatchAnswerOpensTheFaceOffWithTheOpponentsHeroTheShardsHold(int opponentHero, int portrait)
        {
            m_Bench.Manager<RankingManager>();
            m_Bench.Manager<HeroShardManager>();
            HeroManager heroes = m_Bench.Manager<HeroManager>();
            heroes.capacity = 100;
            int shardId = 7950;
            foreach (int hero in new[] { HeroB, HeroA, HeroC })
                m_Bench.Record<HeroPrototype>(hero);
            foreach (int hero in new[] { HeroB, HeroA })
            {
                m_Bench.Record<HeroGoodsPrototype>(++shardId).ParamA = hero;
                heroes.shards[shardId] = new HeroShardItemData(4, shardId);
            }
            DebrisSnatchWindow window = Snatch(Target(FeatureManager503.PlainOpponentKey, 20));
            m_Bench.Click(window.rows[0].snatchButton);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager503.ContestRequest), new Dictionary<string, object>
            {
                { OpponentLineupReader.PlayerSection, new Dictionary<string, object>
                    {
                        { OpponentLineupReader.Units, new List<object> { Unit(opponentHero) } },
                    } },
            });
            m_Bench.Frame();

            CollectionAssert.AreEqual(new object[] { portrait }, (object[])m_Bench.Opened(SnatchFights.FaceOffType));
            Assert.IsTrue(window.busyOverlay.activeSelf);
        }

        [TestCase(false, true)]
        [TestCase(true, false)]
        public void OnlyItsOwnSnatchAnswerCoversTheWindow(bool fromCards, bool covered)
        {
            DebrisSnatchWindow window = Snatch(Target(FeatureManager503.PlainOpponentKey, 20));
            m_Bench.Click(window.rows[0].snatchButton);
            Notification contest = m_Bench.Requests.Last(FeatureManager503.ContestRequest);
            contest.SetParam(FeatureManager503.RequestDataKey, fromCards);
            m_Bench.Sounds.Clear();

            m_Bench.Requests.Answer(contest, new Dictionary<string, object>());
            m_Bench.Frame();

            Assert.AreEqual(covered, window.busyOverlay.activeSelf);
            Assert.AreEqual(covered, m_Bench.Sounds.Contains(DebrisSnatchWindow.SnatchSound));
            Assert.AreEqual(covered, m_Bench.Opened(SnatchFights.FaceOffType) != null, "the face-off follows");
        }

        [TestCase(17, 0)]
        [TestCase(18, 1)]
        public void TheQuickSnatchNeedsLevelEighteenAndShowsItsResult(int level, int sent)
        {
            DebrisSnatchWindow window = Snatch(Target("a", 20));
            m_Bench.Attribute(PlayerAttributeStore.Level, level);

            m_Bench.Click(window.rows[0].quickButton);

            Assert.AreEqual(sent, m_Bench.Requests.Count(FeatureManager503.QuickSnatchRequest));
            if (sent == 0)
            {
                CollectionAssert.AreEqual(new[] { "Level 18 needed" }, m_Bench.Tips);
                return;
            }
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager503.QuickSnatchRequest),
                                    new Dictionary<string, object> { { FeatureManager503.AttemptsKey, 2L } });
            m_Bench.Frame();
            CollectionAssert.AreEqual(new object[] { Piece }, (object[])m_Bench.Opened(DebrisSnatchWindow.QuickResultWindow));
            Assert.AreEqual(2, m_Snatch.quickAttempts);
        }

        [Test]
        public void BackGoesToTheComposeWindow()
        {
            DebrisSnatchWindow window = Snatch(Target("a", 20));

            m_Bench.Click(window.backButton);

            Assert.IsFalse(m_Bench.IsOpen(DebrisSnatchWindow.WindowType));
            Assert.IsNotNull(m_Bench.Opened(SnatchFights.ComposeWindow));
        }
    }
}
