using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Common
{
    // The face-off: the portraits turn by who faces which way, slide in from
    // the sides, overshoot and settle, the highlight plays, and the contest's
    // preview is set up once before the window closes itself; closed early,
    // nothing is set up.
    [TestFixture]
    public class FaceOffWindowTests
    {
        private const int LeadRecord = 60002;

        private sealed class PreviewScene : BaseScene, IContestPreviewScene
        {
            public int calls;
            public int value;

            public void SetUpPreview(int previewValue)
            {
                calls++;
                value = previewValue;
            }
        }

        private WindowBench m_Bench;
        private PreviewScene m_Preview;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(FaceOffWindow.WindowType);
            m_Preview = new PreviewScene();
            FeatureManager503.CreateContestPreview = () => m_Preview;
        }

        [TearDown]
        public void StopBench()
        {
            FeatureManager503.CreateContestPreview = null;
            m_Bench.Dispose();
        }

        private void Lead(int record)
        {
            m_Bench.Record<HeroPrototype>(record);
            HeroManager heroes = m_Bench.Manager<HeroManager>();
            heroes.heroes[BaseItemData.FirstLeadId] = new HeroItemData(BaseItemData.FirstLeadId, 10, 0, 0, record, null);
            heroes.leadHeroId = BaseItemData.FirstLeadId;
        }

        private FaceOffWindow Open(object opponent)
        {
            FaceOffWindow window = m_Bench.Open<FaceOffWindow>(FaceOffWindow.WindowType, new object[] { opponent });
            m_Bench.Frame();
            return window;
        }

        private static float Yaw(UISpriteWidget portrait)
        {
            return portrait.transform.localEulerAngles.y;
        }

        // A lead of another portrait than the facing one turns the left side;
        // the facing opponent turns the right; without a lead the left keeps
        // its prefab rotation.
        [TestCase(LeadRecord, 10431, 180f, 180f)]
        [TestCase(FaceOffWindow.FacingPortrait, 20001, 0f, 0f)]
        [TestCase(0, 10431, 0f, 180f)]
        [TestCase(0, "not an id", 0f, 0f)]
        public void ThePortraits_TurnByWhoFacesWhichWay(int lead, object opponent, float left, float right)
        {
            if (lead != 0)
                Lead(lead);
            FaceOffWindow window = Open(opponent);
            Assert.AreEqual(left, Yaw(window.leftPortrait), 1e-3f);
            Assert.AreEqual(right, Yaw(window.rightPortrait), 1e-3f);
            Assert.IsFalse(window.highlight.activeSelf, "the highlight waits for the end");
        }

        [Test]
        public void TheSequence_SlidesOvershootsSettles_ThenSetsUpThePreviewOnceAndCloses()
        {
            FaceOffWindow window = Open(20001);
            Assert.AreEqual(new Vector3(-50f, 0f, 0f), window.leftRest);
            Assert.AreEqual(new Vector3(50f, 0f, 0f), window.rightRest);
            m_Bench.Frame();

            UIPositionTween left = window.leftPortrait.GetComponent<UIPositionTween>();
            UIPositionTween right = window.rightPortrait.GetComponent<UIPositionTween>();
            Assert.IsNotNull(left);
            Assert.AreEqual(window.leftStart, left.from);
            Assert.AreEqual(window.leftRest, left.to);
            Assert.AreEqual(window.rightStart, right.from);
            Assert.AreEqual(FaceOffWindow.SlideInSeconds, left.duration, 1e-6f);

            m_Bench.Wait(FaceOffWindow.SlideInSeconds + 0.05f);
            Assert.AreEqual(window.leftOvershoot, left.to);
            Assert.AreEqual(window.rightOvershoot, right.to);
            Assert.AreEqual(FaceOffWindow.OvershootSeconds, left.duration, 1e-6f);
            Assert.AreEqual(0, m_Preview.calls);

            m_Bench.Wait(FaceOffWindow.OvershootSeconds + 0.05f);
            Assert.AreEqual(window.leftRest, left.to);
            Assert.AreEqual(FaceOffWindow.SettleSeconds, left.duration, 1e-6f);

            for (int i = 0; i < 20 && m_Bench.IsOpen(FaceOffWindow.WindowType); i++)
                m_Bench.Frame();
            Assert.IsFalse(m_Bench.IsOpen(FaceOffWindow.WindowType));
            Assert.AreEqual(1, m_Preview.calls);
            Assert.AreEqual(20001, m_Preview.value);
        }

        // Without a preview to set up, the face-off's end is the contest's
        // fight: the game goes to the fight's scene, once; with a preview the
        // preview leads on.
        [TestCase(false)]
        [TestCase(true)]
        public void WithoutAPreview_TheEndBeginsTheContestsFight(bool preview)
        {
            if (!preview)
                FeatureManager503.CreateContestPreview = null;
            FeatureManager503 contest = m_Bench.Manager<FeatureManager503>();
            contest.fightPending = true;
            int scene = m_Bench.Main.SceneId;

            Open(20001);
            m_Bench.Wait(1f);
            for (int i = 0; i < 20 && m_Bench.IsOpen(FaceOffWindow.WindowType); i++)
                m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(FaceOffWindow.WindowType));
            Assert.AreEqual(preview, contest.fightPending, "begun only without a preview");
            Assert.AreEqual(preview ? scene : FeatureManager503.FightScene, m_Bench.Main.SceneId);
            if (!preview)
                Assert.IsFalse(contest.BeginFight(), "a fight begins once");
        }

        [Test]
        public void ClosedBeforeTheEnd_TheWindowSetsUpNothing()
        {
            Open(20001);
            m_Bench.Frame();
            m_Bench.Wait(FaceOffWindow.SlideInSeconds * 0.5f);
            m_Bench.Close(FaceOffWindow.WindowType);
            m_Bench.Wait(1f);
            Assert.AreEqual(0, m_Preview.calls);
        }
    }
}
