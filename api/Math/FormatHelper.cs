using System;
using System.Globalization;

namespace NexilEngine
{
    // Composite formatting for the value types' texts. Always the invariant
    // culture, so a text never depends on the machine's locale.
    internal static class FormatHelper
    {
        internal static string Format(string format, params object[] args)
        {
            return String.Format(CultureInfo.InvariantCulture, format, args);
        }
    }
}
