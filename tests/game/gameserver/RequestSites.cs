using System;
using System.Collections.Generic;
using System.Reflection;
using System.Reflection.Emit;

// Every request the game's code can send, read off its compiled code: a
// request is a notification sent routed (Send(true)), so each Send whose
// flag is the constant true is followed back to the notification it sends
// and that notification to the name it was made with. The names are
// constants (compiled in as literal texts), passed through the helpers that
// make requests (a parameter is followed to every call of the helper), kept
// in a local or a field, or read from a static table of names. A send whose
// name cannot be followed so is kept, with its method, among the
// unresolved sends: the table's check names them, so that a new kind of
// request site cannot slip past it.
internal sealed class RequestSites
{
    // Request name -> the methods that send it.
    public readonly SortedDictionary<string, SortedSet<string>> names = new SortedDictionary<string, SortedSet<string>>(StringComparer.Ordinal);
    // "<method>: <why>" for each send whose name could not be followed.
    public readonly SortedSet<string> unresolved = new SortedSet<string>(StringComparer.Ordinal);

    private const BindingFlags AllDeclared = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance |
                                             BindingFlags.Static | BindingFlags.DeclaredOnly;
    // How deep a name is followed through helpers' parameters and fields.
    private const int MaxDepth = 12;

    private static readonly Dictionary<short, OpCode> s_OneByte = new Dictionary<short, OpCode>();
    private static readonly Dictionary<short, OpCode> s_TwoByte = new Dictionary<short, OpCode>();

    private readonly Module m_Module;
    private readonly Type m_Notification;
    private readonly MethodInfo m_Send;
    private readonly MethodInfo m_SendWithRetry;
    private readonly List<MethodBase> m_Methods = new List<MethodBase>();
    private readonly Dictionary<MethodBase, List<Instruction>> m_Bodies = new Dictionary<MethodBase, List<Instruction>>();

    static RequestSites()
    {
        foreach (FieldInfo field in typeof(OpCodes).GetFields(BindingFlags.Public | BindingFlags.Static))
        {
            OpCode code = (OpCode)field.GetValue(null);
            if (code.Size == 1)
                s_OneByte[code.Value] = code;
            else
                s_TwoByte[(short)(code.Value & 0xff)] = code;
        }
    }

    // A call being followed: a helper's parameters are read at it.
    private sealed class Site
    {
        public MethodBase caller;
        public List<Instruction> body;
        public int call;
        public MethodBase callee;
        public Site outer;
    }

    private sealed class Instruction
    {
        public int offset;
        public OpCode code;
        // The metadata token, the branch target(s) or the literal value.
        public int token;
        public int[] targets;
    }

    public RequestSites(Assembly game)
    {
        m_Module = game.ManifestModule;
        m_Notification = game.GetType("Notification", true);
        m_Send = m_Notification.GetMethod("Send", new[] { typeof(bool) });
        m_SendWithRetry = m_Notification.GetMethod("SendWithRetry");
        foreach (Type type in game.GetTypes())
        {
            foreach (MethodInfo method in type.GetMethods(AllDeclared))
                m_Methods.Add(method);
            foreach (ConstructorInfo constructor in type.GetConstructors(AllDeclared))
                m_Methods.Add(constructor);
        }
        foreach (MethodBase method in m_Methods)
        {
            List<Instruction> body = Decode(method);
            if (body != null)
                m_Bodies[method] = body;
        }
        // The notification's own sends pass their caller's flag on: their
        // callers are the sites. The retry store sends again what a site
        // sent before.
        Type retries = game.GetType("NotificationRetryStore", true);
        foreach (KeyValuePair<MethodBase, List<Instruction>> body in m_Bodies)
        {
            if (body.Key.DeclaringType == m_Notification || body.Key.DeclaringType == retries)
                continue;
            for (int i = 0; i < body.Value.Count; i++)
            {
                if (IsCallTo(body.Value[i], m_Send))
                    ReadSend(body.Key, body.Value, i, 2);
                else if (IsCallTo(body.Value[i], m_SendWithRetry))
                    ReadSend(body.Key, body.Value, i, 4);
            }
        }
    }

    private static string NameOf(MethodBase method)
    {
        return method.DeclaringType.FullName + "." + method.Name;
    }

