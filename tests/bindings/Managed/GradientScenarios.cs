using NexilEngine;

namespace BindingsFixtures
{
    // Gradient keys that the engine refuses.
    public static class GradientScenarios
    {
        static GradientColorKey Key(float grey, float time)
        {
            return new GradientColorKey(new Color(grey, grey, grey, 1f), time);
        }

        public static string RefusedKeysKeepTheOldOnes()
        {
            Gradient gradient = new Gradient();
            gradient.colorKeys = new[] { Key(0f, 0f), Key(1f, 1f) };
            gradient.colorKeys = new GradientColorKey[9];
            gradient.alphaKeys = new GradientAlphaKey[9];
            gradient.SetKeys(new[] { Key(1f, 0f), Key(1f, 1f) }, null);
            gradient.colorKeys = null;
            return Probe.Join(gradient.colorKeys.Length, Probe.Text(gradient.Evaluate(0.5f)));
        }
    }
}
