using System;
using System.Collections.Generic;
using System.Reflection;
using System.Reflection.Emit;

// Finds the text ids an assembly's code can ask the text table for, by
// following its compiled code: every value that reaches the id parameter of
// a text lookup (the lookups named in the constructor, and every method that
// passes one of its own parameters on to one) is traced back through the
// evaluation stack, locals, fields, array elements and the results of calls.
// A constant is an id; a field is a text field, whose every stored constant
// is an id and whose values in records and prefabs the caller reads
// (TextFields, TextArrayFields); a parameter makes its method a lookup too.
// What cannot be followed (an id computed with arithmetic, or read from a
// collection) is counted in Unfollowed, by the method that uses it.
//
// The trace is flow-insensitive within a method (a local holds everything
// stored into it anywhere in the method) and exact across the stack: each
// branch target merges the stacks of every jump to it.
public sealed class TextIdScan
{
    // A traced value: the union of where it may come from.
    private sealed class Value
    {
        public readonly HashSet<object> sources = new HashSet<object>();

        public static Value Of(object source)
        {
            Value value = new Value();
            if (source != null)
                value.sources.Add(source);
            return value;
        }

        public Value Merge(Value other)
        {
            Value merged = new Value();
            merged.sources.UnionWith(sources);
            if (other != null)
                merged.sources.UnionWith(other.sources);
            return merged;
        }
    }

    // Sources other than constants (boxed ints) and fields (FieldInfo).
    private sealed class Argument
    {
        public readonly MethodBase method;
        public readonly int index;

        public Argument(MethodBase method, int index)
        {
            this.method = method;
            this.index = index;
        }

        public override bool Equals(object other)
        {
            Argument a = other as Argument;
            return a != null && a.method == method && a.index == index;
        }

        public override int GetHashCode()
        {
            return method.GetHashCode() * 31 + index;
        }
    }

    // What one call returns: the callee's returned values, its own parameters
    // among them read as this call's arguments.
    private sealed class Result
    {
        public readonly MethodBase method;
        public readonly Value[] arguments;

        public Result(MethodBase method, Value[] arguments)
        {
            this.method = method;
            this.arguments = arguments;
        }

        public override bool Equals(object other)
        {
            Result r = other as Result;
            return r != null && r.method == method && r.arguments == arguments;
        }

        public override int GetHashCode()
        {
            return method.GetHashCode() ^ System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(arguments);
        }
    }

    // An element of the array a field holds, or of an array made in a method.
    private sealed class Element
    {
        public readonly object array;

        public Element(object array)
        {
            this.array = array;
        }

        public override bool Equals(object other)
        {
            Element e = other as Element;
            return e != null && e.array.Equals(array);
        }

        public override int GetHashCode()
        {
            return array.GetHashCode() ^ 0x5a5a;
        }
    }

    // The array a newarr at this place of a method makes.
    private sealed class NewArray
    {
        public readonly MethodBase method;
        public readonly int offset;

        public NewArray(MethodBase method, int offset)
        {
            this.method = method;
            this.offset = offset;
        }

        public override bool Equals(object other)
        {
            NewArray n = other as NewArray;
            return n != null && n.method == method && n.offset == offset;
        }

        public override int GetHashCode()
        {
            return method.GetHashCode() * 17 + offset;
        }
    }

    private static readonly Dictionary<short, OpCode> s_OpCodes = ReadOpCodes();
    private readonly Dictionary<object, string> m_Reasons = new Dictionary<object, string>();
    private readonly Dictionary<object, object> m_Parents = new Dictionary<object, object>();

    // How the field's values were found to reach a lookup: each step's place,
    // from the field to the lookup.
    public string Why(FieldInfo field)
    {
        System.Text.StringBuilder path = new System.Text.StringBuilder();
        object step = field;
        for (int i = 0; i < 12 && step != null; i++)
        {
            string reason;
            if (!m_Reasons.TryGetValue(step, out reason))
                break;
            path.Append(i > 0 ? " <- " : string.Empty).Append(reason);
            object parent;
            step = m_Parents.TryGetValue(step, out parent) ? parent : null;
            Argument argument = step as Argument;
            if (argument != null)
                path.Append(" arg ").Append(argument.index).Append(" of ").Append(Unfollowable(argument.method));
        }
        return path.ToString();
    }

    private readonly List<MethodBase> m_Methods = new List<MethodBase>();
    private readonly HashSet<Assembly> m_Assemblies = new HashSet<Assembly>();

