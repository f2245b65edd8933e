using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.Reflection;
using System.Reflection.Emit;

// Readies the code that reads the player data before the data arrives, a few
// milliseconds a frame while the player is still on the log-in screens.
//
// The readers run in one frame, inside the answer's notification, and their
// first run cost several times their work: the game's assemblies are compiled
// ahead of time, but an instantiation of a collection over a value type
// (a table keyed by int or long, a list of long or bool) has no compiled code
// in any image and is compiled on its first call, one instantiation per
// record type; the ahead-of-time methods are loaded and linked on their first
// call too, and a call into the engine has its wrapper compiled (most of the
// start-up's first frame's compiles). Asking the runtime for a method's entry
// point does that work without running the method, so no state of the game
// changes.
//
// What to ready is found from the roots (the readers' entry points) by
// following the calls in their bodies: into every method outside the
// platform's class libraries, and into every method of a type or with
// arguments that are instantiated over a value type (those are the ones
// compiled at run time; the platform's other methods have their own images
// and are not followed).
public class LoginDataWarmUp : IUpdate
{
    // How long one frame may spend: the log-in screens' frames take about a
    // millisecond, so the frame stays far under the 33 ms a hitch begins at;
    // the whole takes about 35 frames, and the answer comes a hundred frames
    // or more after the manager starts.
    public const double MillisecondsPerFrame = 2.0;
    // A bound on the methods readied, against a walk that wanders off
    // through the whole game.
    public const int MethodLimit = 6000;
    public const int Priority = 1000;

    private readonly Queue<MethodBase> m_Waiting = new Queue<MethodBase>();
    private readonly HashSet<MethodBase> m_Seen = new HashSet<MethodBase>();
    private readonly List<MethodBase> m_Readied = new List<MethodBase>();
    private IUpdateList m_List;
    private bool m_Stopped;
    private int m_Steps;
    private double m_Milliseconds;
    private double m_LongestStep;

    // Each root is a method to ready and follow; a null is skipped.
    public LoginDataWarmUp(IEnumerable<MethodBase> roots)
    {
        foreach (MethodBase root in roots)
            Enqueue(root);
    }

    // The methods readied so far, in the order they were readied.
    public IList<MethodBase> Readied
    {
        get { return m_Readied; }
    }

    public bool Done
    {
        get { return m_Stopped || m_Waiting.Count == 0 || m_Seen.Count >= MethodLimit; }
    }

    // The entry points of the player data's readers: each named class's
    // OnLoginData (the call through the interface names no class, so the
    // walk cannot find them by itself); a missing class or one that reads
    // nothing is skipped.
    public static List<MethodBase> ReaderRoots(IEnumerable<string> readerClasses)
    {
        List<MethodBase> roots = new List<MethodBase>();
        foreach (string name in readerClasses)
        {
            Type type = LoadedClasses.Find(name, null);
            if (type == null || type.IsInterface || type.IsAbstract || !typeof(ILoginDataHook).IsAssignableFrom(type))
                continue;
            InterfaceMapping map = type.GetInterfaceMap(typeof(ILoginDataHook));
            roots.AddRange(map.TargetMethods);
        }
        return roots;
    }

    // More roots, walked after what is waiting; a null is skipped.
    public void Add(IEnumerable<MethodBase> roots)
    {
        if (m_Stopped)
            return;
        foreach (MethodBase root in roots)
            Enqueue(root);
    }

    // Puts the warm-up on the list; it takes itself off when done.
    public void Begin(IUpdateList list)
    {
        m_List = list;
        if (list != null && !Done)
            list.AddUpdate(this);
    }

    // Ends the warm-up where it stands (the data came: what is left is
    // readied by the reading itself).
    public void Stop()
    {
        m_Stopped = true;
        m_Waiting.Clear();
        LeaveList();
    }

    // Readies methods until the time is spent (at least one a call); true
    // once nothing is left.
    public bool Step(double milliseconds)
    {
        long began = Stopwatch.GetTimestamp();
        while (!Done)
        {
            Visit(m_Waiting.Dequeue());
            if (MillisecondsSince(began) >= milliseconds)
                break;
        }
        double spent = MillisecondsSince(began);
        m_Steps++;
        m_Milliseconds += spent;
        if (spent > m_LongestStep)
            m_LongestStep = spent;
        return Done;
    }

    public int GetPriority()
    {
        return Priority;
    }

    public void OnUpdate(float deltaTime)
    {
        if (Step(MillisecondsPerFrame))
            LeaveList();
    }

