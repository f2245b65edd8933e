using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.UI
{
    [TestFixture]
    public class BaseWindowTests : WindowFixture
    {
        // A copy of the prefab once it is an asset, as the manager makes one.
        private RecordingWindow Instantiate(RecordingWindow prefab)
        {
            TestPrefabs.Register("tests/windows/" + prefab.name, prefab.gameObject);
            GameObject copy = Keep((GameObject)Object.Instantiate(prefab.gameObject));
            return copy.GetComponent<RecordingWindow>();
        }

        [Test]
        public void Lifecycle_WakesShowingOpensSilentlyAndFinishesOneFrameLater()
        {
            RecordingWindow window = Instantiate(TestPrefabs.New<RecordingWindow>("Lifecycle"));
            // Created is the constructor's state, so waking announces only Showing.
            Assert.AreEqual(new[] { "0:Awake", "0:state 1>2", "0:OnBeforeShow", "0:OnAfterShow" }, TakeCalls());

            window.Open("data");
            Assert.AreEqual(new[] { "0:SetShown data" }, TakeCalls());
            Assert.AreEqual(BaseWindow.Showing, window.State);

            Frame();
            List<string> calls = TakeCalls();
            Assert.AreEqual(new[] { "0:OnShowFinished", "0:state 2>3" }, calls.GetRange(0, 2));
            Assert.AreEqual(BaseWindow.Shown, window.State);

            Frame();
            Assert.AreEqual(new[] { "0:OnUpdate 0.25" }, TakeCalls());
        }

        [Test]
        public void Close_AnnouncesClosingThenHiddenPlaysTheCloseSoundAndGoesAtTheFrameEnd()
        {
            RecordingWindow window = Instantiate(TestPrefabs.New<RecordingWindow>("Closing"));
            window.Open(null);
            Frame();
            TakeCalls();
            sounds.Clear();

            window.Close();
            Assert.AreEqual(new[] { "0:state 3>5", "0:state 5>0", "0:OnBeforeHide", "0:OnAfterHide" }, TakeCalls());
            Assert.AreEqual(new[] { BaseWindow.CloseSoundId }, sounds.ToArray());
            Assert.IsTrue(window != null, "destruction waits for the end of the frame");

            Frame();
            Assert.IsTrue(window == null);
            // OnDestroy's SetHidden finds the window hidden already: nothing more.
            Assert.IsEmpty(TakeCalls());
        }

        [TestCase(false, TestName = "WindowHiddenInItsOpeningFrame_NeverFinishesItsShowNorUpdates")]
        [TestCase(true, TestName = "WindowClosedInItsOpeningFrame_NeverFinishesItsShowNorUpdates")]
        public void WindowLeavingShowingBeforeTheNextFrame_NeverFinishesItsShow(bool close)
        {
            RecordingWindow window = Instantiate(TestPrefabs.New<RecordingWindow>("Left"));
            window.Open(null);
            if (close)
                window.Close();
            else
                window.Hide();
            TakeCalls();

            Frame();
            Frame();
            Assert.IsFalse(TakeCalls().Exists(call => call.Contains("OnShowFinished") || call.Contains("OnUpdate")));
            if (!close)
                Assert.AreEqual(BaseWindow.Hidden, window.State);
        }

        [Test]
        public void OnUpdate_RunsOnlyWhenShownWithTheScaledFrameTime()
        {
            RecordingWindow window = Instantiate(TestPrefabs.New<RecordingWindow>("Updating"));
            Frame();
            Assert.IsFalse(TakeCalls().Exists(call => call.Contains("OnUpdate")), "Showing gets no update");

            window.Open(null);
            Frame();
            TakeCalls();
            Time.timeScale = 0.5f;
            Frame();
            Assert.AreEqual(new[] { "0:OnUpdate 0.125" }, TakeCalls());

            window.SetState(BaseWindow.Closing);
            TakeCalls();
            Frame();
            Assert.IsEmpty(TakeCalls());
        }

        [Test]
        public void SetState_ToItsOwnValueAnnouncesNothing()
        {
            RecordingWindow window = Instantiate(TestPrefabs.New<RecordingWindow>("Same"));
            int heard = 0;
            window.StateChanged += delegate { heard++; };
            window.SetState(BaseWindow.Showing);
            window.SetShown(null);
            Assert.AreEqual(0, heard);
            window.SetState(BaseWindow.Hidden);
            Assert.AreEqual(1, heard);
        }

        // The root's scale at once, and the one tween launched on it.
        private static Hashtable PopTween(RecordingWindow window, out Vector3 startScale)
        {
            startScale = window.rootWidget.transform.localScale;
            Assert.AreEqual(1, Tweener.runningTweens.Count);
            return Tweener.runningTweens[0];
        }

        private RecordingWindow PopupWindow(bool useScreenAdapter)
        {
            RecordingWindow prefab = TestPrefabs.New<RecordingWindow>("Popup");
            GameObject root = new GameObject("Root");
            root.transform.parent = prefab.transform;
            prefab.rootWidget = root.transform;
            prefab.popupOnOpen = true;
            prefab.useScreenAdapter = useScreenAdapter;
            RecordingWindow window = Instantiate(prefab);
            Frame();
            return window;
        }

        [Test]
        public void Start_PopsTheRootFromItsStartScaleLocallyAfterTheDelay()
        {
            RecordingWindow window = PopupWindow(false);
            Vector3 start;
            Hashtable tween = PopTween(window, out start);
            Assert.AreEqual(new Vector3(0.6f, 0.6f, 0.6f), start);
            Assert.AreSame(window.rootWidget.gameObject, tween[Tweener.Key.Target]);
            Assert.AreEqual(new Vector3(1f, 1f, 1f), tween[Tweener.Key.Scale]);
            Assert.AreEqual(true, tween[Tweener.Key.Local]);
            Assert.AreEqual(0.05f, (float)tween[Tweener.Key.Delay]);
            Assert.AreEqual(0.3f, (float)tween[Tweener.Key.Duration]);
        }

        [TestCase(720, 1280, 0.6f, 1f, TestName = "Pop_AtTheDesignAspect_KeepsItsScales")]
        [TestCase(768, 1024, 0.8f, 1.3333334f, TestName = "Pop_OnAWiderScreen_WidensBothXScales")]
        public void Pop_DividesTheXScalesByTheAdapterScale(int width, int height, float startX, float endX)
        {
            TestScreen.SetSize(width, height);
            try
            {
                RecordingWindow window = PopupWindow(true);
                Vector3 start;
                Hashtable tween = PopTween(window, out start);
                Assert.AreEqual(startX, start.x, 1e-6f);
                Assert.AreEqual(0.6f, start.y);
                Vector3 end = (Vector3)tween[Tweener.Key.Scale];
                Assert.AreEqual(endX, end.x, 1e-6f);
                Assert.AreEqual(1f, end.y);
            }
            finally
            {
                TestScreen.SetSize(720, 1280);
            }
        }

        [Test]
        public void Awake_AttachesTheScreenAdapterOnlyToAWindowWithARoot()
        {
            RecordingWindow bare = Instantiate(TestPrefabs.New<RecordingWindow>("Bare"));
            RecordingWindow rooted = PopupWindow(true);
            RecordingWindow unadapted = PopupWindow(false);
            Assert.IsNull(bare.GetComponent<ScreenAdapter>());
            Assert.IsNotNull(rooted.GetComponent<ScreenAdapter>());
            Assert.IsNull(unadapted.GetComponent<ScreenAdapter>(), "the window's own flag holds it back");
            Assert.IsFalse(bare.popupOnOpen);
            Assert.AreEqual(2, Tweener.runningTweens.Count, "only the rooted windows pop");
        }
    }
}