    // What the trace learnt of each method, field and array.
    private readonly Dictionary<MethodBase, HashSet<int>> m_TextParameters = new Dictionary<MethodBase, HashSet<int>>();
    private readonly Dictionary<object, Value> m_Stores = new Dictionary<object, Value>();
    private readonly Dictionary<MethodBase, Value> m_Results = new Dictionary<MethodBase, Value>();
    // Each call site's arguments: callee, then caller and values.
    private readonly Dictionary<MethodBase, List<KeyValuePair<MethodBase, Value[]>>> m_CallSites =
        new Dictionary<MethodBase, List<KeyValuePair<MethodBase, Value[]>>>();

    public readonly HashSet<int> Ids = new HashSet<int>();
    public readonly HashSet<FieldInfo> TextFields = new HashSet<FieldInfo>();
    public readonly HashSet<FieldInfo> TextArrayFields = new HashSet<FieldInfo>();
    public readonly Dictionary<string, int> Unfollowed = new Dictionary<string, int>();
    // Where each id was first found: the method, field or record it reaches a lookup through.
    public readonly Dictionary<int, string> Places = new Dictionary<int, string>();

    // The lookups: each method with the index of its id parameter (counted
    // without the instance of an instance method).
    public TextIdScan(IEnumerable<Assembly> assemblies, IEnumerable<KeyValuePair<MethodBase, int>> lookups)
    {
        foreach (KeyValuePair<MethodBase, int> lookup in lookups)
            TextParameters(lookup.Key).Add(ParameterSlot(lookup.Key, lookup.Value));
        foreach (Assembly assembly in assemblies)
        {
            m_Assemblies.Add(assembly);
            foreach (Type type in assembly.GetTypes())
            {
                const BindingFlags all = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance |
                                         BindingFlags.Static | BindingFlags.DeclaredOnly;
                foreach (MethodInfo method in type.GetMethods(all))
                    m_Methods.Add(method);
                foreach (ConstructorInfo constructor in type.GetConstructors(all))
                    m_Methods.Add(constructor);
            }
        }
        foreach (MethodBase method in m_Methods)
            Trace(method);
        Solve();
    }

    // The argument slot of a parameter: an instance method's slot 0 is its instance.
    private static int ParameterSlot(MethodBase method, int parameter)
    {
        return method.IsStatic ? parameter : parameter + 1;
    }

    private HashSet<int> TextParameters(MethodBase method)
    {
        HashSet<int> slots;
        if (!m_TextParameters.TryGetValue(method, out slots))
        {
            slots = new HashSet<int>();
            m_TextParameters[method] = slots;
        }
        return slots;
    }

    private void AddStore(object place, Value value)
    {
        Value known;
        m_Stores[place] = m_Stores.TryGetValue(place, out known) ? known.Merge(value) : value;
    }

