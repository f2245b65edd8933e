using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Draw
{
    // The draw scene: a draw answered through the response intake readies
    // the draw's pool, the scene's stage reveals the heroes on the draw
    // window's cards, and the result panel draws again through the draw
    // manager's requests.
    [TestFixture]
    public class HeroDrawSceneTests
    {
        private const int FirstHero = 50001;
        private const string ModelPath = "Models/Heroes/DrawModel";
        private const string StarEffectPath = "Effects/Test/StarPop";
        // The star effect's lifetime in ms (plus the runner's margin).
        private const float StarLifetime = 100f;
        private const float StarSeconds = 0.25f;

        private WindowBench m_Bench;
        private HeroDrawManager m_Draws;
        private List<int> m_Scenes;
        private List<object[]> m_GoneTo;
        private WindowScene545 m_Scene;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.Texts(BuyHeroWindow.NoTicketTip);
            m_Bench.RegisterWindow(BuyHeroWindow.WindowType);
            m_Bench.RegisterPart(BuyHeroWindow.CardPrefabPath);
            m_Bench.RegisterPart(HeroDrawStage.PrefabPath);
            foreach (string name in HeroDrawStage.EffectNames)
                m_Bench.RegisterPart(HeroDrawStage.EffectPath(name));
            m_Bench.RegisterRecording((EnumUIType)BuyHeroWindow.HeroInfoWindow);
            m_Bench.RegisterRecording((EnumUIType)HeroDrawStage.GuideWindow);
            m_Bench.Register(ModelPath, Model());
            m_Bench.Register(StarEffectPath, m_Bench.Build.Root("StarPop"));
            PlacementPrototype star = m_Bench.Record<PlacementPrototype>(GradeStarRow.StarEffect);
            star.ObjectName = StarEffectPath;
            star.PlacementFactor = StarLifetime;
            m_Bench.Manager<HeroManager>().capacity = 50;
            m_Bench.Manager<BagManager>();
            m_Draws = m_Bench.Manager<HeroDrawManager>();
            m_Bench.Requests.Catch(HeroDrawManager.DrawRequest);
            m_Scenes = new List<int>();
            m_GoneTo = new List<object[]>();
            // The draw scene's level, as the scene change would load it.
            m_Draws.changeSceneByState = delegate(int scene)
            {
                m_Scenes.Add(scene);
                m_Scene = new WindowScene545();
                m_Scene.Start();
            };
            DrawWindowHooks.GoToScene = (scene, window, closeOthers, data) =>
                m_GoneTo.Add(new object[] { scene, window, closeOthers, data });
        }

        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            if (m_Scene != null)
                m_Scene.Release();
            HeroDrawPresentation.Release();
            EventStateHooks.Reset();
            DrawWindowHooks.Reset();
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "exceptions logged");
        }

        // A hero model with its idle clip.
        private GameObject Model()
        {
            GameObject model = m_Bench.Build.Root("DrawModel");
            Animation clips = model.AddComponent<Animation>();
            AnimationClip idle = new AnimationClip();
            idle.name = HeroDrawStage.IdleClip;
            idle.SetCurve("", typeof(Transform), "localPosition.y", AnimationCurve.Linear(0f, 0f, 1f, 0f));
            clips.AddClip(idle, HeroDrawStage.IdleClip);
            return model;
        }

        // Heroes FirstHero, FirstHero + 1, ... of the grades, all with the model.
        private void Heroes(params int[] grades)
        {
            for (int i = 0; i < grades.Length; i++)
            {
                HeroPrototype hero = m_Bench.Record<HeroPrototype>(FirstHero + i);
                hero.Name = "Hero" + i;
                hero.Grade = grades[i];
                hero.ModelName = ModelPath;
                hero.Icon = "hero_icon_" + i;
                hero.SecondIcon = "hero_frame_" + i;
            }
        }

        private static Dictionary<string, object> Drawn(int count)
        {
            List<object> goods = new List<object>();
            for (int i = 0; i < count; i++)
                goods.Add(new Dictionary<string, object>
                {
                    { GoodsBean.ConfigIdKey, (FirstHero + i).ToString() }, { GoodsBean.CountKey, "1" },
                });
            return new Dictionary<string, object> { { GoodsLists.RewardListKey, goods } };
        }

        // A draw of the kind sent as the recruit hall sends it (again 0), its
        // answer with the first heroes, the scene's first frame.
        private BuyHeroWindow DrawFromTheHall(int kind, int heroes)
        {
            Assert.IsTrue(m_Draws.Draw(0, kind));
            m_Bench.Requests.Answer(m_Bench.Requests.Last(HeroDrawManager.DrawRequest), Drawn(heroes));
            m_Bench.Frame();
            m_Bench.Frame();
            return UIManager.Instance.GetWindow<BuyHeroWindow>(BuyHeroWindow.WindowType);
        }

        // Frames of the bench's length: the stage's invokes run no later
        // than one short frame after they are due.
        private void Run(float seconds)
        {
            m_Bench.Frames((int)System.Math.Ceiling(seconds / WindowBench.FrameSeconds));
        }

        private int SoundCount(int id)
        {
            return m_Bench.Sounds.FindAll(s => s == id).Count;
        }

        private static List<GameObject> Models()
        {
            List<GameObject> models = new List<GameObject>();
            foreach (GameObject made in HeroDrawStage.Instance.spawned)
            {
                if (made != null && made.GetComponent<Animation>() != null)
                    models.Add(made);
            }
            return models;
        }

        // ---- The presentation.

        [Test]
        public void ATenDraw_RevealsItsHeroesInListOrderAtTheTenSlots_WithAllStarsAtOnce_ThenItsPanel()
        {
            Heroes(1, 2, 3, 4, 5, 6, 1, 2, 3, 4);
            BuyHeroWindow window = DrawFromTheHall(4, 10);

            CollectionAssert.AreEqual(new[] { HeroDrawManager.DrawScene }, m_Scenes);
            HeroDrawStage stage = HeroDrawStage.Instance;
            Assert.IsNotNull(stage);
            Assert.IsNotNull(window);
            Assert.AreSame(window, stage.window);
            Assert.IsTrue(stage.tenStage.activeSelf);
            Assert.IsFalse(stage.singleStage.activeSelf);
            // The draw's pool was readied under the main behaviour before the scene.
            Assert.IsNotNull(m_Bench.Main.transform.Find(HeroDrawManager.PresentationName));
            Assert.AreEqual(1, SoundCount(HeroDrawStage.OpenSound));
            Assert.AreEqual(0, Models().Count);

            // Each hero: its opening, 0.3 s later its reveal, 0.1 s later the next.
            Run(0.25f);
            Assert.IsFalse(window.tenCards[0].activeSelf, "the reveal waits 0.3 s");
            Run(0.125f);
            Assert.IsTrue(window.tenCards[0].activeSelf);
            Assert.IsFalse(window.tenCards[1].activeSelf);
            Assert.IsTrue(window.tierBGroup.activeSelf, "the panel and its way out from the first hero on");
            Run(6f);

            // The heroes stand on their cards as pictures: no model covers
            // the row of cards below them.
            Assert.AreEqual(0, Models().Count);
            for (int i = 0; i < 10; i++)
            {
                GradeStarRow card = window.tenCards[i].GetComponent<GradeStarRow>();
                Assert.IsTrue(card.gameObject.activeSelf);
                Assert.AreEqual("hero_icon_" + i, card.icon.spriteName, "card " + i);
                Assert.AreEqual("hero_frame_" + i, card.frame.spriteName, "card " + i);
                int grade = (i % 6) + 1;
                Assert.AreEqual("G" + grade + "Hero" + i, card.nameLabel.text);
                for (int s = 0; s < card.stars.Length; s++)
                {
                    Assert.AreEqual(s < grade, card.stars[s].gameObject.activeSelf, "card " + i + " star " + s);
                    Assert.AreEqual(s < grade, card.stars[s].enabled && card.stars[s].gameObject.activeSelf);
                }
            }
            Assert.AreEqual(10, SoundCount(HeroDrawStage.OpenSound));
            Assert.AreEqual(0, SoundCount(GradeStarRow.StarSound));
            Assert.IsFalse(window.singleCard.activeSelf);
            Assert.IsTrue(window.tierBGroup.activeSelf);
            Assert.IsFalse(window.heroInfoButton3.activeSelf);
            Assert.AreEqual(BuyHeroWindow.TenText, window.tenLabel.text);
        }

        [Test]
        public void ASingleDraw_PopsItsStarsOneAfterAnother_EachBehindTheStarEffect()
        {
            Heroes(3);
            BuyHeroWindow window = DrawFromTheHall(2, 1);
            Run(0.375f);
            GradeStarRow card = window.singleCard.GetComponent<GradeStarRow>();

            Assert.IsTrue(card.gameObject.activeSelf);
            Assert.AreEqual(BuyHeroWindow.SingleCardScale, card.transform.localScale.x, 1e-5f);
            Assert.AreEqual(1, card.shownCount);
            Assert.IsTrue(card.stars[0].gameObject.activeSelf);
            Assert.IsFalse(card.stars[0].enabled, "the star waits under its effect");
            Assert.IsFalse(card.stars[1].gameObject.activeSelf);
            Assert.AreEqual(1, SoundCount(GradeStarRow.StarSound));

            Run(StarSeconds);
            Assert.IsTrue(card.stars[0].enabled);
            Assert.IsFalse(card.stars[1].enabled);
            Assert.AreEqual(2, card.shownCount);

            Run(StarSeconds * 3);
            Assert.AreEqual(3, card.shownCount);
            for (int s = 0; s < card.stars.Length; s++)
                Assert.AreEqual(s < 3, card.stars[s].gameObject.activeSelf && card.stars[s].enabled, "star " + s);
            Assert.AreEqual(3, SoundCount(GradeStarRow.StarSound));
            Assert.IsTrue(window.tierAGroup.activeSelf);
            Assert.AreEqual(BuyHeroWindow.TierAText, window.tierALabel.text);
        }

        [Test]
        public void HidingTheWindow_StopsTheSingleCardsStars()
        {
            Heroes(5);
            BuyHeroWindow window = DrawFromTheHall(2, 1);
            Run(0.375f);
            GradeStarRow card = window.singleCard.GetComponent<GradeStarRow>();
            Assert.AreEqual(1, card.shownCount);

            window.Hide();
            Run(StarSeconds * 3);

            Assert.IsTrue(card.stopped);
            Assert.AreEqual(1, card.shownCount);
            Assert.AreEqual(1, SoundCount(GradeStarRow.StarSound));
        }

        [Test]
        public void AnEmptyResult_ShowsThePanelWithoutAReveal()
        {
            BuyHeroWindow window = DrawFromTheHall(2, 0);
            Run(1f);

            Assert.IsTrue(window.tierAGroup.activeSelf);
            Assert.AreEqual(0, SoundCount(HeroDrawStage.OpenSound));
            Assert.AreEqual(0, HeroDrawStage.Instance.spawned.Count);
            Assert.IsFalse(window.singleCard.activeSelf);
        }

        // A draw again from the panel is answered on the open scene: the
        // stage shows the new result in place of the last one.
        [Test]
        public void ARepeatDrawsAnswer_ShowsTheNewResultOnTheOpenStage()
        {
            Heroes(2, 4);
            BuyHeroWindow window = DrawFromTheHall(4, 1);
            Run(1f);
            Assert.AreEqual("G2Hero0", window.tenCards[0].GetComponent<GradeStarRow>().nameLabel.text);

            m_Bench.Click(window.tenAgainButton);
            Notification again = m_Bench.Requests.Last(HeroDrawManager.DrawRequest);
            Assert.AreEqual(2, m_Bench.Requests.Count(HeroDrawManager.DrawRequest));
            Assert.AreEqual(1, again.GetParam(Notification.ContextKey));
            Assert.AreEqual(4, again.GetParam(HeroDrawManager.KindKey));
            m_Bench.Requests.Answer(again, Drawn(2));
            m_Bench.Frame();
            Run(1f);

            CollectionAssert.AreEqual(new[] { HeroDrawManager.DrawScene }, m_Scenes, "no second scene change");
            Assert.AreEqual(FirstHero + 1, HeroDrawStage.Instance.currentHero.Id);
            Assert.AreEqual("G4Hero1", window.tenCards[1].GetComponent<GradeStarRow>().nameLabel.text);
        }

        // Heroes come only from the server's answer: a refused answer adds
        // none and leaves the hall, and an answer naming goods that are no
        // records draws nothing of them.
        [TestCase(1, false, TestName = "ARefusedAnswer_DrawsNothing")]
        [TestCase(0, true, TestName = "AForgedAnswer_DrawsOnlyItsRecords")]
        public void TheDrawnHeroesComeOnlyFromTheAnswer(int result, bool entersScene)
        {
            Heroes(2);
            Assert.IsTrue(m_Draws.Draw(0, 2));
            Dictionary<string, object> data = Drawn(1);
            ((List<object>)data[GoodsLists.RewardListKey]).Add(new Dictionary<string, object>
            {
                { GoodsBean.ConfigIdKey, "99999999" }, { GoodsBean.CountKey, "5" },
            });
            m_Bench.Requests.Answer(m_Bench.Requests.Last(HeroDrawManager.DrawRequest), result, data);
            m_Bench.Frame();
            m_Bench.Frame();

            Assert.AreEqual(entersScene ? 1 : 0, m_Scenes.Count);
            Assert.AreEqual(entersScene ? 1 : 0, m_Draws.drawnHeroes.Count);
            if (entersScene)
                Assert.AreEqual(FirstHero, m_Draws.drawnHeroes[0].Id);
            Assert.IsFalse(m_Bench.IsOpen(BuyHeroWindow.WindowType) && !entersScene);
        }

        // After a ten-draw only, a running guide of the two draw guides opens its window.
        [TestCase(4, 1105002, "1", true)]
        [TestCase(4, 1105004, "2", true)]
        [TestCase(4, 1105003, "1", false)]
        [TestCase(2, 1105002, "1", false)]
        public void TheDrawGuide(int kind, int group, string step, bool opened)
        {
            FeatureManager420 guide = m_Bench.Manager<FeatureManager420>();
            guide.ApplyLoginData(new Dictionary<string, object>
            {
                { FeatureManager420.GroupKey, group }, { FeatureManager420.StepKey, step },
            });
            Heroes(1);
            DrawFromTheHall(kind, 1);
            Run(1f);

            Assert.AreEqual(opened, m_Bench.IsOpen((EnumUIType)HeroDrawStage.GuideWindow));
        }

        // ---- The panels and their buttons.

        private BuyHeroWindow OpenPanel(int kind)
        {
            m_Draws.SetBuyHeroType(kind);
            BuyHeroWindow window = m_Bench.Open<BuyHeroWindow>(BuyHeroWindow.WindowType, new object[0]);
            m_Bench.Frame();
            window.ShowResultPanel();
            return window;
        }

        // The second event panel's draw asks the event manager for the paid
        // event draw, answered in place; with the hero list full it only tips.
        [TestCase(50, 1)]
        [TestCase(0, 0)]
        public void TheEventDraw_AsksForThePaidEventDrawInPlace(int capacity, int sent)
        {
            m_Bench.Manager<FeatureManager446>();
            ManagerRegistry.Instance.GetManager<HeroManager>().capacity = capacity;
            m_Bench.Requests.Catch(FeatureManager446.DrawRequest);
            m_Bench.Texts(FeatureManager446.HeroListFullText);
            BuyHeroWindow window = OpenPanel(6);

            m_Bench.Tap(window.eventDrawButton);

            Assert.AreEqual(sent, m_Bench.Requests.Count(FeatureManager446.DrawRequest));
            if (sent == 0)
            {
                Assert.AreEqual(new[] { WindowText.Text(FeatureManager446.HeroListFullText) }, m_Bench.Tips.ToArray());
                return;
            }
            Notification draw = m_Bench.Requests.Last(FeatureManager446.DrawRequest);
            Assert.AreEqual(BuyHeroWindow.PaidEventDraw, draw.GetParam(FeatureManager446.DrawKindKey));
            Assert.AreEqual(BuyHeroWindow.InPlaceDraw, draw.GetParam(Notification.ContextKey));
        }

        private static GameObject[] Groups(BuyHeroWindow window)
        {
            return new[] { window.ticketGroup, window.tierAGroup, window.tierBGroup, window.eventGroupA,
                           window.eventGroupB };
        }

        // The group each kind shows (index into Groups; -1 none).
        [TestCase(1, 0)]
        [TestCase(2, 1)]
        [TestCase(8, 1)]
        [TestCase(3, 2)]
        [TestCase(9, 2)]
        [TestCase(4, 2)]
        [TestCase(5, 3)]
        [TestCase(6, 4)]
        [TestCase(7, -1)]
        [TestCase(12, -1)]
        public void EachKindShowsItsPanel(int kind, int group)
        {
            BuyHeroWindow window = OpenPanel(kind);
            GameObject[] groups = Groups(window);
            for (int i = 0; i < groups.Length; i++)
                Assert.AreEqual(i == group, groups[i].activeSelf, "group " + i);
            // Only a panel that counts shows the count badge (a second tier
            // at 0 counts nothing; the event's cycle stands at 10 to go).
            Assert.AreEqual(kind == 6, window.countBack.activeSelf, "the count badge");
            Assert.AreEqual(kind == 6, window.countLabel.gameObject.activeSelf, "the count");
        }

        // Kinds 3 and 9: the second tier's count hides at 0, the bonus mark
        // follows its free flag.
        [TestCase(0, 0, false, false)]
        [TestCase(4, 1, true, true)]
        [TestCase(7, 0, true, false)]
        public void TheSecondTiersCountAndBonus(int count, int free, bool countShown, bool bonus)
        {
            m_Draws.thirdValue = count;
            m_Draws.secondValue = free;
            BuyHeroWindow window = OpenPanel(3);

            Assert.AreEqual(countShown, window.countLabel.gameObject.activeSelf);
            Assert.AreEqual(countShown, window.countBack.activeSelf);
            if (countShown)
                Assert.AreEqual(count.ToString(), window.countLabel.text);
            Assert.AreEqual(bonus, window.bonusMark.activeSelf);
            Assert.IsTrue(window.heroInfoButton3.activeSelf);
        }

        // Kind 6: the draws left to the guaranteed one of every 11, hidden
        // when the next draw starts a new cycle.
        [TestCase(0, "10")]
        [TestCase(9, "1")]
        [TestCase(10, null)]
        [TestCase(21, null)]
        [TestCase(11, "10")]
        public void TheActivityDrawsCount(int drawCounter, string shown)
        {
            OfficialEventsManager events = m_Bench.Manager<OfficialEventsManager>();
            events.storedValue = drawCounter;
            events.quad = new EventQuad { first = 1, second = 7, third = 8, fourth = 9 };
            BuyHeroWindow window = OpenPanel(6);

            Assert.AreEqual(shown != null, window.countLabel.gameObject.activeSelf);
            if (shown != null)
                Assert.AreEqual(shown, window.countLabel.text);
            Assert.IsTrue(window.eventStateOn.activeSelf);
            Assert.IsFalse(window.eventStateOff.activeSelf);
            Assert.IsTrue(window.bonusMark.activeSelf);
            CollectionAssert.AreEqual(new[] { "7", "8", "9" },
                                      new[] { window.eventLabel1.text, window.eventLabel2.text, window.eventLabel3.text });
        }

        // The again buttons draw the kind their tier's state picks, as a
        // repeat (again 1); without tickets the ticket draw only tips.
        [TestCase(1, 0, 0, -1, 1, TestName = "Tickets_DrawKind1")]
        [TestCase(2, 1, 0, 5, 2, TestName = "TierA_FreeFlag_DrawsKind2")]
        [TestCase(2, 0, 0, -1, 2, TestName = "TierA_NoCountdown_DrawsKind2")]
        [TestCase(2, 0, 0, 5, 8, TestName = "TierA_Counting_DrawsKind8")]
        [TestCase(3, 0, 1, 5, 3, TestName = "TierB_FreeFlag_DrawsKind3")]
        [TestCase(3, 0, 0, 5, 9, TestName = "TierB_Counting_DrawsKind9")]
        public void TheAgainButtons(int panel, int firstFree, int secondFree, int timer, int sent)
        {
            m_Bench.Manager<BagManager>();
            BuyHeroWindow window = OpenPanel(panel);
            window.ticketCount = 3;
            m_Draws.firstValue = firstFree;
            m_Draws.secondValue = secondFree;
            m_Draws.firstTimerId = timer;
            m_Draws.secondTimerId = timer;
            GameObject button = panel == 1 ? window.ticketAgainButton
                                : panel == 2 ? window.tierAAgainButton : window.tierBAgainButton;

            m_Bench.Click(button);

            Notification request = m_Bench.Requests.Last(HeroDrawManager.DrawRequest);
            Assert.IsNotNull(request);
            Assert.AreEqual(1, request.GetParam(Notification.ContextKey));
            Assert.AreEqual(sent, request.GetParam(HeroDrawManager.KindKey));
            m_Draws.firstTimerId = -1;
            m_Draws.secondTimerId = -1;
        }

        [Test]
        public void WithoutTickets_TheTicketDrawTipsAndSendsNothing()
        {
            BuyHeroWindow window = OpenPanel(1);
            Assert.AreEqual(0, window.ticketCount);
            Assert.AreEqual("0", window.ticketCountLabel.text);

            m_Bench.Click(window.ticketAgainButton);

            CollectionAssert.AreEqual(new[] { "T" + BuyHeroWindow.NoTicketTip }, m_Bench.Tips);
            Assert.AreEqual(0, m_Bench.Requests.Count(HeroDrawManager.DrawRequest));
        }

        [Test]
        public void Leaving_ReleasesTheDrawsPool_AndReturnsToTheRecruitHall()
        {
            Heroes(2);
            BuyHeroWindow window = DrawFromTheHall(2, 1);
            Run(1f);
            Assert.IsTrue(PoolRegistry.Groups.Contains(HeroDrawStage.PoolName));

            m_Bench.Click(window.closeButton2);

            Assert.IsNull(m_Bench.Main.transform.Find(HeroDrawManager.PresentationName));
            Assert.IsFalse(PoolRegistry.Groups.Contains(HeroDrawStage.PoolName));
            Assert.IsFalse(HeroDrawStage.Instance.singleStage.activeSelf);
            Assert.AreEqual(1, m_GoneTo.Count);
            Assert.AreEqual(new object[] { SceneRegistry.TownScene, BuyHeroWindow.ReturnWindow, false },
                            new[] { m_GoneTo[0][0], m_GoneTo[0][1], m_GoneTo[0][2] });
            Assert.AreEqual(0, ((object[])m_GoneTo[0][3]).Length);
        }

        [Test]
        public void TheEventShop_LeavesForTheEventsWindowsShopPage()
        {
            BuyHeroWindow window = OpenPanel(5);

            m_Bench.Click(window.eventShopButtonA);

            Assert.AreEqual(BuyHeroWindow.EventsWindow, m_GoneTo[0][1]);
            CollectionAssert.AreEqual(new object[] { BuyHeroWindow.EventsShopPage }, (object[])m_GoneTo[0][3]);
        }

        [Test]
        public void HeroInfo_OpensTheHeroWindow()
        {
            Heroes(2);
            BuyHeroWindow window = DrawFromTheHall(2, 1);
            Run(1f);

            m_Bench.Click(window.heroInfoButton2);

            Assert.IsTrue(m_Bench.IsOpen((EnumUIType)BuyHeroWindow.HeroInfoWindow));
            Assert.IsTrue(m_Bench.IsOpen(BuyHeroWindow.WindowType));
        }
    }
}
