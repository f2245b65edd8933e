using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Seams
{
    // The managed rows of the seam table against the game as the player
    // starts it: the main behaviour's start-up up to the login state, with
    // every endpoint on a loopback game server. Then every hook of the game
    // (the static delegate and interface members of its ...Hooks, ...Services
    // and ...Game classes) is read: one still at null, or at its class's own
    // stand-in, needs a row, and a row whose hook a part installed is stale.
    [TestFixture]
    public class SeamTableTests
    {
        public const string TableVariable = "NEXIL_SEAM_TABLE";
        // The rows of features the manager list cannot start yet: a class of
        // that name would be started, so the row is stale once it exists.
        public const string ManagerPrefix = "manager ";
        // The rows of interfaces that a part of the game calls through and
        // that no class of the game implements yet: stale once one does.
        public const string InterfacePrefix = "interface ";
        // The rows of classes that stand in for a part not built yet (marked
        // [StandIn]): stale once the class is gone or no longer marked.
        public const string StandInPrefix = "stand-in ";

        private static readonly string[] s_HookSuffixes = { "Hooks", "Services", "Game" };

        private static List<SeamRow> s_Rows;
        private static Dictionary<string, bool> s_Hooks;
        private static int s_SceneAtEnd;
        private static int s_StateAtEnd;

        public sealed class SeamRow
        {
            public string side;
            public string name;
            public string nullBehaviour;
            public string connector;
            public int line;
        }

        public static List<SeamRow> ReadTable(string path)
        {
            List<SeamRow> rows = new List<SeamRow>();
            string[] lines = File.ReadAllLines(path);
            for (int i = 0; i < lines.Length; i++)
            {
                string line = lines[i].Trim();
                if (line.Length == 0 || line[0] == '#')
                    continue;
                string[] cells = line.Split('|');
                if (cells.Length != 4)
                    throw new FormatException(path + ":" + (i + 1) + ": a row has four cells, not " + cells.Length);
                SeamRow row = new SeamRow();
                row.side = cells[0].Trim();
                row.name = cells[1].Trim();
                row.nullBehaviour = cells[2].Trim();
                row.connector = cells[3].Trim();
                row.line = i + 1;
                if (row.side != "managed" && row.side != "native")
                    throw new FormatException(path + ":" + row.line + ": side is managed or native, not " + row.side);
                if (row.name.Length == 0 || row.nullBehaviour.Length == 0 || row.connector.Length == 0)
                    throw new FormatException(path + ":" + row.line + ": an empty cell");
                rows.Add(row);
            }
            return rows;
        }

        private static bool IsHookClass(Type type)
        {
            if (!type.IsClass || !type.IsAbstract || !type.IsSealed || type.IsNested)
                return false;
            foreach (string suffix in s_HookSuffixes)
                if (type.Name.EndsWith(suffix, StringComparison.Ordinal))
                    return true;
            return false;
        }

        private static bool IsSeamType(Type type)
        {
            return type.IsInterface || typeof(Delegate).IsAssignableFrom(type);
        }

        // Whether a part installed the hook's value: not null, and not the hook
        // class's own default (a method or lambda of the class, or an object of
        // a class nested in it), which stands in until the part arrives.
        private static bool IsInstalled(Type hookClass, object value)
        {
            if (value == null)
                return false;
            Delegate function = value as Delegate;
            Type owner = function != null ? function.Method.DeclaringType : value.GetType();
            for (Type t = owner; t != null; t = t.DeclaringType)
                if (t == hookClass)
                    return false;
            return true;
        }

        // Class.Member -> whether a part installed it, for every hook of the
        // game's two assemblies. A property counts when it can be set from
        // outside its class; a field when it is not the backing store of one.
        public static Dictionary<string, bool> ReadHooks()
        {
            Dictionary<string, bool> hooks = new Dictionary<string, bool>();
            const BindingFlags kStatic = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static |
                                         BindingFlags.DeclaredOnly;
            foreach (Assembly assembly in new[] { typeof(GameMain).Assembly, typeof(UIKitGame).Assembly })
            {
                foreach (Type type in assembly.GetTypes())
                {
                    if (!IsHookClass(type))
                        continue;
                    foreach (FieldInfo field in type.GetFields(kStatic))
                    {
                        if (field.IsLiteral || field.IsPrivate || !IsSeamType(field.FieldType) ||
                            field.Name.IndexOf('<') >= 0)
                            continue;
                        hooks[type.Name + "." + field.Name] = IsInstalled(type, field.GetValue(null));
                    }
                    foreach (PropertyInfo property in type.GetProperties(kStatic))
                    {
                        MethodInfo setter = property.GetSetMethod(true);
                        if (setter == null || setter.IsPrivate || !IsSeamType(property.PropertyType) ||
                            property.GetIndexParameters().Length != 0)
                            continue;
                        hooks[type.Name + "." + property.Name] = IsInstalled(type, property.GetValue(null, null));
                    }
                }
            }
            return hooks;
        }

        // A member the table names outside the hook classes: a static field or
        // property of that class, null while the seam is open.
        private static bool? ReadNamedMember(string name)
        {
            int dot = name.LastIndexOf('.');
            if (dot <= 0)
                return null;
            Type type = LoadedClasses.Find(name.Substring(0, dot), null);
            if (type == null)
                return null;
            const BindingFlags kStatic = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static;
            string member = name.Substring(dot + 1);
            FieldInfo field = type.GetField(member, kStatic);
            if (field != null)
                return IsInstalled(type, field.GetValue(null));
            PropertyInfo property = type.GetProperty(member, kStatic);
            if (property != null)
                return IsInstalled(type, property.GetValue(null, null));
            return null;
        }

        // Every class of the game's two assemblies marked as a stand-in.
        private static List<string> StandInClasses()
        {
            List<string> names = new List<string>();
            foreach (Assembly assembly in new[] { typeof(GameMain).Assembly, typeof(UIKitGame).Assembly })
                foreach (Type type in assembly.GetTypes())
                    if (type.IsClass && type.IsDefined(typeof(StandInAttribute), false))
                        names.Add(type.Name);
            names.Sort(StringComparer.Ordinal);
            return names;
        }

        private static Type FindImplementation(Type seam)
        {
            foreach (Assembly assembly in new[] { typeof(GameMain).Assembly, typeof(UIKitGame).Assembly })
                foreach (Type type in assembly.GetTypes())
                    if (type.IsClass && seam.IsAssignableFrom(type))
                        return type;
            return null;
        }

        [TestFixtureSetUp]
        public void StartTheGameToTheLoginState()
        {
            string path = Environment.GetEnvironmentVariable(TableVariable);
            Assert.IsNotNull(path, TableVariable + " names the seam table");
            s_Rows = ReadTable(path);

            ServerEndpoints endpoints = new ServerEndpoints();
            using (LoopbackGameServer server = new LoopbackGameServer())
            {
                ServerEndpoints.PointAt(server);
                MainBehaviourScope main = new MainBehaviourScope(true);
                GameObject loaderObject = new GameObject("StartupLoader");
                TestFrames.Begin();
                try
                {
                    loaderObject.AddComponent<StartupLoader>();
                    for (int frame = 0; frame < 110; frame++)
                    {
                        try
                        {
                            TestFrames.Run(0.02f);
                        }
                        catch (Exception)
                        {
                            // A failing step is reported out of its frame; the next ones still run.
                        }
                    }
                    s_StateAtEnd = main.Main.gameState;
                    s_SceneAtEnd = main.Main.SceneId;
                    s_Hooks = ReadHooks();
                }
                finally
                {
                    TestFrames.End();
                    NexilEngine.Object.DestroyImmediate(loaderObject);
                    RequestCommand.StopWorker();
                    main.Dispose();
                    endpoints.Restore();
                }
            }
        }

        [Test]
        public void TheStartUp_ReachesTheLoginState()
        {
            Assert.AreEqual(GameMain.StateRunning, s_StateAtEnd);
            Assert.AreEqual(SceneRegistry.LoginScene, s_SceneAtEnd);
            Assert.Greater(s_Hooks.Count, 50, "the hook classes were found");
        }

        [Test]
        public void EveryHookLeftAtNull_HasARow()
        {
            HashSet<string> named = new HashSet<string>();
            foreach (SeamRow row in s_Rows)
                if (row.side == "managed")
                    named.Add(row.name);
            List<string> missing = new List<string>();
            foreach (KeyValuePair<string, bool> hook in s_Hooks)
                if (!hook.Value && !named.Contains(hook.Key))
                    missing.Add(hook.Key);
            missing.Sort(StringComparer.Ordinal);
            Assert.IsEmpty(missing, "open hooks without a row in the seam table:\n  " + string.Join("\n  ", missing.ToArray()));
        }

        [Test]
        public void EveryStandInClass_HasARow()
        {
            HashSet<string> named = new HashSet<string>();
            foreach (SeamRow row in s_Rows)
                if (row.side == "managed" && row.name.StartsWith(StandInPrefix, StringComparison.Ordinal))
                    named.Add(row.name.Substring(StandInPrefix.Length));
            List<string> standIns = StandInClasses();
            List<string> missing = standIns.FindAll(name => !named.Contains(name));
            Assert.IsEmpty(missing, "stand-in classes without a row in the seam table:\n  " +
                           string.Join("\n  ", missing.ToArray()));
        }

        [Test]
        public void EveryManagedRow_NamesASeamThatIsStillOpen()
        {
            List<string> stale = new List<string>();
            foreach (SeamRow row in s_Rows)
            {
                if (row.side != "managed")
                    continue;
                bool connected;
                if (row.name.StartsWith(ManagerPrefix, StringComparison.Ordinal))
                {
                    string manager = row.name.Substring(ManagerPrefix.Length);
                    if (GameMain.FindManagerClass(manager) != null)
                        stale.Add(row.line + ": " + row.name + " (the class exists: list it and delete the row)");
                    continue;
                }
                if (row.name.StartsWith(InterfacePrefix, StringComparison.Ordinal))
                {
                    string name = row.name.Substring(InterfacePrefix.Length);
                    Type seam = LoadedClasses.Find(name, type => type.IsInterface);
                    if (seam == null)
                        stale.Add(row.line + ": " + row.name + " (no such interface)");
                    else if (FindImplementation(seam) != null)
                        stale.Add(row.line + ": " + row.name + " (" + FindImplementation(seam).Name +
                                  " implements it: connect it and delete the row)");
                    continue;
                }
                if (row.name.StartsWith(StandInPrefix, StringComparison.Ordinal))
                {
                    if (!StandInClasses().Contains(row.name.Substring(StandInPrefix.Length)))
                        stale.Add(row.line + ": " + row.name + " (no class of that name is marked [StandIn])");
                    continue;
                }
                bool isHook;
                if (s_Hooks.TryGetValue(row.name, out isHook))
                {
                    connected = isHook;
                }
                else
                {
                    bool? member = ReadNamedMember(row.name);
                    if (member == null)
                    {
                        stale.Add(row.line + ": " + row.name + " (no such static member)");
                        continue;
                    }
                    connected = member.Value;
                }
                if (connected && !IsKeptOnPurpose(row.connector))
                    stale.Add(row.line + ": " + row.name + " (connected at the login state: delete the row)");
            }
            Assert.IsEmpty(stale, "rows of the seam table that are stale:\n  " + string.Join("\n  ", stale.ToArray()));
        }

        // A test point: a native row says "test point", a managed one says
        // why it stays ("stays: ...").
        private static bool IsKeptOnPurpose(string connector)
        {
            return connector.IndexOf("test point", StringComparison.Ordinal) >= 0 ||
                   connector.StartsWith(StaysPrefix, StringComparison.Ordinal);
        }

        private const string StaysPrefix = "stays: ";

        // A managed hook kept for tests says why its owner cannot take it as a
        // collaborator instead.
        [Test]
        public void TheManagedTestPoints_SayWhyTheyStay()
        {
            List<string> bare = new List<string>();
            foreach (SeamRow row in s_Rows)
                if (row.side == "managed" && row.connector.IndexOf("test point", StringComparison.Ordinal) >= 0)
                    bare.Add(row.line + ": " + row.name);
            Assert.IsEmpty(bare, "managed rows that say \"test point\" instead of \"stays: <why>\":\n  " +
                           string.Join("\n  ", bare.ToArray()));
        }

        [Test]
        public void TheManagedRows_StandSortedAndOnce()
        {
            List<string> names = new List<string>();
            foreach (SeamRow row in s_Rows)
                if (row.side == "managed")
                    names.Add(row.name);
            List<string> sorted = new List<string>(names);
            sorted.Sort(StringComparer.Ordinal);
            CollectionAssert.AreEqual(sorted, names, "sorted by name");
            CollectionAssert.AllItemsAreUnique(names);
        }
    }
}
