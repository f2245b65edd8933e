using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Common
{
    // The views behind the window manager's message box, tip and result
    // popup, shown from their own prefabs; the screen-fit helpers, the clip
    // timer and the two animators.
    [TestFixture]
    public class PopupViewsTests
    {
        private WindowBench m_Bench;
        private readonly List<GameObject> m_Made = new List<GameObject>();

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            // The views themselves, not the bench's recorders.
            UIManager.Instance.setUpMessageBox = null;
            UIManager.Instance.showTipText = null;
            m_Bench.Grades();
        }

        [TearDown]
        public void StopBench()
        {
            foreach (GameObject made in m_Made)
            {
                if (made != null)
                    Object.DestroyImmediate(made);
            }
            m_Made.Clear();
            m_Bench.Dispose();
        }

        private GameObject Make(string name)
        {
            GameObject made = new GameObject(name);
            m_Made.Add(made);
            return made;
        }

        private void Click(GameObject button)
        {
            m_Bench.Wait(0.3125f);
            m_Bench.Click(button);
        }

        // A confirmation shows the OK and cancel pair, a message the single
        // OK; the close button answers as cancel in both.
        [TestCase(MessageBoxView.ConfirmKind, true, false)]
        [TestCase(MessageBoxView.MessageKind, false, true)]
        public void TheMessageBox_ShowsItsKindsButtons_AndCloseAnswersCancel(int kind, bool pair, bool single)
        {
            List<string> answers = new List<string>();
            UIManager.Instance.ShowMessageBox(kind, "Sure?", delegate { answers.Add("ok"); },
                                              delegate { answers.Add("cancel"); }, "extra");
            MessageBoxView view = UIManager.Instance.messageBox.GetComponent<MessageBoxView>();

            Assert.AreEqual("Sure?", view.messageLabel.text);
            Assert.AreEqual(pair, view.okPairButton.activeSelf);
            Assert.AreEqual(pair, view.cancelButton.activeSelf);
            Assert.AreEqual(single, view.okSingleButton.activeSelf);
            Assert.IsTrue(view.closeButton.activeSelf);

            Click(view.closeButton);
            CollectionAssert.AreEqual(new[] { "cancel" }, answers);
        }

        // A message wider than the box's plate wraps inside it: in one line
        // it ran past the plate's sides, over the captions of the window
        // under the box. Laid out in a real font at the sample dressing's
        // size (the bench's labels have none).
        [Test]
        public void ALongMessage_WrapsInsideTheMessageBoxsPlate()
        {
            const int FontSize = 26;
            const string Message = "Your bag is full: sell or salvage some equipment before you take more, " +
                                   "or expand the bag for more places";
            UIManager.Instance.ShowMessageBox(MessageBoxView.MessageKind, Message, null, null, null);
            MessageBoxView view = UIManager.Instance.messageBox.GetComponent<MessageBoxView>();
            Material material = new Material(Shader.Find("UIKit/Text"));
            Font dynamic = TestFonts.NewDynamicFont(TestFonts.DejaVuSans, "DejaVu Sans", FontSize, material);
            UIBitmapFont font = Make("Font").AddComponent<UIBitmapFont>();
            try
            {
                font.material = material;
                font.dynamicFont = dynamic;
                font.dynamicSize = FontSize;
                view.messageLabel.font = font;
                view.messageLabel.transform.localScale = new Vector3(FontSize, FontSize, 1f);
                m_Bench.Frames(2);

                Transform root = view.root.transform;
                Transform plate = root.Find("Plate");
                Assert.IsNotNull(plate, "the box's plate");
                Bounds text = UIMathUtil.CalculateRelativeBoundsTo(root, view.messageLabel.transform);
                Bounds under = UIMathUtil.CalculateRelativeBoundsTo(root, plate);
                Assert.Greater(text.size.y, 1.5f * FontSize, "more than one line");
                Assert.GreaterOrEqual(text.min.x, under.min.x, "inside the plate's left side");
                Assert.LessOrEqual(text.max.x, under.max.x, "inside the plate's right side");
            }
            finally
            {
                view.messageLabel.font = null;
                Object.DestroyImmediate(dynamic);
                Object.DestroyImmediate(material);
            }
        }

        [Test]
        public void TheMessageBoxsOk_AnswersOk()
        {
            List<object> extras = new List<object>();
            UIManager.Instance.ShowMessageBox(0, "Done", delegate(ButtonScript b, object v, object a1, object a2)
            {
                extras.Add(a1);
            }, null, "extra");
            Click(UIManager.Instance.messageBox.GetComponent<MessageBoxView>().okSingleButton);
            CollectionAssert.AreEqual(new object[] { "extra" }, extras);
        }

        [Test]
        public void TheTip_ShowsItsText_AndGoesWhenTold()
        {
            UIManager.Instance.ShowTip("A tip");
            TipView view = UIManager.Instance.tip.GetComponent<TipView>();
            Assert.AreEqual("A tip", view.tipLabel.text);
            view.DestroySelf();
            m_Bench.Frame();
            Assert.IsTrue(UIManager.Instance.tip == null);
        }

        // A tip nobody replaces leaves once its lifetime has passed, not
        // before: the frame that first draws it starts the count.
        [Test]
        public void TheTip_LeavesByItselfAfterItsLifetime()
        {
            UIManager.Instance.ShowTip("A tip");
            TipView view = UIManager.Instance.tip.GetComponent<TipView>();
            Assert.AreEqual(TipView.ShownSeconds, view.lifetime);
            view.lifetime = 60f;
            m_Bench.Frame();
            m_Bench.Frame();
            Assert.IsFalse(UIManager.Instance.tip == null, "up within its lifetime");
            view.lifetime = 0f;
            m_Bench.Frame();
            m_Bench.Frame();
            Assert.IsTrue(UIManager.Instance.tip == null, "gone after it");
        }

        // The lifetime runs on the real clock: a paused game, a newer tip
        // replacing an older one and a stalled frame each leave the tip up
        // its lifetime from the frame that first drew it, never longer than
        // one frame past it.
        [TestCase(0f, false, TestName = "TheTip_LeavesOnTime_WhileTheGameIsPaused")]
        [TestCase(1f, true, TestName = "TheTip_ThatReplacesAnother_LeavesOnItsOwnCount")]
        public void TheTip_LeavesOnTheRealClock(float timeScale, bool replaceFirst)
        {
            Time.timeScale = timeScale;
            UIManager.Instance.ShowTip("First");
            m_Bench.Frame();
            GameObject first = UIManager.Instance.tip;
            if (replaceFirst)
            {
                m_Bench.Wait(TipView.ShownSeconds - 0.5f);
                UIManager.Instance.ShowTip("Second");
                m_Bench.Frame();
                Assert.IsTrue(first == null, "the older tip goes as the newer comes");
            }
            GameObject shown = UIManager.Instance.tip;
            m_Bench.Wait(TipView.ShownSeconds - 0.25f);
            Assert.IsFalse(shown == null, "up within its lifetime");
            m_Bench.Wait(0.5f);
            Assert.IsTrue(shown == null, "gone once its lifetime has passed");
        }

        [Test]
        public void TheTip_LeavesInTheFirstFrameAfterAStall()
        {
            UIManager.Instance.ShowTip("Stalled");
            m_Bench.Frame();
            GameObject shown = UIManager.Instance.tip;
            TestFrames.AdvanceClock(10.0);
            m_Bench.Frame();
            m_Bench.Frame();
            Assert.IsTrue(shown == null);
        }

        // ---- The result popup.

        private ResultPopup ShowPopup(object first, object second)
        {
            m_Bench.RegisterPart(UIManager.ItemsTipPath);
            UIManager.Instance.ShowItemsTip(first, second);
            return UIManager.Instance.secondTip.GetComponent<ResultPopup>();
        }

        private static List<ResultPopupEntry> Entries(params string[] namesAndValues)
        {
            List<ResultPopupEntry> entries = new List<ResultPopupEntry>();
            for (int i = 0; i + 1 < namesAndValues.Length; i += 2)
                entries.Add(new ResultPopupEntry(namesAndValues[i], namesAndValues[i + 1]));
            return entries;
        }

        [Test]
        public void TheResultPopup_ShowsItsFirstPage_ThenItsSecond_ThenGoes()
        {
            ResultPopup popup = ShowPopup(Entries("Gold", "100", "Exp", "20"), Entries("Attack", "5%"));

            Assert.AreEqual(ResultPopup.FirstTitle, popup.titleLabel.text);
            Assert.AreEqual("G5Gold: G3100[-]\nG5Exp: G320[-]\n", popup.firstPageLabel.text);
            Assert.IsTrue(popup.firstPageLabel.gameObject.activeSelf);
            Assert.IsFalse(popup.secondPageLabel.gameObject.activeSelf);
            Assert.IsFalse(popup.isLastPage);

            Click(popup.transform.Find("Next").gameObject);
            Assert.AreEqual(ResultPopup.SecondTitle, popup.titleLabel.text);
            Assert.AreEqual("G5Attack: 5%\n", popup.secondPageLabel.text);
            Assert.IsTrue(popup.isLastPage);

            popup.Next();
            m_Bench.Frame();
            Assert.IsTrue(popup == null);
        }

        [Test]
        public void AnEmptyFirstPage_IsSkipped_AndWithBothEmptyNextCloses()
        {
            ResultPopup skipped = ShowPopup(Entries(), Entries("Attack", "5%"));
            Assert.AreEqual(ResultPopup.SecondTitle, skipped.titleLabel.text);
            Assert.IsTrue(skipped.isLastPage);

            ResultPopup empty = ShowPopup(Entries(), null);
            m_Bench.Frame();
            Assert.IsTrue(skipped == null, "a new popup replaces the earlier one");
            Assert.AreEqual(ResultPopup.FirstTitle, empty.titleLabel.text);
            Assert.AreEqual("", empty.firstPageLabel.text);
            empty.Next();
            m_Bench.Frame();
            Assert.IsTrue(empty == null);
        }

        [Test]
        public void TheBonusText_ShowsANegativeValueAsAPercentage()
        {
            m_Bench.Texts(100011, 100012);
            string text = ResultPopup.FormatBonusText(new Dictionary<int, float> { { 100011, -0.25f }, { 100012, 0.25f } });
            Assert.AreEqual("T100011 +-25%\nT100012 +0.25\n", text);
        }

        // ---- Screen fits.

        // On the design's own shape the widget grows only when its scale is
        // below the unit target; a wider screen grows it by the shapes' ratio.
        [TestCase(768, 1280, 640f, 1280f)]
        [TestCase(768, 1280, 1600f, 1600f)]
        [TestCase(768, 1024, 768f, 960f)]
        public void TheWidgetFit_GrowsOnlyWhatFallsShort(int width, int height, float scale, float fitted)
        {
            m_Bench.Screen(width, height);
            GameObject made = Make("Fitted");
            made.transform.localScale = new Vector3(scale, scale, 1f);
            made.AddComponent<UISpriteWidget>();
            made.AddComponent<WidgetScreenFit>();
            m_Bench.Frame();
            Assert.AreEqual(fitted, made.transform.localScale.x, 1e-2f);
            Assert.AreEqual(fitted, made.transform.localScale.y, 1e-2f);
        }

        [TestCase(720, 1280, 5f)]
        [TestCase(768, 1024, 5f)]
        [TestCase(640, 1280, 1.125f)]
        public void TheCameraFit_WidensOnlyANarrowerScreen(int width, int height, float size)
        {
            m_Bench.Screen(width, height);
            GameObject eye = Make("Eye");
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 5f;
            eye.AddComponent<CameraScreenFit>();
            m_Bench.Frame();
            Assert.AreEqual(size, camera.orthographicSize, 1e-4f);
        }

        // ---- The clip timer and the animators.

        [Test]
        public void WithoutAnimation_TheClipTimerFinishesAtOnce_AndKeepsPlaying()
        {
            ClipTimer timer = Make("Timer").AddComponent<ClipTimer>();
            m_Bench.Frames(2);
            Assert.IsTrue(timer.playing);
            Assert.IsTrue(timer.finished);
        }

        private SpriteFrameAnimator Animator(int frames, int interval, bool loop)
        {
            GameObject made = Make("Animated");
            SpriteFrameAnimator animator = made.AddComponent<SpriteFrameAnimator>();
            animator.sprite = made.AddComponent<UISpriteWidget>();
            animator.namePrefix = "fx_";
            animator.frameCount = frames;
            animator.interval = interval;
            animator.loop = loop;
            return animator;
        }

        [TestCase(0, 2)]
        [TestCase(3, 0)]
        public void AZeroIntervalOrFrameCount_FreezesTheSprite(int frames, int interval)
        {
            SpriteFrameAnimator animator = Animator(frames, interval, true);
            m_Bench.Frames(6);
            Assert.AreEqual(0, animator.frameIndex);
            Assert.AreEqual("", animator.sprite.spriteName);
        }

        // Three frames every second frame: frames 1, 2, then back to 0 after
        // six counted frames, when a run that does not loop hides and calls back.
        [Test]
        public void ARunThatDoesNotLoop_EndsOnItsFirstFrame_HidesAndCallsBackOnce()
        {
            SpriteFrameAnimator animator = Animator(3, 2, false);
            int calls = 0;
            animator.onFinished = () => calls++;
            List<string> shown = new List<string>();
            for (int frame = 0; frame < 6; frame++)
            {
                m_Bench.Frame();
                shown.Add(animator.sprite.spriteName);
            }
            CollectionAssert.AreEqual(new[] { "", "fx_1", "fx_1", "fx_2", "fx_2", "fx_0" }, shown);
            Assert.IsTrue(animator.finished);
            Assert.IsFalse(animator.gameObject.activeSelf);
            Assert.AreEqual(1, calls);

            animator.ResetAnimation();
            Assert.IsFalse(animator.finished);
        }

        // 1.15 and 1.30, then 1.19 down to 1.00 in twenty frames, keeping the
        // proportion of x to y; a zero y pulses with proportion 1.
        [TestCase(2f, 1f, 2f)]
        [TestCase(1f, 0f, 1f)]
        public void ThePulse_GrowsTwice_ThenShrinksForTwentyFrames(float x, float y, float ratio)
        {
            GameObject pulsed = Make("Pulsed");
            pulsed.transform.localScale = new Vector3(x, y, 1f);
            PulseScaleAnimator pulse = pulsed.AddComponent<PulseScaleAnimator>();
            pulse.target = pulsed.transform;
            List<float> scales = new List<float>();
            for (int frame = 0; frame < 23; frame++)
            {
                m_Bench.Frame();
                scales.Add(pulsed.transform.localScale.y);
            }
            Assert.AreEqual(1.15f, scales[0], 1e-5f);
            Assert.AreEqual(1.30f, scales[1], 1e-5f);
            Assert.AreEqual(1.19f, scales[2], 1e-5f);
            Assert.AreEqual(1.00f, scales[21], 1e-5f, "twenty frames down");
            Assert.AreEqual(1.15f, scales[22], 1e-5f, "and again");
            Assert.AreEqual(ratio * scales[22], pulsed.transform.localScale.x, 1e-4f);

            pulse.Restore();
            Assert.AreEqual(new Vector3(x, y, 1f), pulsed.transform.localScale);
        }
    }
}