    public void OnLateUpdate(float deltaTime)
    {
    }

    public void OnFixedUpdate(float deltaTime)
    {
    }

    // Whether the runtime compiles the method's own code on its first call:
    // its class's or its own type arguments hold a value type.
    public static bool CompiledOnFirstCall(MethodBase method)
    {
        Type owner = method.DeclaringType;
        if (owner != null && owner.IsGenericType && HoldsValueType(owner.GetGenericArguments()))
            return true;
        return method.IsGenericMethod && HoldsValueType(method.GetGenericArguments());
    }

    // Said once, when the warm-up leaves the per-frame list.
    private void LeaveList()
    {
        if (m_List == null)
            return;
        m_List.RemoveUpdate(this);
        m_List = null;
        LogUtil.Log(string.Format(CultureInfo.InvariantCulture,
                                  "Player data's readers: {0} methods readied in {1} frames, {2:F1} ms (longest {3:F2} ms){4}",
                                  m_Readied.Count, m_Steps, m_Milliseconds, m_LongestStep,
                                  m_Stopped ? ", stopped by the data" : string.Empty));
    }

    private void Enqueue(MethodBase method)
    {
        if (method == null || m_Seen.Count >= MethodLimit || !m_Seen.Add(method))
            return;
        m_Waiting.Enqueue(method);
    }

    private void Visit(MethodBase method)
    {
        if (!Readiable(method))
            return;
        try
        {
            method.MethodHandle.GetFunctionPointer();
        }
        catch (Exception)
        {
            // The runtime cannot ready it ahead (a method it compiles only
            // for a caller): its first call does, as without the warm-up.
            return;
        }
        m_Readied.Add(method);
        FollowCalls(method);
        if (method.IsConstructor && !method.IsStatic)
            FollowOverrides(method.DeclaringType);
    }

    // An object made is called through its base class or an interface (a
    // coroutine's body is its iterator's MoveNext, which the engine calls),
    // and such a call names the base's method, never the one that runs: the
    // made class's overrides and interface methods are followed with it.
    private void FollowOverrides(Type type)
    {
        if (type == null || type.IsInterface || type.IsGenericTypeDefinition || IsPlatformType(type))
            return;
        const BindingFlags Flags =
            BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.DeclaredOnly;
        foreach (MethodInfo declared in type.GetMethods(Flags))
        {
            if (declared.IsVirtual && (declared.Attributes & MethodAttributes.NewSlot) == 0)
                Enqueue(declared);
        }
        Type[] interfaces;
        try
        {
            interfaces = type.GetInterfaces();
        }
        catch (Exception)
        {
            return;
        }
        foreach (Type contract in interfaces)
        {
            if (contract.IsGenericTypeDefinition)
                continue;
            try
            {
                foreach (MethodInfo target in type.GetInterfaceMap(contract).TargetMethods)
                {
                    if (target.DeclaringType == type)
                        Enqueue(target);
                }
            }
            catch (Exception)
            {
                // A map the runtime cannot make (a contract it cannot load):
                // its methods are readied by their first calls.
            }
        }
    }

    private static bool Readiable(MethodBase method)
    {
        if (method.IsAbstract || method.ContainsGenericParameters)
            return false;
        if ((method.Attributes & MethodAttributes.PinvokeImpl) != 0)
            return false;
        MethodImplAttributes implementation = method.GetMethodImplementationFlags();
        if ((implementation & MethodImplAttributes.Runtime) != 0)
            return false;
        return CompiledOnFirstCall(method) || !IsPlatformMethod(method);
    }

    // The platform's class libraries have images of their own that hold all
    // of their code but the value-type instantiations.
    private static bool IsPlatformMethod(MethodBase method)
    {
        Type owner = method.DeclaringType;
        return owner == null || IsPlatformType(owner);
    }

    private static bool IsPlatformType(Type type)
    {
        string name = type.Assembly.GetName().Name;
        return name == "mscorlib" || name == "System" || name.StartsWith("System.", StringComparison.Ordinal) ||
               name.StartsWith("Mono.", StringComparison.Ordinal);
    }

    private static bool HoldsValueType(Type[] arguments)
    {
        foreach (Type argument in arguments)
        {
            if (argument.IsValueType)
                return true;
            if (argument.IsGenericType && HoldsValueType(argument.GetGenericArguments()))
                return true;
        }
        return false;
    }

