using System.Collections.Generic;
using GameTests.UI.Equipment;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Carousel
{
    // The squad window with its real parts, from their described prefabs:
    // the models of the carousel, the hero's detail panel and slots, the
    // slots' windows, auto-equip, upgrade-all and the bond changes.
    [TestFixture]
    public class SquadDetailPanelTests
    {
        private const int Sword = CarouselWorld.Sword;
        private const int Helm = 11510102;

        private WindowBench m_Bench;
        private CarouselWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new CarouselWorld(m_Bench);
            m_Bench.RegisterWindow(SquadWindow.WindowType);
            m_Bench.Texts(SquadDetailPanel.NoHeroSlotText, SquadDetailPanel.NoHeroText, SquadDetailPanel.AutoEquippedText,
                          SquadDetailPanel.NothingToUpgradeText, LevelGate.Vip2Text);
            m_Bench.Requests.Catch(SquadWindowKeys.AutoEquipRequest, SquadWindowKeys.UpgradeAllRequest);
            m_Bench.Posted.Watch(GuideNotice.Name, SquadWindowKeys.BondListChanged);
            Piece(Sword, 3, 1000101, 0);
            Piece(Helm, 6, 1000103, 12000001);
            m_World.Treasures.Record(CarouselWorld.Charm, 4, 1000105, null, null);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private void Piece(int id, int grade, int slot, int set)
        {
            EquipPrototype record = m_Bench.Record<EquipPrototype>(id);
            record.Name = "Piece" + id;
            record.Icon = "icon_" + id;
            record.SecondIcon = "frame_" + id;
            record.Grade = grade;
            record.ParamC = slot;
            record.ParamD = set;
        }

        private EquipItemData Wear(long id, int record, int level, long hero)
        {
            EquipItemData piece = new EquipItemData(id, level, true, record, null, null, null, hero, 0);
            m_World.Equip.equips[id] = piece;
            m_World.Heroes.Heroes.GetHero(hero).idTable[EquipRecordTraits.SlotId(piece.prototype)] = id;
            return piece;
        }

        private SquadDetailPanel Open(params long[] squad)
        {
            m_World.Squad(squad);
            m_Bench.Open<SquadWindow>(SquadWindow.WindowType, null);
            m_Bench.Frame();
            SquadWindow window = UIManager.Instance.GetWindow<SquadWindow>(SquadWindow.WindowType);
            return window.partParent1.GetComponentInChildren<SquadDetailPanel>();
        }

        private static SquadModelItem[] Models(SquadDetailPanel panel)
        {
            return panel.modelRow.GetComponentsInChildren<SquadModelItem>(true);
        }

        // ---- The carousel.

        [Test]
        public void EachHeroStandsAtItsPosition_FacingThePlayer_AndTheNextPositionHasItsMarker()
        {
            SquadDetailPanel panel = Open(5, 6, 7);

            SquadModelItem[] models = Models(panel);
            Assert.AreEqual(4, models.Length, "three heroes and the free position");
            for (int i = 0; i < 3; i++)
            {
                Transform model = models[i].transform;
                Assert.AreEqual(new Vector3(300f * i, -100f, -0.5f), model.localPosition);
                Assert.AreEqual(new Vector3(2f * 0.935f, 3f * 0.935f, 1f), model.localScale);
                Assert.AreEqual(180f, model.localRotation.eulerAngles.y, 0.01f);
                BoxCollider box = model.GetComponent<BoxCollider>();
                Assert.AreEqual(new Vector3(2f, 4f, 1f), box.size);
                Assert.AreEqual(new Vector3(0f, 1f, 0f), box.center);
                Assert.AreEqual(SquadModelItem.HeroKind, models[i].kind);
                Assert.AreEqual(5 + i, models[i].hero.id);
            }
            Assert.AreEqual(SquadModelItem.FreePositionKind, models[3].kind);
            Assert.AreEqual(new Vector3(900f, 0f, -0.5f), models[3].transform.localPosition);
            Assert.AreSame(panel.modelRow, FormationCarouselState.modelRow);
        }

        // The squad's panel, with its three buttons, slides aside to the last
        // page and back, and stays on the screen; the last page comes in with
        // it and is seen on its own page only.
        [Test]
        public void ThePanelAndTheLastPageSlideBetweenThePages_OnTheScreen()
        {
            SquadDetailPanel panel = Open(5, 6);
            CarouselWorld.AssertPagesOnTheScreen(panel, false);

            foreach (int index in new[] { FormationCarouselState.count, 1 })
            {
                FormationCarouselState.selectedIndex = index;
                NotificationCenter.Instance.PostNotification(CarouselNotices.Swiped, null, null, false);
                m_Bench.Wait(FormationCarouselState.tweenTime + 0.25f);

                bool lastPage = index == FormationCarouselState.count;
                Assert.AreEqual(lastPage ? FormationCarouselState.asidePosition : Vector3.zero, panel.infoPanel.transform.localPosition);
                CarouselWorld.AssertPagesOnTheScreen(panel, lastPage);
            }
        }

        // The panel's plate, its border included, ends short of the screen's
        // right edge: a border on the edge itself read as cut off.
        [Test]
        public void ThePanelsPlateEndsInsideTheScreensRightEdge()
        {
            SquadDetailPanel panel = Open(5, 6);
            Transform plate = panel.infoPanel.transform.Find(ScreenBackdrop.BackgroundName);

            float right = panel.transform.InverseTransformPoint(plate.TransformPoint(new Vector3(0.5f, 0f, 0f))).x;
            Assert.Less(right, CarouselWorld.HalfScreenWidth - SquadPrefabs.PlateBorder);
            Assert.AreEqual(ScreenBackdrop.PanelSprite, plate.GetComponent<UISpriteWidget>().spriteName);
        }

        // The next hero's model stands a page on, in the detail panel's part
        // of the screen: the panel's plate covers its place and everything of
        // the panel stands nearer the camera than the model, so the model is
        // drawn behind the panel's texts, not over them. The free position's
        // marker (widgets, which a plate cannot hide) shows only at rest at
        // its own position.
        [Test]
        public void TheNextModelStandsBehindThePanel_AndTheMarkerShowsOnlyAtItsPosition()
        {
            SquadDetailPanel panel = Open(5, 6);
            m_Bench.Wait(FormationCarouselState.tweenTime + 0.25f);
            SquadModelItem[] models = Models(panel);
            Transform next = models[1].transform;
            GameObject marker = models[2].gameObject;

            Transform part = panel.transform;
            UIWidget plate = panel.infoPanel.transform.Find("Background").GetComponent<UIWidget>();
            Rect plateRect = CarouselWorld.DrawnRects(part, plate.gameObject)[plate];
            Vector3 nextAt = part.InverseTransformPoint(next.position);
            Assert.IsTrue(plateRect.Contains(new Vector2(nextAt.x, nextAt.y)), "the plate " + plateRect + " covers " + nextAt);
            float modelZ = part.InverseTransformPoint(next.position).z;
            List<string> behind = new List<string>();
            foreach (UIWidget widget in panel.infoPanel.GetComponentsInChildren<UIWidget>(true))
            {
                if (part.InverseTransformPoint(widget.transform.position).z >= modelZ)
                    behind.Add(widget.name);
            }
            Assert.IsEmpty(behind, "behind the models");
            Assert.IsFalse(marker.activeSelf, "the marker beside the first hero");

            FormationCarouselState.selectedIndex = 2;
            NotificationCenter.Instance.PostNotification(CarouselNotices.Swiped, null, null, false);
            m_Bench.Frame();
            Assert.IsFalse(marker.activeSelf, "the marker on its way in");
            m_Bench.Wait(FormationCarouselState.tweenTime + 0.25f);
            Assert.IsTrue(marker.activeSelf, "the marker at rest at its position");

            FormationCarouselState.selectedIndex = FormationCarouselState.count;
            NotificationCenter.Instance.PostNotification(CarouselNotices.Swiped, null, null, false);
            m_Bench.Frame();
            Assert.IsFalse(marker.activeSelf, "the marker under the panel aside");
        }

        [Test]
        public void TheSelectedHerosPanelShowsItsLevelNameAdvanceNumberAndBonds()
        {
            m_World.Heroes.Hero(5, CarouselWorld.Knight, 20, 2);
            HeroItemData hero = m_World.Heroes.Heroes.GetHero(5);
            hero.bondEntries.Add(m_World.Bond(12100001, "Brothers", true));
            hero.bondEntries.Add(m_World.Bond(12100002, "Rivals", false));
            SquadDetailPanel panel = Open(5);
            m_Bench.Wait(0.625f);

            Assert.AreEqual("20/" + GameTests.UI.Heroes.HeroWorld.PlayerLevel, panel.levelLabel.text);
            Assert.AreEqual("G3Hero" + CarouselWorld.Knight, panel.nameLabel.text);
            Assert.AreEqual(CarouselTexts.AdvancePrefix + "2", panel.advanceLabel.text);
            Assert.AreEqual("10", panel.numberLabel.text);
            Assert.AreEqual(new[] { CarouselTexts.ActiveBondPrefix + "Brothers" + CarouselTexts.BondSuffix,
                                    CarouselTexts.InactiveBondPrefix + "Rivals" + CarouselTexts.BondSuffix, "" },
                            CarouselWorld.Texts(panel.bondLabels).GetRange(0, 3).ToArray());
        }

        [Test]
        public void TheLeadHeroShowsThePlayer()
        {
            HeroItemData lead = m_World.Heroes.Hero(BaseItemData.FirstLeadId, CarouselWorld.Knight, 7, 0);
            lead.kind = BaseItemData.FirstLeadKind;
            SquadDetailPanel panel = Open(BaseItemData.FirstLeadId);
            m_Bench.Wait(0.625f);

            string level = WindowText.Number(GameTests.UI.Heroes.HeroWorld.PlayerLevel);
            Assert.AreEqual(level + "/" + level, panel.levelLabel.text);
            Assert.AreEqual("G3" + GameTests.UI.Heroes.HeroWorld.PlayerName, panel.nameLabel.text);
        }

        // Grade: the stars shown, the ends' and the middle's height.
        [TestCase(2, 0.6f, 0.6f)]
        [TestCase(3, -0.6f, 0.6f)]
        public void TheStarsRise_AndFromThreeTheEndsGoLow(int grade, float ends, float middle)
        {
            SquadDetailPanel panel = Open(5);
            panel.ShowStars(grade);

            float home = panel.starHome.y;
            Assert.AreEqual(home + ends, panel.stars[0].transform.localPosition.y, 1e-4f);
            Assert.AreEqual(home + ends, panel.stars[grade - 1].transform.localPosition.y, 1e-4f);
            if (grade == 3)
                Assert.AreEqual(home + middle, panel.stars[1].transform.localPosition.y, 1e-4f);
            Assert.IsFalse(panel.stars[grade].gameObject.activeSelf);
            float scale = panel.stars[0].transform.localScale.x;
            Assert.AreEqual(panel.starRowHome.x + (5 - grade) * 0.5f * scale,
                            panel.stars[0].transform.parent.localPosition.x, 1e-4f);
        }

        // ---- The slots.

        [Test]
        public void TheSlotsShowTheWornPieces_ASetMarked_AndAGradeSixFrameIsTheHighest()
        {
            m_World.Heroes.Hero(5, CarouselWorld.Knight, 20, 0);
            Wear(1, Sword, 4, 5);
            Wear(2, Helm, 9, 5);
            TreasureItemData charm = m_World.Treasures.Treasure(3, CarouselWorld.Charm, 6, 0, 5, 2);
            m_World.Heroes.Heroes.GetHero(5).idTable[1000105] = charm.id;
            SquadDetailPanel panel = Open(5);
            m_Bench.Wait(0.625f);

            Assert.AreEqual(new[] { "G3Piece" + Sword, "", "G6Piece" + Helm, "", "G4Charm" + CarouselWorld.Charm, "" },
                            CarouselWorld.Texts(panel.slotNames).ToArray());
            Assert.AreEqual(new[] { "4", "", "9", "", "6", "" }, CarouselWorld.Texts(panel.slotLevels).ToArray());
            Assert.AreEqual(CarouselTexts.QualityFrame(5), panel.slotFrames[2].spriteName);
            Assert.AreEqual("quality_5", panel.slotFrames[2].spriteName);
            Assert.AreEqual(new[] { false, false, true },
                            new[] { panel.slotMarks[0].gameObject.activeSelf, panel.slotMarks[1].gameObject.activeSelf,
                                    panel.slotMarks[2].gameObject.activeSelf });
            Assert.AreEqual("2", panel.treasureCounts[0].text);
            Assert.IsTrue(panel.treasureCountMarks[0].gameObject.activeSelf);
            Assert.IsFalse(panel.treasureCountMarks[1].gameObject.activeSelf);
            Assert.AreEqual("icon_" + Sword, panel.slotIcons[0].spriteName);
            Assert.AreEqual(panel.emptySlotIcon, panel.slotIcons[1].spriteName);
        }

        // Slot, grade, level: the cost of the next level.
        [TestCase(1000101, 3, 10, 2000)]
        [TestCase(1000102, 1, 7, 147)]
        [TestCase(1000104, 5, 3, 288)]
        [TestCase(1000105, 3, 10, 0)]
        [TestCase(1000101, 6, 10, 0)]
        [TestCase(1000101, 5, 100000, 0)]
        public void TheUpgradeCostIsSlotTimesGradeTimesLevelSquared(int slot, int grade, int level, int cost)
        {
            Assert.AreEqual(cost, SquadDetailPanel.GetUpgradeCost(slot, grade, level));
        }

        // Money, piece level (the player is level 50): whether the piece is marked.
        [TestCase("2000", 10, true)]
        [TestCase("1999", 10, false)]
        [TestCase("99999999", 100, false)]
        [TestCase("99999999", 99, true)]
        [TestCase("lots", 10, false)]
        public void APieceIsMarkedWhenTheMoneyCoversItsNextLevel_BelowTwiceThePlayersLevel(string money, int level, bool marked)
        {
            m_Bench.Attribute(PlayerAttributeStore.Coins, money);
            Piece(Sword, 3, 1000101, 0);
            m_World.Heroes.Hero(5, CarouselWorld.Knight, 20, 0);
            Wear(1, Sword, level, 5);
            SquadDetailPanel panel = Open(5);
            m_Bench.Wait(0.625f);

            Assert.AreEqual(marked, panel.upgradeMarks[0].gameObject.activeSelf);
        }

        [Test]
        public void AnEmptyTreasureSlotOpensTheSelectionForTheHeroAndSlot()
        {
            m_Bench.RegisterWindow(EnumUIType.Window42);
            m_Bench.RegisterPart(TreasureSelectCellUI.PrefabPath);
            SquadDetailPanel panel = Open(5);

            m_Bench.Click(panel.slotButtons[5].gameObject);

            TreasureSelectWindow select = UIManager.Instance.GetWindow<TreasureSelectWindow>(EnumUIType.Window42);
            Assert.AreEqual(new object[] { 9, 5L, 1000106 }, new object[] { select.returnType, select.heroId, select.slot });
            Assert.AreEqual(new object[] { EnumGuideEvent.SlotWindowOpened }, m_Bench.Posted.Of(GuideNotice.Name).ToArray());
        }

        [Test]
        public void AnEmptyEquipmentSlotOpensTheChoiceForTheHeroAndSlot()
        {
            m_Bench.RegisterWindow(EnumUIType.Window31);
            m_Bench.RegisterPart(EquipChoiceWindowBase.CellPath);
            SquadDetailPanel panel = Open(5);

            m_Bench.Click(panel.slotButtons[1].gameObject);

            EquipChoiceWindowBase choice = UIManager.Instance.GetWindow<EquipChoiceWindowBase>(EnumUIType.Window31);
            Assert.AreEqual(new object[] { 9, 5L, 1000102 }, new object[] { choice.source, choice.heroId, choice.slotKind });
            Assert.AreEqual(new object[] { EnumGuideEvent.SlotWindowOpened }, m_Bench.Posted.Of(GuideNotice.Name).ToArray());
        }

        // A worn treasure opens its detail for the hero's slot; a worn piece
        // of a set the detail with the set, another the info window.
        [Test]
        public void AWornPieceOpensItsWindowWithTheSquadAsTheWayBack()
        {
            foreach (EnumUIType type in new[] { EnumUIType.Window32, EnumUIType.Window33, EnumUIType.Window69 })
                m_Bench.RegisterWindow(type);
            m_World.Heroes.Hero(5, CarouselWorld.Knight, 20, 0);
            EquipItemData sword = Wear(1, Sword, 4, 5);
            EquipItemData helm = Wear(2, Helm, 9, 5);
            TreasureItemData charm = m_World.Treasures.Treasure(3, CarouselWorld.Charm, 6, 0, 5, 2);
            m_World.Heroes.Heroes.GetHero(5).idTable[1000105] = charm.id;
            SquadDetailPanel panel = Open(5);

            m_Bench.Click(panel.slotButtons[4].gameObject);
            TreasureBasicDetailWindow detail = UIManager.Instance.GetWindow<TreasureBasicDetailWindow>(EnumUIType.Window69);
            Assert.AreEqual(new object[] { 9, charm, 5L, 1000105 },
                            new object[] { detail.returnType, detail.treasure, detail.heroId, detail.slot });

            panel = Open(5);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(panel.slotButtons[0].gameObject);
            Assert.AreSame(sword, UIManager.Instance.GetWindow<EquipInfoWindow>(EnumUIType.Window32).equip);

            panel = Open(5);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(panel.slotButtons[2].gameObject);
            EquipDetailWindow set = UIManager.Instance.GetWindow<EquipDetailWindow>(EnumUIType.Window33);
            Assert.AreSame(helm, set.equip);
            Assert.AreEqual(9, set.source);
        }

        [Test]
        public void WithoutAHeroAtThePosition_TheSlotsAndButtonsOnlyTip()
        {
            SquadDetailPanel panel = Open(5);
            FormationCarouselState.selectedIndex = 1;

            m_Bench.Click(panel.slotButtons[0].gameObject);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(panel.autoEquipButton);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(panel.heroInfoButton);

            Assert.AreEqual(new[] { "T30070", "T30071", "T30071" }, m_Bench.Tips.ToArray());
            Assert.IsNull(m_Bench.Requests.Last(SquadWindowKeys.AutoEquipRequest));
            Assert.IsTrue(m_Bench.IsOpen(SquadWindow.WindowType));
        }

        // ---- Auto-equip and upgrade-all.

        private Dictionary<string, object> HeroEntry(long id, Dictionary<string, object> table)
        {
            Dictionary<string, object> entry = GameTests.UI.Heroes.HeroWorld.Entry(id, CarouselWorld.Knight, 20, 0);
            entry[PlayerDataKeys.UnitIdTable] = table;
            return entry;
        }

        // Whether the answer changes the hero's pieces: a refill, the bond
        // lists told and tip 30072, or the fixed tip alone.
        [TestCase(true)]
        [TestCase(false)]
        public void AnAutoEquipAnswerRefillsThePanelWhenItChangedThePieces(bool changes)
        {
            m_World.Heroes.Hero(5, CarouselWorld.Knight, 20, 0);
            SquadDetailPanel panel = Open(5);
            m_Bench.Click(panel.autoEquipButton);
            Notification request = m_Bench.Requests.Last(SquadWindowKeys.AutoEquipRequest);
            Assert.AreEqual(5L, request.GetParam(SquadWindowKeys.HeroIdKey));
            Assert.AreEqual(new object[] { EnumGuideEvent.AutoEquipSent }, m_Bench.Posted.Of(GuideNotice.Name).ToArray());

            Dictionary<string, object> table = new Dictionary<string, object>();
            if (changes)
                table["1000101"] = 1L;
            EquipItemData sword = new EquipItemData(1, 4, true, Sword, null, null, null, 5, 0);
            m_World.Equip.equips[1] = sword;
            m_Bench.Requests.Answer(request, new Dictionary<string, object> { { EquipAnswerKeys.Hero, HeroEntry(5, table) } });
            m_Bench.Frame();

            Assert.AreEqual(changes ? new[] { "T30072" } : new[] { SquadDetailPanel.NothingEquippedTip }, m_Bench.Tips.ToArray());
            Assert.AreEqual(changes ? 1 : 0, m_Bench.Posted.Count(SquadWindowKeys.BondListChanged));
            Assert.AreEqual(changes ? "G3Piece" + Sword : "", panel.slotNames[0].text);
        }

        // The squad remembers its active bonds when it opens; an answer after
        // which a bond is active (an archer joined the knight) shows it as made.
        [Test]
        public void ABondMadeSinceTheSquadOpenedShowsInThePopup()
        {
            HeroPrototype knight = PrototypeManager.Instance.GetPrototype<HeroPrototype>(CarouselWorld.Knight);
            HeroPrototype archer = PrototypeManager.Instance.GetPrototype<HeroPrototype>(CarouselWorld.Archer);
            FriendshipPrototype oath = m_Bench.Record<FriendshipPrototype>(12400001);
            oath.Name = "Oath";
            oath.kind = FriendshipPrototype.HeroBond;
            oath.requirements.Add(BondRecordTraits.CharacterId(archer));
            knight.IdListC.Add(12400001);
            m_World.Heroes.Hero(5, CarouselWorld.Knight, 20, 0);
            m_World.Heroes.Hero(6, CarouselWorld.Archer, 20, 0);
            SquadDetailPanel panel = Open(5);
            m_Bench.Click(panel.autoEquipButton);
            Assert.IsNull(UIManager.Instance.GetPopup(BondChangePopup.PrefabPath));

            m_World.Squad(5, 6);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(SquadWindowKeys.AutoEquipRequest), new Dictionary<string, object>
            {
                { EquipAnswerKeys.Hero, HeroEntry(5, new Dictionary<string, object>()) },
            });
            m_Bench.Frame();

            BondChangePopup popup = UIManager.Instance.GetPopup(BondChangePopup.PrefabPath).GetComponent<BondChangePopup>();
            Assert.AreEqual(CarouselTexts.ActiveBondPrefix + "Oath" + CarouselTexts.BondSuffix, popup.gainedLabels[0].text);
            Assert.IsFalse(popup.gainedLabels[1].gameObject.activeSelf);
            Assert.IsFalse(popup.lostLabels[0].gameObject.activeSelf);
        }

        [Test]
        public void UpgradeAllIsAGuideStep_NeedsVipTwo_AndAMarkedPiece()
        {
            m_World.Heroes.Hero(5, CarouselWorld.Knight, 20, 0);
            SquadDetailPanel panel = Open(5);

            m_Bench.Click(panel.upgradeAllButton);
            Assert.AreEqual(new[] { "T30178" }, m_Bench.Tips.ToArray());
            Assert.AreEqual(new object[] { EnumGuideEvent.UpgradeAllTapped }, m_Bench.Posted.Of(GuideNotice.Name).ToArray());

            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 2);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(panel.upgradeAllButton);
            Assert.AreEqual("T30039", m_Bench.Tips[1]);
            Assert.IsNull(m_Bench.Requests.Last(SquadWindowKeys.UpgradeAllRequest));
        }

        // The answer's pieces raise the squad's fight value; its gain goes to
        // the result window, opened afresh over the squad.
        [Test]
        public void AnUpgradeAllAnswerOpensTheResultWithTheFightValuesGain()
        {
            m_Bench.RegisterRecording(EnumUIType.Window180);
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 3);
            m_Bench.Attribute(PlayerAttributeStore.Coins, "100000");
            m_World.Heroes.Hero(5, CarouselWorld.Knight, 20, 0);
            Wear(1, Sword, 4, 5);
            SquadDetailPanel panel = Open(5);
            m_Bench.Wait(0.625f);
            UIManager.Instance.OpenWindow(false, EnumUIType.Window180, new object[] { 7 });
            m_Bench.Click(panel.upgradeAllButton);
            Notification request = m_Bench.Requests.Last(SquadWindowKeys.UpgradeAllRequest);
            Assert.AreEqual(5L, request.GetParam(SquadWindowKeys.HeroIdKey));

            m_Bench.Attribute(PlayerAttributeStore.FightValue, "1200");
            Dictionary<string, object> raised = new Dictionary<string, object>
            {
                { EquipKeys.EquipId, 1L }, { EquipKeys.Level, 5 }, { EquipKeys.Equipped, "true" }, { EquipKeys.ConfigId, Sword },
                { EquipKeys.ExtraValue, 0 }, { EquipKeys.OwnerHeroId, 5L },
                { EquipKeys.BaseAttributes, new Dictionary<string, object> { { "100012", 40 } } },
            };
            m_Bench.Requests.Answer(request, new Dictionary<string, object>
            {
                { EquipAnswerKeys.ResultList, new List<object>() }, { EquipAnswerKeys.PieceList, new List<object> { raised } },
            });
            m_Bench.Frame();

            int after = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FightValue), -1);
            Assert.AreNotEqual(1200, after, "the stored pieces recomputed the fight value");
            Assert.AreEqual(new object[] { after - 1200 }, m_Bench.Opened(EnumUIType.Window180),
                            "the result of an earlier upgrade went first");
        }

        [Test]
        public void AnUpgradeAllAnswerWithoutData_ChangesNothing()
        {
            m_Bench.RegisterRecording(EnumUIType.Window180);
            SquadDetailPanel panel = Open(5);

            panel.OnUpgradeAllDone(new Notification(SquadWindowKeys.UpgradeAllRequest, this, "broken"));
            panel.OnAutoEquipDone(new Notification(SquadWindowKeys.AutoEquipRequest, this, null));

            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window180));
            Assert.IsEmpty(m_Bench.Tips);
        }
    }
}
