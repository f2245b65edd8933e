using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Draws
{
    internal sealed class DrawNoticeBoard : INoticeBoard, INoticeKindBoard
    {
        public readonly List<string> calls = new List<string>();

        public void AddNotice(int kind, long key, long secondKey, int count)
        {
            calls.Add("add:" + kind);
        }

        public void RemoveNoticeOfId(int kind, long id)
        {
            calls.Add("remove:" + kind);
        }

        public void RemoveNoticesOfKind(int kind)
        {
            calls.Add("clear:" + kind);
        }
    }

    internal sealed class DrawTips : IGameWindows
    {
        public readonly List<string> calls = new List<string>();

        public void OpenWindow(int windowType, bool closeOthers, object[] arguments)
        {
            calls.Add("open:" + windowType);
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
        private DrawNoticeBoard m_DrawNotices;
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
            m_DrawSent = new RecordingReceiver();
            NotificationCenter.Instance.SetReceiver(HeroDrawManager.DrawRequest, m_DrawSent);
            m_DrawNotices = new DrawNoticeBoard();
            PlayerModelHooks.Notices = m_DrawNotices;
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
            NotificationCenter.Instance.RemoveReceiver(HeroDrawManager.DrawRequest);
            NotificationCenter.Instance.RemoveAllObservers();
            UIManager.Instance.CloseWaitingWindow();
            NotificationRetryStore.ResetInstance();
            PlayerModelHooks.Notices = null;
            GameWindows.Installed = null;
            HeroDrawHooks.Reset();
            EventStateHooks.Reset();
            TimeHelper.Release();
            ManagerRegistry.Instance.RemoveAll();
            m_DrawMain.Dispose();
            m_DrawWorld.Dispose();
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

        [TestCase(DrawNow + 5000, DrawNow + 9000, "clear:37", TestName = "BothFreeDrawsAhead_RaiseNoNotice37")]
        [TestCase(DrawNow - 5000, DrawNow + 9000, "add:37", TestName = "OneFreeDrawDue_RaisesNotice37")]
        public void TheFreeDrawTimes(long t1, long t2, string notice)
        {
            Answer(HeroDrawManager.DrawRequest, DrawState(t1, t2), 2);
            CollectionAssert.AreEqual(new[] { notice }, m_DrawNotices.calls.FindAll(c => c.EndsWith(":37")));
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
            Assert.AreEqual("add:37", m_DrawNotices.calls[m_DrawNotices.calls.Count - 1]);
        }

        [Test]
        public void ADrawResultWithCount3_HoldsTheHeroThreeTimes_AndRefreshesTheDrawWindow()
        {
            int refreshed = 0;
            EventStateHooks.RefreshDrawWindow = () => refreshed++;
            Dictionary<string, object> data = DrawState(DrawNow + 5000, DrawNow + 9000);
            data[GameUtil.RewardListKey] = new List<object>
            {
                new Dictionary<string, object> { { GoodsBean.ConfigIdKey, "10010001" }, { GoodsBean.CountKey, "3" } },
            };
            Answer(HeroDrawManager.DrawRequest, data, 1);
            Assert.AreEqual(3, m_Draws.drawnHeroes.Count);
            Assert.IsTrue(m_Draws.drawnHeroes.TrueForAll(r => r.Id == 10010001));
            Assert.AreEqual(1, refreshed);
        }

        [TestCase(new int[0], 0, "add:38", TestName = "NoPacksBought_RaisesNotice38WhateverTheVipLevel")]
        [TestCase(new[] { 999 }, 3, "add:38", TestName = "AnUnboughtPackWithinTheVipLevel_RaisesNotice38")]
        [TestCase(new[] { 999 }, 2, "clear:38", TestName = "AnUnboughtPackAboveTheVipLevel_ClearsNotice38")]
        [TestCase(new[] { 10730001 }, 9, "clear:38", TestName = "EveryPackBought_ClearsNotice38")]
        public void ThePackNotice(int[] bought, int vip, string notice)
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
            CollectionAssert.AreEqual(new[] { notice }, m_DrawNotices.calls);
            Assert.AreEqual(2, m_Draws.packCounters["a"]);
            CollectionAssert.AreEqual(new[] { "open:41" }, m_DrawTips.calls);
        }
    }
}