    // A Send whose flag is the literal true (or a value that is never false
    // here: a parameter is followed to its callers).
    private void ReadSend(MethodBase method, List<Instruction> body, int send, int arguments)
    {
        List<int> flags = Producers(body, send, 1, arguments);
        bool routed = false;
        foreach (int flag in flags)
        {
            if (flag < 0)
            {
                // A flag that is not a literal: the send counts as routed,
                // so its name is listed (a name that is only ever sent
                // unrouted is a notice, and the table says so).
                routed = true;
                continue;
            }
            int value;
            if (!LiteralInt(body[flag], out value) || value != 0)
                routed = true;
        }
        if (!routed)
            return;
        List<int> notifications = Producers(body, send, 0, arguments);
        foreach (int producer in notifications)
        {
            if (producer < 0)
            {
                unresolved.Add(NameOf(method) + ": the notification sent is not followed");
                continue;
            }
            foreach (string name in NotificationNames(method, body, producer, null, 0))
                Add(name, method);
        }
    }

    private void Add(string name, MethodBase method)
    {
        SortedSet<string> senders;
        if (!names.TryGetValue(name, out senders))
            names[name] = senders = new SortedSet<string>(StringComparer.Ordinal);
        senders.Add(NameOf(method));
    }

    // The names of the notification the instruction leaves on the stack.
    private List<string> NotificationNames(MethodBase method, List<Instruction> body, int at, Site site, int depth)
    {
        List<string> found = new List<string>();
        Instruction instruction = body[at];
        if (depth > MaxDepth)
        {
            unresolved.Add(NameOf(method) + ": followed too deep");
            return found;
        }
        if (instruction.code == OpCodes.Newobj)
        {
            MethodBase constructor = Resolve(instruction.token);
            if (constructor == null || constructor.DeclaringType != m_Notification)
            {
                unresolved.Add(NameOf(method) + ": a notification made by " + (constructor != null ? NameOf(constructor) : "?"));
                return found;
            }
            int arguments = constructor.GetParameters().Length;
            foreach (int producer in Producers(body, at, 0, arguments))
                found.AddRange(Texts(method, body, producer, site, depth + 1));
            return found;
        }
        int local;
        if (LocalLoaded(instruction, out local))
        {
            foreach (int store in Stores(body, local))
            {
                foreach (int producer in Producers(body, store, 0, 1))
                {
                    if (producer < 0)
                        unresolved.Add(NameOf(method) + ": a local notification is not followed");
                    else
                        found.AddRange(NotificationNames(method, body, producer, site, depth + 1));
                }
            }
            return found;
        }
        if (instruction.code == OpCodes.Call || instruction.code == OpCodes.Callvirt)
        {
            // A helper that makes the request: the names it makes, with its
            // parameters read at this call.
            MethodBase helper = Resolve(instruction.token);
            if (helper != null && m_Bodies.ContainsKey(helper))
            {
                found.AddRange(HelperNames(helper, new Site { caller = method, body = body, call = at, callee = helper, outer = site },
                                           depth + 1));
                return found;
            }
            unresolved.Add(NameOf(method) + ": a notification from " + (helper != null ? NameOf(helper) : "?"));
            return found;
        }
        if (instruction.code == OpCodes.Ldfld || instruction.code == OpCodes.Ldsfld)
        {
            FieldInfo field = ResolveField(instruction.token);
            if (field != null)
            {
                found.AddRange(FieldNotificationNames(field, depth + 1));
                return found;
            }
        }
        // A notification handed in: the ones its callers hand.
        int parameter;
        if (ArgumentLoaded(method, instruction, out parameter))
        {
            foreach (Site call in Calls(method, parameter, site))
            {
                bool newobj = call.body[call.call].code == OpCodes.Newobj;
                foreach (int producer in Producers(call.body, call.call, newobj ? parameter - 1 : parameter, Arguments(call)))
                {
                    if (producer < 0)
                        unresolved.Add(NameOf(call.caller) + ": the notification handed on is not followed");
                    else
                        found.AddRange(NotificationNames(call.caller, call.body, producer, call.outer, depth + 1));
                }
            }
            return found;
        }
        unresolved.Add(NameOf(method) + ": the notification comes from " + instruction.code.Name);
        return found;
    }

