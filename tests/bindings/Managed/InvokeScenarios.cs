using NexilEngine;

namespace BindingsFixtures
{
    public static class InvokeScenarios
    {
        public static string Invoke(MonoBehaviour behaviour, string methodName, float time)
        {
            return Probe.Catch(() => behaviour.Invoke(methodName, time));
        }

        public static string InvokeRepeating(MonoBehaviour behaviour, string methodName, float time, float repeatRate)
        {
            return Probe.Catch(() => behaviour.InvokeRepeating(methodName, time, repeatRate));
        }

        public static string CancelInvoke(MonoBehaviour behaviour, string methodName)
        {
            return Probe.Catch(() => behaviour.CancelInvoke(methodName));
        }

        public static string CancelAllInvokes(MonoBehaviour behaviour)
        {
            return Probe.Catch(() => behaviour.CancelInvoke());
        }
    }
}
