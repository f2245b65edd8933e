using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Talisman
{
    // The way a player takes to a missing talisman piece, over the sample
    // data's talisman tables read through the configuration loader: the
    // activity hub's entry opens the compose window, a grey piece of its
    // page the debris window, and its snatch button the snatch window.
    [TestFixture]
    public class TalismanRoadTests
    {
        private static int s_Tables;
        private WindowBench m_Bench;

        private static void Load(string text)
        {
            string name = ConfigVersionManager.ConfigPrefix + "TalismanTable" + (++s_Tables) + ".xml";
            SampleConfigSet.AddBuiltIn(name, text);
            Assert.IsTrue(PrototypeManager.Instance.LoadTable(name), name);
        }

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            // The piece table indexes its pieces for the process: read once.
            TreasureDebrisPrototype.DebrisByTreasure.Remove(SampleGameContent.SampleTalisman);
            Load(SampleGameContent.TalismanTableText());
            Load(SampleGameContent.TalismanPieceTableText());
            foreach (EnumUIType type in new[] { ActivityHubWindow.WindowType, TalismanComposeWindow.WindowType,
                                                DebrisInfoWindow.WindowType, DebrisSnatchWindow.WindowType })
                m_Bench.RegisterWindow(type);
            foreach (string part in new[] { ActivityHubCell.PrefabPath, TalismanComposeWindow.PagePrefabPath, ItemSlotView.PrefabPath,
                                            DebrisSnatchWindow.RowPrefabPath })
                m_Bench.RegisterPart(part);
            m_Bench.Requests.Catch(FeatureManager503.DebrisListRequest, FeatureManager503.OpponentsRequest);
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
            m_Bench.Manager<FeatureManager503>().Reset();
            BagManager bag = m_Bench.Manager<BagManager>();
            bag.propsCapacity = 100;
            bag.treasureCapacity = 100;
            m_Bench.Manager<HeroManager>().capacity = 100;
        }

        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            TreasureDebrisPrototype.DebrisByTreasure.Remove(SampleGameContent.SampleTalisman);
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "no window threw");
        }

        [Test]
        public void FromTheActivityHubToTheSnatchOfAMissingPiece()
        {
            ActivityHubWindow hub = m_Bench.Open<ActivityHubWindow>(ActivityHubWindow.WindowType, null);
            m_Bench.Frame();
            List<ActivityHubCell> cells = new List<ActivityHubCell>(hub.listPanel.GetComponentsInChildren<ActivityHubCell>(true));
            m_Bench.Tap(cells.Find(c => c.index == 0).gameObject);
            m_Bench.Frame();

            TalismanComposeWindow compose = UIManager.Instance.GetWindow<TalismanComposeWindow>(TalismanComposeWindow.WindowType);
            Assert.IsNotNull(compose, "the hub's entry opens the compose window");
            Assert.AreEqual((int)ActivityHubWindow.WindowType, compose.returnType);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager503.DebrisListRequest), new Dictionary<string, object>
            {
                { FeatureManager503.FragmentListKey, new List<object>
                    {
                        new Dictionary<string, object> { { TreasureDebrisItemData.IdKey, SampleGameContent.FirstTalismanPiece }, { TreasureDebrisItemData.CountKey, 2 } },
                    } },
            });
            m_Bench.Frame();
            TalismanDebrisRing page = compose.pages[0].GetComponent<TalismanDebrisRing>();
            Assert.AreEqual(SampleGameContent.TalismanPieces, page.cells.Count);
            Assert.AreEqual(GameUtil.GetGradeString(3) + "Jade Bell", page.nameLabel.text);

            ItemSlotView missing = page.cells[1].GetComponent<ItemSlotView>();
            Assert.AreEqual(Color.grey, missing.icon.color);
            m_Bench.Tap(missing.button.gameObject);
            DebrisInfoWindow info = UIManager.Instance.GetWindow<DebrisInfoWindow>(DebrisInfoWindow.WindowType);
            Assert.IsNotNull(info, "a piece opens the debris window");
            m_Bench.Frame();
            Assert.AreEqual(SampleGameContent.FirstTalismanPiece + 1, info.pieceId);
            Assert.AreEqual("Jade Bell", info.talismanLabel.text);
            Assert.IsTrue(info.snatchButton.activeSelf);

            m_Bench.Tap(info.snatchButton);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager503.OpponentsRequest), new Dictionary<string, object>
            {
                { FeatureManager503.OpponentListKey, new List<object>
                    {
                        new Dictionary<string, object> { { FragmentOpponentInfo.KeyKey, "p1" }, { FragmentOpponentInfo.NameKey, "Rival" }, { FragmentOpponentInfo.LevelKey, 28 },
                                                         { FragmentOpponentInfo.ValueKey, 4100 } },
                    } },
            });
            m_Bench.Frames(5);

            DebrisSnatchWindow snatch = UIManager.Instance.GetWindow<DebrisSnatchWindow>(DebrisSnatchWindow.WindowType);
            Assert.IsNotNull(snatch);
            Assert.IsFalse(m_Bench.IsOpen(TalismanComposeWindow.WindowType));
            Assert.AreEqual(1, snatch.rows.Count);
            Assert.AreEqual("Rival", snatch.rows[0].nameLabel.text);
        }
    }
}
