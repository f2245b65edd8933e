using System.Xml;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    // The guide mask (type 109) from the game's prefab description: the hole
    // it frames, the bubble, the tap it hands to the guide, and the guide
    // operation step that opens it and waits for that tap.
    [TestFixture]
    public class GuideMaskWindowTests
    {
        private WindowBench m_Bench;
        private FeatureManager420 m_Guide;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(GuideMaskWindow.WindowType);
            m_Guide = m_Bench.Manager<FeatureManager420>();
            m_Guide.guideReady = true;
            m_Bench.Posted.Watch(GuideNotice.Name);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private static GuideMaskSetup Hole(float x, float y, float width, float height)
        {
            GuideMaskSetup setup = new GuideMaskSetup();
            setup.highlightCentre = new Vector3(x, y, 0f);
            setup.highlightSize = new Vector2(width, height);
            setup.highlightEffect = false;
            return setup;
        }

        private GuideMaskWindow Open(GuideMaskSetup setup)
        {
            return m_Bench.Open<GuideMaskWindow>(GuideMaskWindow.WindowType, new object[] { setup });
        }

        private static Vector3 At(Component part)
        {
            return part.transform.localPosition;
        }

        [TestCase(true, 0.6f)]
        [TestCase(false, 0f)]
        public void TheMaskFramesTheHole_HalfSizesRoundedUp_DimOrInvisible(bool dim, float alpha)
        {
            GuideMaskSetup setup = Hole(10f, 20f, 101f, 40f);
            setup.dim = dim;
            GuideMaskWindow window = Open(setup);

            Assert.AreEqual(40f, At(window.maskTop).y);
            Assert.AreEqual(0f, At(window.maskBottom).y);
            Assert.AreEqual(new Vector3(-41f, 20f, 0f), At(window.maskLeft), "the half width 50.5 rounds up to 51");
            Assert.AreEqual(new Vector3(61f, 20f, 0f), At(window.maskRight));
            Assert.AreEqual(40f, window.maskLeft.transform.localScale.y);
            Assert.AreEqual(40f, window.maskRight.transform.localScale.y);
            Assert.AreEqual(window.maskLeft.transform.localScale.x, window.maskRight.transform.localScale.x);
            foreach (UISpriteWidget piece in new[] { window.maskTop, window.maskBottom, window.maskLeft, window.maskRight })
                Assert.AreEqual(alpha, piece.color.a, 1e-6f, piece.name);
            Assert.IsTrue(GameMain.Instance.guideShown);
            Assert.IsTrue(GameMain.Instance.guideWaiting, "the shown mask waits for the guide's tap");
            Assert.IsFalse(window.bubbleRoot.activeSelf, "no text: no bubble");
        }

        [Test]
        public void TheBubble_TakesItsHeightPlaceAndText_AndFacingAwayMirrorsIt()
        {
            GuideMaskSetup setup = Hole(0f, 0f, 50f, 50f);
            setup.textShown = true;
            setup.text = "Tap here";
            setup.textBoxHeight = 140f;
            setup.textBoxPosition = new Vector2(30f, -60f);
            setup.secondElementPosition = new Vector2(5f, 7f);
            setup.textFacing = false;
            GuideMaskWindow window = Open(setup);

            Assert.IsTrue(window.bubbleRoot.activeSelf);
            Assert.IsTrue(window.bubbleArrow.gameObject.activeSelf);
            Assert.AreEqual("Tap here", window.bubbleLabel.text);
            Assert.AreEqual(140f, window.bubbleBack.transform.localScale.y);
            Assert.AreEqual(20f, At(window.bubbleLabel).y, "half the 40 the background grew");
            Assert.AreEqual(new Vector3(30f, -60f, 0f), window.bubbleRoot.transform.localPosition);
            Assert.AreEqual(new Vector3(5f, 7f, 0f), At(window.bubbleArrow));
            Assert.AreEqual(180f, window.bubbleBack.transform.localEulerAngles.y, 1e-3f);
            Assert.AreEqual(180f, window.bubbleArrow.transform.localEulerAngles.y, 1e-3f);
        }

        [Test]
        public void OnAThreeByFourScreen_TheOffsetsAddUpOverTwoSteps()
        {
            m_Bench.Screen(768, 1024);
            GuideMaskSetup setup = Hole(0f, 0f, 10f, 10f);
            setup.screenOffsets = new float[] { 0f, 10f, 0f, 0f };
            GuideMaskWindow window = Open(setup);
            float start = window.rootWidget.transform.localPosition.y - 10f;
            window.ShowOperationGuide(setup);
            Assert.AreEqual(start + 20f, window.rootWidget.transform.localPosition.y);
        }

        [TestCase(false, 12, false)]
        [TestCase(true, 0, false)]
        [TestCase(true, 12, true)]
        public void ATap_IsHandedToTheGuide_OnlyWhenTappableWithAStep(bool tappable, int step, bool handed)
        {
            GuideMaskSetup setup = Hole(0f, 0f, 80f, 80f);
            setup.markerShown = tappable;
            setup.markerValue = step;
            GuideMaskWindow window = Open(setup);
            Assert.AreEqual(tappable, window.tapArea.activeSelf);
            window.OnTap(null, null, null, null);

            Assert.AreEqual(handed ? 1 : 0, m_Bench.Posted.Count(GuideNotice.Name));
            Assert.AreEqual(!handed, GameMain.Instance.guideWaiting);
            Assert.AreEqual(tappable && !handed, window.tapArea.activeSelf, "a handed tap hides the tap area");
            if (handed)
                Assert.AreEqual((EnumGuideEvent)12, m_Bench.Posted.Of(GuideNotice.Name)[0]);
        }

        [Test]
        public void TheTapGuide_ShowsTheBubbleOverTheTopPieceAlone_AndHidingClearsTheGuideFlag()
        {
            GuideMaskSetup setup = Hole(10f, 20f, 40f, 40f);
            setup.markerShown = true;
            setup.markerValue = 3;
            GuideMaskWindow window = Open(setup);
            Vector3 home = window.topHome;
            GuideTextSetup text = new GuideTextSetup();
            text.textShown = true;
            text.text = "Well done";
            window.ShowTapGuide(text);

            Assert.AreEqual(home, At(window.maskTop));
            Assert.IsTrue(window.maskTop.gameObject.activeSelf);
            Assert.IsFalse(window.maskBottom.gameObject.activeSelf);
            Assert.IsFalse(window.maskLeft.gameObject.activeSelf);
            Assert.IsFalse(window.maskRight.gameObject.activeSelf);
            Assert.IsFalse(window.tapArea.activeSelf, "no tap is handed on");
            Assert.AreEqual("Well done", window.bubbleLabel.text);
            window.OnTap(null, null, null, null);
            Assert.AreEqual(0, m_Bench.Posted.Count(GuideNotice.Name));

            m_Bench.Close(GuideMaskWindow.WindowType);
            Assert.IsFalse(GameMain.Instance.guideShown);
        }

        // The guide step's operation opens the real mask with its setup; the
        // player's tap on the hole is the guide event that ends the step.
        [Test]
        public void TheOperationStep_OpensTheMaskOverItsHole_AndEndsWithTheTap()
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml("<Do Mode=\"2\" Target=\"12\" MarkerShown=\"true\" Marker=\"12\" Centre=\"10,20,0\" " +
                             "Size=\"101,40\" Effect=\"false\" TextShown=\"true\" Text=\"Tap the hero\"/>");
            GuideOperationAction step = new GuideOperationAction();
            step.Init(document.DocumentElement);
            step.Start();

            GuideMaskWindow window = UIManager.Instance.GetWindow<GuideMaskWindow>(GuideMaskWindow.WindowType);
            Assert.IsNotNull(window, "the step opened the mask");
            Assert.AreSame(window, GuideWindows.FindGuideWindow());
            Assert.AreEqual(new Vector3(-41f, 20f, 0f), At(window.maskLeft));
            Assert.AreEqual("Tap the hero", window.bubbleLabel.text);
            Assert.AreEqual(EnumActionState.Running, step.State);

            m_Bench.Click(window.tapArea);
            Assert.AreEqual(EnumActionState.Running, step.State, "the step locks input for half a second");
            m_Bench.Wait(GuideOperationAction.InputLock + 0.1f);
            m_Bench.Click(window.tapArea);
            Assert.AreEqual(EnumActionState.Finished, step.State, "the tap ended the step");
            Assert.IsFalse(m_Bench.IsOpen(GuideMaskWindow.WindowType), "and the step closed the mask");
        }
    }
}
