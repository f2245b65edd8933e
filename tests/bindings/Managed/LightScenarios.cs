using NexilEngine;

namespace BindingsFixtures
{
    public static class LightScenarios
    {
        static string Text(Color c)
        {
            return string.Format(System.Globalization.CultureInfo.InvariantCulture, "({0:0.###}, {1:0.###}, {2:0.###}, {3:0.###})",
                                 c.r, c.g, c.b, c.a);
        }

        // A new light is white; a colour set by a script reads back as set.
        public static string ColorRoundTrips()
        {
            GameObject gameObject = new GameObject("Lamp");
            Light light = (Light)gameObject.AddComponent(typeof(Light));
            string before = Text(light.color);
            light.color = new Color(0.25f, 0.5f, 0.75f, 0.125f);
            Light again = (Light)gameObject.GetComponent(typeof(Light));
            return Probe.Join(before, Text(again.color), light.enabled);
        }

        // A destroyed light refuses its colour with the managed API's exception.
        public static string DestroyedLightRaises()
        {
            GameObject gameObject = new GameObject("Lamp");
            Light light = (Light)gameObject.AddComponent(typeof(Light));
            Object.DestroyImmediate(light);
            try
            {
                light.color = Color.red;
                return "no exception";
            }
            catch (System.Exception e)
            {
                return e.GetType().Name;
            }
        }
    }
}
