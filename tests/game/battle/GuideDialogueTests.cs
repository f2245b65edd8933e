using System.Collections.Generic;
using System.Xml;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The tutorial's dialogues: the dialogue action opens the guide window
    // (type 29) from the game's prefab description, hands it its texts and
    // ends when the player has read them; the window's two pointers, the
    // speaker and the battle unit's, as the player sees and taps them.
    [TestFixture]
    public class GuideDialogueTests
    {
        private const int LeadId = 41;
        private const int LeadRecord = 3101;
        private const int SpeakerRecord = 3102;

        private WindowBench m_Bench;
        private BattleSceneWorld m_World;
        private BattleScene m_Scene;
        private readonly List<GameObject> m_Made = new List<GameObject>();

        [SetUp]
        public void SetUp()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(GuideWindow.WindowType);
            m_Bench.RegisterPart(GuideWindow.DialogPointerPath);
            m_Bench.RegisterPart(GuideWindow.UnitPointerPath);
            m_Bench.RegisterRecording((EnumUIType)BattleScene.BattleWindowId);
        }

        [TearDown]
        public void TearDown()
        {
            if (m_World != null)
            {
                GameMain.Instance.SceneObject = null;
                m_World.Dispose();
                m_World = null;
            }
            foreach (GameObject made in m_Made)
                if (made != null)
                    Object.DestroyImmediate(made);
            m_Made.Clear();
            CameraManager.Clear();
            SkillActionHooks.Reset();
            m_Bench.Dispose();
        }

        // Idle units in slots 1 and 2 (the player's, slot 2 their lead) and 7
        // to 9 (the enemies').
        private void StartBattle()
        {
            m_World = new BattleSceneWorld();
            m_World.AddWave(BattleSceneWorld.Idler(0, 0), BattleSceneWorld.Idler(0, 1), BattleSceneWorld.Idler(0, 2));
            m_World.Source.SideOne.Add(BattleSceneWorld.Idler(1, 0));
            TableUnitInfo lead = BattleSceneWorld.Idler(1, 1);
            lead.Kind = 1;
            m_World.Source.SideOne.Add(lead);
            m_Scene = m_World.Start(new BattleScene());
            GameMain.Instance.SceneObject = m_Scene;
        }

        private static DialogueAction Dialogue(string attributes)
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml("<Do Kind=\"DialogueAction\" Wait=\"1\" " + attributes + "/>");
            DialogueAction action = new DialogueAction();
            action.Init(document.DocumentElement);
            return action;
        }

        private GuideWindow OpenWindow(bool extra, GuideStep step)
        {
            DialogueAction open = Dialogue("Mode=\"0\" Window=\"" + (extra ? 1 : 0) + "\"");
            open.owner = step;
            Assert.IsTrue(StartHearingFinish(open), "opening goes on at once");
            Assert.IsFalse(GameMain.Instance.IsUpdating(open));
            m_Bench.Frame();
            GuideWindow window = UIManager.Instance.GetWindow<GuideWindow>(GuideWindow.WindowType);
            Assert.IsNotNull(window);
            return window;
        }

        // An action that ends inside its start still reads Running after it;
        // its finish is heard, as its group hears it: once.
        private static bool StartHearingFinish(DialogueAction action)
        {
            bool finished = false;
            action.StateChanged += (a, s) => finished |= s == EnumActionState.Finished;
            action.Start();
            return finished;
        }

        private static string Shown(UITextWidget label)
        {
            return label.gameObject.activeSelf ? label.text : null;
        }

        [Test]
        public void ASpeakersThreeTexts_ShowOnePerTap_AndTheTapAfterTheLastEndsTheDialogueOnce()
        {
            StartBattle();
            UIManager.Instance.OpenWindow(false, (EnumUIType)BattleScene.BattleWindowId, null);
            m_Bench.Record<HeroPrototype>(SpeakerRecord).Name = "Marshal";
            GuideWindow window = OpenWindow(false, null);
            Assert.AreEqual(true, m_Scene.GetProperty(DialogueAction.DialogueProperty).Value, "a dialogue is up");
            Assert.IsFalse(UIManager.Instance.GetWindowObject((EnumUIType)BattleScene.BattleWindowId).activeSelf,
                           "the battle's window makes room");

            DialogueAction talk = Dialogue("Mode=\"1\" Lines=\"one|two|three\" Tip=\"1\" Side=\"1\" Speaker=\"" +
                                           SpeakerRecord + "\"");
            int finished = 0;
            ActionStateChangedHandler once = null;
            once = (a, s) =>
            {
                if (s != EnumActionState.Finished)
                    return;
                finished++;
                talk.StateChanged -= once;
            };
            talk.StateChanged += once;
            talk.Start();
            GuidePointer pointer = window.dialogPointer;
            Assert.IsTrue(pointer.gameObject.activeSelf);
            Assert.AreEqual(new Vector3(GuideWindow.DialogPointerX, 387.6979f, 0f), pointer.transform.localPosition);
            Assert.AreEqual("Marshal", Shown(pointer.nameLabels[1]));
            Assert.IsFalse(pointer.nameLabels[0].gameObject.activeSelf, "only the speaking side");
            Assert.AreEqual("one", Shown(pointer.textLabels[1]));

            m_Bench.Tap(window.continueButton);
            Assert.AreEqual("two", Shown(pointer.textLabels[1]));
            m_Bench.Tap(window.continueButton);
            Assert.AreEqual("three", Shown(pointer.textLabels[1]));
            Assert.AreEqual(0, finished);
            m_Bench.Tap(window.continueButton);
            Assert.AreEqual(1, finished);
            Assert.AreEqual(EnumActionState.Finished, talk.State);
            Assert.IsFalse(pointer.gameObject.activeSelf, "the pointers go");
            Assert.IsFalse(GameMain.Instance.IsUpdating(talk));
            Assert.IsTrue(m_Bench.IsOpen(GuideWindow.WindowType), "the window stays for the next dialogue");
            m_Bench.Tap(window.continueButton);
            Assert.AreEqual(1, finished, "a tap after the end finishes nothing more");

            DialogueAction close = Dialogue("Mode=\"2\"");
            Assert.IsTrue(StartHearingFinish(close));
            Assert.IsFalse(m_Bench.IsOpen(GuideWindow.WindowType));
            Assert.AreEqual(false, m_Scene.GetProperty(DialogueAction.DialogueProperty).Value);
            Assert.IsTrue(UIManager.Instance.GetWindowObject((EnumUIType)BattleScene.BattleWindowId).activeSelf);
        }

        // The lead hero speaks with the player's stored name; another record
        // with its own; a record the tables lack speaks without either.
        [TestCase(GuidePointer.LeadSpeaker, "lead_face", "Ayla")]
        [TestCase(SpeakerRecord, "marshal_face", "Marshal")]
        [TestCase(999999, "", "")]
        public void TheSpeaker_ShowsThePortraitAndName_OfTheLeadOrTheRecord(int speaker, string icon, string name)
        {
            m_Bench.Record<HeroPrototype>(LeadRecord).Icon = "lead_face";
            HeroPrototype marshal = m_Bench.Record<HeroPrototype>(SpeakerRecord);
            marshal.Icon = "marshal_face";
            marshal.Name = "Marshal";
            HeroManager heroes = m_Bench.Manager<HeroManager>();
            heroes.heroes[LeadId] = new HeroItemData(LeadId, 10, 0, 0, LeadRecord, null);
            heroes.leadHeroId = LeadId;
            m_Bench.Attribute(PlayerAttributeStore.PlayerName, "Ayla");
            GuideWindow window = OpenWindow(false, null);

            Dialogue("Mode=\"1\" Lines=\"Hello, {player}.\" Side=\"0\" Speaker=\"" + speaker + "\"").Start();
            GuidePointer pointer = window.dialogPointer;
            Assert.AreEqual(name, Shown(pointer.nameLabels[0]));
            Assert.IsTrue(pointer.sprites[0].gameObject.activeSelf);
            Assert.AreEqual(icon, pointer.sprites[0].spriteName ?? "");
            Assert.IsTrue(pointer.sideObjectsA[0].gameObject.activeSelf);
            Assert.IsTrue(pointer.sideObjectsB[0].gameObject.activeSelf);
            Assert.IsFalse(pointer.sideObjectsB[1].gameObject.activeSelf);
            Assert.AreEqual("Hello, Ayla.", Shown(pointer.textLabels[0]), "the token is the player's name");
        }

        [Test]
        public void AUnitsDialogue_WaitsForThePointersTap_TapsBeforeItUseUpTexts_AndThePointerFollowsTheUnit()
        {
            StartBattle();
            GuideWindow window = OpenWindow(false, null);
            DialogueAction talk = Dialogue("Mode=\"3\" Lines=\"a|b|c|d\" Unit=\"8\" Name=\"Scout\"");
            talk.Start();
            GuidePointer pointer = window.unitPointer;
            Assert.IsTrue(pointer.gameObject.activeSelf);
            Assert.AreEqual(8, pointer.slot);
            Assert.AreEqual(GuidePointer.UnitMode, pointer.mode);
            Assert.AreEqual("a", pointer.text);
            Assert.IsTrue(pointer.introStarted);
            Assert.IsFalse(pointer.bubbleReady);
            GameObject unit = ScriptUnits.Find(m_Scene, 8).GameObject;
            Assert.AreSame(unit, window.target);
            Assert.AreSame(unit, pointer.target);

            m_Bench.Tap(window.continueButton);
            Assert.AreEqual(EnumActionState.Running, talk.State, "ignored before the pointer was tapped");
            Assert.AreEqual(2, talk.script.position, "but it used up a text");

            m_Bench.Click(pointer.gameObject);
            Assert.IsTrue(pointer.sprites[0].gameObject.activeSelf, "the bubble pops in");
            Assert.AreEqual("guide_bubble_e", pointer.sprites[0].spriteName);
            Assert.AreEqual(new Vector3(0f, -5.7f, 0f), pointer.textLabels[0].transform.localPosition, "below the unit");
            m_Bench.Wait(0.2f);
            Assert.IsTrue(pointer.bubbleReady);
            Assert.AreEqual(Vector3.one, pointer.transform.localScale);
            Assert.AreEqual("a", Shown(pointer.textLabels[0]), "the first text in the bubble");

            m_Bench.Tap(window.continueButton);
            Assert.AreEqual("c", Shown(pointer.textLabels[0]), "b went to the early tap");
            Vector3 before = pointer.transform.position;
            unit.transform.position += new Vector3(3f, 0f, 0f);
            m_Bench.Frame();
            Assert.AreEqual(before.x + 3f, pointer.transform.position.x, 1e-3f, "the pointer follows the unit");
            Assert.AreEqual(pointer.transform.position.x - window.slotOffsets[7].x * Scale(pointer.transform),
                            unit.transform.position.x, 1e-3f, "over the unit, by the slot's offset");
            Assert.AreEqual(pointer.companion.transform.position.x -
                            pointer.companionOffsets[7].x * Scale(pointer.companion.transform),
                            unit.transform.position.x, 1e-3f, "and so does its companion, by its own offset");

            m_Bench.Tap(window.continueButton);
            Assert.AreEqual("d", Shown(pointer.textLabels[0]));
            m_Bench.Tap(window.continueButton);
            Assert.AreEqual(EnumActionState.Finished, talk.State);
            Assert.IsFalse(pointer.gameObject.activeSelf);
        }

        // World units per local unit along x, under the window's scaled root.
        private static float Scale(Transform part)
        {
            return part.parent != null ? part.parent.lossyScale.x : 1f;
        }

        [Test]
        public void TheLeadsSlot_IsTheSlotOfTheSidesLead_AndAUnitDialogueWithoutItsUnitEndsAtOnce()
        {
            StartBattle();
            GuideWindow window = OpenWindow(false, null);
            DialogueAction missing = Dialogue("Mode=\"3\" Lines=\"a\" Unit=\"12\"");
            Assert.IsTrue(StartHearingFinish(missing), "slot 12 is empty");
            Assert.IsFalse(window.unitPointer.gameObject.activeSelf);
            Assert.AreEqual(1, TestLog.CountContaining(GuideWindow.NoUnitText + "12", TestLog.Warning));

            DialogueAction toLead = Dialogue("Mode=\"3\" Lines=\"a\" Unit=\"-2\"");
            toLead.Start();
            Assert.AreEqual(EnumActionState.Running, toLead.State);
            Assert.AreEqual(2, toLead.script.unitKey, "the lead stands in slot 2");
            Assert.AreEqual(2, window.unitPointer.slot);
            Assert.AreSame(ScriptUnits.Find(m_Scene, 2).GameObject, window.target);
        }

        // The unit pointer's bubble by slot: sprites A, B, C for the player's
        // slots, D, E, F for the enemies', the text above or below.
        [TestCase(1, "guide_bubble_a", 5.7f)]
        [TestCase(4, "guide_bubble_a", 5.7f)]
        [TestCase(6, "guide_bubble_c", 5.7f)]
        [TestCase(7, "guide_bubble_d", -5.7f)]
        [TestCase(12, "guide_bubble_f", -5.7f)]
        public void TheBubble_TakesItsSlotsSpriteScaleAndTextPlace(int slot, string sprite, float textY)
        {
            GuidePointer pointer = m_Bench.Instantiate<GuidePointer>(GuideWindow.UnitPointerPath);
            pointer.mode = GuidePointer.UnitMode;
            pointer.slot = slot;
            pointer.text = "hi";
            pointer.OnClick();
            Assert.AreEqual(sprite, pointer.sprites[0].spriteName);
            Assert.AreEqual(GuidePointer.BubbleScale, pointer.sprites[0].transform.localScale);
            Assert.AreEqual(new Vector3(0f, textY, 0f), pointer.textLabels[0].transform.localPosition);
            Assert.AreEqual("", pointer.textLabels[0].text, "empty until it popped in");
            m_Bench.Wait(0.2f);
            Assert.AreEqual("hi", pointer.textLabels[0].text);
            pointer.OnClick();
            Assert.IsNotNull(pointer.GetComponent<UIScaleTween>(), "a second tap pops it in again");
            Assert.AreEqual("", pointer.textLabels[0].text);
            m_Bench.Wait(0.2f);
            Assert.AreEqual("hi", pointer.textLabels[0].text);
            Assert.IsNull(pointer.GetComponent<UIScaleTween>(), "the pop-in tween goes when it is done");
        }

        [TestCase(3, -35f)]
        [TestCase(4, 35f)]
        [TestCase(12, -35f)]
        public void TheCompanionsOffset_LeansInwardOnTheOuterColumn(int slot, float x)
        {
            GuidePointer pointer = m_Bench.Instantiate<GuidePointer>(GuideWindow.UnitPointerPath);
            Assert.AreEqual(new Vector3(x, 35f, 0f), pointer.companionOffsets[slot - 1]);
        }

        [Test]
        public void TheCameraHold_TurnsToTheSlotsAngleAgainAfterEachTurn_UntilTheBubbleShowsOrThePointerHides()
        {
            CameraManager cameras = CameraManager.Instance;
            Camera main = Keep(new GameObject("main")).AddComponent<Camera>();
            cameras.SetMainCamera(main);
            GuidePointer pointer = m_Bench.Instantiate<GuidePointer>(GuideWindow.UnitPointerPath);
            pointer.slot = 4;
            pointer.mode = GuidePointer.UnitMode;
            pointer.SetupUnitPointer();
            Assert.IsTrue(pointer.introStarted);
            Assert.IsNull(pointer.cameraEffect, "the first turn waits its delay");
            m_Bench.Wait(0.06f);
            CameraRotateEffect turn = pointer.cameraEffect as CameraRotateEffect;
            Assert.IsNotNull(turn);
            Assert.AreEqual(new Vector3(31f, 358f, 0f), turn.targetEulerAngles);
            Assert.AreEqual(9f, turn.speed);

            turn.IsFinished = true;
            Assert.IsNull(pointer.cameraEffect);
            m_Bench.Wait(0.06f);
            CameraEffect again = pointer.cameraEffect;
            Assert.IsNotNull(again, "turned again after the delay");
            Assert.AreNotSame(turn, again);

            pointer.ShowBubbleNow();
            Assert.IsTrue(again.isFinished, "the bubble stops the running turn");
            Assert.IsNull(pointer.cameraEffect);

            pointer.StartCameraHold();
            pointer.gameObject.SetActive(false);
            m_Bench.Wait(0.2f);
            Assert.IsNull(pointer.cameraEffect, "a hidden pointer holds the camera no more");
        }

        [Test]
        public void AFreeText_ActivatesTheHighlights_AndOtherKindsOnlyUseUpTextsAndToggleTheExtraButton()
        {
            GuideWindow window = OpenWindow(true, null);
            Assert.IsFalse(window.extraButton.activeSelf);
            DialogueAction free = Dialogue("Mode=\"4\" Lines=\"x|y\"");
            free.Start();
            foreach (UIWidget highlight in window.highlightObjects)
                Assert.IsTrue(highlight.gameObject.activeSelf);
            Assert.AreEqual("x", Shown(window.textLabel));
            new Notification(GuideWindow.StepChanged, this, "not a dialogue").Send(false);
            Assert.AreSame(free.script, window.dialogData, "a notification without a dialogue leaves it");
            m_Bench.Tap(window.continueButton);
            Assert.AreEqual("y", Shown(window.textLabel));
            m_Bench.Tap(window.continueButton);
            Assert.AreEqual(EnumActionState.Finished, free.State);
            Assert.IsFalse(window.textLabel.gameObject.activeSelf);
            Assert.IsTrue(window.extraButton.activeSelf, "the texts ran out: the extra button toggles on");

            // A dialogue of another kind, as another opener could post it.
            DialogueScript odd = new DialogueScript { mode = 2 };
            odd.entries.Add("p");
            new Notification(GuideWindow.StepChanged, null, odd).Send(false);
            Assert.IsFalse(window.dialogPointer.gameObject.activeSelf);
            Assert.IsFalse(window.unitPointer.gameObject.activeSelf);
            Assert.IsFalse(window.textLabel.gameObject.activeSelf);
            m_Bench.Tap(window.continueButton);
            Assert.AreEqual(1, odd.position, "the tap used up the text");
            Assert.IsTrue(window.extraButton.activeSelf);
            m_Bench.Tap(window.continueButton);
            Assert.IsFalse(window.extraButton.activeSelf, "out of texts: toggled off again");
        }

        [TestCase(GuideWindow.ExtraStepId, 1)]
        [TestCase(10134, 0)]
        public void TheExtraButton_StartsItsGuideStepsOnce_OnlyOnItsStep(int stepId, int started)
        {
            List<int> guides = new List<int>();
            SkillActionHooks.StartGuide = (id, battle, done, args, unused) =>
            {
                guides.Add(id);
                return null;
            };
            GuideStep step = new GuideStep();
            step.SetStepId(stepId);
            GuideWindow window = OpenWindow(true, step);
            Assert.AreSame(step, window.guideStep);
            window.OnExtraClicked(null, null, null, null);
            window.OnExtraClicked(null, null, null, null);
            Assert.AreEqual(started, guides.Count);
            if (started > 0)
                Assert.AreEqual(int.Parse(GuideWindow.ExtraGuideSteps), guides[0]);
        }

        [Test]
        public void TheOutsideBattleDecoration_IsDecidedOnceAtShow()
        {
            GuideWindow outside = OpenWindow(false, null);
            Assert.IsTrue(outside.outsideBattleObject.gameObject.activeSelf, "shown outside the battle");
            Dialogue("Mode=\"2\"").Start();
            m_Bench.Frame();

            StartBattle();
            GuideWindow inside = OpenWindow(false, null);
            Assert.IsFalse(inside.outsideBattleObject.gameObject.activeSelf, "hidden in the battle");
            GameMain.Instance.SceneObject = null;
            Dialogue("Mode=\"4\" Lines=\"x\"").Start();
            Assert.IsFalse(inside.outsideBattleObject.gameObject.activeSelf, "later dialogues leave it");
        }

        [Test]
        public void OpenedAloneWithoutData_TheWindowShowsNothing_AndAnEmptyDialogueEndsAtTheFirstTap()
        {
            UIManager.Instance.OpenWindow(false, GuideWindow.WindowType, null);
            m_Bench.Frame();
            GuideWindow window = UIManager.Instance.GetWindow<GuideWindow>(GuideWindow.WindowType);
            Assert.IsNotNull(window);
            Assert.IsFalse(window.dialogPointer.gameObject.activeSelf);
            Assert.IsFalse(window.unitPointer.gameObject.activeSelf);
            Assert.IsNotNull(window.unitPointer.companion);
            Assert.IsFalse(window.unitPointer.companion.activeSelf, "the companion waits hidden");
            m_Bench.Tap(window.continueButton);
            new Notification(GuideWindow.StepChanged, this, "not a dialogue").Send(false);

            DialogueAction empty = Dialogue("Mode=\"1\" Tip=\"7\" Side=\"3\" Speaker=\"0\"");
            empty.Start();
            Assert.AreEqual(window.tipHeights[0], window.dialogPointer.transform.localPosition.y, "an unknown tip: the first");
            Assert.AreEqual(1, TestLog.CountContaining(GuideWindow.BadTipText + "7", TestLog.Warning));
            m_Bench.Tap(window.continueButton);
            Assert.AreEqual(EnumActionState.Finished, empty.State);

            window.Close();
            m_Bench.Frame();
            Assert.DoesNotThrow(() => new Notification(GuideWindow.StepChanged, this, new DialogueScript { mode = 1 }).Send(false),
                                "a closed window listens no more");
        }

        private GameObject Keep(GameObject made)
        {
            m_Made.Add(made);
            return made;
        }
    }
}
