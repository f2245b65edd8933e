using NUnit.Framework;

namespace GameTests.Battle.Scenes
{
    [TestFixture]
    public class TutorialDriverTests
    {
        private PlainSceneWorld m_World;
        private TutorialDriver m_Driver;

        [SetUp]
        public void MakeTheWorld()
        {
            m_World = new PlainSceneWorld();
            m_Driver = new TutorialDriver();
        }

        [TearDown]
        public void DropTheWorld()
        {
            m_Driver.Release();
            m_World.Dispose();
        }

        [Test]
        public void StartingListensForTheCurrentStepAndSavesIt()
        {
            m_Driver.Start();
            Assert.That(m_Driver.progress, Is.SameAs(m_World.progress));
            Assert.That(m_Driver.campaign, Is.SameAs(m_World.campaign));
            Assert.That(m_World.tutorial.calls, Is.EqualTo(new[] { "handler:3000101", "step:0" }));
            Assert.That(m_World.SavedSteps(), Is.EqualTo(new[] { "3000101" }));
            Assert.That(m_Driver.GetPendingId(), Is.EqualTo(-1));
        }

        // A finished tutorial, the switch off or a step that is no step id
        // start nothing: no handler, no save.
        [TestCase(true, true, "3000101")]
        [TestCase(false, false, "3000101")]
        [TestCase(false, true, "0")]
        [TestCase(false, true, "end")]
        public void NoStepBeginsWithoutARunningTutorial(bool finished, bool switchOn, string step)
        {
            m_World.progress.ApplyLoginData(new System.Collections.Generic.Dictionary<string, object>
            {
                { FeatureManager420.FinishedKey, finished ? "True" : "False" }, { FeatureManager420.StepKey, step },
            });
            m_World.main.Main.tutorialEnabled = switchOn;
            m_Driver.Start();
            Assert.That(m_World.tutorial.Handlers(), Is.Empty);
            Assert.That(m_World.saves.executed, Is.Empty);
        }

        [Test]
        public void TheStepsEventMovesTheTutorialOnAndListensForTheNextStep()
        {
            m_World.progress.Flag1 = 1;
            m_Driver.Start();
            m_World.tutorial.Fire("3000101");

            Assert.That(m_World.progress.Step, Is.EqualTo("3000102"));
            Assert.That(m_World.progress.Flag1, Is.EqualTo(0));
            Assert.That(m_Driver.stepState, Is.EqualTo(TutorialDriver.StepDoneState));
            Assert.That(m_World.tutorial.Handlers(), Is.EqualTo(new[] { "handler:3000101", "handler:3000102" }));
            Assert.That(m_World.SavedSteps(), Is.EqualTo(new[] { "3000101", "3000102" }));

            // Once a step is done, the next event only begins the current step.
            m_World.tutorial.Fire("3000102");
            Assert.That(m_World.progress.Step, Is.EqualTo("3000102"));
            Assert.That(m_World.SavedSteps(), Is.EqualTo(new[] { "3000101", "3000102", "3000102" }));
        }

        [Test]
        public void TheLastStepsEventFinishesTheTutorialAndBeginsNothing()
        {
            m_World.progress.ApplyLoginData(new System.Collections.Generic.Dictionary<string, object>
            {
                { FeatureManager420.StepKey, "3000102" },
            });
            m_Driver.Start();
            m_World.tutorial.Fire("3000102");
            Assert.That(m_World.progress.Finished, Is.True);
            Assert.That(m_World.tutorial.Handlers(), Is.EqualTo(new[] { "handler:3000102" }));
        }

        [Test]
        public void ARejectedJumpAnswersFalseAndLeavesTheStepDone()
        {
            m_Driver.Start();
            m_Driver.waiting = true;
            Assert.That(m_Driver.JumpTo(4000001), Is.False);
            Assert.That(m_Driver.stepState, Is.EqualTo(TutorialDriver.StepDoneState));
            Assert.That(m_Driver.waiting, Is.False);
            Assert.That(m_World.tutorial.Handlers(), Is.EqualTo(new[] { "handler:3000101" }));
        }

        [Test]
        public void AnAcceptedJumpBeginsTheStepJumpedTo()
        {
            m_Driver.Start();
            Assert.That(m_Driver.JumpTo(3000102), Is.True);
            Assert.That(m_World.progress.Step, Is.EqualTo("3000102"));
            Assert.That(m_World.tutorial.Handlers(), Is.EqualTo(new[] { "handler:3000101", "handler:3000102" }));
        }

        // The campaign asks the driver the main behaviour keeps: while the
        // scene's tutorial-ready notification has it in step state 1, the
        // feature prompt after a battle waits; once a step's event moves the
        // tutorial on, the prompt comes.
        [Test]
        public void TheMainBehavioursDriverHoldsTheCampaignsFeaturePromptBack()
        {
            PromptWindows windows = new PromptWindows();
            m_World.campaign.windows = windows;
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, FeatureManager468.PromptLevel.ToString());
            GameMain main = m_World.main.Main;
            main.StartTutorialDriver();
            try
            {
                TutorialDriver driver = main.TutorialDriver as TutorialDriver;
                Assert.That(driver, Is.Not.Null);
                driver.Notify(TutorialDriver.TutorialReadyNotify, null);
                Assert.That(driver.stepState, Is.EqualTo(TutorialDriver.SceneReadyState));
                m_World.campaign.promptPending = true;
                m_World.campaign.OfferFeaturePrompt();
                Assert.That(windows.prompts, Is.EqualTo(0), "the driver is in step state 1");

                m_World.tutorial.Fire("3000101");
                Assert.That(driver.stepState, Is.EqualTo(TutorialDriver.StepDoneState));
                m_World.campaign.OfferFeaturePrompt();
                Assert.That(windows.prompts, Is.EqualTo(1));
            }
            finally
            {
                main.ReleaseTutorialDriver();
                CampaignHooks.Reset();
            }
        }

        private sealed class PromptWindows : ICampaignWindows
        {
            public int prompts;

            public void OpenWindow(int windowType, object argument)
            {
            }

            public void ShowConfirmBox(string text, System.Action ok, System.Action cancel)
            {
                prompts++;
            }
        }
    }
}
