using System;
using System.Runtime.CompilerServices;

namespace MonoCoreTests
{
    // Reaches the native raising helpers through test internal calls and
    // reports what arrived: "<exception type>:<message>", or the value answered.
    public static class RaiseProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int RaiseIfZero(int value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Raise(int kind, int value);

        public static string ProbeIfZero(int value)
        {
            try
            {
                return RaiseIfZero(value).ToString(System.Globalization.CultureInfo.InvariantCulture);
            }
            catch (Exception exception)
            {
                return exception.GetType().FullName + ":" + exception.Message;
            }
        }

        public static string ProbeRaise(int kind, int value)
        {
            try
            {
                Raise(kind, value);
                return "returned";
            }
            catch (Exception exception)
            {
                return exception.GetType().FullName + ":" + exception.Message;
            }
        }
    }
}
