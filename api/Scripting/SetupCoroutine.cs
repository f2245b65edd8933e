using System;
using System.Reflection;

namespace NexilEngine
{
    // The engine's way of calling a script method by name with reflection, for
    // coroutines started by name.
    internal static class SetupCoroutine
    {
        // Instance | Public | NonPublic | InvokeMethod.
        private const BindingFlags kMemberFlags = (BindingFlags)0x134;
        // Static | Public | NonPublic | InvokeMethod.
        private const BindingFlags kStaticFlags = (BindingFlags)0x138;

        public static object InvokeMember(object behaviour, string name, object variable)
        {
            object[] arguments = variable != null ? new object[] { variable } : null;
            return behaviour.GetType().InvokeMember(name, kMemberFlags, null, behaviour, arguments, null, null, null);
        }

        public static object InvokeStatic(Type klass, string name, object variable)
        {
            object[] arguments = variable != null ? new object[] { variable } : null;
            return klass.InvokeMember(name, kStaticFlags, null, null, arguments, null, null, null);
        }
    }
}