    // ---- Solving: every source that reaches a lookup's id is an id source;
    // follow each kind back until nothing new is learnt.
    private void Solve()
    {
        HashSet<object> seen = new HashSet<object>();
        Queue<object> work = new Queue<object>();
        object current = null;
        Action<Value, string> reach = delegate(Value value, string place)
        {
            foreach (object source in value.sources)
            {
                if (source is int && !Places.ContainsKey((int)source))
                    Places[(int)source] = place;
                if (!m_Reasons.ContainsKey(source))
                {
                    m_Reasons[source] = place;
                    m_Parents[source] = current;
                }
                if (seen.Add(source))
                    work.Enqueue(source);
            }
        };
        Queue<Argument> newParameters = new Queue<Argument>();
        foreach (KeyValuePair<MethodBase, HashSet<int>> lookup in m_TextParameters)
        {
            foreach (int slot in lookup.Value)
                newParameters.Enqueue(new Argument(lookup.Key, slot));
        }
        HashSet<Argument> parameters = new HashSet<Argument>();
        while (newParameters.Count > 0 || work.Count > 0)
        {
            while (newParameters.Count > 0)
            {
                Argument parameter = newParameters.Dequeue();
                if (!parameters.Add(parameter))
                    continue;
                current = parameter;
                List<KeyValuePair<MethodBase, Value[]>> sites;
                if (!m_CallSites.TryGetValue(parameter.method, out sites))
                    continue;
                foreach (KeyValuePair<MethodBase, Value[]> site in sites)
                {
                    if (parameter.index < site.Value.Length)
                        reach(site.Value[parameter.index], Unfollowable(site.Key));
                }
            }
            if (work.Count == 0)
                continue;
            object source = work.Dequeue();
            current = source;
            if (source is int)
                Ids.Add((int)source);
            else if (source is Argument)
            {
                Argument argument = (Argument)source;
                TextParameters(argument.method).Add(argument.index);
                newParameters.Enqueue(argument);
                foreach (Argument same in Overridden(argument))
                    newParameters.Enqueue(same);
            }
            else if (source is FieldInfo)
            {
                FieldInfo field = (FieldInfo)source;
                TextFields.Add(field);
                Value stored;
                if (m_Stores.TryGetValue(source, out stored))
                    reach(stored, field.DeclaringType.FullName + "." + field.Name);
            }
            else if (source is Result)
            {
                Result call = (Result)source;
                Value returned;
                if (m_Results.TryGetValue(call.method, out returned))
                {
                    foreach (object back in returned.sources)
                    {
                        Argument argument = back as Argument;
                        if (argument != null && argument.method == call.method && argument.index < call.arguments.Length)
                            reach(call.arguments[argument.index], Unfollowable(call.method));
                        else
                            reach(Value.Of(back), Unfollowable(call.method));
                    }
                }
            }
            else if (source is Element)
            {
                object array = ((Element)source).array;
                string place = array is FieldInfo
                    ? ((FieldInfo)array).DeclaringType.FullName + "." + ((FieldInfo)array).Name
                    : Unfollowable(((NewArray)array).method);
                if (array is FieldInfo)
                    TextArrayFields.Add((FieldInfo)array);
                Value stored;
                if (m_Stores.TryGetValue(source, out stored))
                    reach(stored, place);
                // The arrays a field holds are those stored into it.
                Value arrays;
                if (array is FieldInfo && m_Stores.TryGetValue(array, out arrays))
                {
                    foreach (object made in arrays.sources)
                    {
                        if (made is NewArray && m_Stores.TryGetValue(new Element(made), out stored))
                            reach(stored, place);
                    }
                }
            }
            else if (source is string)
            {
                int count;
                Unfollowed.TryGetValue((string)source, out count);
                Unfollowed[(string)source] = count + 1;
            }
        }
    }

    // The same parameter of the method this one overrides or implements: a
    // call through the base or the interface reaches it too.
    private static IEnumerable<Argument> Overridden(Argument argument)
    {
        MethodInfo method = argument.method as MethodInfo;
        if (method == null || method.IsStatic || !method.IsVirtual)
            yield break;
        MethodInfo baseMethod = method.GetBaseDefinition();
        if (baseMethod != null && baseMethod != method)
            yield return new Argument(baseMethod, argument.index);
        Type type = method.DeclaringType;
        if (type.IsInterface)
            yield break;
        foreach (Type face in type.GetInterfaces())
        {
            InterfaceMapping map;
            try
            {
                map = type.GetInterfaceMap(face);
            }
            catch (Exception)
            {
                continue;
            }
            for (int i = 0; i < map.TargetMethods.Length; i++)
            {
                if (map.TargetMethods[i] == method)
                    yield return new Argument(map.InterfaceMethods[i], argument.index);
            }
        }
    }

    // ---- Tracing one method: the stack of values at each instruction.
    private void Trace(MethodBase method)
    {
        MethodBody body;
        byte[] code;
        try
        {
            body = method.GetMethodBody();
            code = body != null ? body.GetILAsByteArray() : null;
        }
        catch (Exception)
        {
            return;
        }
        if (code == null)
            return;
        Value[] locals = new Value[body.LocalVariables.Count];
        for (int i = 0; i < locals.Length; i++)
            locals[i] = new Value();
        // Locals are flow-insensitive: trace again while they still grow.
        for (int pass = 0; pass < 4; pass++)
        {
            int before = Size(locals);
            bool record = false;
            TraceOnce(method, body, code, locals, record);
            if (Size(locals) == before)
                break;
        }
        TraceOnce(method, body, code, locals, true);
    }

    private static int Size(Value[] locals)
    {
        int size = 0;
        foreach (Value local in locals)
            size += local.sources.Count;
        return size;
    }

    private string Unfollowable(MethodBase method)
    {
        return method.DeclaringType.FullName + "." + method.Name;
    }

