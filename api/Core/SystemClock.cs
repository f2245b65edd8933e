using System;

namespace NexilEngine
{
    internal static class SystemClock
    {
        // Local date and time.
        internal static DateTime now
        {
            get { return DateTime.Now; }
        }
    }
}
