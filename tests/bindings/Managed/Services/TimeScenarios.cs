using System.Globalization;
using System.Reflection;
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

        // The engine's one call for the frame's duration and the real clock,
        // which is internal to the engine assembly: reached by its name.
        public static string DeltaTimeAndRealtime()
        {
            MethodInfo read = typeof(Time).GetMethod("INTERNAL_GetDeltaTimeAndRealtime",
                                                     BindingFlags.NonPublic | BindingFlags.Static);
            object[] arguments = { float.NaN };
            float delta = (float)read.Invoke(null, arguments);
            return Probe.Join(Format(delta), Format((float)arguments[0]));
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