    // The names of the notifications a helper returns, its parameters read
    // at the call.
    private List<string> HelperNames(MethodBase helper, Site site, int depth)
    {
        List<string> found = new List<string>();
        List<Instruction> body = m_Bodies[helper];
        for (int i = 0; i < body.Count; i++)
        {
            if (body[i].code != OpCodes.Ret)
                continue;
            foreach (int producer in Producers(body, i, 0, 1))
            {
                if (producer < 0)
                    unresolved.Add(NameOf(helper) + ": the notification returned is not followed");
                else
                    found.AddRange(NotificationNames(helper, body, producer, site, depth + 1));
            }
        }
        return found;
    }

    // The names of the notifications stored in the field anywhere.
    private List<string> FieldNotificationNames(FieldInfo field, int depth)
    {
        List<string> found = new List<string>();
        foreach (KeyValuePair<MethodBase, List<Instruction>> body in m_Bodies)
        {
            for (int i = 0; i < body.Value.Count; i++)
            {
                Instruction instruction = body.Value[i];
                if ((instruction.code == OpCodes.Stfld || instruction.code == OpCodes.Stsfld) &&
                    ResolveField(instruction.token) == field)
                {
                    int arguments = instruction.code == OpCodes.Stfld ? 2 : 1;
                    foreach (int producer in Producers(body.Value, i, arguments - 1, arguments))
                    {
                        if (producer >= 0 && body.Value[producer].code != OpCodes.Ldnull)
                            found.AddRange(NotificationNames(body.Key, body.Value, producer, null, depth + 1));
                    }
                }
            }
        }
        return found;
    }

    // The texts the instruction can leave on the stack.
    private List<string> Texts(MethodBase method, List<Instruction> body, int at, Site site, int depth)
    {
        List<string> found = new List<string>();
        if (at < 0)
        {
            unresolved.Add(NameOf(method) + ": a name that is not followed");
            return found;
        }
        if (depth > MaxDepth)
        {
            unresolved.Add(NameOf(method) + ": a name followed too deep");
            return found;
        }
        Instruction instruction = body[at];
        if (instruction.code == OpCodes.Ldstr)
        {
            found.Add(m_Module.ResolveString(instruction.token));
            return found;
        }
        if (instruction.code == OpCodes.Ldsfld)
        {
            FieldInfo field = ResolveField(instruction.token);
            if (field != null && field.FieldType == typeof(string))
            {
                found.Add((string)field.GetValue(null));
                return found;
            }
        }
        int parameter;
        if (ArgumentLoaded(method, instruction, out parameter) && site != null && site.callee == method)
        {
            found.AddRange(ArgumentTexts(site.caller, site.body, site.call, method, parameter, site.outer, depth + 1));
            return found;
        }
        if (ArgumentLoaded(method, instruction, out parameter))
        {
            int calls = 0;
            foreach (KeyValuePair<MethodBase, List<Instruction>> caller in m_Bodies)
            {
                for (int i = 0; i < caller.Value.Count; i++)
                {
                    Instruction call = caller.Value[i];
                    if ((call.code == OpCodes.Call || call.code == OpCodes.Callvirt || call.code == OpCodes.Newobj) &&
                        Resolve(call.token) == method)
                    {
                        calls++;
                        found.AddRange(ArgumentTexts(caller.Key, caller.Value, i, method, parameter, null, depth + 1));
                    }
                }
            }
            if (calls == 0)
                unresolved.Add(NameOf(method) + ": a name passed by no caller seen");
            return found;
        }
        int local;
        if (LocalLoaded(instruction, out local))
        {
            foreach (int store in Stores(body, local))
            {
                foreach (int producer in Producers(body, store, 0, 1))
                    found.AddRange(Texts(method, body, producer, site, depth + 1));
            }
            return found;
        }
        // An element of a static table of names (a row of string[,] or an
        // entry of string[]): every text of the table.
        if (instruction.code == OpCodes.Ldelem_Ref || instruction.code == OpCodes.Call || instruction.code == OpCodes.Callvirt)
        {
            int arguments = instruction.code == OpCodes.Ldelem_Ref ? 2 : Arity(instruction);
            List<int> arrays = arguments > 0 ? Producers(body, at, 0, arguments) : new List<int>();
            foreach (int array in arrays)
            {
                if (array < 0 || body[array].code != OpCodes.Ldsfld)
                    continue;
                FieldInfo field = ResolveField(body[array].token);
                Array table = field != null ? field.GetValue(null) as Array : null;
                if (table == null || field.FieldType.GetElementType() != typeof(string))
                    continue;
                foreach (object text in table)
                {
                    if (text != null)
                        found.Add((string)text);
                }
                return found;
            }
        }
        // A helper that picks the name: the texts it returns.
        if (instruction.code == OpCodes.Call || instruction.code == OpCodes.Callvirt)
        {
            MethodInfo picker = Resolve(instruction.token) as MethodInfo;
            List<Instruction> pickerBody;
            if (picker != null && picker.ReturnType == typeof(string) && m_Bodies.TryGetValue(picker, out pickerBody))
            {
                Site call = new Site { caller = method, body = body, call = at, callee = picker, outer = site };
                for (int i = 0; i < pickerBody.Count; i++)
                {
                    if (pickerBody[i].code == OpCodes.Ret)
                    {
                        foreach (int producer in Producers(pickerBody, i, 0, 1))
                            found.AddRange(Texts(picker, pickerBody, producer, call, depth + 1));
                    }
                }
                return found;
            }
        }
        // A field of names: whatever is stored in it.
        if (instruction.code == OpCodes.Ldfld || instruction.code == OpCodes.Ldsfld)
        {
            FieldInfo field = ResolveField(instruction.token);
            if (field != null && field.FieldType == typeof(string))
            {
                foreach (KeyValuePair<MethodBase, List<Instruction>> store in m_Bodies)
                {
                    for (int i = 0; i < store.Value.Count; i++)
                    {
                        Instruction stored = store.Value[i];
                        if ((stored.code == OpCodes.Stfld || stored.code == OpCodes.Stsfld) && ResolveField(stored.token) == field)
                        {
                            int arguments = stored.code == OpCodes.Stfld ? 2 : 1;
                            foreach (int producer in Producers(store.Value, i, arguments - 1, arguments))
                                found.AddRange(Texts(store.Key, store.Value, producer, null, depth + 1));
                        }
                    }
                }
                return found;
            }
        }
        unresolved.Add(NameOf(method) + ": a name made by " + instruction.code.Name +
                       (instruction.code.OperandType == OperandType.InlineMethod && Resolve(instruction.token) != null
                            ? " " + NameOf(Resolve(instruction.token)) : string.Empty));
        return found;
    }

