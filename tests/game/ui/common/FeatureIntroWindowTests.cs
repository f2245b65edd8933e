using System.Xml;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Common
{
    // The feature intro: its open data fills the picture and texts, and the
    // go button leads to the target state and window, or only closes.
    [TestFixture]
    public class FeatureIntroWindowTests
    {
        private const EnumUIType Target = EnumUIType.Window129;
        private const EnumUIType Other = EnumUIType.Window134;

        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(FeatureIntroWindow.WindowType);
            m_Bench.RegisterRecording(Target);
            m_Bench.RegisterRecording(Other);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private FeatureIntroWindow Open(int state, object window)
        {
            m_Bench.Open<RecordingWindow>(Other, new object[0]);
            FeatureIntroWindow intro = m_Bench.Open<FeatureIntroWindow>(
                FeatureIntroWindow.WindowType, new object[] { state, window, "intro_picture", "Title", "Body" });
            m_Bench.Frame();
            return intro;
        }

        [Test]
        public void OpenData_FillsTheWindow_AndOpeningSetsTheBusyFlag()
        {
            m_Bench.Main.battleBusy = false;
            FeatureIntroWindow intro = Open(0, Target);
            Assert.AreEqual("intro_picture", intro.pictureSprite.spriteName);
            Assert.AreEqual("Title", intro.titleLabel.text);
            Assert.AreEqual("Body", intro.textLabel.text);
            Assert.AreEqual((int)Target, intro.windowTarget);
            Assert.IsTrue(m_Bench.Main.battleBusy);
            Assert.IsTrue(OfferHooks.Blocked(), "the storage check stays quiet while the flag is set");
        }

        // The intro's opener is a scripted step: its action opening a window
        // with texts, beside the others, hands the intro its five values as
        // texts, which the intro reads as it reads its own open data.
        [Test]
        public void AScriptedStepsOpenWindowAction_OpensTheIntroWithItsTexts()
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml("<A Window=\"113\" Values=\"3,129,intro_picture,Title,Body\"/>");
            OpenWindowWithTextsAction action = new OpenWindowWithTextsAction();
            action.Init(document.DocumentElement);
            m_Bench.Open<RecordingWindow>(Other, new object[0]);
            m_Bench.Main.battleBusy = false;

            action.Start();
            m_Bench.Frame();

            FeatureIntroWindow intro = UIManager.Instance.GetWindow<FeatureIntroWindow>(FeatureIntroWindow.WindowType);
            Assert.IsNotNull(intro);
            Assert.IsTrue(m_Bench.IsOpen(Other), "opened beside the others");
            Assert.AreEqual(3, intro.sceneTarget);
            Assert.AreEqual((int)Target, intro.windowTarget);
            Assert.AreEqual("Title", intro.titleLabel.text);
            Assert.AreEqual("Body", intro.textLabel.text);
            Assert.IsTrue(m_Bench.Main.battleBusy);
            action.Stop();
        }

        // The flag is the scene's: closing the intro keeps it, leaving the
        // scene clears it, so the storage check and the offers speak again
        // in the next scene.
        [Test]
        public void TheBusyFlag_OutlivesTheIntro_AndEndsWithItsScene()
        {
            FeatureIntroWindow intro = Open(0, Target);
            m_Bench.Tap(intro.goButton);
            m_Bench.Frames(2);
            Assert.IsTrue(m_Bench.Main.battleBusy, "closing the intro leaves the scene busy");

            m_Bench.Main.ChangeSceneByState(FeatureIntroWindow.ExclusiveState);
            m_Bench.Frames(3);
            Assert.IsFalse(m_Bench.Main.battleBusy);
            Assert.IsFalse(OfferHooks.Blocked());
        }

        // State 0 or the intro itself as target: no state change, only the
        // intro closes and the other window stays.
        [TestCase(0, Target)]
        [TestCase(3, FeatureIntroWindow.WindowType)]
        public void WithoutATarget_GoOnlyCloses(int state, EnumUIType window)
        {
            int scene = m_Bench.Main.SceneId;
            FeatureIntroWindow intro = Open(state, window);
            m_Bench.Tap(intro.goButton);

            Assert.IsFalse(m_Bench.IsOpen(FeatureIntroWindow.WindowType));
            Assert.IsFalse(m_Bench.IsOpen(Target));
            Assert.AreEqual(scene, m_Bench.Main.SceneId);
            Assert.AreEqual(state != 3, m_Bench.IsOpen(Other));
        }

        [Test]
        public void TheExclusiveState_ClosesTheOthers_AndTheTargetSurvives()
        {
            m_Bench.Main.ChangeSceneByState(FeatureIntroWindow.ExclusiveState);
            m_Bench.Frames(3);
            FeatureIntroWindow intro = Open(FeatureIntroWindow.ExclusiveState, Target);
            m_Bench.Tap(intro.goButton);
            m_Bench.Frames(2);

            Assert.IsFalse(m_Bench.IsOpen(FeatureIntroWindow.WindowType));
            Assert.IsFalse(m_Bench.IsOpen(Other));
            Assert.IsTrue(m_Bench.IsOpen(Target));
            Assert.AreEqual(FeatureIntroWindow.ExclusiveState, m_Bench.Main.SceneId);
        }
    }
}
