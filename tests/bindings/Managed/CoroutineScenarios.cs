namespace BindingsFixtures
{
    public static class CoroutineScenarios
    {
        public static string NullArguments(InvokeTarget target)
        {
            return Probe.Join(Probe.Catch(() => target.StartCoroutine_Auto(null)),
                              Probe.Catch(() => target.StartCoroutine((string)null, null)));
        }

        public static string NullArgumentsBeforeThis(InvokeTarget destroyed)
        {
            NexilEngine.Object.DestroyImmediate(destroyed);
            return Probe.Join(Probe.Catch(() => destroyed.StartCoroutine_Auto(null)),
                              Probe.Catch(() => destroyed.StartCoroutine_Auto(new InvokeTarget[0].GetEnumerator())));
        }

        public static string StartFromEnumerator(InvokeTarget target, bool finishesAtOnce)
        {
            var routine = finishesAtOnce ? target.FinishesAtOnce() : target.Routine();
            return (target.StartCoroutine_Auto(routine) == null) ? "null" : "coroutine";
        }

        public static string StartByName(InvokeTarget target, string name)
        {
            return (target.StartCoroutine(name) == null) ? "null" : "coroutine";
        }

        public static string Stop(InvokeTarget target, string name)
        {
            if (name == null)
                target.StopAllCoroutines();
            else
                target.StopCoroutine(name);
            return "stopped";
        }
    }
}
