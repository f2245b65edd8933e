using NexilEngine;

namespace ApiScenarios
{
    // Starts and stops the runner's coroutines through the managed overloads.
    public static class CoroutineScenarios
    {
        public static string StartByName(CoroutineRunner runner, string name)
        {
            return runner.StartCoroutine(name) == null ? "null" : "coroutine";
        }

        public static string StartByNameWith(CoroutineRunner runner, string name, object value)
        {
            return runner.StartCoroutine(name, value) == null ? "null" : "coroutine";
        }

        public static string StartSeconds(CoroutineRunner runner, float seconds)
        {
            return runner.StartCoroutine(runner.YieldSeconds(seconds)) == null ? "null" : "coroutine";
        }

        public static string StartOperation(CoroutineRunner runner, AsyncOperation operation)
        {
            return runner.StartCoroutine(runner.YieldOperation(operation)) == null ? "null" : "coroutine";
        }

        // One loop started by name, one from an enumerator.
        public static string StartTwoLoops(CoroutineRunner runner)
        {
            runner.StartCoroutine("Looping", "named");
            runner.StartCoroutine(runner.Looping("enumerated"));
            return "started";
        }

        public static string StopByName(CoroutineRunner runner, string name)
        {
            runner.StopCoroutine(name);
            return "stopped";
        }

        public static string StopAll(CoroutineRunner runner)
        {
            runner.StopAllCoroutines();
            return "stopped";
        }

        public static string InvokeBoth(CoroutineRunner runner)
        {
            runner.Invoke("Tick", 0.0f);
            runner.Invoke("Tock", 0.0f);
            return "scheduled";
        }

        public static string CancelOne(CoroutineRunner runner, string name)
        {
            runner.CancelInvoke(name);
            return "cancelled";
        }

        public static string CancelAll(CoroutineRunner runner)
        {
            runner.CancelInvoke();
            return "cancelled";
        }

        // The one field the scheduler reads, exactly as stored.
        public static string SecondsHeld(float seconds)
        {
            var field = typeof(WaitForSeconds).GetField("m_Seconds", System.Reflection.BindingFlags.Instance |
                                                                         System.Reflection.BindingFlags.NonPublic);
            float held = (float)field.GetValue(new WaitForSeconds(seconds));
            return held == seconds ? "exact" : "changed to " + held.ToString("R", System.Globalization.CultureInfo.InvariantCulture);
        }
    }
}