    private void TraceOnce(MethodBase method, MethodBody body, byte[] code, Value[] locals, bool record)
    {
        Module module = method.Module;
        Type[] typeArguments = method.DeclaringType.IsGenericType ? method.DeclaringType.GetGenericArguments() : null;
        Type[] methodArguments = method.IsGenericMethod ? method.GetGenericArguments() : null;
        Dictionary<int, List<Value>> atTarget = new Dictionary<int, List<Value>>();
        foreach (ExceptionHandlingClause clause in body.ExceptionHandlingClauses)
        {
            List<Value> caught = new List<Value>();
            if (clause.Flags == ExceptionHandlingClauseOptions.Clause ||
                clause.Flags == ExceptionHandlingClauseOptions.Filter)
                caught.Add(new Value());
            atTarget[clause.HandlerOffset] = caught;
            if (clause.Flags == ExceptionHandlingClauseOptions.Filter)
                atTarget[clause.FilterOffset] = new List<Value> { new Value() };
        }
        List<Value> stack = new List<Value>();
        bool reachable = true;
        int at = 0;
        while (at < code.Length)
        {
            int start = at;
            List<Value> jumped;
            if (atTarget.TryGetValue(start, out jumped))
                stack = reachable ? MergeStacks(stack, jumped) : Copy(jumped);
            else if (!reachable)
                stack = new List<Value>();
            reachable = true;

            OpCode op;
            short value = code[at++];
            if (value == 0xfe)
                value = (short)(0xfe00 | code[at++]);
            if (!s_OpCodes.TryGetValue(value, out op))
                return;
            int operand = 0;
            int operandSize = OperandSize(op, code, at);
            if (operandSize == 4)
                operand = BitConverter.ToInt32(code, at);
            else if (operandSize == 1)
                operand = op.OperandType == OperandType.ShortInlineVar ? (int)code[at] : (int)(sbyte)code[at];
            else if (operandSize == 2)
                operand = BitConverter.ToInt16(code, at);
            at += operandSize;

            string name = op.Name;
            if (op.FlowControl == FlowControl.Branch || op.FlowControl == FlowControl.Cond_Branch)
            {
                if (op.OperandType == OperandType.InlineSwitch)
                {
                    Pop(stack, 1);
                    int count = BitConverter.ToInt32(code, start + 1);
                    for (int i = 0; i < count; i++)
                        Jump(atTarget, at + BitConverter.ToInt32(code, start + 5 + 4 * i), stack);
                    continue;
                }
                int pops = PopCount(op);
                Pop(stack, pops);
                if (name == "leave" || name == "leave.s")
                    stack.Clear();
                Jump(atTarget, at + operand, stack);
                if (op.FlowControl == FlowControl.Branch)
                    reachable = false;
                continue;
            }
            if (name.StartsWith("ldc.i4", StringComparison.Ordinal))
            {
                int constant = name == "ldc.i4.m1" ? -1
                    : name.Length == 8 && char.IsDigit(name[7]) ? name[7] - '0'
                    : operand;
                stack.Add(Value.Of(constant));
                continue;
            }
            if (name.StartsWith("ldarg", StringComparison.Ordinal) && !name.StartsWith("ldarga", StringComparison.Ordinal))
            {
                int slot = name.Length == 7 && char.IsDigit(name[6]) ? name[6] - '0' : operand;
                stack.Add(Value.Of(new Argument(method, slot)));
                continue;
            }
            if (name.StartsWith("ldloc", StringComparison.Ordinal) && !name.StartsWith("ldloca", StringComparison.Ordinal))
            {
                int slot = name.Length == 7 && char.IsDigit(name[6]) ? name[6] - '0' : operand;
                stack.Add(slot < locals.Length ? locals[slot].Merge(null) : new Value());
                continue;
            }
            if (name.StartsWith("stloc", StringComparison.Ordinal))
            {
                int slot = name.Length == 7 && char.IsDigit(name[6]) ? name[6] - '0' : operand;
                Value stored = Pop1(stack);
                if (slot < locals.Length)
                    locals[slot] = locals[slot].Merge(stored);
                continue;
            }
            switch (name)
            {
                case "dup":
                {
                    Value top = Pop1(stack);
                    stack.Add(top);
                    stack.Add(top);
                    continue;
                }
                case "ldsfld":
                case "ldfld":
                {
                    if (name == "ldfld")
                        Pop(stack, 1);
                    FieldInfo field = ResolveField(module, operand, typeArguments, methodArguments);
                    if (field != null && field.IsLiteral)
                        stack.Add(new Value());
                    else
                        stack.Add(Value.Of(field != null ? (object)Definition(field) : null));
                    continue;
                }
                case "stsfld":
                case "stfld":
                {
                    Value stored = Pop1(stack);
                    if (name == "stfld")
                        Pop(stack, 1);
                    FieldInfo field = ResolveField(module, operand, typeArguments, methodArguments);
                    if (record && field != null)
                        AddStore(Definition(field), stored);
                    continue;
                }
                case "newarr":
                    Pop(stack, 1);
                    stack.Add(Value.Of(new NewArray(method, start)));
                    continue;
                case "ret":
                    if (stack.Count > 0)
                    {
                        Value returned = Pop1(stack);
                        if (record)
                        {
                            Value known;
                            m_Results[method] = m_Results.TryGetValue(method, out known) ? known.Merge(returned) : returned;
                        }
                    }
                    reachable = false;
                    continue;
                case "throw":
                case "rethrow":
                case "endfinally":
                case "endfilter":
                    stack.Clear();
                    reachable = false;
                    continue;
                case "call":
                case "callvirt":
                case "newobj":
                {
                    MethodBase callee = ResolveMethod(module, operand, typeArguments, methodArguments);
                    if (callee == null)
                        return;
                    int count = callee.GetParameters().Length + (callee.IsStatic || name == "newobj" ? 0 : 1);
                    Value[] arguments = new Value[count + (name == "newobj" ? 1 : 0)];
                    int first = name == "newobj" ? 1 : 0;
                    for (int i = count - 1; i >= 0; i--)
                        arguments[first + i] = Pop1(stack);
                    if (name == "newobj")
                        arguments[0] = new Value();
                    if (record)
                        AddCallSite(Definition(callee), method, arguments);
                    MethodInfo info = callee as MethodInfo;
                    if (name == "newobj")
                        stack.Add(new Value());
                    else if (info != null && info.ReturnType != typeof(void))
                        stack.Add(Value.Of(IsFollowed(callee) ? (object)new Result(Definition(callee), arguments)
                                                               : Unfollowable(method)));
                    continue;
                }
                case "calli":
                    return;
                case "ldelem":
                case "ldelem.i4":
                case "ldelem.i":
                case "ldelem.i1":
                case "ldelem.i2":
                case "ldelem.u1":
                case "ldelem.u2":
                case "ldelem.u4":
                case "ldelem.i8":
                case "ldelem.ref":
                {
                    Pop(stack, 1);
                    Value array = Pop1(stack);
                    Value element = new Value();
                    foreach (object source in array.sources)
                    {
                        if (source is FieldInfo || source is NewArray)
                            element.sources.Add(new Element(source));
                        else
                            element.sources.Add(Unfollowable(method));
                    }
                    stack.Add(element);
                    continue;
                }
                case "stelem":
                case "stelem.i4":
                case "stelem.i":
                case "stelem.i1":
                case "stelem.i2":
                case "stelem.i8":
                case "stelem.ref":
                {
                    Value stored = Pop1(stack);
                    Pop(stack, 1);
                    Value array = Pop1(stack);
                    if (record)
                    {
                        foreach (object source in array.sources)
                        {
                            if (source is FieldInfo || source is NewArray)
                                AddStore(new Element(source), stored);
                        }
                    }
                    continue;
                }
                case "conv.i4":
                case "conv.i":
                case "conv.i8":
                case "conv.u4":
                case "conv.ovf.i4":
                case "box":
                case "unbox.any":
                case "castclass":
                case "isinst":
                    stack.Add(Pop1(stack));
                    continue;
                case "add":
                case "sub":
                case "mul":
                case "div":
                case "rem":
                {
                    Pop(stack, 2);
                    stack.Add(Value.Of(Unfollowable(method)));
                    continue;
                }
            }
            // Everything else moves values the trace does not follow.
            Pop(stack, PopCount(op));
            int pushes = PushCount(op);
            for (int i = 0; i < pushes; i++)
                stack.Add(new Value());
        }
    }

