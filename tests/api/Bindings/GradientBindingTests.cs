using NUnit.Framework;

namespace NexilEngine.Tests
{
    // Gradient members that reach the engine's natives; these run inside the test host.
    [TestFixture]
    public class GradientBindingTests
    {
        [TestCase(-3f)]
        [TestCase(0f)]
        [TestCase(0.5f)]
        [TestCase(7f)]
        public void NewGradient_IsOpaqueWhiteEverywhere(float time)
        {
            Color c = new Gradient().Evaluate(time);
            Assert.AreEqual(new[] { 1f, 1f, 1f, 1f }, new[] { c.r, c.g, c.b, c.a });
        }

        [Test]
        public void BlackToWhite_IsHalfwayInFixedPoint()
        {
            Gradient gradient = new Gradient();
            gradient.colorKeys = new[] { new GradientColorKey(new Color(0f, 0f, 0f, 1f), 0f),
                                         new GradientColorKey(new Color(1f, 1f, 1f, 1f), 1f) };
            Color c = gradient.Evaluate(0.5f);
            Assert.AreEqual(127f / 255f, c.r, 1e-7f);
            Assert.AreEqual(1f, c.a);
        }

        [Test]
        public void ColorKeys_ReadBackAsBytes_WithAlpha255()
        {
            Gradient gradient = new Gradient();
            gradient.SetKeys(new[] { new GradientColorKey(new Color(0.5f, 0.5f, 0.5f, 0.2f), 0f),
                                     new GradientColorKey(new Color(1f, 0f, 0f, 1f), 1f) },
                             new[] { new GradientAlphaKey(0.2f, 0f), new GradientAlphaKey(1f, 1f) });
            GradientColorKey[] colors = gradient.colorKeys;
            Assert.AreEqual(2, colors.Length);
            Assert.AreEqual(128f / 255f, colors[0].color.r, 1e-7f);
            Assert.AreEqual(255f, colors[0].color.a, "colour keys carry no alpha");
            Assert.AreEqual(1f, colors[1].time);
            GradientAlphaKey[] alphas = gradient.alphaKeys;
            Assert.AreEqual(51f / 255f, alphas[0].alpha, 1e-7f);
        }

        [Test]
        public void InvalidKeyArrays_ChangeNothing()
        {
            Gradient gradient = new Gradient();
            gradient.colorKeys = new GradientColorKey[9];
            gradient.SetKeys(new[] { new GradientColorKey(new Color(0f, 0f, 0f, 1f), 0f) }, null);
            gradient.colorKeys = null;
            GradientColorKey[] colors = gradient.colorKeys;
            Assert.AreEqual(2, colors.Length);
            Assert.AreEqual(1f, colors[0].color.r, "still the default white keys");
        }
    }
}
