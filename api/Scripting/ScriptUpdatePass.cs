using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // One update pass of script behaviours (Update, FixedUpdate or LateUpdate)
    // made in one loop here, so that the engine enters managed code once per
    // pass rather than once per behaviour. The engine keeps the order and
    // writes each slot's state into the shared array while the pass runs: a
    // behaviour disabled or destroyed before its turn reads 0 and is skipped;
    // one that still needs the engine's checks (its first Start, an inactive
    // game object) is called through the engine. An exception is logged with
    // its behaviour named, and the loop goes on.
    internal sealed class ScriptUpdatePass
    {
        private const int kLeftThePass = 0;
        private const int kCallDirectly = 1;
        // Written by Prepare for the engine: the slot's method could not be
        // bound here, so every call of it goes through the engine.
        private const int kUnbound = -1;

        private sealed class Binding
        {
            public MethodInfo method;
            public Action call;
        }

        private sealed class ReferenceComparer : IEqualityComparer<object>
        {
            public new bool Equals(object a, object b)
            {
                return ReferenceEquals(a, b);
            }

            public int GetHashCode(object value)
            {
                return RuntimeHelpers.GetHashCode(value);
            }
        }

        private static readonly ReferenceComparer s_Comparer = new ReferenceComparer();

        private Action[] m_Calls = new Action[0];
        // The behaviour of each slot whose method was bound (null elsewhere).
        private object[] m_Targets = new object[0];
        // Slot i + 1 is call i's state; slot 0 is set by the engine when some
        // game object's activity changed during the pass.
        private int[] m_States = new int[1];
        private int[] m_InstanceIDs = new int[0];
        // The bound calls by behaviour, so that a new snapshot binds only the newcomers.
        private Dictionary<object, Binding> m_Bindings = new Dictionary<object, Binding>(s_Comparer);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern IntPtr RunningPass();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void CallThroughEngine(IntPtr pass, int slot);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Refresh(IntPtr pass, int firstSlot);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void LogException(Exception exception, int instanceID);

        // The engine's snapshot of the pass, in call order: the behaviours'
        // instances and methods (null where the engine calls it itself, and
        // where `previous` names the slot the behaviour had in the last
        // snapshot, whose call is taken over as it was), the state array it
        // then pins and the instance IDs the log names. A snapshot that only
        // gained or lost a few behaviours thus binds only its newcomers, and
        // costs a copy of a slot for each of the others.
        private void Prepare(object[] targets, object[] methods, int[] states, int[] instanceIDs, int[] previous)
        {
            int count = targets.Length;
            Action[] calls = new Action[count];
            object[] kept = new object[count];
            for (int i = 0; i < count; i++)
            {
                int before = previous[i];
                if (before >= 0 && before < m_Calls.Length)
                {
                    calls[i] = m_Calls[before];
                    kept[i] = m_Targets[before];
                    if (calls[i] == null)
                        states[i + 1] = kUnbound;
                    continue;
                }
                object target = targets[i];
                MethodInfo method = methods[i] as MethodInfo;
                Binding binding = null;
                if (target != null && method != null)
                {
                    if (!m_Bindings.TryGetValue(target, out binding) || binding.method != method)
                    {
                        binding = Bind(target, method);
                        if (binding != null)
                            m_Bindings[target] = binding;
                    }
                    kept[i] = target;
                }
                if (binding != null)
                    calls[i] = binding.call;
                else
                    states[i + 1] = kUnbound;
            }
            // Bindings of behaviours that left are kept for their return
            // (a disabled script enabled again), until they outnumber the
            // snapshot's: then only the snapshot's are kept.
            if (m_Bindings.Count > 2 * count + 64)
            {
                Dictionary<object, Binding> bindings = new Dictionary<object, Binding>(count, s_Comparer);
                for (int i = 0; i < count; i++)
                {
                    Binding binding;
                    if (kept[i] != null && m_Bindings.TryGetValue(kept[i], out binding))
                        bindings[kept[i]] = binding;
                }
                m_Bindings = bindings;
            }
            m_Calls = calls;
            m_Targets = kept;
            m_States = states;
            m_InstanceIDs = instanceIDs;
        }

        private static Binding Bind(object target, MethodInfo method)
        {
            if (method.IsStatic || method.ReturnType != typeof(void) || method.GetParameters().Length != 0)
                return null;
            Action call = Delegate.CreateDelegate(typeof(Action), target, method, false) as Action;
            if (call == null)
                return null;
            Binding binding = new Binding();
            binding.method = method;
            binding.call = call;
            return binding;
        }

        // The slots that are called directly run in CallDirectly, outside any
        // try block: the runtime keeps every local a handler can reach in
        // memory, so a try around each call would load and store the loop's
        // locals on every slot. Here the try is entered again only after an
        // exception, or after the engine was asked for a slot.
        private void Run()
        {
            IntPtr pass = RunningPass();
            Action[] calls = m_Calls;
            int[] states = m_States;
            int[] instanceIDs = m_InstanceIDs;
            int calling = 0;
            int next = 0;
            while (next < calls.Length)
            {
                try
                {
                    next = CallDirectly(calls, states, next, ref calling);
                }
                catch (Exception exception)
                {
                    LogException(exception, instanceIDs[calling]);
                    next = calling + 1;
                    continue;
                }
                if (next == calls.Length)
                    break;
                // The refresh clears slot 0, and the loop goes on from the same slot.
                if (states[0] != 0)
                {
                    Refresh(pass, next + 1);
                }
                else
                {
                    CallThroughEngine(pass, next + 1);
                    next++;
                }
            }
        }

        // Calls the slots from first on while they are to be called directly,
        // and returns the slot the engine has to see first: an activity change
        // noted (the states are to be refreshed from there) or a slot called
        // through the engine. A slot that left the pass is skipped. Before each
        // call, the slot is written to calling, which names it when it throws.
        private static int CallDirectly(Action[] calls, int[] states, int first, ref int calling)
        {
            for (int i = first; i < calls.Length; i++)
            {
                if (states[0] != 0)
                    return i;
                int state = states[i + 1];
                if (state == kCallDirectly)
                {
                    calling = i;
                    calls[i]();
                }
                else if (state != kLeftThePass)
                    return i;
            }
            return calls.Length;
        }
    }
}