    // A callee of the traced assemblies is followed into; a library call's
    // result (a collection's item, a parsed number) is not.
    private bool IsFollowed(MethodBase callee)
    {
        return m_Assemblies.Contains(callee.DeclaringType.Assembly);
    }

    private void AddCallSite(MethodBase callee, MethodBase caller, Value[] arguments)
    {
        List<KeyValuePair<MethodBase, Value[]>> sites;
        if (!m_CallSites.TryGetValue(callee, out sites))
        {
            sites = new List<KeyValuePair<MethodBase, Value[]>>();
            m_CallSites[callee] = sites;
        }
        sites.Add(new KeyValuePair<MethodBase, Value[]>(caller, arguments));
    }

    private static MethodBase Definition(MethodBase method)
    {
        MethodInfo info = method as MethodInfo;
        if (info != null && info.IsGenericMethod && !info.IsGenericMethodDefinition)
            method = info.GetGenericMethodDefinition();
        Type type = method.DeclaringType;
        if (type != null && type.IsGenericType && !type.IsGenericTypeDefinition)
        {
            Type definition = type.GetGenericTypeDefinition();
            foreach (MethodBase candidate in AllMethods(definition))
            {
                if (candidate.MetadataToken == method.MetadataToken)
                    return candidate;
            }
        }
        return method;
    }

