using System;
using System.Globalization;
using System.Runtime.CompilerServices;

namespace MonoCoreTests
{
    // Static methods the native invocation tests call.
    public static class InvocationTargets
    {
        public static int CallCount;

        public static void Count()
        {
            CallCount++;
        }

        public static int GetCallCount()
        {
            return CallCount;
        }

        public static int Add(int a, int b)
        {
            return a + b;
        }

        public static bool ReturnsTrue()
        {
            return true;
        }

        public static bool ReturnsFalse()
        {
            return false;
        }

        public static bool ThrowsInsteadOfBool()
        {
            throw new InvalidOperationException("no answer");
        }

        public static void Throws()
        {
            ThrowDeeper();
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        private static void ThrowDeeper()
        {
            throw new InvalidOperationException("boom");
        }

        // Every kind an argument block carries, in one call of ten arguments.
        public static string DescribeTen(bool flag, int number, float real, string text, object thing, int[] numbers,
                                         int a, int b, int c, int d)
        {
            return string.Format(CultureInfo.InvariantCulture, "{0}|{1}|{2}|{3}|{4}|{5}|{6}", flag, number, real,
                                 text ?? "null", thing == null ? "null" : thing.GetType().Name,
                                 numbers == null ? -1 : numbers.Length, a + b + c + d);
        }

        public static string TakesComponent(NexilEngine.Component component)
        {
            return component == null ? "null" : component.GetType().Name;
        }

        // The engine objects' own equality, which reaches the native comparison.
        public static bool AreEqual(NexilEngine.Object a, NexilEngine.Object b)
        {
            return a == b;
        }
    }

    // Stands for a native record that is not an engine object; the engine
    // writes the record's address into the first field.
    public class NativeRecordHolder
    {
        internal IntPtr m_Record;

        public long RecordAddress()
        {
            return m_Record.ToInt64();
        }
    }

    // Instance methods for the instance-call checks and the direct entries.
    public class InvocationTarget
    {
        public int Calls;

        public void Tick()
        {
            Calls++;
        }

        public object Self()
        {
            return this;
        }

        public bool IsReady()
        {
            return Calls > 0;
        }
    }
}
