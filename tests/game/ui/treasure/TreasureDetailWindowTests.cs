using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Treasure
{
    // The two treasure details (types 68 and 69) from their described
    // prefabs: the treasure or record shown, its stars, attributes, refine
    // bonus, unlocks and bonds, the button groups and the ways back.
    [TestFixture]
    public class TreasureDetailWindowTests
    {
        private const int Knight = 11480001;
        private const int Charm = 11480101;
        private const int Bond = 11480201;
        private const long Hero = 7;

        private WindowBench m_Bench;
        private TreasureWorld m_World;
        private TalismanPrototype m_Record;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new TreasureWorld(m_Bench);
            m_Bench.RegisterWindow(EnumUIType.Window68);
            m_Bench.RegisterWindow(EnumUIType.Window69);
            m_Bench.RegisterPart(TreasureBondItem.PrefabPath);
            foreach (EnumUIType type in new[] { EnumUIType.Window9, EnumUIType.Window38, EnumUIType.Window178,
                                                EnumUIType.Window66 })
                m_Bench.RegisterRecording(type);
            m_Bench.Texts(100011, 100012, 100014);
            m_Bench.Requests.Catch(TreasureWindowKeys.RemoveRequest);
            m_Bench.Posted.Watch(GuideNotice.ViewName);
            m_World.Heroes.Record(Knight, 4, 10);
            m_World.Heroes.Hero(Hero, Knight);
            m_Record = m_World.Record(Charm, 3);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private T Open<T>(EnumUIType type, params object[] data) where T : TreasureDetailWindowBase
        {
            T window = m_World.Open<T>(type, data);
            m_Bench.Frame();
            return window;
        }

        // Base, growth, level: the text, a percentage while the base is below 5.
        [TestCase(0.05f, 0.01f, 4, "+9%")]
        [TestCase(120f, 3f, 4, "+132")]
        [TestCase(2f, 0.5f, 4, "+400%")]
        public void ATreasuresAttributesGrowWithItsLevel_PercentByTheBase(float baseValue, float growth, int level, string text)
        {
            m_World.Record(Charm, 3, TreasureWorld.FirstSlot, new float[] { 100012, baseValue }, new float[] { 100012, growth });
            TreasureBasicDetailWindow window = Open<TreasureBasicDetailWindow>(EnumUIType.Window69, EnumUIType.Window38,
                                                                             m_World.Treasure(1, Charm, level, 0, 0, 0));

            Assert.AreEqual(text, window.attributeValues[0].text);
            Assert.AreEqual(WindowText.Number(level), window.levelLabel.text);
            Assert.AreEqual(new[] { "G3Charm" + Charm, "About " + Charm, "1" },
                            new[] { window.nameLabel.text, window.descriptionLabel.text, window.valueLabel.text });
            Assert.AreEqual(new object[] { EnumGuideView.TreasureShown }, m_Bench.Posted.Of(GuideNotice.ViewName).ToArray());
        }

        [Test]
        public void ARecordShowsLevelZeroAndItsBaseValues_PercentBelowOne()
        {
            m_Record = m_World.Record(Charm, 3, TreasureWorld.FirstSlot, new float[] { 100011, 0.5f, 100012, 2f },
                                      new float[] { 100011, 1f });
            m_Record.IdListC[700001] = Bond;
            TreasureDetailWindow window = Open<TreasureDetailWindow>(EnumUIType.Window68, (EnumUIType)(-1), m_Record);

            Assert.AreEqual("0", window.levelLabel.text);
            Assert.IsTrue(TreasureWorld.Shown(window.levelLabel));
            Assert.AreEqual(new[] { "+50%", "+2" }, TreasureWorld.Texts(window.attributeValues).GetRange(0, 2).ToArray());
            Assert.IsFalse(TreasureWorld.Shown(window.refineNameLabel), "no treasure, no refine bonus");
            Assert.IsFalse(TreasureWorld.Shown(window.attributeValues[2]));
        }

        [Test]
        public void GoingBackFromNowhere_OnlyClosesTheWindow_WhichPopsOpen()
        {
            TreasureBasicDetailWindow window = m_World.Open<TreasureBasicDetailWindow>(EnumUIType.Window69,
                new object[] { (EnumUIType)(-1), m_Record });
            Assert.IsTrue(window.popupOnOpen, "set before the window starts");
            m_Bench.Frame();

            m_Bench.Click(window.backButton);
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window69));
            Assert.AreEqual(0, UIManager.Instance.openTypes.Count);
        }

        // Return type, type: the data the back button opens the return type with.
        [TestCase(38, EnumUIType.Window68, new object[] { EnumPackTab.Treasures })]
        [TestCase(9, EnumUIType.Window69, new object[] { false })]
        [TestCase(178, EnumUIType.Window68, new object[0])]
        [TestCase(178, EnumUIType.Window69, new object[] { false })]
        [TestCase(66, EnumUIType.Window69, new object[0])]
        public void BackReopensTheReturnTypeWithItsData(int back, EnumUIType type, object[] data)
        {
            TreasureDetailWindowBase window = Open<TreasureDetailWindowBase>(type, (EnumUIType)back,
                                                                             m_World.Treasure(1, Charm), Hero,
                                                                             TreasureWorld.FirstSlot);
            m_Bench.Click(window.backButton);
            m_Bench.Frame();

            Assert.AreEqual(data, m_Bench.Opened((EnumUIType)back));
        }

        // Return type: which of the hero, pack and list groups show.
        [TestCase(9, true, false, false)]
        [TestCase(178, false, false, false)]
        [TestCase(38, true, true, true)]
        [TestCase(73, true, true, true)]
        public void TheButtonGroupsFollowTheReturnType(int back, bool hero, bool pack, bool list)
        {
            TreasureBasicDetailWindow window = Open<TreasureBasicDetailWindow>(EnumUIType.Window69, (EnumUIType)back,
                                                                             m_World.Treasure(1, Charm));

            Assert.AreEqual(new[] { hero, pack, list },
                            new[] { window.heroButtons.activeSelf, window.packButtons.activeSelf, window.listButtons.activeSelf });
        }

        [Test]
        public void TheGradeStarsShowTheGrade_TheRowMovedHalfAStarPerHiddenOne()
        {
            TreasureBasicDetailWindow window = Open<TreasureBasicDetailWindow>(EnumUIType.Window69, EnumUIType.Window38,
                                                                             m_World.Treasure(1, Charm));

            Assert.AreEqual(new[] { true, true, true, false, false, false },
                            System.Array.ConvertAll(window.gradeStars, s => s.gameObject.activeSelf));
            float scale = window.gradeStars[0].transform.localScale.x;
            Assert.AreEqual(window.starRowPosition.x + 3 * 0.5f * (scale + 1f),
                            window.gradeStars[0].transform.parent.localPosition.x, 1e-4f);
        }

        [Test]
        public void EveryBondHasItsRow_NinetyApart()
        {
            for (int i = 0; i < 4; i++)
            {
                HeroPrototype hero = m_World.Heroes.Record(Knight + 10 + i, 2, 1);
                FriendshipPrototype bond = m_Bench.Record<FriendshipPrototype>(Bond + i);
                bond.Name = "Bond" + i;
                bond.Description = "Together " + i;
                m_Record.IdListC[hero.AltKey] = Bond + i;
            }
            TreasureDetailWindow window = Open<TreasureDetailWindow>(EnumUIType.Window68, EnumUIType.Window38,
                                                                    m_World.Treasure(1, Charm));

            TreasureBondItem[] rows = window.bondList.GetComponentsInChildren<TreasureBondItem>();
            Assert.AreEqual(new[] { -128.82f, -218.82f, -308.82f, -398.82f },
                            System.Array.ConvertAll(rows, r => r.transform.localPosition.y));
            Assert.AreEqual(new[] { "G2Hero" + (Knight + 12), "Bond2", "Together 2" },
                            new[] { rows[2].heroNameLabel.text, rows[2].bondNameLabel.text, rows[2].bondDescriptionLabel.text });
        }

        [Test]
        public void OnlyTheFirstTwoUnlocksShow_ColouredByTheTreasuresLevel()
        {
            m_Record.IdListC[700001] = Bond;
            m_Record.LevelRateMaps[20] = new Dictionary<int, float> { { 100011, 0.05f } };
            m_Record.LevelRateMaps[40] = new Dictionary<int, float> { { 100012, 30f } };
            m_Record.LevelRateMaps[60] = new Dictionary<int, float> { { 100014, 1f } };
            TreasureDetailWindow window = Open<TreasureDetailWindow>(EnumUIType.Window68, EnumUIType.Window38,
                                                                    m_World.Treasure(1, Charm, 20, 0, 0, 0));

            Assert.AreEqual(new[] { TreasureDetailWindow.ReachedColour + "+5% (level 20)" + TreasureDetailWindow.ColourEnd,
                                    TreasureDetailWindow.LockedColour + "+30 (level 40)" + TreasureDetailWindow.ColourEnd },
                            TreasureWorld.Texts(window.unlockValues).ToArray());
            Assert.AreEqual(new[] { "T100011", "T100012" }, TreasureWorld.Texts(window.unlockNames).ToArray());
        }

        // Refine stars and bonus, whether the record has a refine attribute:
        // the refine bonus shown.
        [TestCase(2, true, "T100012", "+30")]
        [TestCase(0, true, "T100014", "0")]
        [TestCase(0, false, null, null)]
        public void TheRefineBonusIsTheTreasuresOwn_OrTheAttributeItsStarsWouldRaise(int stars, bool refinable,
                                                                                   string name, string value)
        {
            m_Record.IdListC[700001] = Bond;
            if (refinable)
                m_Record.MapC[100014] = 12;
            TreasureItemData treasure = m_World.Treasure(1, Charm, 1, 0, 0, stars);
            treasure.extraAttributes[100012] = 30;
            TreasureDetailWindow window = Open<TreasureDetailWindow>(EnumUIType.Window68, EnumUIType.Window38, treasure);

            Assert.AreEqual(name != null, TreasureWorld.Shown(window.refineNameLabel));
            if (name != null)
                Assert.AreEqual(new[] { name, value }, new[] { window.refineNameLabel.text, window.refineValueLabel.text });
            bool[] shown = System.Array.ConvertAll(window.refineStars, s => s.gameObject.activeSelf);
            Assert.AreEqual(stars, System.Array.FindAll(shown, on => on).Length);
            Assert.AreEqual(stars > 0, shown[0]);
        }

        [Test]
        public void ChangeOpensTheSelectionForTheHerosSlot()
        {
            m_Bench.RegisterWindow(EnumUIType.Window42);
            m_Bench.RegisterPart(TreasureSelectCellUI.PrefabPath);
            TreasureDetailWindowBase window = Open<TreasureDetailWindowBase>(EnumUIType.Window69, EnumUIType.Window9,
                                                                             m_World.Treasure(1, Charm, 1, 0, Hero, 0),
                                                                             Hero, TreasureWorld.SecondSlot);
            m_Bench.Click(window.changeButton);

            TreasureSelectWindow select = UIManager.Instance.GetWindow<TreasureSelectWindow>(EnumUIType.Window42);
            Assert.AreEqual(new object[] { 9, Hero, TreasureWorld.SecondSlot },
                            new object[] { select.returnType, select.heroId, select.slot });
        }

        [Test]
        public void TakingOffSendsTheTreasure_AndItsAnswerGoesBackToTheSquad()
        {
            TreasureDetailWindowBase window = Open<TreasureDetailWindowBase>(EnumUIType.Window69, EnumUIType.Window9,
                                                                             m_World.Treasure(1, Charm, 1, 0, Hero, 0),
                                                                             Hero, TreasureWorld.FirstSlot);
            m_Bench.Click(window.removeButton);
            Notification request = m_Bench.Requests.Last(TreasureWindowKeys.RemoveRequest);
            Assert.AreEqual(1L, request.GetParam(TreasureWindowKeys.TreasureIdKey));

            m_Bench.Requests.Answer(request, new Dictionary<string, object>
            {
                { BagKeys.OtherTreasure, new Dictionary<string, object>
                    {
                        { BagKeys.OwnerHeroId, 0 }, { BagKeys.Level, 1 }, { BagKeys.ConfigId, Charm },
                        { BagKeys.TreasureId, 1L }, { BagKeys.Progress, 0 }, { BagKeys.RefineLevel, 0 },
                    } },
            });
            m_Bench.Frame();

            Assert.AreEqual(0L, m_World.Bag.GetTreasure(1).ownerHeroId);
            Assert.AreEqual(new object[] { false }, m_Bench.Opened(EnumUIType.Window9));
        }

        // From the lineup view the strengthening returns to the pack.
        [TestCase(178, 38)]
        [TestCase(9, 9)]
        public void StrengtheningGoesBackWhereTheDetailWould(int back, int source)
        {
            m_Bench.RegisterWindow(EnumUIType.Window43);
            TreasureItemData treasure = m_World.Treasure(1, Charm);
            TreasureDetailWindowBase window = Open<TreasureDetailWindowBase>(EnumUIType.Window69, (EnumUIType)back, treasure,
                                                                             Hero, TreasureWorld.FirstSlot);
            window.OnStrengthenClicked(null, null, null, null);

            TreasureStrengthenWindow strengthen = UIManager.Instance.GetWindow<TreasureStrengthenWindow>(EnumUIType.Window43);
            Assert.AreSame(treasure, strengthen.treasure);
            Assert.AreEqual(source, strengthen.returnType);
        }
    }
}
