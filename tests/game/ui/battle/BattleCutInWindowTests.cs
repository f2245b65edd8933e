using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Battle
{
    // The cut-in window from its built prefab, opened beside the others as a
    // skill's close-up opens it, with a hero model from the resources.
    [TestFixture]
    public class BattleCutInWindowTests
    {
        private const int HeroId = 30101;
        private const string ModelPath = "Models/Heroes/CutInHero";

        private WindowBench m_Bench;
        private HeroManager m_Heroes;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(BattleCutInWindow.WindowType);
            m_Heroes = m_Bench.Manager<HeroManager>();
            m_Bench.Record<HeroPrototype>(HeroId).ModelName = ModelPath;
            // A model whose anchor stands 10 above its origin, shown 3 to the right.
            GameObject model = new GameObject("CutInHero");
            GameObject anchor = new GameObject(BattleCutInWindow.AnchorName);
            anchor.transform.parent = model.transform;
            anchor.transform.localPosition = new Vector3(0f, 10f, 0f);
            model.AddComponent<SpriteMountPoints>().offset = new Vector3(3f, 0f, 0f);
            m_Bench.Register(ModelPath, model);
        }

        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "exceptions logged");
        }

        private BattleCutInWindow Open(object data)
        {
            UIManager.Instance.OpenWindow(false, BattleCutInWindow.WindowType, data);
            m_Bench.Frame();
            BattleCutInWindow window = UIManager.Instance.GetWindow<BattleCutInWindow>(BattleCutInWindow.WindowType);
            Assert.IsNotNull(window);
            return window;
        }

        [TestCase(BattleCutInWindow.SideViewMode, -268f)]
        [TestCase(0, 0f)]
        public void TheSideViewMode_PutsTheRootAtTheLeft(int mode, float x)
        {
            m_Heroes.entryMode = mode;
            Assert.AreEqual(x, Open(new object[] { HeroId, null }).rootWidget.transform.localPosition.x);
        }

        [Test]
        public void TheHerosModel_StandsUnderItsParent_EnlargedTurnedAndCentredByItsAnchor()
        {
            BattleCutInWindow window = Open(new object[] { HeroId, "skill_fire" });

            Transform model = window.model.transform;
            Assert.AreSame(window.modelParent, model.parent);
            Assert.AreEqual(new Vector3(1.5f, 1.5f, 1.5f), model.localScale);
            Assert.AreEqual(154f, model.localRotation.eulerAngles.y, 1e-3f);
            // The anchor is 15 above the origin once enlarged: the model goes
            // down by that, then right by its display offset.
            Assert.AreEqual(3f, model.localPosition.x, 1e-3f);
            Assert.AreEqual(-15f, model.localPosition.y, 1e-3f);
            Assert.AreEqual("skill_fire", window.sprite.spriteName);
        }

        [Test]
        public void WithoutASpriteName_TheSpriteKeepsItsPrefabSprite()
        {
            Assert.AreEqual("cutin_name", Open(new object[] { HeroId, null }).sprite.spriteName);
        }

        [TestCase(new object[] { HeroId })]
        [TestCase(new object[] { "x", "skill" })]
        [TestCase(new object[] { HeroId, 5 })]
        [TestCase(new object[] { 99999, "skill" })]
        public void DataThatNamesNoHeroAndSprite_ShowsNoModel_AndIsLogged(object[] data)
        {
            using (new MainBehaviourScope(true))
            {
                BattleCutInWindow window = Open(data);
                Assert.IsNull(window.model);
                Assert.AreEqual(1, TestLog.CountContaining(BattleCutInWindow.BadDataText, TestLog.Warning));
            }
        }

        [Test]
        public void AReplay_StartsTheSpriteFromNothing_AndRestartsTheTweens()
        {
            BattleCutInWindow window = Open(new object[] { HeroId, "skill_fire" });
            m_Bench.Wait(0.5f);
            GameObject first = window.model;
            UIScaleTween grow = window.sprite.GetComponent<UIScaleTween>();
            Assert.AreNotEqual(new Vector3(0f, 0f, 1f), window.sprite.transform.localScale, "grown");

            window.Replay(new object[] { HeroId, "skill_ice" });

            Assert.AreEqual(new Vector3(0f, 0f, 1f), window.sprite.transform.localScale);
            Assert.IsTrue(grow.enabled);
            Assert.AreEqual(0f, grow.factor, "from its start");
            Assert.IsTrue(window.tweenPart1.GetComponent<UIAlphaTween>().enabled);
            Assert.AreSame(window.spritePanel, window.sprite.transform.parent);
            Assert.AreEqual("skill_ice", window.sprite.spriteName);
            Assert.IsNotNull(window.model);
            Assert.AreNotSame(first, window.model, "a new model for the replay");
            Assert.IsTrue(first == null || first.transform.parent != window.modelParent, "the first went back");
            m_Bench.Wait(0.5f);
            Assert.AreEqual(grow.to, window.sprite.transform.localScale);
        }

        [Test]
        public void TheCloseUpsClose_ReturnsTheModel_BeforeTheWindowGoes()
        {
            BattleCutInWindow window = Open(new object[] { HeroId, null });
            GameObject model = window.model;
            UIManager.Instance.CloseWindow(BattleCutInWindow.WindowType);
            Assert.IsNull(window.model);
            Assert.IsTrue(model == null || model.transform.parent != window.modelParent);
        }
    }
}
