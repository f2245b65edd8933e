using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Commands
{
    // Push commands end to end: the bag's request, the worker thread, the
    // loopback game server's answer with its commands, and the delivery.
    [TestFixture]
    public class PushCommandExchangeTests
    {
        private PlayerModelWorld m_World;
        private NetworkTestScope m_Net;

        [SetUp]
        public void StartTheServer()
        {
            m_World = new PlayerModelWorld();
            m_Net = new NetworkTestScope();
            CommandWorld.LoadRecords();
        }

        [TearDown]
        public void StopTheServer()
        {
            m_Net.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            m_World.Dispose();
        }

        [Test]
        public void TheAnswersCommandsRunInServerOrderBeforeItsObservers()
        {
            HeroManager heroes = new HeroManager();
            heroes.Start();
            BagManager bag = new BagManager();
            bag.Start();
            new ServerCommandManager().Start();
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, 10);

            List<string> events = new List<string>();
            NotificationHandler levelUp = n => events.Add("level " + PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level));
            NotificationHandler props = n => events.Add("props " + bag.GetPropsCount(LoopbackBagCommands.CountedProps));
            NotificationHandler answer = n =>
            {
                TreasureItemData treasure = bag.GetTreasure(5000000001L);
                events.Add("answer " + (treasure != null ? treasure.level : -1));
            };
            NotificationCenter center = NotificationCenter.Instance;
            center.AddObserver(PlayerLevelCommand.LevelUpNotification, levelUp);
            center.AddObserver(BagKeys.PropsChangedNotification, props);
            center.AddObserver(BagKeys.TreasureActionRequest, answer);
            try
            {
                m_Net.AddCommand(BagKeys.TreasureActionRequest, "code=\"" + LoopbackBagCommands.TreasureAction + "\" address=\"g\"");
                bag.RequestTreasureAction(5000000001L);
                m_Net.FramesUntilHandled(1);
            }
            finally
            {
                center.RemoveObserver(PlayerLevelCommand.LevelUpNotification, levelUp);
                center.RemoveObserver(BagKeys.PropsChangedNotification, props);
                center.RemoveObserver(BagKeys.TreasureActionRequest, answer);
                UIManager.Instance.CloseWaitingWindow();
            }

            CollectionAssert.IsEmpty(m_Net.server.Violations);
            Assert.AreEqual(5000000001L, m_Net.server.Requests[0].Data(BagKeys.TreasureId));
            CollectionAssert.AreEqual(new[] { "level 11", "props " + LoopbackBagCommands.CountedPropsCount, "answer 1" }, events);
            Assert.AreEqual("120", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Experience));
        }
    }
}
