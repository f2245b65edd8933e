using System.Globalization;
using NexilEngine;

namespace ServiceScenarios
{
    public static class TimeScenarios
    {
        public static string Clocks()
        {
            return Probe.Join(Format(Time.time), Format(Time.deltaTime), Format(Time.fixedDeltaTime),
                              Format(Time.timeScale));
        }

        public static string RealtimeSinceStartup()
        {
            return Format(Time.realtimeSinceStartup);
        }

        // Sets the scale and reads it back.
        public static string SetTimeScale(float value)
        {
            Time.timeScale = value;
            return Format(Time.timeScale);
        }

        private static string Format(float value)
        {
            return value.ToString("R", CultureInfo.InvariantCulture);
        }
    }
}
