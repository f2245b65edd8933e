using System;
using System.Collections;
using System.Runtime.CompilerServices;
using BehaviourFixtures;
using NexilEngine;

namespace BehaviourFixtures
{
    // The coroutine calls the native coroutine tests register for the scripts.
    public static class CoroutineNatives
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Coroutine Start(MonoBehaviour owner, IEnumerator routine);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Coroutine StartByName(MonoBehaviour owner, string name, object argument);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Stop(MonoBehaviour owner, string name);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StopAll(MonoBehaviour owner);

        public static void CollectGarbage()
        {
            GC.Collect();
            GC.WaitForPendingFinalizers();
            GC.Collect();
        }
    }
}

// Coroutines that journal each step as "<name> <step>".
public class CoroutineRunner : MonoBehaviour
{
    public static Coroutine s_Shared;
    public static object s_LastStarted;

    IEnumerator YieldNull()
    {
        Journal.Write("null 1");
        yield return null;
        Journal.Write("null 2");
        yield return null;
        Journal.Write("null 3");
    }

    IEnumerator YieldSeconds(object seconds)
    {
        Journal.Write("seconds 1");
        yield return new WaitForSeconds((float)seconds);
        Journal.Write("seconds 2");
    }

    IEnumerator YieldFixed()
    {
        Journal.Write("fixed 1");
        yield return new WaitForFixedUpdate();
        Journal.Write("fixed 2");
    }

    IEnumerator YieldEndOfFrame()
    {
        Journal.Write("end 1");
        yield return new WaitForEndOfFrame();
        Journal.Write("end 2");
    }

    IEnumerator YieldOther()
    {
        Journal.Write("other 1");
        yield return 42;
        Journal.Write("other 2");
    }

    IEnumerator NoYield()
    {
        Journal.Write("none 1");
        yield break;
    }

    IEnumerator Throwing()
    {
        Journal.Write("throwing 1");
        yield return null;
        throw new InvalidOperationException("step failed");
    }

    IEnumerator Inner()
    {
        Journal.Write("inner 1");
        yield return null;
        Journal.Write("inner 2");
    }

    IEnumerator Outer()
    {
        Journal.Write("outer 1");
        yield return CoroutineNatives.Start(this, Inner());
        Journal.Write("outer 2");
    }

    // Starts the shared coroutine the waiters yield.
    IEnumerator StartShared()
    {
        s_Shared = CoroutineNatives.Start(this, Inner());
        yield break;
    }

    IEnumerator WaitShared(object tag)
    {
        Journal.Write(tag + " 1");
        yield return s_Shared;
        Journal.Write(tag + " 2");
    }

    IEnumerator WaitOperation(object operation)
    {
        Journal.Write("operation 1");
        yield return operation;
        Journal.Write("operation 2");
    }

    IEnumerator Loop(object tag)
    {
        for (int i = 0;; ++i)
        {
            Journal.Write(tag + " " + i);
            yield return null;
        }
    }

    // A coroutine started from an enumerator whose Coroutine object nobody keeps.
    IEnumerator Unkept()
    {
        CoroutineNatives.Start(this, Inner());
        yield break;
    }
}
