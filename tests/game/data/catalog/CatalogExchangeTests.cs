using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Catalog
{
    // The catalog's two requests end to end: the request commands, the
    // worker, the loopback game server (which keeps the holdings) and the
    // manager's own observers.
    [TestFixture]
    public class CatalogExchangeTests
    {
        private PlayerModelWorld m_ShelfWorld;
        private NetworkTestScope m_ShelfNet;
        private FeatureManager277 m_Shelf;
        private List<int> m_ShelfWindows;

        [SetUp]
        public void StartTheServer()
        {
            m_ShelfWorld = new PlayerModelWorld();
            m_ShelfNet = new NetworkTestScope();
            // A table stored under the records' earlier class name.
            PlayerModelWorld.LoadTable("CatalogItemPrototype", "Id=\"10669001\" CatalogType=\"1\"",
                                       "Id=\"10669002\" CatalogType=\"3\"");
            m_ShelfNet.AddCommand(CatalogKeys.InfoRequest, "code=\"" + LoopbackCatalog.Info + "\" address=\"g\"");
            m_ShelfNet.AddCommand(CatalogKeys.UseRequest, "code=\"" + LoopbackCatalog.Use + "\" address=\"g\"");
            m_ShelfWindows = new List<int>();
            FeatureManager277.OpenWindowHook = (window, arguments) => m_ShelfWindows.Add(window);
            m_Shelf = new FeatureManager277();
            m_Shelf.Start();
            LoopbackCatalog.Reset(10669001, 2, 10669002, 1);
            m_Shelf.RequestInfo();
            m_ShelfNet.FramesUntilHandled(1);
        }

        [TearDown]
        public void StopTheServer()
        {
            FeatureManager277.OpenWindowHook = null;
            m_ShelfNet.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            m_ShelfWorld.Dispose();
        }

        [Test]
        public void TheInfo_BringsTheServersHoldingsByCategory()
        {
            CollectionAssert.IsEmpty(m_ShelfNet.server.Violations);
            Assert.AreEqual(1, m_Shelf.info.GetItemsOfType(1).Count);
            Assert.AreEqual(1, m_Shelf.info.GetItemsOfType(3).Count);
            Assert.AreEqual(new[] { 4, 8 }, new[] { m_Shelf.info.GetValueOfType(1), m_Shelf.info.GetValueOfType(3) });
        }

        [Test]
        public void UsingAnItem_CountsItDownThenRemovesIt_AndShowsTheRewards()
        {
            m_Shelf.RequestUse(10669001);
            m_ShelfNet.FramesUntilHandled(2);
            Assert.AreEqual(10669001L, m_ShelfNet.server.Requests[1].Data(CatalogKeys.Id));
            Assert.AreEqual(1, m_Shelf.info.GetItemsOfType(1)[0].count);

            m_Shelf.RequestUse(10669001);
            m_ShelfNet.FramesUntilHandled(3);
            CollectionAssert.IsEmpty(m_Shelf.info.GetItemsOfType(1));
            Assert.AreEqual(1, m_Shelf.info.items.Count);
            CollectionAssert.AreEqual(new[] { FeatureManager277.RewardWindow, FeatureManager277.RewardWindow }, m_ShelfWindows);

            m_Shelf.RequestUse(10669001);
            m_ShelfNet.FramesUntilHandled(4);
            Assert.AreEqual(1, m_ShelfNet.requestFailed, "the server refuses an item the player no longer holds");
            Assert.AreEqual(2, m_ShelfWindows.Count);
        }
    }
}
