using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.BattleSoul
{
    // The soul bag (64), one soul (65) and the soul pop-up from their
    // described prefabs, over the real battle soul manager.
    [TestFixture]
    public class BattleSoulItemWindowsTests
    {
        private const int PlainKind = 10401;
        private const int BareKind = 10402;
        private const int Attack = 100012;
        private WindowBench m_Bench;
        private BattleSoulManager m_Souls;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(BattleSoulBagWindow.WindowType);
            m_Bench.RegisterWindow(BattleSoulWindow.WindowType);
            m_Bench.RegisterPart(BattleSoulViews.CellPath);
            m_Bench.RegisterPart(BattleSoulListCell.Path);
            m_Bench.RegisterPart(BattleSoulPopup.Path);
            m_Bench.Texts(Attack, BattleSoulPrototype.FirstKindText, BattleSoulPrototype.FirstKindText + 1);
            BattleSoulPrototype plain = m_Bench.Record<BattleSoulPrototype>(PlainKind);
            plain.Name = "Ember";
            plain.Icon = "soul_ember";
            plain.Grade = 3;
            plain.Kind = 1;
            plain.Number = 7;
            plain.Attributes = new Dictionary<int, int> { { Attack, 25 }, { 100011, 90 } };
            BattleSoulPrototype bare = m_Bench.Record<BattleSoulPrototype>(BareKind);
            bare.Name = "Hollow";
            bare.Grade = 5;
            bare.Kind = 2;
            m_Souls = m_Bench.Manager<BattleSoulManager>();
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        // Souls 1..count of the plain kind, at level n + 1.
        private void AddSouls(int count)
        {
            for (int n = 1; n <= count; n++)
            {
                m_Souls.AddSoul(n, PlainKind, n + 1);
                m_Souls.GetSoul(n).ExtraValue = 2500;
            }
        }

        private BattleSoulBagWindow OpenBag()
        {
            BattleSoulBagWindow window = m_Bench.Open<BattleSoulBagWindow>(BattleSoulBagWindow.WindowType, new object[0]);
            m_Bench.Frame();
            return window;
        }

        private static BattleSoulCell CellOf(GameObject made)
        {
            return made.GetComponent<BattleSoulCell>();
        }

        [Test]
        public void TheGridShowsTheFreeSouls_FiveToARow_AndTheShownTabKeepsItsCells()
        {
            AddSouls(12);
            m_Souls.GetSoul(4).HolderId = 99;

            BattleSoulBagWindow window = OpenBag();

            Assert.AreEqual(BattleSoulBagTab.Grid, window.currentTab);
            Assert.AreEqual(11, window.cells.Count, "the worn soul is not in the grid");
            float[] ys = { 60.84866f, 0.84866f, -59.15134f };
            for (int i = 0; i < 11; i++)
            {
                Vector3 at = window.cells[i].transform.localPosition;
                Assert.AreEqual(-107.8f + (i % 5) * 54f, at.x, 1e-4f, "cell " + i);
                Assert.AreEqual(ys[i / 5], at.y, 1e-4f, "cell " + i);
                Assert.AreSame(window.gridParent.transform, window.cells[i].transform.parent);
            }
            BattleSoulCell fourth = CellOf(window.cells[3]);
            Assert.AreEqual(new[] { "Ember", "6", "soul_ember" },
                            new[] { fourth.nameLabel.text, fourth.levelLabel.text, fourth.iconSprite.spriteName },
                            "the fourth free soul is soul 5");
            Assert.IsTrue(window.gridPage.activeSelf);
            Assert.IsFalse(window.listPage.activeSelf);

            GameObject first = window.cells[0];
            m_Bench.Tap(window.gridTabButton);
            Assert.AreSame(first, window.cells[0], "the shown tab is not rebuilt");
            Assert.AreEqual(11, window.cells.Count);
        }

        [Test]
        public void TheListShowsEverySoul_WithItsFirstBonusNumberAndGrade()
        {
            AddSouls(2);
            m_Souls.AddSoul(3, BareKind, 4);
            m_Souls.GetSoul(2).HolderId = 99;
            BattleSoulBagWindow window = OpenBag();

            m_Bench.Tap(window.listTabButton);

            Assert.AreEqual(BattleSoulBagTab.List, window.currentTab);
            Assert.IsFalse(window.gridPage.activeSelf);
            Assert.IsTrue(window.listPage.activeSelf);
            Assert.AreEqual(3, window.cells.Count, "worn souls too");
            Assert.AreEqual(0, window.gridParent.transform.childCount, "the grid's cells are gone");
            for (int i = 0; i < 3; i++)
                Assert.AreEqual(new Vector3(0f, 132f - 92f * i, 0f), window.cells[i].transform.localPosition);
            BattleSoulListCell plain = window.cells[0].GetComponent<BattleSoulListCell>();
            Assert.AreEqual(new[] { "T100012 +25", "Ember", "2", "7", "3" },
                            new[] { plain.attributeLabel.text, plain.nameLabel.text, plain.levelLabel.text,
                                    plain.numberLabel.text, plain.gradeLabel.text });
            BattleSoulListCell bare = window.cells[2].GetComponent<BattleSoulListCell>();
            Assert.AreEqual(new[] { "", "Hollow", "4" }, new[] { bare.attributeLabel.text, bare.nameLabel.text, bare.levelLabel.text },
                            "a kind without bonuses leaves the bonus empty");

            m_Bench.Tap(plain.detailButton);
            BattleSoulWindow shown = UIManager.Instance.GetWindow<BattleSoulWindow>(BattleSoulWindow.WindowType);
            Assert.IsNotNull(shown, "the list's detail opens the soul");
            Assert.AreSame(m_Souls.GetSoul(1), shown.soul);
            Assert.IsFalse(m_Bench.IsOpen(BattleSoulBagWindow.WindowType));
        }

        [Test]
        public void ASoulsPopup_ShowsItsDetailAndStars_IsMadeOnce_AndLeadsToTheSoulAndBack()
        {
            AddSouls(3);
            BattleSoulBagWindow window = OpenBag();

            m_Bench.Tap(CellOf(window.cells[1]).button);

            BattleSoulPopup popup = window.popup;
            Assert.IsNotNull(popup);
            Assert.IsTrue(popup.gameObject.activeSelf);
            Assert.AreEqual((int)BattleSoulBagWindow.WindowType, popup.source);
            Assert.AreEqual(new[] { "Ember", "T1000294", "3", "T100012", "25", "soul_ember" },
                            new[] { popup.nameLabel.text, popup.kindLabel.text, popup.levelLabel.text,
                                    popup.attributeNameLabel.text, popup.attributeValueLabel.text, popup.iconSprite.spriteName });
            Assert.AreEqual(new[] { true, true, false, false, false },
                            new[] { popup.closeButton1.activeSelf, popup.detailButton1.activeSelf, popup.closeButton2.activeSelf,
                                    popup.detailButton2.activeSelf, popup.closeButton3.activeSelf }, "the bag's button set");
            Assert.AreEqual(new[] { true, true, true, false, false },
                            System.Array.ConvertAll(popup.stars, star => star.gameObject.activeSelf), "grade 3");
            Transform row = popup.stars[0].transform.parent;
            Assert.AreEqual(popup.starRowHome.x + 1f * popup.stars[0].transform.localScale.x, row.localPosition.x, 1e-4f,
                            "two stars missing: the row moves by one star");

            m_Bench.Tap(popup.closeButton1);
            Assert.IsFalse(popup.gameObject.activeSelf);
            m_Bench.Tap(CellOf(window.cells[2]).button);
            Assert.AreSame(popup, window.popup, "the pop-up is reused");
            Assert.AreEqual("4", popup.levelLabel.text);

            // A soul the manager no longer knows shows nothing.
            popup.gameObject.SetActive(false);
            m_Souls.souls.Remove(1);
            m_Bench.Tap(CellOf(window.cells[0]).button);
            Assert.IsFalse(popup.gameObject.activeSelf);

            m_Bench.Tap(CellOf(window.cells[2]).button);
            m_Bench.Tap(popup.detailButton1);
            BattleSoulWindow shown = UIManager.Instance.GetWindow<BattleSoulWindow>(BattleSoulWindow.WindowType);
            Assert.IsFalse(m_Bench.IsOpen(BattleSoulBagWindow.WindowType), "the soul window closes the others");
            Assert.AreSame(m_Souls.GetSoul(3), shown.soul);
            Assert.AreEqual(new[] { "Ember", "4", "2500" }, new[] { shown.nameLabel.text, shown.levelLabel.text, shown.progressLabel.text });
            Assert.AreEqual(0.25f, shown.progressSlider.sliderValue, 1e-6f);

            m_Bench.Tap(shown.backButton);
            Assert.IsTrue(m_Bench.IsOpen(BattleSoulBagWindow.WindowType));
            Assert.IsFalse(m_Bench.IsOpen(BattleSoulWindow.WindowType));
        }

        // Another window's worn soul: the second button set; a free one keeps
        // the set the prefab shows.
        [TestCase(99L, false)]
        [TestCase(0L, true)]
        public void APopupOfAnotherWindow_ShowsTheSecondSetForAWornSoul(long holder, bool firstSet)
        {
            m_Souls.AddSoul(1, BareKind, 2);
            m_Souls.GetSoul(1).HolderId = holder;
            BattleSoulPopup popup = m_Bench.Instantiate<BattleSoulPopup>(BattleSoulPopup.Path);

            popup.SetData(9, m_Souls.GetSoul(1));

            Assert.AreEqual(new[] { firstSet, !firstSet }, new[] { popup.closeButton1.activeSelf, popup.closeButton3.activeSelf });
            Assert.AreEqual(5, System.Array.FindAll(popup.stars, star => star.gameObject.activeSelf).Length);
            Assert.AreEqual(popup.starRowHome, popup.stars[0].transform.parent.localPosition, "all five stars: no shift");
            Assert.AreEqual("", popup.attributeNameLabel.text, "no bonus: the labels stay as they were");
        }

        // A kind number the text table has no text for, and a soul whose kind
        // is no record at all: the fallbacks show, each logged, nothing throws.
        [Test]
        public void AnUnknownKindAndAMissingRecord_ShowTheirFallbacks()
        {
            m_Bench.Record<BattleSoulPrototype>(10409).Kind = 40;
            m_Souls.AddSoul(1, 10409, 2);
            m_Souls.AddSoul(2, 10499, 3);
            BattleSoulBagWindow window = OpenBag();
            Assert.IsNull(m_Souls.GetSoul(2).SoulPrototype);

            m_Bench.Tap(CellOf(window.cells[0]).button);
            Assert.AreEqual(TextManager.PlaceholderPrefix + (BattleSoulPrototype.FirstKindText + 39), window.popup.kindLabel.text);
            Assert.AreEqual(1, TestLog.CountContaining(TextManager.MissingTextWarning, TestLog.Warning));
            m_Bench.Tap(CellOf(window.cells[1]).button);
            Assert.AreEqual("3", window.popup.levelLabel.text, "the level of a soul without its record");
            Assert.AreEqual("3", CellOf(window.cells[1]).levelLabel.text);

            m_Bench.Tap(window.listTabButton);
            BattleSoulListCell missing = window.cells[1].GetComponent<BattleSoulListCell>();
            Assert.AreEqual(new[] { "", "3" }, new[] { missing.attributeLabel.text, missing.levelLabel.text });
        }

        [Test]
        public void TheSoulWindowsGrid_IsBuiltOnce_HoweverOftenItRefreshes()
        {
            AddSouls(6);
            UIManager.Instance.OpenWindow(true, BattleSoulWindow.WindowType, new object[0]);
            BattleSoulWindow window = UIManager.Instance.GetWindow<BattleSoulWindow>(BattleSoulWindow.WindowType);

            window.Open((int)BattleSoulBagWindow.WindowType, m_Souls.GetSoul(2));
            window.Refresh();

            Assert.AreEqual(6, window.cells.Count);
            Assert.AreEqual(6, window.gridParent.transform.childCount);
            Assert.AreEqual(BattleSoulViews.GridPosition(5), window.cells[5].transform.localPosition);
            Assert.AreEqual(0.84866f, BattleSoulViews.GridPosition(5).y, 1e-4f, "the sixth soul starts the second row");
        }

        // In the town the bag opens at once; elsewhere the game goes to the
        // town first.
        [Test]
        public void TheMenusWayIn_GoesToTheTownFirst()
        {
            AddSouls(1);
            BattleSoulBagWindow.OpenFromMenu();
            Assert.AreEqual(SceneRegistry.TownScene, m_Bench.Main.SceneId);
            Assert.IsFalse(m_Bench.IsOpen(BattleSoulBagWindow.WindowType), "not before the town is ready");
            m_Bench.Main.OnSceneReady();
            Assert.IsTrue(m_Bench.IsOpen(BattleSoulBagWindow.WindowType));

            m_Bench.Close(BattleSoulBagWindow.WindowType);
            BattleSoulBagWindow.OpenFromMenu();
            Assert.IsTrue(m_Bench.IsOpen(BattleSoulBagWindow.WindowType));
        }
    }
}
