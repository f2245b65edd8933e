using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Talisman
{
    // The player effect window and the quick snatch result, opened through
    // the window manager from their built prefabs; their requests are caught
    // at the send and answered through the response intake.
    [TestFixture]
    public class SnatchResultWindowsTests
    {
        private const int Prop = 4201;
        private const int Piece = 7701;
        private const int Goods = 7702;

        private WindowBench m_Bench;
        private BagManager m_Bag;
        private PlayerEffectManager m_Effects;
        private FeatureManager503 m_Snatch;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Texts(PlayerEffectWindow.NoPropText, QuickSnatchResultWindow.NothingWonText);
            m_Bench.Text(PlayerEffectWindow.StartedText, "Lasts {0} h");
            m_Bench.Text(FeatureManager491.ConfirmationText, "Recharge?");
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
            m_Bench.Attribute(PlayerAttributeStore.Premium, 0);
            m_Bench.Record<BasePrototype>(PlayerEffectWindow.PropRecord).ExtraText = Prop + "=1";
            m_Bench.RegisterWindow(PlayerEffectWindow.WindowType);
            m_Bench.RegisterWindow(QuickSnatchResultWindow.WindowType);
            m_Bench.RegisterPart(QuickSnatchResultWindow.RowPrefabPath);
            m_Bench.RegisterRecording(QuickSnatchResultWindow.ComposeWindow);
            m_Bench.RegisterRecording(QuickSnatchResultWindow.GoodsWindow);
            m_Bench.Requests.Catch(PlayerEffectManager.EffectRequest, FeatureManager503.QuickSnatchRequest);
            m_Bag = m_Bench.Manager<BagManager>();
            m_Effects = m_Bench.Manager<PlayerEffectManager>();
            m_Snatch = m_Bench.Manager<FeatureManager503>();
            m_Bench.Manager<FeatureManager491>();
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        // ---- The player effect window.

        private PlayerEffectWindow OpenEffect(int props)
        {
            if (props > 0)
                m_Bag.props[Prop] = new PropsItemData(props, Prop);
            PlayerEffectWindow window = m_Bench.Open<PlayerEffectWindow>(PlayerEffectWindow.WindowType, null);
            m_Bench.Frame();
            return window;
        }

        // button: "item" or "pay"; kind: the request's value, -1 for none sent.
        [TestCase(0, "19", "item", "T41001", false, -1)]
        [TestCase(0, "19", "pay", null, true, -1)]
        [TestCase(0, "", "pay", null, true, -1)]
        [TestCase(0, "lots", "pay", null, true, -1)]
        [TestCase(0, "20", "pay", null, false, 0)]
        [TestCase(2, "0", "item", null, false, 1)]
        public void TheEffectStartsWithThePropOrWithEnoughPremium(int props, string balance, string button, string tip,
                                                                   bool box, int kind)
        {
            m_Bench.Attribute(PlayerAttributeStore.Premium, balance);
            PlayerEffectWindow window = OpenEffect(props);

            m_Bench.Click(button == "item" ? window.itemButton : window.payButton);

            Assert.AreEqual(props.ToString(), window.propCountLabel.text);
            CollectionAssert.AreEqual(tip != null ? new[] { tip } : new string[0], m_Bench.Tips);
            Assert.AreEqual(box, m_Bench.Boxes.Exists(b => b.Text.Contains("Recharge?")), "recharge box");
            Assert.AreEqual(kind >= 0 ? 1 : 0, m_Bench.Requests.Count(PlayerEffectManager.EffectRequest));
            if (kind >= 0)
                Assert.AreEqual(kind, m_Bench.Requests.Last(PlayerEffectManager.EffectRequest)
                                          .GetParam(PlayerEffectManager.RequestValueKey));
        }

        [Test]
        public void ThePropsCountIsReadOnceWhenTheWindowOpens()
        {
            PlayerEffectWindow window = OpenEffect(0);
            m_Bag.props[Prop] = new PropsItemData(3, Prop);
            m_Bench.Frames(3);

            m_Bench.Click(window.itemButton);

            Assert.AreEqual("0", window.propCountLabel.text);
            CollectionAssert.AreEqual(new[] { "T41001" }, m_Bench.Tips);
        }

        [TestCase("x=1")]
        [TestCase("")]
        public void APropRecordThatNamesNoPropCountsNone(string text)
        {
            m_Bench.Record<BasePrototype>(PlayerEffectWindow.PropRecord).ExtraText = text;
            m_Bag.props[Prop] = new PropsItemData(5, Prop);

            Assert.AreEqual("0", OpenEffect(0).propCountLabel.text);
        }

        [Test]
        public void TheEffectsAnswerStartsItsCountdownClosesAndSaysHowLong()
        {
            PlayerEffectWindow window = OpenEffect(1);
            m_Bench.Click(window.itemButton);

            long end = TimeHelper.Instance.ServerTimeMs + 4 * 3600000L;
            m_Bench.Requests.Answer(m_Bench.Requests.Last(PlayerEffectManager.EffectRequest),
                                    new Dictionary<string, object>
                                    {
                                        { PlayerEffectManager.SingleEffectKey, new Dictionary<string, object>
                                            {
                                                { PlayerEffectData.EndTimeKey, end.ToString() },
                                                { PlayerEffectData.TypeKey, "1" },
                                            } },
                                    });
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(PlayerEffectWindow.WindowType));
            CollectionAssert.AreEqual(new[] { "Lasts 4 h" }, m_Bench.Tips);
            Assert.AreEqual(1, m_Effects.effects.Count);
            Assert.AreNotEqual(-1, m_Effects.timerId);
        }

        // ---- The quick snatch result.

        private static Dictionary<string, object> Entry(int id, int count)
        {
            return new Dictionary<string, object> { { GoodsBean.ConfigIdKey, id.ToString() }, { GoodsBean.CountKey, count.ToString() } };
        }

        // A quick snatch of the piece answered through the intake: its fights,
        // the goods won and the gains.
        private QuickSnatchResultWindow Snatch(object attempts, int[] won, int[] gains)
        {
            m_Snatch.RequestQuickSnatch(Piece);
            List<object> wonList = new List<object>();
            foreach (int id in won)
                wonList.Add(Entry(id, 1));
            List<object> gainList = new List<object>();
            foreach (int id in gains)
                gainList.Add(Entry(id, 2));
            Dictionary<string, object> answer = new Dictionary<string, object>
            {
                { FeatureManager503.WonGoodsKey, wonList },
                { FeatureManager503.GainsKey, gainList },
            };
            if (attempts != null)
                answer[FeatureManager503.AttemptsKey] = attempts;
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager503.QuickSnatchRequest), answer);
            m_Bench.Frame();
            QuickSnatchResultWindow window = m_Bench.Open<QuickSnatchResultWindow>(QuickSnatchResultWindow.WindowType,
                                                                                   new object[] { Piece });
            m_Bench.Frame();
            return window;
        }

        private static List<QuickSnatchRow> Rows(QuickSnatchResultWindow window)
        {
            List<QuickSnatchRow> rows = new List<QuickSnatchRow>();
            Transform list = window.listRoot.transform;
            for (int i = 0; i < list.childCount; i++)
            {
                QuickSnatchRow row = list.GetChild(i).GetComponent<QuickSnatchRow>();
                if (row != null)
                    rows.Add(row);
            }
            return rows;
        }

        [Test]
        public void EveryFightIsARowAndTheLastNamesTheGoodsWon()
        {
            BasePrototype goods = m_Bench.Record<BasePrototype>(Goods);
            goods.Name = "Jade";
            goods.Grade = 0;

            QuickSnatchResultWindow window = Snatch(3L, new[] { Goods }, new[] { Goods });
            List<QuickSnatchRow> rows = Rows(window);

            Assert.AreEqual(Piece, m_Bench.Requests.Last(FeatureManager503.QuickSnatchRequest).GetParam(FeatureManager503.FragmentIdKey));
            Assert.AreEqual(3, rows.Count);
            Assert.AreEqual("3", window.attemptCountLabel.text);
            string name = GameUtil.GetGradeString(0) + "Jade";
            for (int i = 0; i < 3; i++)
            {
                Assert.AreEqual((i + 1).ToString(), rows[i].numberLabel.text);
                Assert.AreEqual("60", rows[i].firstAmountLabel.text);
                Assert.AreEqual("3000", rows[i].secondAmountLabel.text);
                Assert.AreEqual(i == 2, rows[i].extraObject.activeSelf, "row " + i);
                Assert.AreEqual(ListEdge.GetEdgeOffset(window.listRoot.GetComponent<UIWidgetPanel>(),
                                                       (UIDragScrollPanel)window.listRoot, rows[i].gameObject) - 74f * i,
                                rows[i].transform.localPosition.y, 0.001f);
            }
            Assert.AreEqual(name, rows[2].extraLabel.text);
            Assert.AreEqual(QuickSnatchResultWindow.WonPrefix + name, window.summaryLabel.text);
        }

        [TestCase(null, 0)]
        [TestCase("two", 0)]
        [TestCase(-4L, 0)]
        [TestCase("2", 2)]
        public void WithoutGoodsWonTheSummarySaysSoAndNoRowNamesAny(object attempts, int rows)
        {
            QuickSnatchResultWindow window = Snatch(attempts, new int[0], new[] { Goods });

            Assert.AreEqual(rows, Rows(window).Count);
            Assert.IsFalse(Rows(window).Exists(r => r.extraObject.activeSelf));
            Assert.AreEqual(rows.ToString(), window.attemptCountLabel.text);
            Assert.AreEqual("T1000758", window.summaryLabel.text);
        }

        [Test]
        public void AnAnswerWhoseGoodsDoNotReadShowsNoFightsInsteadOfTheLastOnes()
        {
            m_Bench.Record<BasePrototype>(Goods).Name = "Jade";
            Snatch(2L, new[] { Goods }, new[] { Goods });
            m_Bench.Close(QuickSnatchResultWindow.WindowType);

            m_Snatch.RequestQuickSnatch(Piece);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager503.QuickSnatchRequest),
                                    new Dictionary<string, object>
                                    {
                                        { FeatureManager503.AttemptsKey, 4L },
                                        { FeatureManager503.WonGoodsKey, new List<object> { new Dictionary<string, object> { { GoodsBean.ConfigIdKey, "jade" } } } },
                                    });
            m_Bench.Frame();
            QuickSnatchResultWindow window = m_Bench.Open<QuickSnatchResultWindow>(QuickSnatchResultWindow.WindowType,
                                                                                   new object[] { Piece });
            m_Bench.Frame();

            Assert.AreEqual(0, Rows(window).Count);
            Assert.AreEqual("0", window.attemptCountLabel.text);
            Assert.AreEqual("T1000758", window.summaryLabel.text);
            Assert.IsEmpty(m_Snatch.quickGains);
        }

        // gains: the piece among them or not; compose: window 66 opened.
        [TestCase(true, true)]
        [TestCase(false, false)]
        public void ContinueGoesToTheComposeWindowWhenThePieceCameThenToTheGains(bool pieceGained, bool compose)
        {
            QuickSnatchResultWindow window = Snatch(2L, new int[0], pieceGained ? new[] { Goods, Piece } : new[] { Goods });

            m_Bench.Click(window.continueButton);

            Assert.AreEqual(compose, m_Bench.IsOpen(QuickSnatchResultWindow.ComposeWindow));
            Assert.IsFalse(m_Bench.IsOpen(QuickSnatchResultWindow.WindowType));
            object[] data = (object[])m_Bench.Opened(QuickSnatchResultWindow.GoodsWindow);
            Assert.IsNotNull(data, "the gains are shown");
            Assert.AreSame(m_Snatch.quickGains, data[0]);
            CollectionAssert.AreEqual(new object[] { true, false, QuickSnatchResultWindow.WindowType },
                                      new[] { data[1], data[2], data[3] });
        }
    }
}
