namespace GameData.Benchmarks
{
    // The managed halves of the countdown benchmark.
    public static class CountDownBenchmarks
    {
        private const int kTimers = 200;
        private static CountDownManager s_Manager;
        private static long[] s_Starts;
        private static long[] s_Elapsed;

        // 200 timers a day long, half in seconds, half in milliseconds.
        private static void Prepare()
        {
            if (s_Manager != null)
                return;
            TimeHelper.Instance.SetServerTime(1700000000000L);
            s_Manager = new CountDownManager();
            s_Starts = new long[kTimers];
            s_Elapsed = new long[kTimers];
            for (int i = 0; i < kTimers; i++)
            {
                int unit = i % 2 == 0 ? CountDownTimeData.Milliseconds : 0;
                int id = s_Manager.StartTimer(unit, unit == CountDownTimeData.Milliseconds ? 86400000L : 86400L, null, i);
                s_Starts[i] = s_Manager.TryGetTimer(id).startTime;
            }
        }

        // Per step: one update pass over every timer.
        public static float UpdatePasses(int count)
        {
            Prepare();
            for (int i = 0; i < count; i++)
                s_Manager.OnUpdate(0.016f);
            return s_Manager.Count;
        }

        // Baseline, per step: the same now and elapsed arithmetic per timer.
        public static float PlainPasses(int count)
        {
            Prepare();
            long total = 0;
            for (int i = 0; i < count; i++)
            {
                long seconds = TimeHelper.Instance.ServerTimeMs / 1000;
                for (int t = 0; t < kTimers; t++)
                {
                    long now = t % 2 == 0 ? seconds * 1000 : seconds;
                    s_Elapsed[t] = now - s_Starts[t];
                    total += s_Elapsed[t];
                }
            }
            return total;
        }
    }
}