    // Every method the body calls, makes an object with, or takes as a
    // delegate.
    private void FollowCalls(MethodBase method)
    {
        byte[] code;
        try
        {
            MethodBody body = method.GetMethodBody();
            code = body != null ? body.GetILAsByteArray() : null;
        }
        catch (Exception)
        {
            return;
        }
        if (code == null)
            return;
        Type owner = method.DeclaringType;
        Type[] typeArguments = owner != null && owner.IsGenericType ? owner.GetGenericArguments() : null;
        Type[] methodArguments = method.IsGenericMethod ? method.GetGenericArguments() : null;
        int at = 0;
        while (at < code.Length)
        {
            int operation = code[at++];
            if (operation == IlReader.TwoBytePrefix)
            {
                if (at >= code.Length)
                    return;
                int second = code[at++];
                if (IlReader.TakesMethodAfterPrefix(second) && at + 4 <= code.Length)
                    Enqueue(Resolve(method.Module, IlReader.Token(code, at), typeArguments, methodArguments));
                at += IlReader.OperandSizeAfterPrefix(second);
            }
            else if (operation == IlReader.Switch)
            {
                if (at + 4 > code.Length)
                    return;
                at += 4 + 4 * IlReader.Token(code, at);
            }
            else
            {
                if (IlReader.TakesMethod(operation) && at + 4 <= code.Length)
                    Enqueue(Resolve(method.Module, IlReader.Token(code, at), typeArguments, methodArguments));
                at += IlReader.OperandSize(operation);
            }
        }
    }

    private static MethodBase Resolve(Module module, int token, Type[] typeArguments, Type[] methodArguments)
    {
        try
        {
            return module.ResolveMethod(token, typeArguments, methodArguments);
        }
        catch (Exception)
        {
            return null;
        }
    }

    private static double MillisecondsSince(long began)
    {
        return (Stopwatch.GetTimestamp() - began) * 1000.0 / Stopwatch.Frequency;
    }

    // The operand sizes of the intermediate language's instructions, taken
    // from the platform's own table of them: enough to step from one
    // instruction to the next and to find the ones that name a method.
    private static class IlReader
    {
        public const int TwoBytePrefix = 0xFE;
        public const int Switch = 0x45;

        private static readonly int[] s_OneByteSizes = new int[256];
        private static readonly int[] s_PrefixedSizes = new int[256];
        private static readonly bool[] s_OneByteMethods = new bool[256];
        private static readonly bool[] s_PrefixedMethods = new bool[256];

        static IlReader()
        {
            foreach (FieldInfo field in typeof(OpCodes).GetFields(BindingFlags.Public | BindingFlags.Static))
            {
                if (field.FieldType != typeof(OpCode))
                    continue;
                OpCode code = (OpCode)field.GetValue(null);
                int value = code.Value & 0xFFFF;
                bool prefixed = code.Size == 2;
                int index = value & 0xFF;
                int size = FixedOperandSize(code.OperandType);
                bool method = code.OperandType == OperandType.InlineMethod;
                if (prefixed)
                {
                    s_PrefixedSizes[index] = size;
                    s_PrefixedMethods[index] = method;
                }
                else
                {
                    s_OneByteSizes[index] = size;
                    s_OneByteMethods[index] = method;
                }
            }
        }

        // call, callvirt, newobj, jmp.
        public static bool TakesMethod(int operation)
        {
            return s_OneByteMethods[operation];
        }

        // ldftn, ldvirtftn.
        public static bool TakesMethodAfterPrefix(int operation)
        {
            return s_PrefixedMethods[operation];
        }

        public static int OperandSize(int operation)
        {
            return s_OneByteSizes[operation];
        }

        public static int OperandSizeAfterPrefix(int operation)
        {
            return s_PrefixedSizes[operation];
        }

        public static int Token(byte[] code, int at)
        {
            return code[at] | (code[at + 1] << 8) | (code[at + 2] << 16) | (code[at + 3] << 24);
        }
    }

    // The bytes of an instruction's operand by its type. A switch's operand
    // (a count, then that many targets) has no fixed size: 0, and its reader
    // reads it.
    public static int FixedOperandSize(OperandType type)
    {
        switch (type)
        {
            case OperandType.InlineNone:
            case OperandType.InlineSwitch:
                return 0;
            case OperandType.ShortInlineBrTarget:
            case OperandType.ShortInlineI:
            case OperandType.ShortInlineVar:
                return 1;
            case OperandType.InlineVar:
                return 2;
            case OperandType.InlineI8:
            case OperandType.InlineR:
                return 8;
            default:
                return 4;
        }
    }
}
