using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    [TestFixture]
    public class AnimationTests : EffectFixture
    {
        private Texture2D m_Texture;

        [SetUp]
        public void MakeTexture()
        {
            m_Texture = new Texture2D(2, 2);
        }

        [TearDown]
        public void DropTexture()
        {
            Object.DestroyImmediate(m_Texture);
        }

        private KxUvScroll Scroll(string name, float speedX, out Renderer renderer)
        {
            GameObject strip = NewObject(name);
            renderer = TestRenderers.Add(strip, Color.white);
            renderer.sharedMaterial.mainTexture = m_Texture;
            KxUvScroll scroll = strip.AddComponent<KxUvScroll>();
            scroll.scrollSpeedX = speedX;
            scroll.loop = false;
            return scroll;
        }

        // Frames of 1/16 s until the scroll ends (or 64 frames): the seconds it ran.
        private static float RunUntilEnded(KxUvScroll scroll)
        {
            float ran = 0f;
            for (int i = 0; i < 64 && scroll.enabled; i++)
            {
                TestFrames.Run(0.0625f);
                ran += 0.0625f;
            }
            return ran;
        }

        [Test]
        public void ANonLoopingScroll_EndsAfterOneCrossing_AtOffsetOne_WithOneEndMessage()
        {
            Renderer renderer;
            KxUvScroll scroll = Scroll("Strip", 1f, out renderer);
            EndListener listener = NewObject("Listener").AddComponent<EndListener>();
            scroll.SetEndMessage(listener.gameObject, "Ended");

            float ran = RunUntilEnded(scroll);

            Assert.AreEqual(1.0625f, ran, 0.07f, "about one second after the first frame");
            Assert.IsTrue(scroll.IsEnded());
            Assert.AreSame(scroll, listener.heard);
            Assert.AreEqual(1f, renderer.material.GetTextureOffset("_MainTex").x);
            Assert.AreEqual(0, scroll.GetPlayState());
            listener.heard = null;
            TestFrames.Run(0.0625f, 4);
            Assert.IsNull(listener.heard, "sent once");
            Assert.AreEqual(1, scroll.CreatedObjectCount, "its material copy goes with it");
        }

        [Test]
        public void ANegativeSpeed_EndsAtTheFirstUpdate()
        {
            Renderer renderer;
            KxUvScroll scroll = Scroll("Strip", -1f, out renderer);
            TestFrames.Run(0.0625f, 2);
            Assert.IsTrue(scroll.IsEnded());
            Assert.IsFalse(scroll.enabled);
        }

        [Test]
        public void ARateOfTwo_DoublesTheSpeed_AndHalvesTheTime()
        {
            Renderer renderer;
            KxUvScroll scroll = Scroll("Strip", 1f, out renderer);
            scroll.ApplySpeedRate(2f, true);
            Assert.AreEqual(2f, scroll.scrollSpeedX);
            Assert.AreEqual(0.5625f, RunUntilEnded(scroll), 0.07f);
        }

        [Test]
        public void ResetAnimation_PlaysAnEndedScrollAgain()
        {
            Renderer renderer;
            KxUvScroll scroll = Scroll("Strip", -1f, out renderer);
            TestFrames.Run(0.0625f, 2);
            Assert.IsFalse(scroll.enabled);
            scroll.ResetAnimation();
            Assert.IsTrue(scroll.enabled);
            Assert.IsFalse(scroll.IsEnded());
            Assert.AreEqual(1, scroll.GetPlayState());
        }

        [Test]
        public void WithoutATexture_TheScrollSwitchesItselfOff()
        {
            GameObject bare = NewObject("Bare");
            TestRenderers.Add(bare, Color.white);
            KxUvScroll scroll = bare.AddComponent<KxUvScroll>();
            TestFrames.Run(Frame);
            Assert.IsFalse(scroll.enabled);
        }

        [Test]
        public void KeepingTilingToScale_FollowsTheWorldScale_OnTheScrollingAxis()
        {
            Renderer renderer;
            KxUvScroll scroll = Scroll("Strip", 1f, out renderer);
            scroll.loop = true;
            scroll.SetKeepTilingToScale(true);
            scroll.CaptureBaseValues();
            TestFrames.Run(Frame);
            scroll.transform.localScale = new Vector3(2f, 3f, 1f);
            TestFrames.Run(Frame);
            Assert.AreEqual(2f, scroll.tilingX);
            Assert.AreEqual(1f, scroll.tilingY, "no speed along V");
        }

        // A curve animation on a fresh object at the height, with one entry per
        // y-only position curve (linear 0 to 1, scaled by valueScale).
        private KxCurveAnimation Rising(float height, float duration, params float[] scales)
        {
            GameObject moved = NewObject("Moved");
            moved.transform.position = new Vector3(4f, height, -1f);
            KxCurveAnimation animation = moved.AddComponent<KxCurveAnimation>();
            animation.duration = duration;
            animation.destroyAtEnd = false;
            foreach (float scale in scales)
                animation.GetCurve(animation.AddCurve()).valueScale = scale;
            return animation;
        }

        [TestCase(0f)]
        [TestCase(-7.5f)]
        public void AYOnlyPositionEntry_RaisesTheObjectByItsScale_FromAnyHeight(float height)
        {
            KxCurveAnimation animation = Rising(height, 0.5f, 2f);
            TestFrames.Run(0.125f, 6);
            Vector3 at = animation.transform.position;
            Assert.AreEqual(height + 2f, at.y, 1e-4f);
            Assert.AreEqual(4f, at.x);
            Assert.AreEqual(-1f, at.z);
            Assert.IsTrue(animation.IsEnded());
            Assert.AreEqual(0, animation.GetPlayState());
        }

        [Test]
        public void TwoEntries_AddUp_AndTheObjectIsDestroyedAtTheEnd()
        {
            KxCurveAnimation animation = Rising(1f, 0.5f, 2f, 0.5f);
            GameObject moved = animation.gameObject;
            animation.destroyAtEnd = true;
            // Three quarters of the way: 1 + (2 + 0.5) x 0.75.
            TestFrames.Run(0.125f, 4);
            Assert.AreEqual(2.875f, moved.transform.position.y, 1e-4f);
            TestFrames.Run(0.125f, 2);
            Assert.IsTrue(moved == null);
        }

        [Test]
        public void ADurationOfZero_RunsOnSecondsAndNeverEnds()
        {
            KxCurveAnimation animation = Rising(0f, 0f, 1f);
            TestFrames.Run(0.25f, 12);
            Assert.IsFalse(animation.IsEnded());
            Assert.IsTrue(animation != null);
            Assert.AreEqual(0, animation.GetPlayState());
            Assert.Greater(animation.GetNormalizedTime(), 2f);
        }

        [Test]
        public void AScaleEntry_DoublesTheScale_AndAColourEntryReachesItsTarget()
        {
            KxCurveAnimation animation = Rising(0f, 0.5f);
            GameObject moved = animation.gameObject;
            moved.transform.localScale = new Vector3(2f, 1f, 3f);
            Renderer renderer = TestRenderers.Add(moved, Color.white);
            Material original = renderer.sharedMaterial;
            CurveInfo scale = animation.GetCurve(animation.AddCurve());
            scale.applyType = CurveApplyType.Scale;
            scale.axisFlags = new[] { true, true, true, false };
            CurveInfo colour = animation.GetCurve(animation.AddCurve());
            colour.applyType = CurveApplyType.MaterialColor;
            colour.axisFlags = new[] { false, true, true, false };
            colour.toColor = new Vector4(1f, 0f, 0.5f, 1f);

            TestFrames.Run(0.125f);
            Color first = renderer.material.color;
            Assert.AreEqual(1f, first.g, 1e-4f, "the colour starts where it was");
            Assert.AreEqual(1f, first.b, 1e-4f);
            TestFrames.Run(0.125f, 5);

            Assert.AreEqual(new Vector3(4f, 2f, 6f), moved.transform.localScale);
            Color reached = renderer.material.color;
            Assert.AreEqual(1f, reached.r, 1e-4f, "red is not driven");
            Assert.AreEqual(0f, reached.g, 1e-4f);
            Assert.AreEqual(0.5f, reached.b, 1e-4f);
            Assert.AreEqual(1f, original.color.g, "the shared material is never written");
        }

        [Test]
        public void ADelay_HidesTheRendererUntilItEnds()
        {
            KxCurveAnimation animation = Rising(0f, 0.5f, 1f);
            Renderer renderer = TestRenderers.Add(animation.gameObject, Color.white);
            animation.delay = 0.5f;
            TestFrames.Run(0.125f);
            Assert.IsFalse(renderer.enabled);
            Assert.AreEqual(0f, animation.transform.position.y);
            TestFrames.Run(0.125f, 5);
            Assert.IsTrue(renderer.enabled);
            Assert.Greater(animation.transform.position.y, 0f);
        }

        [Test]
        public void TheCurveList_AddsFindsCopiesAndSorts()
        {
            KxCurveAnimation from = Rising(0f, 0.5f, 1f);
            CurveInfo falling = from.GetCurve(from.AddCurve());
            falling.name = "fall";
            falling.curve = AnimationCurve.Linear(0f, 0f, 1f, -1f);
            Assert.IsNull(from.GetCurve(5));
            Assert.AreSame(falling, from.FindCurve("fall"));
            from.RemoveCurve(9);

            KxCurveAnimation to = Rising(0f, 2f);
            to.delay = 3f;
            from.CopyCurvesTo(to, true);
            Assert.AreEqual(2, to.CurveCount());
            Assert.AreNotSame(falling, to.FindCurve("fall"));
            Assert.AreEqual(-1f, to.FindCurve("fall").curve.Evaluate(1f), 1e-5f, "a deep copy");
            Assert.AreEqual(2f, to.duration, "the target keeps its timing");
            from.AppendCurvesTo(to, false);
            Assert.AreEqual(4, to.CurveCount());
            Assert.AreEqual(0.5f, to.duration);

            from.SortCurves();
            Assert.AreSame(falling, from.GetCurve(1), "the falling curve ends lower: after the rising one");
            Assert.AreEqual(2, falling.startClass);
            Assert.AreEqual(4, CurveInfo.ValueCount(CurveApplyType.MeshColor));
            CollectionAssert.AreEqual(new[] { "U", "V", "", "" }, CurveInfo.AxisLabels(CurveApplyType.ScrollSpeed));
        }
    }
}
