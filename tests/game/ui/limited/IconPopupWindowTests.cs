using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Limited
{
    // The new-act popup: the icon grows, then fades at 0.3 a second, and the
    // end of its effect closes the window wherever the fade is.
    [TestFixture]
    public class IconPopupWindowTests
    {
        private const string EffectPath = "Effects/Test/ActPopup";
        private const int ActId = 1234;

        private WindowBench m_Bench;
        private PlacementPrototype m_Effect;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(IconPopupWindow.WindowType);
            m_Bench.Register(EffectPath, m_Bench.Build.Root("ActPopup"));
            m_Effect = m_Bench.Record<PlacementPrototype>(IconPopupWindow.EffectId);
            m_Effect.ObjectName = EffectPath;
            m_Bench.Record<DungeonPrototype>(ActId).Icon = "act_7";
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private IconPopupWindow Open(float effectSeconds, object id)
        {
            m_Effect.PlacementFactor = effectSeconds * 1000f; // its lifetime, in ms
            IconPopupWindow window = m_Bench.Open<IconPopupWindow>(IconPopupWindow.WindowType, new object[] { id });
            m_Bench.Frame();
            return window;
        }

        private void Run(float seconds)
        {
            m_Bench.Frames((int)System.Math.Ceiling(seconds / WindowBench.FrameSeconds));
        }

        [Test]
        public void TheIcon_GrowsToItsFullSize_ThenFades_UntilTheEffectEnds()
        {
            IconPopupWindow window = Open(6f, ActId);
            Assert.AreEqual("act_7", window.icon.spriteName);
            Assert.AreEqual(IconPopupWindow.StartScale, window.icon.transform.localScale.x, 0.02f);
            Assert.AreEqual(1f, window.icon.alpha, "no fade while it grows");
            Assert.AreEqual(1, EffectManager.Instance.runningEffects.Count);
            Assert.AreEqual(1, Tweener.Count(window.icon.gameObject, Tweener.Kind.Scale), "grow tween");

            Run(IconPopupWindow.GrowDelay + IconPopupWindow.GrowDuration + 0.05f);
            Assert.AreEqual(1f, window.icon.transform.localScale.x, 1e-4f);
            Assert.AreEqual(IconPopupWindow.Fading, window.fadeState);

            float before = window.alpha;
            Run(1f);
            Assert.AreEqual(before - IconPopupWindow.FadePerSecond, window.alpha, 0.01f);
            Assert.AreEqual(window.alpha, window.icon.alpha, 1e-6f);

            Run(3f);
            Assert.AreEqual(IconPopupWindow.FadedOut, window.fadeState);
            Assert.AreEqual(0f, window.icon.alpha);
            Assert.IsTrue(m_Bench.IsOpen(IconPopupWindow.WindowType), "the effect still plays");

            Run(2f);
            Assert.IsFalse(m_Bench.IsOpen(IconPopupWindow.WindowType));
        }

        [Test]
        public void AnEffectEndingBeforeTheFade_HidesTheIconAtOnce_AndCloses()
        {
            IconPopupWindow window = Open(0.2f, ActId);
            UISpriteWidget icon = window.icon;
            Run(0.3f);

            // Before the grow had ended: the fade had not begun.
            Assert.IsFalse(m_Bench.IsOpen(IconPopupWindow.WindowType));
            Assert.AreEqual(0f, icon.alpha);
            Assert.AreEqual(IconPopupWindow.FadedOut, window.fadeState);
        }

        [TestCase(999999)]
        [TestCase("not a number")]
        public void AnUnknownRecord_KeepsThePrefabIcon_AndStillCloses(object id)
        {
            IconPopupWindow window = Open(1f, id);
            Assert.AreEqual("act_icon", window.icon.spriteName);
            Run(1.2f);
            Assert.IsFalse(m_Bench.IsOpen(IconPopupWindow.WindowType));
        }
    }
}
