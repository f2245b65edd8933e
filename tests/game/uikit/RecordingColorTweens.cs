using System.Collections.Generic;
using NexilEngine;

namespace GameTests.UIKit
{
    // Colour tweens that write down what the tints ask of them and put the
    // colour on the target's widget when settled, as the real tweens do.
    internal class RecordingColorTweens : TweensStandIn
    {
        public readonly List<string> calls = new List<string>();

        public static string Describe(Color c)
        {
            return c.r.ToString("0.##", System.Globalization.CultureInfo.InvariantCulture) + "," +
                   c.g.ToString("0.##", System.Globalization.CultureInfo.InvariantCulture) + "," +
                   c.b.ToString("0.##", System.Globalization.CultureInfo.InvariantCulture);
        }

        public override void BeginColor(GameObject target, float duration, Color to)
        {
            calls.Add("Begin " + target.name + " " + duration.ToString(System.Globalization.CultureInfo.InvariantCulture) +
                      " " + Describe(to));
        }

        public override void SettleColor(GameObject target, Color color)
        {
            calls.Add("Settle " + target.name + " " + Describe(color));
            UIWidget widget = target.GetComponent<UIWidget>();
            if (widget != null)
                widget.color = color;
        }

        public List<string> Take()
        {
            List<string> taken = new List<string>(calls);
            calls.Clear();
            return taken;
        }
    }
}
