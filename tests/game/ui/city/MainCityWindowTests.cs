using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.City
{
    // The hub's life: where its panels wait after a battle and how they slide
    // home, the input locks, the tap effect, the challenge notice and the
    // function menu's tween.
    [TestFixture]
    public class MainCityWindowTests
    {
        private const int BattleScene = 10101001;
        private const float Near = 0.01f;

        private CityBench m_City;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_City = new CityBench();
            m_Bench = m_City.bench;
            TimeHelper.Release();
        }

        [TearDown]
        public void StopBench()
        {
            TestInput.Reset();
            SceneRegistry.Instance.Unregister(BattleScene);
            TimeHelper.Release();
            m_City.Dispose();
        }

        // The city entered from a fight, through the scene changes the game makes.
        private void ComeBackFromABattle()
        {
            SceneRegistry.Instance.Register(BattleScene, SceneRegistry.BattleSceneName, null, null);
            m_Bench.Main.ChangeSceneByState(BattleScene);
            m_Bench.Frames(2);
            m_Bench.Main.ChangeSceneByState(SceneRegistry.TownScene);
            m_Bench.Frames(2);
        }

        // In the bench's short frames, so that the tweens' steps and delays
        // land within the time.
        private void Run(float seconds)
        {
            m_Bench.Frames((int)System.Math.Ceiling(seconds / WindowBench.FrameSeconds));
        }

        private static void AssertAt(GameObject panel, float x, float y)
        {
            Vector3 place = panel.transform.localPosition;
            Assert.AreEqual(x, place.x, Near, panel.name + " x");
            Assert.AreEqual(y, place.y, Near, panel.name + " y");
        }

        [Test]
        public void BackFromABattle_ThePanelsWaitOffScreen_SlideHome_AndTheInputStaysLockedASecondLonger()
        {
            ComeBackFromABattle();
            MainCityWindow hub = m_City.OpenHub();
            AssertAt(hub.panelLeft, -500f, 0f);
            AssertAt(hub.panelRight, 500f, 0f);
            AssertAt(hub.panelMiddle, 0f, 0f);
            AssertAt(hub.panelBottom, 0f, -500f);
            AssertAt(hub.panelTop, 0f, 100f);
            m_Bench.Wait(0.5f);

            hub.PlaySlideIn();
            Assert.IsTrue(m_Bench.Main.inputLocked);
            Assert.AreEqual(5, Tweener.runningTweens.Count);
            Run(MainCityWindow.SlideDelay + MainCityWindow.SlideDuration + 0.1f);
            AssertAt(hub.panelLeft, 0f, 0f);
            AssertAt(hub.panelRight, 0f, 0f);
            AssertAt(hub.panelMiddle, 0f, -200f);
            AssertAt(hub.panelBottom, 0f, -560f);
            AssertAt(hub.panelTop, 0f, 560f);
            Assert.IsTrue(m_Bench.Main.inputLocked, "locked until a second after the top panel arrived");
            Run(MainCityWindow.AfterSlideDelay);
            Assert.IsFalse(m_Bench.Main.inputLocked);
        }

        // The city's scene opens the hub and, back from a fight, slides it in.
        [Test]
        public void BackFromABattle_TheCityScene_SlidesTheHubIn()
        {
            ComeBackFromABattle();
            MainScene scene = new MainScene();
            scene.Start();
            MainCityWindow hub = UIManager.Instance.GetWindow<MainCityWindow>(MainCityWindow.WindowType);
            Assert.IsNotNull(hub);
            Assert.IsTrue(m_Bench.Main.inputLocked);
            Run(MainCityWindow.SlideDelay + MainCityWindow.SlideDuration + MainCityWindow.AfterSlideDelay + 0.2f);
            AssertAt(hub.panelLeft, 0f, 0f);
            AssertAt(hub.panelTop, 0f, 560f);
            Assert.IsFalse(m_Bench.Main.inputLocked);
            scene.Release();
        }

        [Test]
        public void NotBackFromABattle_ThePanelsStay_AndALaterSlideInTakesThemToZeroHomes()
        {
            MainCityWindow hub = m_City.OpenHub();
            AssertAt(hub.panelMiddle, 0f, -200f);
            AssertAt(hub.panelBottom, 0f, -560f);
            AssertAt(hub.panelTop, 0f, 560f);
            hub.panelLeft.transform.localPosition = new Vector3(-40f, 0f, 0f);

            hub.PlaySlideIn();
            Run(MainCityWindow.SlideDelay + MainCityWindow.SlideDuration + 0.1f);
            AssertAt(hub.panelLeft, 0f, 0f);
            AssertAt(hub.panelRight, 0f, 0f);
            AssertAt(hub.panelMiddle, 0f, 0f);
            AssertAt(hub.panelBottom, 0f, 0f);
            AssertAt(hub.panelTop, 0f, 0f);
        }

        // The pop-up after the slide-in opens only when it waits and neither
        // the scene, nor the tutorial, nor the scene's kind holds it back.
        [TestCase(true, false, false, 0, true)]
        [TestCase(false, false, false, 0, false)]
        [TestCase(true, true, false, 0, false)]
        [TestCase(true, false, true, 0, false)]
        [TestCase(true, false, false, 1, false)]
        [TestCase(true, false, false, 2, true)]
        public void AfterTheSlideIn_ThePopUpOpensOnlyWhenNothingHoldsItBack(bool pending, bool sceneBusy,
                                                                           bool tutorialBusy, int sceneKind,
                                                                           bool opens)
        {
            bool waiting = pending;
            MainCityHooks.PopupPending = () => waiting;
            MainCityHooks.ClearPopup = () => waiting = false;
            m_Bench.Main.battleBusy = sceneBusy;
            OfferHooks.TutorialBusy = () => tutorialBusy;
            OfferHooks.SceneKind = () => sceneKind;
            MainCityWindow hub = m_City.OpenHub();
            m_Bench.Wait(0.5f);

            hub.AfterSlideIn();

            Assert.AreEqual(opens, m_Bench.IsOpen(MainCityWindow.AfterBattlePopupType));
            Assert.AreEqual(pending && !opens, waiting, "cleared only when it opened");
            Assert.IsFalse(m_Bench.Main.inputLocked);
        }

        [Test]
        public void EveryRefresh_LocksTheInputForAThirdOfASecond()
        {
            m_City.OpenHub();
            Assert.IsTrue(m_Bench.Main.inputLocked);
            m_Bench.Wait(0.25f);
            Assert.IsTrue(m_Bench.Main.inputLocked);
            m_Bench.Wait(0.1f);
            Assert.IsFalse(m_Bench.Main.inputLocked);
        }

        // Closed in the middle of its slide-in, the hub would otherwise leave
        // every button of the game dead.
        [Test]
        public void ClosedDuringTheSlideIn_TheHubReleasesTheInputLock()
        {
            MainCityWindow hub = m_City.OpenHub();
            m_Bench.Wait(0.5f);
            hub.PlaySlideIn();
            m_Bench.Wait(0.5f);

            UIManager.Instance.CloseWindow(MainCityWindow.WindowType);
            m_Bench.Wait(2f);

            Assert.IsFalse(m_Bench.Main.inputLocked);
        }

        [Test]
        public void ATap_WithNoOtherWindowOpen_PlaysTheTapEffect_AndBehindAWindowNone()
        {
            MainCityWindow hub = m_City.OpenHub();
            TestInput.SetMouseButton(0, true);
            m_Bench.Frame();
            Assert.IsTrue(hub.touchEffectPlayed);
            TestInput.SetMouseButton(0, false);
            m_Bench.Frame();
            Assert.IsFalse(hub.touchEffectPlayed, "only in the frame the button went down");

            m_Bench.Open<RecordingWindow>(EnumUIType.Window7, new object[0]);
            TestInput.SetMouseButton(0, true);
            m_Bench.Frame();
            Assert.IsFalse(hub.touchEffectPlayed);
            TestInput.SetMouseButton(0, false);

            UIManager.Instance.CloseAllWindows();
            TestInput.SetMouseButton(0, true);
            m_Bench.Frame();
            Assert.IsTrue(hub.touchEffectPlayed);
        }

        // The challenge schedule's notice is there once its start has passed,
        // never twice, and goes as soon as the start lies ahead again.
        [Test]
        public void TheChallengeNotice_FollowsTheScheduleStart()
        {
            ChallengeEventManager challenge = m_Bench.Manager<ChallengeEventManager>();
            challenge.schedule = new ChallengeEventSchedule(new Dictionary<string, object>
            {
                { ChallengeEventSchedule.TimeKey, 5000L }
            });
            TimeHelper.Instance.SetServerTime(10000);
            m_City.OpenHub();
            m_Bench.Frames(3);

            List<NoticeData> notices = NoticeManager.Instance.GetNotices(MainCityWindow.ChallengeNotice);
            Assert.IsNotNull(notices);
            Assert.AreEqual(1, notices.Count);
            Assert.AreEqual(MainCityWindow.ChallengeNoticeId, notices[0].Id);

            challenge.schedule.time = 60000;
            m_Bench.Frame();
            Assert.IsNull(NoticeManager.Instance.GetNotices(MainCityWindow.ChallengeNotice));
        }

        [Test]
        public void TheMenu_GrowsFromNothingInAFifthOfASecond_WithTheCityTouchesOff()
        {
            MainCityWindow hub = m_City.OpenHub();
            Assert.IsFalse(hub.functionMenuPanel.activeSelf);
            Assert.IsFalse(hub.functionMenuBackdrop.activeSelf);

            m_City.Click(hub.functionMenuButton);
            Assert.IsTrue(hub.menuExpanded);
            Assert.IsFalse(SceneTouchController.SceneTouchEnabled);
            Assert.IsTrue(hub.functionMenuPanel.activeSelf);
            Assert.IsTrue(hub.functionMenuBackdrop.activeSelf);
            Assert.AreEqual(Vector3.zero, hub.functionMenuPanel.transform.localScale);
            Assert.AreEqual(1, Tweener.Count(hub.functionMenuPanel, Tweener.Kind.Scale));
            Run(MainCityWindow.MenuTweenDuration + 0.1f);
            Assert.AreEqual(1f, hub.functionMenuPanel.transform.localScale.x, Near);

            // The backdrop collapses it; the panel hides when it gets to nothing.
            m_City.Click(hub.functionMenuBackdrop);
            Assert.IsFalse(hub.menuExpanded);
            Assert.IsTrue(SceneTouchController.SceneTouchEnabled);
            Assert.IsFalse(hub.functionMenuBackdrop.activeSelf);
            Assert.IsTrue(hub.functionMenuPanel.activeSelf);
            Run(MainCityWindow.MenuTweenDuration + 0.1f);
            Assert.IsFalse(hub.functionMenuPanel.activeSelf);
        }

        [Test]
        public void TappingTheMenuDuringACollapse_ReplacesThatTween_AndExpandsFromNothing()
        {
            MainCityWindow hub = m_City.OpenHub();
            m_City.Click(hub.functionMenuButton);
            Run(MainCityWindow.MenuTweenDuration + 0.1f);
            hub.ToggleFunctionMenu();
            m_Bench.Frames(2);
            Assert.Greater(hub.functionMenuPanel.transform.localScale.x, 0f);

            hub.ToggleFunctionMenu();
            Assert.AreEqual(Vector3.zero, hub.functionMenuPanel.transform.localScale);
            m_Bench.Frame();
            Assert.AreEqual(1, Tweener.Count(hub.functionMenuPanel, Tweener.Kind.Scale), "the collapse is gone");
            Run(MainCityWindow.MenuTweenDuration + 0.1f);
            Assert.IsTrue(hub.functionMenuPanel.activeSelf, "the collapse's end never hid it");
            Assert.AreEqual(1f, hub.functionMenuPanel.transform.localScale.x, Near);
        }
    }
}
