using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The guide's interactive actions against the real window manager and
    // notification centre: what completes an operation step, the wait for
    // the guide manager, the lock, the tap, the dialogue and window actions.
    [TestFixture]
    public class GuideWindowActionTests
    {
        private GuideScriptKit m_Kit;

        [SetUp]
        public void SetUp()
        {
            m_Kit = new GuideScriptKit();
            m_Kit.Guide.guideReady = true;
        }

        [TearDown]
        public void TearDown()
        {
            TestInput.SetMouseButton(0, false);
            m_Kit.Dispose();
        }

        private static GuideOperationAction Operation(string attributes)
        {
            return GuideScriptKit.Action<GuideOperationAction>(attributes);
        }

        private static void OpenWindow(int type)
        {
            UIManager.Instance.OpenSingleWindow((EnumUIType)type, null);
        }

        [Test]
        public void InModeOne_AnOpenedWindowListHoldingTheTarget_CompletesTheStep()
        {
            GuideOperationAction step = Operation("Mode=\"1\" Target=\"23\"");
            step.Start();
            Assert.IsTrue(GuideScriptKit.IsOpen(GuideWindows.GuideMask), "the guide shows");
            OpenWindow(30);
            Assert.IsFalse(step.done, "a list without 23 leaves it waiting");
            OpenWindow(23);
            Assert.IsTrue(step.done);
            Assert.AreEqual(EnumActionState.Finished, step.State);
            Assert.IsFalse(GuideScriptKit.IsOpen(GuideWindows.GuideMask), "the guide window closes");
        }

        [Test]
        public void ModeThreeCompletesOnTheClosedList_ModeTwoOnTheGuideEventOnly()
        {
            GuideOperationAction closing = Operation("Mode=\"3\" Target=\"40\"");
            GuideOperationAction guided = Operation("Mode=\"2\" Target=\"7\"");
            closing.Start();
            guided.Start();
            OpenWindow(40);
            Assert.IsFalse(closing.done);
            UIManager.Instance.CloseWindows(new[] { (EnumUIType)7 });
            Assert.IsFalse(closing.done);
            UIManager.Instance.CloseWindows(new[] { (EnumUIType)40 });
            Assert.IsTrue(closing.done);
            Assert.IsFalse(guided.done, "window lists do not complete a guide event step");
            GuideNotice.Post(this, EnumGuideEvent.ChestClaimed);
            Assert.IsFalse(guided.done);
            GuideNotice.Post(this, EnumGuideEvent.StageChosen);
            Assert.IsTrue(guided.done);
        }

        [TestCase(1, true)]
        [TestCase(2, false)]
        public void AWindowThatIsOpenAlready_CompletesTheStepDuringStart_ExceptInModeTwo(int mode, bool completes)
        {
            OpenWindow(40);
            GuideOperationAction step = Operation("Mode=\"" + mode + "\" Target=\"99\" Window=\"40\"");
            step.Start();
            Assert.AreEqual(completes, step.done);
            Assert.AreEqual(!completes, GuideScriptKit.IsOpen(GuideWindows.GuideMask));
        }

        [Test]
        public void WhileTheGuideIsNotReady_TheStepRetriesEachFrame_AndForcesItAfterHalfASecond()
        {
            m_Kit.Guide.guideReady = false;
            GuideOperationAction step = Operation("Mode=\"1\" Target=\"23\"");
            step.Start();
            Assert.IsTrue(step.deferred);
            Assert.IsFalse(GuideScriptKit.IsOpen(GuideWindows.GuideMask));
            for (int i = 0; i < 4; i++)
                m_Kit.Frame(0.1f);
            Assert.IsFalse(GuideScriptKit.IsOpen(GuideWindows.GuideMask), "0.4 s: still waiting");
            m_Kit.Frame(0.1f);
            m_Kit.Frame(0.1f);
            Assert.IsTrue(step.forced);
            Assert.IsTrue(m_Kit.Guide.guideReady, "the step made the guide ready");
            Assert.IsTrue(GuideScriptKit.IsOpen(GuideWindows.GuideMask));
            OpenWindow(23);
            Assert.IsTrue(step.done);
        }

        [Test]
        public void TheSkipCheck_CompletesAStepWhoseFormationSlotHoldsAHero_ButNeverForSlotZero()
        {
            m_Kit.Lineup.ReadLineup(new Dictionary<string, object>
            {
                { FeatureManager517.LineupSectionKey,
                  new Dictionary<string, object> { { FeatureManager517.LineupKey, new List<object> { 11L, 0L, 13L } } } }
            });
            GuideOperationAction slotZero = Operation("Mode=\"1\" Target=\"23\" SkipCheck=\"1\" Slot=\"0\"");
            GuideOperationAction emptySlot = Operation("Mode=\"1\" Target=\"23\" SkipCheck=\"1\" Slot=\"1\"");
            GuideOperationAction filledSlot = Operation("Mode=\"1\" Target=\"23\" SkipCheck=\"1\" Slot=\"2\"");
            slotZero.Start();
            emptySlot.Start();
            filledSlot.Start();
            Assert.IsFalse(slotZero.done);
            Assert.IsFalse(emptySlot.done);
            Assert.IsTrue(filledSlot.done);
            Assert.IsFalse(filledSlot.observing, "completed before any observer");
        }

        [Test]
        public void TheLock_IsRegisteredOnlyForANonEmptyList_AndTheInputIsLockedHalfASecond()
        {
            GuideOperationAction none = Operation("Mode=\"1\" Target=\"5\" GuideId=\"8\"");
            none.Start();
            Assert.IsNull(m_Kit.Guide.GetGuideLock(8, 5));
            GuideOperationAction locked = Operation("Mode=\"1\" Target=\"6\" GuideId=\"9\" Permitted=\"Start,Close\"");
            locked.Start();
            CollectionAssert.AreEqual(new[] { "Start", "Close" }, m_Kit.Guide.GetGuideLock(9, 6));
            Assert.AreEqual(9, GameMain.Instance.guide.guideId);
            Assert.IsTrue(GameMain.Instance.inputLocked);
            m_Kit.Frame(0.3f);
            m_Kit.Frame(0.3f);
            Assert.IsFalse(GameMain.Instance.inputLocked, "the lock lasts half a second");
        }

        [Test]
        public void AStoppedStep_HearsNoLaterNotification()
        {
            GuideOperationAction step = Operation("Mode=\"1\" Target=\"23\"");
            step.Start();
            step.Stop();
            OpenWindow(GuideWindows.GuideMask);
            OpenWindow(23);
            Assert.IsFalse(step.done);
            Assert.IsTrue(GuideScriptKit.IsOpen(GuideWindows.GuideMask), "a later guide window stays open");
        }

        [Test]
        public void TheOperationElement_IsReadIntoTheMaskSetup()
        {
            GuideOperationAction step = Operation(
                "Centre=\"1,2,3\" Size=\"40,20\" MarkerShown=\"TRUE\" Marker=\"4\" TextShown=\"true\" Text=\"Tap\" " +
                "TextFacing=\"false\" Offsets=\"1,2,3,4\" Dim=\"false\"");
            GuideMaskSetup setup = step.maskSetup;
            Assert.AreEqual(new NexilEngine.Vector3(1f, 2f, 3f), setup.highlightCentre);
            Assert.AreEqual(new NexilEngine.Vector2(40f, 20f), setup.highlightSize);
            Assert.AreEqual(4, setup.markerValue);
            Assert.AreEqual("Tap", setup.text);
            Assert.IsFalse(setup.textFacing);
            Assert.IsFalse(setup.dim);
            Assert.AreEqual(2, setup.scalingMode);
            CollectionAssert.AreEqual(new[] { 1f, 2f, 3f, 4f }, setup.screenOffsets);
            Assert.Throws<System.FormatException>(() => Operation("Dim=\"yes\""));
            Assert.Throws<System.IndexOutOfRangeException>(() => Operation("Centre=\"1,2\""));
        }

        [Test]
        public void TheTapStep_IgnoresItsDelay_AndEndsAtTheFirstPressAfterTheGuideShows()
        {
            m_Kit.Guide.guideReady = false;
            GuideTapAction tap = GuideScriptKit.Action<GuideTapAction>("Delay=\"0\" TextShown=\"true\" Text=\"Go\"");
            tap.Start();
            m_Kit.Frame(0.1f);
            m_Kit.Frame(0.1f);
            Assert.IsFalse(tap.shown);
            Assert.AreEqual(EnumActionState.Running, tap.State, "no countdown");
            m_Kit.Guide.guideReady = true;
            m_Kit.Frame(0.1f);
            Assert.IsTrue(tap.shown);
            Assert.IsTrue(GuideScriptKit.IsOpen(GuideWindows.GuideMask));
            TestInput.SetMouseButton(0, true);
            m_Kit.Frame(0.1f);
            Assert.AreEqual(EnumActionState.Finished, tap.State);
            Assert.IsFalse(GuideScriptKit.IsOpen(GuideWindows.GuideMask));
        }

        [Test]
        public void TheDialogue_WaitsForTheGuide_OpensWindow113WithItsValues_AndEndsWhenItCloses()
        {
            m_Kit.RecordingWindow(GuideWindows.DialogueWindow);
            m_Kit.Guide.guideReady = false;
            GuideDialogueAction dialogue = GuideScriptKit.Action<GuideDialogueAction>(
                "First=\"3\" Second=\"4\" Text1=\"a\" Text2=\"b\" Text3=\"c\"");
            GuideDialogueAction stopped = GuideScriptKit.Action<GuideDialogueAction>("First=\"9\"");
            stopped.Start();
            stopped.Stop();
            dialogue.Start();
            m_Kit.Frame(0.1f);
            Assert.IsFalse(GuideScriptKit.IsOpen(GuideWindows.DialogueWindow));
            m_Kit.Guide.guideReady = true;
            m_Kit.Frame(0.1f);
            CollectionAssert.AreEqual(new object[] { 3, 4, "a", "b", "c" }, GuideScriptKit.OpenedWith(GuideWindows.DialogueWindow));
            UIManager.Instance.CloseWindow((EnumUIType)40);
            Assert.AreEqual(EnumActionState.Running, dialogue.State);
            UIManager.Instance.CloseWindows(new[] { (EnumUIType)GuideWindows.DialogueWindow });
            Assert.AreEqual(EnumActionState.Finished, dialogue.State);
            Assert.AreEqual(EnumActionState.Stopped, stopped.State, "a stopped dialogue hears no later close");
        }

        [Test]
        public void OpenWindow_HandsItsValuesToAnOpenWindow_OrOpensItWithThem_AndFinishesAtOnce()
        {
            m_Kit.RecordingWindow(40);
            OpenWindowAction opening = GuideScriptKit.Action<OpenWindowAction>("Window=\"40\" Values=\"one,two,three\"");
            opening.Start();
            CollectionAssert.AreEqual(new object[] { "one", "two", "three" }, GuideScriptKit.OpenedWith(40));
            Assert.IsFalse(GameMain.Instance.IsUpdating(opening));
            Assert.IsTrue(m_Kit.Guide.secondSwitch);

            OpenWindowAction again = GuideScriptKit.Action<OpenWindowAction>("Window=\"40\" Values=\"x\"");
            again.Start();
            DataWindow window = UIManager.Instance.GetWindow<DataWindow>((EnumUIType)40);
            Assert.AreEqual(1, window.received.Count, "the open window is handed the values");
            CollectionAssert.AreEqual(new object[] { "x" }, (object[])window.received[0]);

            OpenWindowAction none = GuideScriptKit.Action<OpenWindowAction>("Window=\"0\"");
            bool finished = false;
            none.StateChanged += (a, s) => finished |= s == EnumActionState.Finished;
            none.Start();
            m_Kit.Frame(0.1f);
            Assert.IsFalse(finished, "type 0 never finishes");
            none.Stop();
        }

        [Test]
        public void HideWindow_DeactivatesAnOpenWindow_AndDoesNothingForOneThatIsNot()
        {
            m_Kit.RecordingWindow(40);
            UIManager.Instance.OpenWindow(false, (EnumUIType)40, null);
            GuideScriptKit.Action<HideWindowAction>("Window=\"41\"").Start();
            HideWindowAction hide = GuideScriptKit.Action<HideWindowAction>("Window=\"40\"");
            hide.Start();
            Assert.IsFalse(UIManager.Instance.GetWindowObject((EnumUIType)40).activeSelf);
            Assert.AreEqual(0f, hide.delay);
            Assert.IsFalse(hide.Blocking, "the base attributes are not read");
        }
    
        // ---- the exclusive window and the event waits ----

        [Test]
        public void OpenWindowExclusive_OpensWindowOneAlone_AndStaysUntilItsGroupStops()
        {
            m_Kit.RecordingWindow(1);
            OpenWindow(40);
            OpenWindowExclusiveAction open = GuideScriptKit.Action<OpenWindowExclusiveAction>("Delay=\"10\"");

            open.Start();
            m_Kit.Frame(0.05f);
            m_Kit.Frame(0.05f);

            Assert.IsTrue(GuideScriptKit.IsOpen(1));
            Assert.IsFalse(GuideScriptKit.IsOpen(40), "the others are closed");
            CollectionAssert.IsEmpty(GuideScriptKit.OpenedWith(1));
            Assert.AreEqual(EnumActionState.Running, open.State, "its delay never ends it");
            open.Stop();
            Assert.IsFalse(m_Kit.Main.Main.IsUpdating(open));
        }

        [Test]
        public void WaitGameEvent_AWindowAlreadyOpen_EndsItAtOnce_AndAWindowEventCountsOnlyAtTheGuidesValue()
        {
            OpenWindow(40);
            WaitGameEventAction open = GuideScriptKit.Action<WaitGameEventAction>("Event=\"1\" Value=\"40\"");
            int finished = 0;
            open.StateChanged += (a, state) => finished += state == EnumActionState.Finished ? 1 : 0;
            open.Start();
            Assert.Greater(finished, 0, "window 40 is open already: it finishes inside its start");
            Assert.IsFalse(m_Kit.Main.Main.IsUpdating(open));

            m_Kit.Guide.guideReady = false;
            WaitGameEventAction closed = GuideScriptKit.Action<WaitGameEventAction>("Event=\"3\" Value=\"40\" GuideValue=\"5\"");
            closed.Start();
            UIManager.Instance.CloseWindows(new[] { (EnumUIType)40 });
            Assert.AreEqual(EnumActionState.Running, closed.State, "the guide is not at 5 yet");
            GameMain.Instance.guide.guideValue = 5;
            NotificationCenter.Instance.PostNotification(WaitNotificationAction.WaitNotification, this, null);
            Assert.IsTrue(closed.matched);
            OpenWindow(30);
            UIManager.Instance.CloseWindows(new[] { (EnumUIType)30 });
            Assert.AreEqual(EnumActionState.Running, closed.State, "another window's close");
            OpenWindow(40);
            UIManager.Instance.CloseWindows(new[] { (EnumUIType)40 });
            Assert.AreEqual(EnumActionState.Finished, closed.State);
            GameMain.Instance.guide.guideValue = 0;
        }

        [Test]
        public void WaitGameEvent_TheGuideEvent_EndsItOnItsValueOnly()
        {
            WaitGameEventAction guided = GuideScriptKit.Action<WaitGameEventAction>("Event=\"4\" Value=\"7\" Delay=\"1\"");
            guided.Start();
            m_Kit.Frame(0.05f);
            GuideNotice.Post(this, (EnumGuideEvent)6);
            Assert.AreEqual(EnumActionState.Running, guided.State, "neither its delay nor another event");
            GuideNotice.Post(this, (EnumGuideEvent)7);
            Assert.AreEqual(EnumActionState.Finished, guided.State);
        }
}
}
