using System;

namespace NexilSample
{
    // Whether the sample level's scripts report what they see as it repeats
    // (every turn of the spin, every sixtieth update): off unless the
    // environment sets NEXIL_SAMPLE_LOG to 1, so that a person's log holds the
    // game's own lines. The one-time lines of the sample are always written.
    public static class SampleLog
    {
        public const string Setting = "NEXIL_SAMPLE_LOG";

        public static bool Enabled()
        {
            return Environment.GetEnvironmentVariable(Setting) == "1";
        }
    }
}
