using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Carousel
{
    // The lineup view (type 178) with its real parts, from their described
    // prefabs, over the viewed-lineup manager: the open data, the models,
    // the detail panel, the reserve and its taps, the tabs; and the lineup
    // request (type 179) whose answer fills the manager and opens the view.
    [TestFixture]
    public class LineupViewTests
    {
        private WindowBench m_Bench;
        private CarouselWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new CarouselWorld(m_Bench);
            m_Bench.RegisterWindow(GreatSoldierWindow.WindowType);
            m_Bench.Texts(LineupDetailPanel.NoUnitText, BondListCell.NoBondsText);
        }

        [TearDown]
        public void StopBench()
        {
            FriendshipManager.Viewed = null;
            m_Bench.Dispose();
        }

        private GreatSoldierWindow Open(object data)
        {
            GreatSoldierWindow window = m_Bench.Open<GreatSoldierWindow>(GreatSoldierWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private static T Part<T>(GreatSoldierWindow window) where T : Component
        {
            return window.GetComponentInChildren<T>();
        }

        // Open data, the index before: the index after, whether the panel is aside.
        [TestCase(null, 2, 0, false)]
        [TestCase(new object[0], 2, 0, false)]
        [TestCase(new object[] { false }, 2, 2, false)]
        [TestCase(new object[] { true }, 2, 2, true)]
        [TestCase(new object[] { false, "3" }, 2, 3, false)]
        [TestCase(new object[] { "maybe" }, 2, 2, false)]
        public void TheOpenDataChoosesThePosition(object[] data, int before, int after, bool aside)
        {
            m_World.ViewedLineup(21, 22, 23, 24);
            LineupCarouselState.selectedIndex = before;

            Open(data);

            Assert.AreEqual(after, LineupCarouselState.selectedIndex);
            Assert.IsFalse(LineupCarouselState.showAsideAtOnce);
            Assert.AreEqual(aside, LineupCarouselState.infoPanel.transform.localPosition == LineupCarouselState.asidePosition);
            Assert.AreEqual(0, FormationCarouselState.count, "the squad's carousel is another");
        }

        // The info panel stands beside the models on a unit page and one page
        // aside on the last, which it brings in from beyond the right edge:
        // on each, the panel lies wholly on the screen, and the last page is
        // seen, whole, on its own page only.
        // Open data, the index before: whether the last page shows.
        [TestCase(null, 2, false)]
        [TestCase(new object[] { false, "1" }, 0, false)]
        [TestCase(new object[] { true }, 3, true)]
        [TestCase(new object[] { false, "3" }, 0, true)]
        public void TheCarouselsPagesLieOnTheScreen_TheLastOnlyOnItsOwn(object[] data, int before, bool lastPage)
        {
            m_World.ViewedLineup(21, 22, 23);
            LineupCarouselState.selectedIndex = before;

            LineupDetailPanel panel = Part<LineupDetailPanel>(Open(data));
            m_Bench.Wait(LineupCarouselState.tweenTime + 0.25f);

            Assert.AreEqual(lastPage, panel.infoPanel.transform.localPosition == LineupCarouselState.asidePosition);
            CarouselWorld.AssertPagesOnTheScreen(panel, lastPage);
        }

        [Test]
        public void SevenUnitsGiveSixModels_EachAtItsPlace()
        {
            m_World.ViewedLineup(21, 22, 23, 24, 25, 26, 27);
            GreatSoldierWindow window = Open(null);

            LineupModelItem[] models = Part<LineupDetailPanel>(window).modelRow.GetComponentsInChildren<LineupModelItem>();
            Assert.AreEqual(6, LineupCarouselState.count);
            Assert.AreEqual(6, models.Length);
            for (int i = 0; i < 6; i++)
            {
                Assert.AreEqual(new Vector3(300f * i, -100f, -0.5f), models[i].transform.localPosition);
                Assert.AreEqual(new Vector3(2f * 0.935f, 3f * 0.935f, 1f), models[i].transform.localScale);
                Assert.AreEqual(new Vector3(2f, 4f, 1f), models[i].GetComponent<BoxCollider>().size);
                Assert.AreEqual(21 + i, models[i].unit.id);
            }
            Assert.AreSame(FriendshipManager.Viewed, m_World.Viewed, "the bonds were evaluated over the viewed lineup");
        }

        // Two archers of the viewed lineup make their bond: the view
        // evaluates the bonds over the lineup it shows.
        [Test]
        public void TheViewedUnitsBondsAreEvaluatedOverTheirOwnLineup()
        {
            HeroPrototype archer = PrototypeManager.Instance.GetPrototype<HeroPrototype>(CarouselWorld.Archer);
            FriendshipPrototype bond = m_Bench.Record<FriendshipPrototype>(12300001);
            bond.Name = "Twins";
            bond.kind = FriendshipPrototype.HeroBond;
            bond.requirements.Add(BondRecordTraits.CharacterId(archer));
            archer.IdListC.Add(12300001);
            m_World.ViewedLineup(21, 22);
            GreatSoldierWindow window = Open(null);
            m_Bench.Wait(0.625f);

            Assert.AreEqual(CarouselTexts.ActiveBondPrefix + "Twins" + CarouselTexts.BondSuffix,
                            Part<LineupDetailPanel>(window).bondLabels[0].text);
            BondListCell[] cells = Part<LineupBondPanel>(window).bondList.GetComponentsInChildren<BondListCell>();
            Assert.AreEqual(2, cells.Length);
            Assert.AreEqual(cells[0].transform.localPosition.y - 30f, cells[1].transform.localPosition.y, "one bond: 30 lower");
        }

        [Test]
        public void TheLeadUnitShowsTheViewedPlayersNameAndItsOwnLevelTwice()
        {
            List<EnemyItemData> units = m_World.ViewedLineup(BaseItemData.FirstLeadId, 22);
            units[1].level = 12;
            m_World.Viewed.NameText = "Rival";
            GreatSoldierWindow window = Open(null);
            m_Bench.Wait(0.625f);

            LineupDetailPanel panel = Part<LineupDetailPanel>(window);
            Assert.AreEqual("30/30", panel.levelLabel.text);
            Assert.AreEqual("G4Rival", panel.nameLabel.text);
            panel.ShowUnit(1);
            Assert.AreEqual("12/30", panel.levelLabel.text);
        }

        // A tap on a model opens the unit's detail; the reserve shows positions
        // 6 and up, and its tap the reserve unit's detail with its position.
        [Test]
        public void TheModelsAndTheReserveOpenTheUnitsDetailWithItsPosition()
        {
            m_Bench.RegisterWindow(Window860.WindowType);
            List<EnemyItemData> units = m_World.ViewedLineup(21, 22, 0, 0, 0, 0, 27, 28);
            GreatSoldierWindow window = Open(null);
            LineupBondPanel bonds = Part<LineupBondPanel>(window);

            Assert.AreEqual(new[] { "G4Hero" + CarouselWorld.Archer, "G4Hero" + CarouselWorld.Archer },
                            new[] { bonds.reserveNames[0].text, bonds.reserveNames[1].text });
            Assert.AreEqual(CarouselTexts.EmptyReserveSprite, bonds.reserveIcons[2].spriteName);

            m_Bench.Click(bonds.reserveButtons[1].gameObject);
            Window860 detail = UIManager.Instance.GetWindow<Window860>(Window860.WindowType);
            Assert.AreSame(units[3], detail.enemy);
            Assert.AreEqual(new[] { 178, 7 }, new[] { detail.originWindow, detail.slotIndex });

            window = Open(new object[] { false });
            m_Bench.Wait(0.3125f);
            m_Bench.Click(Part<LineupDetailPanel>(window).modelRow.GetComponentsInChildren<LineupModelItem>()[1].gameObject);
            detail = UIManager.Instance.GetWindow<Window860>(Window860.WindowType);
            Assert.AreSame(units[1], detail.enemy);
            Assert.AreEqual(1, detail.slotIndex);
        }

        [Test]
        public void AnEmptyLineupHasOneTab_TheFirstAndTheLastPage()
        {
            m_World.ViewedLineup();
            GreatSoldierWindow window = Open(null);

            LineupPositionTabs strip = Part<LineupPositionTabs>(window);
            Assert.AreEqual(1, strip.tabs.Count);
            PositionTabCell tab = strip.tabs[0].GetComponent<PositionTabCell>();
            Assert.AreEqual(PositionTabCell.FirstKind, tab.kind);
            Assert.AreEqual(CarouselTexts.LastPageSprite, tab.icon.spriteName);
            Assert.IsEmpty(Part<LineupBondPanel>(window).bondList.GetComponentsInChildren<BondListCell>());
        }

        [Test]
        public void ALineupTabMovesTheLineupsCarousel()
        {
            m_World.ViewedLineup(21, 22, 23);
            GreatSoldierWindow window = Open(null);
            List<GameObject> tabs = Part<LineupPositionTabs>(window).tabs;

            m_Bench.Click(tabs[2].GetComponent<PositionTabCell>().button);

            Assert.AreEqual(2, LineupCarouselState.selectedIndex);
            Assert.AreEqual(0, FormationCarouselState.selectedIndex);
            Assert.IsEmpty(m_Bench.Tips);
        }

        // A worn treasure's detail goes back to the view on its position.
        [Test]
        public void AWornTreasureOpensItsDetail_WhichComesBackToTheView()
        {
            m_Bench.RegisterWindow(EnumUIType.Window69);
            List<EnemyItemData> units = m_World.ViewedLineup(21, 22);
            m_World.Treasures.Record(CarouselWorld.Charm, 4, 1000106, null, null);
            TreasureItemData charm = new TreasureItemData(9, 3, 22, CarouselWorld.Charm, 0, null, null, 1);
            m_World.Viewed.SetTreasures(new Dictionary<long, TreasureItemData> { { 9, charm } });
            units[1].idTable[1000106] = 9;
            LineupCarouselState.selectedIndex = 1;
            GreatSoldierWindow window = Open(new object[] { false });
            m_Bench.Wait(0.625f);
            LineupDetailPanel panel = Part<LineupDetailPanel>(window);
            Assert.AreEqual("G4Charm" + CarouselWorld.Charm, panel.slotNames[5].text);

            m_Bench.Click(panel.slotButtons[5].gameObject);
            TreasureBasicDetailWindow detail = UIManager.Instance.GetWindow<TreasureBasicDetailWindow>(EnumUIType.Window69);
            Assert.AreEqual(new object[] { 178, charm, 22L, 1000106 },
                            new object[] { detail.returnType, detail.treasure, detail.heroId, detail.slot });
            m_Bench.Frame();
            m_Bench.Wait(0.3125f);
            m_Bench.Click(detail.backButton);
            m_Bench.Frame();

            Assert.IsTrue(m_Bench.IsOpen(GreatSoldierWindow.WindowType));
            Assert.AreEqual(1, LineupCarouselState.selectedIndex, "back on the position it was left at");
        }

        // The request window asks for the player's lineup; the answer fills
        // the viewed-lineup manager and opens the view on it.
        [Test]
        public void TheRequestsAnswerFillsTheViewedLineup_AndOpensTheView()
        {
            m_Bench.RegisterWindow(LineupRequestWindow.WindowType);
            m_Bench.Manager<RankingManager>();
            m_Bench.Requests.Catch(RankingTraffic.OpponentRequest);
            m_Bench.Open<LineupRequestWindow>(LineupRequestWindow.WindowType, new object[] { "p-7", "Rival", 3 });

            Notification request = m_Bench.Requests.Last(RankingTraffic.OpponentRequest);
            Assert.AreEqual("p-7", request.GetParam(RankingKeys.PlayerKey));
            Assert.AreEqual("Rival", m_World.Viewed.NameText);

            Dictionary<string, object> unit = GameTests.UI.Heroes.HeroWorld.Entry(41, CarouselWorld.Archer, 44, 0);
            m_Bench.Requests.Answer(request, new Dictionary<string, object>
            {
                { OpponentLineupReader.PlayerSection, new Dictionary<string, object>
                    {
                        { OpponentLineupReader.Units, new List<object> { unit } },
                        { OpponentLineupReader.FirstIds, new List<object> { "41" } },
                        { OpponentLineupReader.SecondIds, new List<object> { "41" } },
                    } },
            });
            m_Bench.Frame();
            m_Bench.Frame();

            Assert.IsTrue(m_Bench.IsOpen(GreatSoldierWindow.WindowType));
            BaseItemData read = m_World.Viewed.GetUnit(41);
            Assert.IsInstanceOf<EnemyItemData>(read);
            Assert.AreEqual(44, read.level);
            Assert.AreEqual(1, LineupCarouselState.count);
            GreatSoldierWindow window = UIManager.Instance.GetWindow<GreatSoldierWindow>(GreatSoldierWindow.WindowType);
            Assert.AreEqual(1, Part<LineupDetailPanel>(window).modelRow.GetComponentsInChildren<LineupModelItem>().Length);
        }
    }
}
