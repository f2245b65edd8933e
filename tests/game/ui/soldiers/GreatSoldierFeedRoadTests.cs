using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Soldiers
{
    // The great-soldier detail against the loopback game server's world: the
    // player data's great soldier and roses, a rose fed from the gift panel
    // and then all the rest, through the request command and the response
    // intake to the push commands that change the soldier and the bag.
    [TestFixture]
    public class GreatSoldierFeedRoadTests
    {
        private const string Device = "feed-device";
        private static int s_Tables;
        private WindowBench m_Bench;
        private NetworkTestScope m_Net;
        private GameWorld m_World;
        private GreatSoldierManager m_Soldiers;
        private BagManager m_Bag;

        [SetUp]
        public void StartTheGame()
        {
            m_Bench = new WindowBench();
            m_Net = new NetworkTestScope(m_Bench.MainScope);
            foreach (SampleGameContent.Command command in SampleGameContent.Commands())
            {
                if (command.name == GreatSoldierDetailWindow.FeedRequest)
                    m_Net.AddCommand(command.name, "code=\"" + command.code + "\" address=\"" + command.address + "\"");
            }
            m_Bench.RegisterWindow(GreatSoldierDetailWindow.WindowType);
            m_Bench.RegisterPart(GreatSoldierDetailWindow.LevelRowPath);
            m_Bench.RegisterPart(GreatSoldierDetailWindow.GiftCellPath);
            foreach (string table in new[]
                     {
                         SampleGameContent.HeroTableText(), SampleGameContent.ItemTableText(),
                         SampleGameContent.LikeabilityLevelTableText(),
                     })
                Load(table);
            m_World = new GameWorld();
            m_Net.server.World = m_World;
            string[] login = m_World.LogInGuest(Device);
            Assert.IsNotNull(login);
            m_Net.network.connectionMode = login[1];
            m_Bench.Manager<ServerCommandManager>();
            m_Soldiers = m_Bench.Manager<GreatSoldierManager>();
            m_Bag = m_Bench.Manager<BagManager>();
            Dictionary<string, object> data = m_World.PlayerDataOf(m_World.Accounts()[0].player);
            m_Soldiers.OnLoginData(data);
            m_Bag.OnLoginData(data);
        }

        [TearDown]
        public void StopTheGame()
        {
            GreatSoldierDetailWindow.ResetBrowsing();
            m_Net.Dispose();
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
        }

        private static void Load(string text)
        {
            string name = ConfigVersionManager.ConfigPrefix + "SoldierRoadTable" + (++s_Tables) + ".xml";
            SampleConfigSet.AddBuiltIn(name, text);
            Assert.IsTrue(PrototypeManager.Instance.LoadTable(name), name);
        }

        [Test]
        public void FeedingRosesRaisesTheSoldierAndUsesThemUp()
        {
            GreatSoldierItemData soldier = m_Soldiers.GetSoldier(SampleGameContent.GreatSoldierHero);
            Assert.IsNotNull(soldier, "the player data brings the great soldier");
            Assert.AreEqual(SampleGameContent.StartingRoses, m_Bag.GetPropsCount(SampleGameContent.Rose));
            GreatSoldierDetailWindow window = m_Bench.Open<GreatSoldierDetailWindow>(
                GreatSoldierDetailWindow.WindowType, new object[] { new List<GreatSoldierItemData> { soldier }, 0 });
            m_Bench.Frame();
            Assert.AreEqual(1, window.giftObjects.Count);

            window.giftObjects[0].GetComponent<GiftItemCell>().OnClick();
            m_Net.FramesUntilHandled(1);
            m_Bench.Frames(2);

            CollectionAssert.IsEmpty(m_Net.server.Violations);
            Assert.AreEqual((long)GreatSoldierDetailWindow.FeedOne,
                            m_Net.server.Requests[0].Data(GreatSoldierDetailWindow.FeedModeParam));
            Assert.AreEqual(SampleGameContent.StartingRoses - 1, m_Bag.GetPropsCount(SampleGameContent.Rose));
            Assert.AreEqual(SampleGameContent.RoseLikeability, m_Soldiers.GetSoldier(SampleGameContent.GreatSoldierHero).progress);
            Assert.AreEqual(GameWorld.Number(SampleGameContent.RoseLikeability), window.expLabel.text);
            Assert.IsFalse(window.giftBlocker.enabled);

            m_Bench.Tap(window.openGiftButton);
            m_Bench.Wait(0.5f);
            m_Bench.Tap(window.feedAllButton);
            m_Net.FramesUntilHandled(2);
            m_Bench.Frames(2);

            GreatSoldierItemData fed = m_Soldiers.GetSoldier(SampleGameContent.GreatSoldierHero);
            Assert.AreEqual(3, fed.level);
            Assert.AreEqual(SampleGameContent.StartingRoses * SampleGameContent.RoseLikeability, fed.progress);
            Assert.AreEqual(0, m_Bag.GetPropsCount(SampleGameContent.Rose));
            Assert.AreEqual("3", window.levelLabel.text);
            Assert.IsFalse(m_World.Accounts()[0].player.items.ContainsKey(SampleGameContent.Rose));
        }
    }
}