    // The calls of the method: the one being followed, else every call of it.
    private List<Site> Calls(MethodBase method, int parameter, Site site)
    {
        List<Site> calls = new List<Site>();
        if (site != null && site.callee == method)
        {
            calls.Add(site);
            return calls;
        }
        foreach (KeyValuePair<MethodBase, List<Instruction>> caller in m_Bodies)
        {
            for (int i = 0; i < caller.Value.Count; i++)
            {
                Instruction call = caller.Value[i];
                if ((call.code == OpCodes.Call || call.code == OpCodes.Callvirt || call.code == OpCodes.Newobj) &&
                    Resolve(call.token) == method)
                    calls.Add(new Site { caller = caller.Key, body = caller.Value, call = i, callee = method, outer = null });
            }
        }
        if (calls.Count == 0)
            unresolved.Add(NameOf(method) + ": a value passed by no caller seen");
        return calls;
    }

    private static int Arguments(Site call)
    {
        bool newobj = call.body[call.call].code == OpCodes.Newobj;
        return call.callee.GetParameters().Length + (call.callee.IsStatic || newobj ? 0 : 1);
    }

    // The texts a call passes as the callee's parameter (0: this, for an
    // instance method; the declared parameters after it).
    private List<string> ArgumentTexts(MethodBase caller, List<Instruction> body, int call, MethodBase callee, int parameter,
                                       Site site, int depth)
    {
        bool newobj = body[call].code == OpCodes.Newobj;
        int arguments = callee.GetParameters().Length + (callee.IsStatic || newobj ? 0 : 1);
        int index = newobj ? parameter - 1 : parameter;
        List<string> found = new List<string>();
        foreach (int producer in Producers(body, call, index, arguments))
            found.AddRange(Texts(caller, body, producer, site, depth));
        return found;
    }

    // The number of the parameter an ldarg loads, counted as ArgumentTexts counts.
    private static bool ArgumentLoaded(MethodBase method, Instruction instruction, out int parameter)
    {
        parameter = -1;
        OpCode code = instruction.code;
        if (code == OpCodes.Ldarg_0)
            parameter = 0;
        else if (code == OpCodes.Ldarg_1)
            parameter = 1;
        else if (code == OpCodes.Ldarg_2)
            parameter = 2;
        else if (code == OpCodes.Ldarg_3)
            parameter = 3;
        else if (code == OpCodes.Ldarg_S || code == OpCodes.Ldarg)
            parameter = instruction.token;
        else
            return false;
        // A constructor's parameters count as a new object's (this is not passed).
        if (method is ConstructorInfo && parameter == 0)
            return false;
        return true;
    }