    private static FieldInfo Definition(FieldInfo field)
    {
        Type type = field.DeclaringType;
        if (type != null && type.IsGenericType && !type.IsGenericTypeDefinition)
        {
            foreach (FieldInfo candidate in type.GetGenericTypeDefinition().GetFields(
                         BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance | BindingFlags.Static))
            {
                if (candidate.MetadataToken == field.MetadataToken)
                    return candidate;
            }
        }
        return field;
    }

    private static IEnumerable<MethodBase> AllMethods(Type type)
    {
        const BindingFlags all = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance |
                                 BindingFlags.Static | BindingFlags.DeclaredOnly;
        foreach (MethodInfo method in type.GetMethods(all))
            yield return method;
        foreach (ConstructorInfo constructor in type.GetConstructors(all))
            yield return constructor;
    }

    private static MethodBase ResolveMethod(Module module, int token, Type[] typeArguments, Type[] methodArguments)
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

    private static FieldInfo ResolveField(Module module, int token, Type[] typeArguments, Type[] methodArguments)
    {
        try
        {
            return module.ResolveField(token, typeArguments, methodArguments);
        }
        catch (Exception)
        {
            return null;
        }
    }

    private static void Jump(Dictionary<int, List<Value>> atTarget, int target, List<Value> stack)
    {
        List<Value> known;
        atTarget[target] = atTarget.TryGetValue(target, out known) ? MergeStacks(known, stack) : Copy(stack);
    }

    private static List<Value> Copy(List<Value> stack)
    {
        return new List<Value>(stack);
    }

    private static List<Value> MergeStacks(List<Value> a, List<Value> b)
    {
        if (a.Count != b.Count)
            return a.Count >= b.Count ? Copy(a) : Copy(b);
        List<Value> merged = new List<Value>(a.Count);
        for (int i = 0; i < a.Count; i++)
            merged.Add(a[i].Merge(b[i]));
        return merged;
    }

    private static Value Pop1(List<Value> stack)
    {
        if (stack.Count == 0)
            return new Value();
        Value top = stack[stack.Count - 1];
        stack.RemoveAt(stack.Count - 1);
        return top;
    }

    private static void Pop(List<Value> stack, int count)
    {
        for (int i = 0; i < count && stack.Count > 0; i++)
            stack.RemoveAt(stack.Count - 1);
    }

    private static int PopCount(OpCode op)
    {
        switch (op.StackBehaviourPop)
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
            case StackBehaviour.Popref_popi_pop1:
                return 3;
            default:
                return 0;
        }
    }

    private static int PushCount(OpCode op)
    {
        switch (op.StackBehaviourPush)
        {
            case StackBehaviour.Push0:
                return 0;
            case StackBehaviour.Push1_push1:
                return 2;
            default:
                return 1;
        }
    }

    // The game's own table of operand sizes; a switch's is its count, then
    // that many targets.
    private static int OperandSize(OpCode op, byte[] code, int at)
    {
        if (op.OperandType == OperandType.InlineSwitch)
            return 4 + 4 * BitConverter.ToInt32(code, at);
        return LoginDataWarmUp.FixedOperandSize(op.OperandType);
    }

    private static Dictionary<short, OpCode> ReadOpCodes()
    {
        Dictionary<short, OpCode> codes = new Dictionary<short, OpCode>();
        foreach (FieldInfo field in typeof(OpCodes).GetFields(BindingFlags.Public | BindingFlags.Static))
        {
            if (field.FieldType == typeof(OpCode))
            {
                OpCode op = (OpCode)field.GetValue(null);
                codes[op.Value] = op;
            }
        }
        return codes;
    }
}
