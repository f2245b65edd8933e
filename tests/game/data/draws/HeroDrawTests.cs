using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Data.Draws
{
    internal sealed class DrawTips : IGameWindows
    {
        public readonly List<string> calls = new List<string>();
        public object[] lastArguments;

        public void OpenWindow(int windowType, bool closeOthers, object[] arguments)
        {
            calls.Add("open:" + windowType);
            lastArguments = arguments;
        }

        public bool IsWindowOpen(int windowType)
        {
            return false;
        }

        public void ShowTip(string text)
        {
            calls.Add("tip:" + text);
        }

        public void CloseWaitingWindow()
        {
        }
    }

    // The hero draws and the VIP packs, with the answers posted as the
    // network layer delivers them.
    [TestFixture]
    public class HeroDrawTests
    {
        private const long DrawNow = 1700000000000L;
        private PlayerModelWorld m_DrawWorld;
        private MainBehaviourScope m_DrawMain;
        private RecordingReceiver m_DrawSent;
        private DrawTips m_DrawTips;
        private HeroManager m_DrawHeroes;
        private HeroDrawManager m_Draws;

        [SetUp]
        public void StartTheManager()
        {
            m_DrawWorld = new PlayerModelWorld();
            m_DrawMain = new MainBehaviourScope(false);
            TimeHelper.Release();
            TimeHelper.Instance.SetServerTime(DrawNow);
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(10010001));
            PlayerModelWorld.LoadTable("VIPPackagePrototype", "Id=\"10730001\" IntAttributes=\"3\"");
            PlayerModelWorld.LoadTable("ModelSetPrototype", Offer(10250001, 0, 0), Offer(10250002, 0, 0),
                                       Offer(10250003, HeroDrawManager.FirstOfferEvent, 10250001),
                                       Offer(10250004, HeroDrawManager.SecondOfferEvent, 10250002),
                                       Offer(10250005, HeroDrawManager.FirstOfferEvent, 10259999));
            m_DrawSent = new RecordingReceiver();
            foreach (string name in s_Requests)
                NotificationCenter.Instance.SetReceiver(name, m_DrawSent);
            m_DrawTips = new DrawTips();
            GameWindows.Installed = m_DrawTips;
            TextManager.Instance.Texts[HeroDrawManager.NoSpaceTip] = "No room";
            m_DrawHeroes = new HeroManager();
            m_DrawHeroes.Start();
            m_Draws = new HeroDrawManager();
            m_Draws.Start();
        }

        [TearDown]
        public void ReleaseIt()
        {
            m_Draws.Release();
            m_DrawHeroes.Release();
            foreach (string name in s_Requests)
                NotificationCenter.Instance.RemoveReceiver(name);
            NotificationCenter.Instance.RemoveAllObservers();
            UIManager.Instance.CloseWaitingWindow();
            NotificationRetryStore.ResetInstance();
            GameWindows.Installed = null;
            HeroDrawHooks.Reset();
            EventStateHooks.Reset();
            TimeHelper.Release();
            ManagerRegistry.Instance.RemoveAll();
            m_DrawMain.Dispose();
            m_DrawWorld.Dispose();
        }

        private static readonly string[] s_Requests =
        {
            HeroDrawManager.DrawRequest, HeroDrawManager.PackRequest, HeroDrawManager.LoggedRequest,
        };

        // An offer of the draw pool: limits 1 and 2, goods 10010001, cost
        // record 7, base price 20 and step 5 (plus the id's last digit), the
        // event that selects it and the offer it replaces.
        private static string Offer(int id, int selector, int replaced)
        {
            return "Id=\"" + id + "\" ModelIds=\"1,2\" ModelParamA=\"10010001\" ModelParamB=\"7\" ModelParamC=\"" +
                   (20 + id % 10) + "\" ModelParamD=\"5\" ModelParamE=\"" + selector + "\" ModelParamF=\"" + replaced +
                   "\"";
        }

        private void Answer(string name, Dictionary<string, object> data, object context = null)
        {
            Notification answer = new Notification(name, this, data);
            if (context != null)
                answer.SetParam(Notification.ContextKey, context);
            NotificationCenter.Instance.Dispatch(answer, false);
        }

        private static Dictionary<string, object> DrawState(long t1, long t2)
        {
            return new Dictionary<string, object>
            {
                { HeroDrawManager.DrawStateKey, new Dictionary<string, object>
                    { { HeroDrawManager.FirstFreeKey, t1.ToString() }, { HeroDrawManager.SecondFreeKey, t2.ToString() } } },
            };
        }

        [TestCase(4, 9, false, TestName = "Kind4WithNineFreePlaces_ShowsTip30055AndSendsNothing")]
        [TestCase(4, 10, true, TestName = "Kind4WithTenFreePlaces_Sends")]
        [TestCase(1, 1, true, TestName = "Kind1WithOneFreePlace_Sends")]
        [TestCase(2, 0, false, TestName = "Kind2WithAFullList_ShowsTheTip")]
        public void TheHeroSpaceCheck(int kind, int free, bool sent)
        {
            m_DrawHeroes.capacity = m_DrawHeroes.heroes.Count + free;
            Assert.AreEqual(sent, m_Draws.Draw(1, kind));
            Assert.AreEqual(sent ? 1 : 0, m_DrawSent.executed.Count);
            CollectionAssert.AreEqual(sent ? new string[0] : new[] { "tip:No room" }, m_DrawTips.calls);
            if (sent)
                Assert.AreEqual(kind, m_DrawSent.executed[0].GetParam(HeroDrawManager.KindKey));
        }

        [TestCase(DrawNow + 5000, DrawNow + 9000, false, TestName = "BothFreeDrawsAhead_RaiseNoNotice37")]
        [TestCase(DrawNow - 5000, DrawNow + 9000, true, TestName = "OneFreeDrawDue_RaisesNotice37")]
        public void TheFreeDrawTimes(long t1, long t2, bool lit)
        {
            Answer(HeroDrawManager.DrawRequest, DrawState(t1, t2), 2);
            Assert.AreEqual(lit ? new[] { "-1000:-1" } : null, TestNotices.Of(HeroDrawManager.FreeNotice));
            Assert.AreEqual(t1 > DrawNow, m_Draws.firstTimerId != -1);
            Assert.AreNotEqual(-1, m_Draws.secondTimerId);
        }

        [Test]
        public void AFreeDrawCountdownEnding_ClearsItsTimerAndRaisesNotice37()
        {
            List<object> ready = new List<object>();
            NotificationCenter.Instance.AddObserver(HeroDrawManager.FreeDrawNotification, n => ready.Add(n.Data));
            Answer(HeroDrawManager.DrawRequest, DrawState(DrawNow + 5000, DrawNow + 9000), 2);
            CountDownManager.Instance.ExpireTimer(m_Draws.firstTimerId);
            CountDownManager.Instance.OnUpdate(0f);
            Assert.AreEqual(-1, m_Draws.firstTimerId);
            Assert.AreNotEqual(-1, m_Draws.secondTimerId);
            CollectionAssert.AreEqual(new object[] { HeroDrawManager.FirstCountdown }, ready);
            CollectionAssert.AreEqual(new[] { "-1000:-1" }, TestNotices.Of(HeroDrawManager.FreeNotice));
        }

        [Test]
        public void ADrawResultWithCount3_HoldsTheHeroThreeTimes_AndRefreshesTheDrawWindow()
        {
            GameObject shownStage = new GameObject("ShownStage");
            shownStage.SetActive(false);
            HeroDrawStage stage = new GameObject("DrawStage").AddComponent<HeroDrawStage>();
            stage.singleStage = shownStage;
            Dictionary<string, object> data = DrawState(DrawNow + 5000, DrawNow + 9000);
            data[GoodsLists.RewardListKey] = new List<object>
            {
                new Dictionary<string, object> { { GoodsBean.ConfigIdKey, "10010001" }, { GoodsBean.CountKey, "3" } },
            };
            Answer(HeroDrawManager.DrawRequest, data, 1);
            Assert.AreEqual(3, m_Draws.drawnHeroes.Count);
            Assert.IsTrue(m_Draws.drawnHeroes.TrueForAll(r => r.Id == 10010001));
            // The open draw scene's stage shows the result again.
            Assert.IsTrue(shownStage.activeSelf);
            Assert.AreEqual(10010001, stage.currentHero.Id);
            NexilEngine.Object.DestroyImmediate(stage.gameObject);
            NexilEngine.Object.DestroyImmediate(shownStage);
        }

        [TestCase(new int[0], 0, true, TestName = "NoPacksBought_RaisesNotice38WhateverTheVipLevel")]
        [TestCase(new[] { 999 }, 3, true, TestName = "AnUnboughtPackWithinTheVipLevel_RaisesNotice38")]
        [TestCase(new[] { 999 }, 2, false, TestName = "AnUnboughtPackAboveTheVipLevel_ClearsNotice38")]
        [TestCase(new[] { 10730001 }, 9, false, TestName = "EveryPackBought_ClearsNotice38")]
        public void ThePackNotice(int[] bought, int vip, bool lit)
        {
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.VipLevel, vip);
            List<object> ids = new List<object>();
            foreach (int id in bought)
                ids.Add(id.ToString());
            Answer(HeroDrawManager.PackRequest, new Dictionary<string, object>
            {
                { HeroDrawManager.PackBlockKey, new Dictionary<string, object>
                    { { HeroDrawManager.PackIdsKey, ids }, { HeroDrawManager.PackCountersKey, new Dictionary<string, object> { { "a", "2" } } } } },
            }, 5);
            Assert.AreEqual(lit ? new[] { "-3200:-1" } : null, TestNotices.Of(HeroDrawManager.PackNotice));
            Assert.AreEqual(2, m_Draws.packCounters["a"]);
            CollectionAssert.AreEqual(new[] { "open:41" }, m_DrawTips.calls);
        }

        // The enter-game sequence reaches the draw manager under its own
        // name: the player data's draw state starts the countdowns, and its
        // step asks for the pack state with 0, whose answer opens no window.
        [Test]
        public void TheEnterGameSequence_HandsTheDrawStateOn_AndItsStepAsksForThePackState()
        {
            Dictionary<string, object> data = DrawState(DrawNow + 5000, DrawNow - 1);
            data[LoginKeys.ServerTimeKey] = DrawNow.ToString();
            new ServerManager().DistributeLoginData(data);
            Assert.AreNotEqual(-1, m_Draws.firstTimerId);
            Assert.AreEqual(-1, m_Draws.secondTimerId);
            CollectionAssert.AreEqual(new[] { "-1000:-1" }, TestNotices.Of(HeroDrawManager.FreeNotice));

            int step = -1;
            for (int i = 0; i < ServerManager.EnterGameSteps.GetLength(0); i++)
                if (ServerManager.EnterGameSteps[i, 2] == HeroDrawManager.PackRequest)
                    step = i;
            Assert.AreEqual(typeof(HeroDrawManager).Name, ServerManager.EnterGameSteps[step, 0]);
            System.Type type = LoadedClasses.Find(ServerManager.EnterGameSteps[step, 0], null);
            type.GetMethod(ServerManager.EnterGameSteps[step, 1],
                           System.Reflection.BindingFlags.Instance | System.Reflection.BindingFlags.NonPublic)
                .Invoke(System.Activator.CreateInstance(type), null);
            Assert.AreEqual(1, m_DrawSent.executed.Count);
            Notification sent = m_DrawSent.executed[0];
            Assert.AreEqual(HeroDrawManager.PackRequest, sent.Name);
            Assert.AreEqual(0, sent.GetParam(Notification.ContextKey));
            Answer(HeroDrawManager.PackRequest, new Dictionary<string, object>(), 0);
            CollectionAssert.IsEmpty(m_DrawTips.calls);
        }

        // The logged request carries the two values and the kind's name; its
        // answer refills the pack counters before the done notification.
        [Test]
        public void TheLoggedRequest_SendsTheKindsName_AndItsAnswerRefillsTheCountersFirst()
        {
            m_Draws.SendLoggedRequest(EnumDrawRequestKind.Purchase, "10010001", 7);
            Notification sent = m_DrawSent.executed[0];
            Assert.AreEqual(new object[] { HeroDrawManager.LoggedRequest, "Purchase", "10010001", 7, true },
                            new[] { sent.Name, sent.GetParam(HeroDrawManager.LoggedKindKey),
                                    sent.GetParam(HeroDrawManager.LoggedFirstKey),
                                    sent.GetParam(HeroDrawManager.LoggedSecondKey),
                                    sent.GetParam(Notification.WaitingKey) });
            List<int> countsSeen = new List<int>();
            NotificationCenter.Instance.AddObserver(HeroDrawManager.LoggedNotification,
                                                    n => countsSeen.Add(m_Draws.packCounters["10010001"]));
            Answer(HeroDrawManager.LoggedRequest, new Dictionary<string, object>
            {
                { HeroDrawManager.PackBlockKey, new Dictionary<string, object>
                    { { HeroDrawManager.PackCountersKey, new Dictionary<string, object> { { "10010001", "3" } } } } },
            });
            CollectionAssert.AreEqual(new[] { 3 }, countsSeen);
        }

        // The draw counter goes to the official events manager when it is
        // registered: the answer's value, or 0 without one.
        [TestCase("6", 6)]
        [TestCase(null, 0)]
        public void ADrawResult_HandsItsDrawCounterToTheOfficialEvents(string counter, int expected)
        {
            OfficialEventsManager events = new OfficialEventsManager();
            events.Start();
            events.storedValue = -1;
            Dictionary<string, object> data = DrawState(DrawNow + 5000, DrawNow + 9000);
            if (counter != null)
                data[HeroDrawManager.DrawCounterKey] = counter;
            Answer(HeroDrawManager.DrawRequest, data, 2);
            Assert.AreEqual(expected, events.storedValue);
            events.Release();
        }

        // The plain pool's offers; an offer event's offers take the place of
        // those they replace when they stand in the pool.
        [TestCase(0, new[] { 10250001, 10250002 })]
        [TestCase(HeroDrawManager.FirstOfferEvent, new[] { 10250002, 10250003 })]
        [TestCase(HeroDrawManager.SecondOfferEvent, new[] { 10250001, 10250004 })]
        [TestCase(1105001, new[] { 10250001, 10250002 })]
        public void ThePoolPreview(int currentEvent, int[] expected)
        {
            OfficialEventsManager events = new OfficialEventsManager();
            events.Start();
            events.currentEventId = currentEvent;
            List<int> ids = new List<int>(m_Draws.GetPoolPreview().Keys);
            ids.Sort();
            CollectionAssert.AreEqual(expected, ids);
            events.Release();
        }

        // An offer with none left is refused with tip 30060; otherwise the
        // detail window shows the goods, its grade text, the units bought
        // today the opener names (not the owned count, which would raise the
        // price by what the bag holds), the count left and the offer's price
        // fields.
        [TestCase(0, false)]
        [TestCase(2, true)]
        public void TheItemDetail(int count, bool opens)
        {
            TextManager.Instance.Texts[HeroDrawManager.SoldOutTip] = "Sold out";
            BasePrototype offer = PrototypeManager.Instance.GetPrototype<BasePrototype>(10250003);
            BasePrototype goods = PrototypeManager.Instance.GetPrototype<BasePrototype>(10010001);
            m_Draws.OpenItemDetail(offer, goods, count, 1, 2, this);
            CollectionAssert.AreEqual(new[] { opens ? "open:" + HeroDrawManager.ItemDetailWindow : "tip:Sold out" },
                                      m_DrawTips.calls);
            if (opens)
                Assert.AreEqual(new object[] { goods, GameUtil.GetGradeString(goods.Grade),
                                               1, 2, 23, 5 },
                                m_DrawTips.lastArguments);
        }

        // A draw shows one piece per model with its copies, one per grade
        // named after the grade's text, and one for the whole draw.
        [Test]
        public void ADrawResult_ShowsItsCopiesPerModelAndPerGrade()
        {
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(10010002, "Grade", "5"),
                                        PlayerModelWorld.Hero(10010003, "Grade", "3"),
                                        PlayerModelWorld.Hero(10010004, "Grade", "3"));
            Dictionary<string, object> data = DrawState(DrawNow + 5000, DrawNow + 9000);
            data[GoodsLists.RewardListKey] = new List<object>
            {
                new Dictionary<string, object> { { GoodsBean.ConfigIdKey, "10010003" }, { GoodsBean.CountKey, "2" } },
                new Dictionary<string, object> { { GoodsBean.ConfigIdKey, "10010002" }, { GoodsBean.CountKey, "1" } },
                new Dictionary<string, object> { { GoodsBean.ConfigIdKey, "10010004" }, { GoodsBean.CountKey, "1" } },
            };
            Answer(HeroDrawManager.DrawRequest, data, 1);
            DrawPresentationPlan plan = HeroDrawManager.PlanPresentation(m_Draws.drawnHeroes);
            List<string> pieces = plan.pieces.ConvertAll(p => p.name + "x" + p.count);
            string[] grades = HeroDrawManager.GradeTexts;
            Assert.AreEqual(HeroDrawManager.PresentationName, plan.objectName);
            CollectionAssert.AreEqual(new[] { "model10010003x2", "model10010002x1", "model10010004x1", grades[3] + "x3",
                                              grades[5] + "x1", HeroDrawManager.DrawTexts[1] + "x4" }, pieces);
        }
    }
}