    private static bool LocalLoaded(Instruction instruction, out int local)
    {
        local = -1;
        OpCode code = instruction.code;
        if (code == OpCodes.Ldloc_0)
            local = 0;
        else if (code == OpCodes.Ldloc_1)
            local = 1;
        else if (code == OpCodes.Ldloc_2)
            local = 2;
        else if (code == OpCodes.Ldloc_3)
            local = 3;
        else if (code == OpCodes.Ldloc_S || code == OpCodes.Ldloc)
            local = instruction.token;
        return local >= 0;
    }

    private static List<int> Stores(List<Instruction> body, int local)
    {
        List<int> stores = new List<int>();
        for (int i = 0; i < body.Count; i++)
        {
            OpCode code = body[i].code;
            int stored = code == OpCodes.Stloc_0 ? 0 : code == OpCodes.Stloc_1 ? 1 : code == OpCodes.Stloc_2 ? 2 :
                         code == OpCodes.Stloc_3 ? 3 : code == OpCodes.Stloc_S || code == OpCodes.Stloc ? body[i].token : -1;
            if (stored == local)
                stores.Add(i);
        }
        return stores;
    }

    private static bool LiteralInt(Instruction instruction, out int value)
    {
        OpCode code = instruction.code;
        value = 0;
        if (code == OpCodes.Ldc_I4_0)
            return true;
        if (code == OpCodes.Ldc_I4_1)
        {
            value = 1;
            return true;
        }
        if (code == OpCodes.Ldc_I4_S || code == OpCodes.Ldc_I4)
        {
            value = instruction.token;
            return true;
        }
        return false;
    }

    private bool IsCallTo(Instruction instruction, MethodBase target)
    {
        return (instruction.code == OpCodes.Call || instruction.code == OpCodes.Callvirt) && Resolve(instruction.token) == target;
    }

    private MethodBase Resolve(int token)
    {
        try
        {
            return m_Module.ResolveMethod(token);
        }
        catch (ArgumentException)
        {
            return null;
        }
    }

    private FieldInfo ResolveField(int token)
    {
        try
        {
            return m_Module.ResolveField(token);
        }
        catch (ArgumentException)
        {
            return null;
        }
    }

    private int Arity(Instruction instruction)
    {
        MethodBase method = Resolve(instruction.token);
        if (method == null)
            return -1;
        return method.GetParameters().Length + (method.IsStatic ? 0 : 1);
    }

    // The instructions that push the consumer's argument (of its count,
    // from 0), walking back over every way into the consumer (where the two
    // values of a conditional meet, both count). -1 for a value not
    // followed.
    private List<int> Producers(List<Instruction> body, int consumer, int argument, int arguments)
    {
        List<int> found = new List<int>();
        Walk(body, consumer, arguments - 1 - argument, found, new HashSet<long>());
        return found;
    }

    private const int MaxWalk = 512;

    // The value that many places below the top of the stack as the
    // instruction next starts.
    private void Walk(List<Instruction> body, int next, int need, List<int> found, HashSet<long> seen)
    {
        if (!seen.Add(((long)next << 32) | (uint)need))
            return;
        if (seen.Count > MaxWalk)
        {
            found.Add(-1);
            return;
        }
        List<int> before = new List<int>();
        if (next > 0)
        {
            FlowControl flow = body[next - 1].code.FlowControl;
            if (flow != FlowControl.Branch && flow != FlowControl.Return && flow != FlowControl.Throw)
                before.Add(next - 1);
        }
        int offset = body[next].offset;
        for (int j = 0; j < body.Count; j++)
        {
            if (body[j].targets != null && Array.IndexOf(body[j].targets, offset) >= 0 && body[j].code != OpCodes.Leave &&
                body[j].code != OpCodes.Leave_S)
                before.Add(j);
        }
        if (before.Count == 0)
        {
            found.Add(-1);
            return;
        }
        foreach (int i in before)
        {
            Instruction instruction = body[i];
            int pushes = Pushes(instruction);
            int pops = Pops(instruction);
            if (pushes < 0 || pops < 0)
            {
                found.Add(-1);
                continue;
            }
            if (need < pushes)
            {
                if (instruction.code == OpCodes.Dup)
                    Walk(body, i, 0, found, seen);
                else if (!found.Contains(i))
                    found.Add(i);
                continue;
            }
            Walk(body, i, need - pushes + pops, found, seen);
        }
    }

