using System;
using System.Globalization;
using NexilEngine;

namespace ApiScenarios
{
    // Texts the native tests compare against.
    internal static class Format
    {
        public static string Of(Vector3 v)
        {
            return string.Format(CultureInfo.InvariantCulture, "({0:0.###}, {1:0.###}, {2:0.###})", Clean(v.x),
                                 Clean(v.y), Clean(v.z));
        }

        // -0 and tiny rounding residue print as 0.
        private static float Clean(float value)
        {
            return Math.Abs(value) < 5e-4f ? 0f : value;
        }

        public static bool Near(Vector3 a, Vector3 b)
        {
            return (a - b).magnitude < 1e-4f;
        }

        // q and -q are the same rotation.
        public static bool Near(Quaternion a, Quaternion b)
        {
            return Math.Abs(Quaternion.Dot(a, b)) > 1f - 1e-5f;
        }

        public static string Join(params object[] parts)
        {
            return string.Join(" | ", Array.ConvertAll(parts, p => p == null ? "<null>" : p.ToString()));
        }

        public static string Catch(Action action)
        {
            try
            {
                action();
                return "no exception";
            }
            catch (Exception e)
            {
                return e.GetType().FullName + ": " + e.Message;
            }
        }
    }
}
