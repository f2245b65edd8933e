using System;
using System.Runtime.CompilerServices;
using BehaviourFixtures;
using NexilEngine;

namespace BehaviourFixtures
{
    // The component queries the native tests register, called as the engine API would.
    public static class ComponentQueryNatives
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Component GetComponent(Component owner, Type type);

        // Journals the query's answer or the message of the exception it raised.
        public static void QueryWithNullType(Component owner)
        {
            try
            {
                GetComponent(owner, null);
                Journal.Write("no exception");
            }
            catch (ArgumentException exception)
            {
                Journal.Write("ArgumentException " + exception.Message);
            }
        }
    }
}

public class QueryBase : MonoBehaviour
{
}

public class QueryDerived : QueryBase
{
}

public class QueryOther : MonoBehaviour
{
}