    private int Pushes(Instruction instruction)
    {
        switch (instruction.code.StackBehaviourPush)
        {
            case StackBehaviour.Push0:
                return 0;
            case StackBehaviour.Push1_push1:
                return 2;
            case StackBehaviour.Varpush:
            {
                MethodBase method = Resolve(instruction.token);
                if (method == null)
                    return -1;
                MethodInfo info = method as MethodInfo;
                return info != null && info.ReturnType != typeof(void) ? 1 : 0;
            }
            default:
                return 1;
        }
    }

    private int Pops(Instruction instruction)
    {
        switch (instruction.code.StackBehaviourPop)
        {
            case StackBehaviour.Pop0:
                return 0;
            case StackBehaviour.Pop1:
            case StackBehaviour.Popi:
            case StackBehaviour.Popref:
                return 1;
            case StackBehaviour.Pop1_pop1:
            case StackBehaviour.Popi_pop1:
            case StackBehaviour.Popi_popi:
            case StackBehaviour.Popi_popi8:
            case StackBehaviour.Popi_popr4:
            case StackBehaviour.Popi_popr8:
            case StackBehaviour.Popref_pop1:
            case StackBehaviour.Popref_popi:
                return 2;
            case StackBehaviour.Popi_popi_popi:
            case StackBehaviour.Popref_popi_popi:
            case StackBehaviour.Popref_popi_popi8:
            case StackBehaviour.Popref_popi_popr4:
            case StackBehaviour.Popref_popi_popr8:
            case StackBehaviour.Popref_popi_popref:
                return 3;
            case StackBehaviour.Varpop:
            {
                if (instruction.code == OpCodes.Ret)
                    return 0;
                MethodBase method = Resolve(instruction.token);
                if (method == null)
                    return -1;
                int count = method.GetParameters().Length;
                if (!method.IsStatic && instruction.code != OpCodes.Newobj)
                    count++;
                return count;
            }
            default:
                return -1;
        }
    }

    private static List<Instruction> Decode(MethodBase method)
    {
        MethodBody methodBody;
        try
        {
            methodBody = method.GetMethodBody();
        }
        catch (Exception)
        {
            return null;
        }
        if (methodBody == null)
            return null;
        byte[] il = methodBody.GetILAsByteArray();
        List<Instruction> body = new List<Instruction>();
        int position = 0;
        while (position < il.Length)
        {
            Instruction instruction = new Instruction();
            instruction.offset = position;
            short value = il[position++];
            OpCode code;
            if (value == 0xfe)
                code = s_TwoByte[il[position++]];
            else
                code = s_OneByte[value];
            instruction.code = code;
            switch (code.OperandType)
            {
                case OperandType.InlineNone:
                    break;
                case OperandType.ShortInlineBrTarget:
                    instruction.targets = new[] { position + 1 + (sbyte)il[position] };
                    position += 1;
                    break;
                case OperandType.ShortInlineI:
                    instruction.token = code == OpCodes.Ldc_I4_S ? (int)(sbyte)il[position] : il[position];
                    position += 1;
                    break;
                case OperandType.ShortInlineVar:
                    instruction.token = il[position];
                    position += 1;
                    break;
                case OperandType.InlineVar:
                    instruction.token = BitConverter.ToUInt16(il, position);
                    position += 2;
                    break;
                case OperandType.InlineBrTarget:
                    instruction.targets = new[] { position + 4 + BitConverter.ToInt32(il, position) };
                    position += 4;
                    break;
                case OperandType.InlineSwitch:
                {
                    int count = BitConverter.ToInt32(il, position);
                    position += 4;
                    int end = position + 4 * count;
                    instruction.targets = new int[count];
                    for (int i = 0; i < count; i++)
                        instruction.targets[i] = end + BitConverter.ToInt32(il, position + 4 * i);
                    position = end;
                    break;
                }
                case OperandType.InlineI8:
                case OperandType.InlineR:
                    position += 8;
                    break;
                default:
                    instruction.token = BitConverter.ToInt32(il, position);
                    position += 4;
                    break;
            }
            body.Add(instruction);
        }
        return body;
    }
}
