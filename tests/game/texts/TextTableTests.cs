using System;
using System.Collections.Generic;
using System.Reflection;
using System.Text;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Texts
{
    // Every text id the game can show is in the sample text table: the ids
    // its code asks for (constants and literals, traced to the text lookups),
    // the ids its configuration records name in the fields the code reads as
    // text ids, and the ids its windows' descriptions and their dressing give
    // their labels. A missing id would show a person "Text#N". And every bare
    // button of a window has a caption of the table or shows a picture.
    [TestFixture]
    public class TextTableTests
    {
        private static TextIdScan s_Scan;
        private Dictionary<int, string> m_Table;

        private static TextIdScan Scan()
        {
            if (s_Scan == null)
            {
                Assembly[] game = { typeof(TextManager).Assembly, typeof(UIWidget).Assembly, typeof(PrefabBuilder).Assembly };
                MethodBase lookup = typeof(TextManager).GetMethod("GetText", new[] { typeof(int) });
                s_Scan = new TextIdScan(game, new[] { new KeyValuePair<MethodBase, int>(lookup, 0) });
            }
            return s_Scan;
        }

        [SetUp]
        public void LoadTheSampleGame()
        {
            m_Table = SampleGameContent.Texts();
            SampleConfigSet.Reset();
            foreach (KeyValuePair<string, string> file in SampleGameContent.Files())
                SampleConfigSet.AddBuiltIn(file.Key, file.Value);
            ConfigVersionManager.Instance.LoadVersionList(false);
            PrototypeManager.Instance.LoadAllTables(1000, 9999);
        }

        [TearDown]
        public void Forget()
        {
            SampleConfigSet.Reset();
        }

        // The scan itself: it finds what the code plainly names, through a
        // constant, a window's helper that takes the id, a ternary and a
        // static table of ids.
        [Test]
        public void TheScan_FollowsConstantsHelpersAndTables()
        {
            TextIdScan scan = Scan();
            foreach (int id in new[] { RoleCreateWindow.NoNameText, TextValidator.TooShortText, LevelGate.LevelRequiredText })
                Assert.IsTrue(scan.Ids.Contains(id), "text " + id);
            Assert.IsTrue(scan.TextFields.Contains(typeof(TextIdLabel).GetField("textId")), "the label's text id");
            Assert.IsTrue(scan.TextArrayFields.Count > 0, "no table of text ids");
        }

        [Test]
        public void EveryIdTheCodeNames_IsInTheTable()
        {
            TextIdScan scan = Scan();
            Dictionary<int, string> named = new Dictionary<int, string>();
            foreach (int id in scan.Ids)
                named[id] = scan.Places[id];
            foreach (FieldInfo field in StaticFields(scan))
                AddValues(named, field.GetValue(null), Name(field));
            AssertInTable(named, "the code");
        }

        [Test]
        public void EveryIdTheRecordsName_IsInTheTable()
        {
            Dictionary<int, string> named = new Dictionary<int, string>();
            List<FieldInfo> fields = InstanceFields(Scan(), typeof(BasePrototype));
            Assert.IsNotEmpty(fields, "no record field is read as a text id");
            foreach (BasePrototype record in PrototypeManager.Instance.RecordsById.Values)
            {
                foreach (FieldInfo field in fields)
                {
                    if (field.DeclaringType.IsInstanceOfType(record))
                        AddValues(named, field.GetValue(record), Name(field) + " of record " + record.Id + ", read in " + Scan().Why(field));
                }
            }
            AssertInTable(named, "the records");
        }

        [Test]
        public void EveryIdTheWindowsShow_IsInTheTable()
        {
            List<FieldInfo> fields = InstanceFields(Scan(), typeof(Component));
            Assert.IsNotEmpty(fields, "no component field is read as a text id");
            SampleResources.Built built = SampleResources.BuildAll(null, new List<UIAtlasSprite>(), null, null, 24, 0);
            try
            {
                Dictionary<int, string> named = new Dictionary<int, string>();
                for (int i = 0; i < built.paths.Count; i++)
                {
                    GameObject template = built.objects[i] as GameObject;
                    if (template == null)
                        continue;
                    foreach (Component component in template.GetComponentsInChildren<Component>(true))
                    {
                        foreach (FieldInfo field in fields)
                        {
                            if (component != null && field.DeclaringType.IsInstanceOfType(component))
                                AddValues(named, field.GetValue(component), built.paths[i] + ": " + component.name);
                        }
                    }
                }
                Assert.IsNotEmpty(named, "no window names a text");
                AssertInTable(named, "the windows");
                Assert.IsEmpty(built.uncaptioned,
                               "bare buttons without a caption (SampleGameContent.ButtonCaptionTexts) or a picture");
            }
            finally
            {
                NexilEngine.Object.DestroyImmediate(built.holder);
            }
        }

        // The check reads the ids of a text field from the code, the records
        // or the windows' descriptions. A text id in a field of data the game
        // server sends (a training gain's attribute) has none of them: what
        // it holds is only known once a person plays, and a missing text
        // shows as "Text#N". Such an id reaches its text through a table of
        // the code that names every value it may take.
        [Test]
        public void NoTextIdComesStraightFromTheServersData()
        {
            List<string> unread = new List<string>();
            foreach (HashSet<FieldInfo> set in new[] { Scan().TextFields, Scan().TextArrayFields })
            {
                foreach (FieldInfo field in set)
                {
                    if (!field.IsStatic && !typeof(BasePrototype).IsAssignableFrom(field.DeclaringType) &&
                        !typeof(Component).IsAssignableFrom(field.DeclaringType))
                        unread.Add(Name(field) + ", read in " + Scan().Why(field));
                }
            }
            unread.Sort(StringComparer.Ordinal);
            Assert.IsEmpty(unread, "text ids read from fields whose values the check cannot know:\n" + string.Join("\n", unread.ToArray()));
        }

        private void AssertInTable(Dictionary<int, string> named, string what)
        {
            List<int> missing = new List<int>();
            foreach (KeyValuePair<int, string> id in named)
            {
                if (id.Key > 0 && !m_Table.ContainsKey(id.Key))
                    missing.Add(id.Key);
            }
            missing.Sort();
            StringBuilder list = new StringBuilder();
            foreach (int id in missing)
                list.Append('\n').Append(id).Append(" (").Append(named[id]).Append(')');
            Assert.IsEmpty(missing, "texts " + what + " names that the sample text table lacks:" + list);
        }

        private static string Name(FieldInfo field)
        {
            return field.DeclaringType.FullName + "." + field.Name;
        }

        private static IEnumerable<FieldInfo> StaticFields(TextIdScan scan)
        {
            foreach (FieldInfo field in scan.TextFields)
            {
                if (field.IsStatic && !field.DeclaringType.IsGenericTypeDefinition)
                    yield return field;
            }
            foreach (FieldInfo field in scan.TextArrayFields)
            {
                if (field.IsStatic && !field.DeclaringType.IsGenericTypeDefinition)
                    yield return field;
            }
        }

        private static List<FieldInfo> InstanceFields(TextIdScan scan, Type holder)
        {
            List<FieldInfo> fields = new List<FieldInfo>();
            foreach (HashSet<FieldInfo> set in new[] { scan.TextFields, scan.TextArrayFields })
            {
                foreach (FieldInfo field in set)
                {
                    if (!field.IsStatic && holder.IsAssignableFrom(field.DeclaringType) && !fields.Contains(field))
                        fields.Add(field);
                }
            }
            return fields;
        }

        // An int, or each int of an array or list of them.
        private static void AddValues(Dictionary<int, string> named, object value, string place)
        {
            if (value is int)
            {
                if (!named.ContainsKey((int)value))
                    named[(int)value] = place;
                return;
            }
            IEnumerable<int> many = value as IEnumerable<int>;
            if (many == null)
                return;
            foreach (int id in many)
            {
                if (!named.ContainsKey(id))
                    named[id] = place;
            }
        }
    }
}
