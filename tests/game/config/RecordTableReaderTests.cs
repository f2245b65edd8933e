using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using System.Xml;
using NUnit.Framework;

namespace GameTests.Config
{
    // The store reads its tables streamed. The document reading it replaced
    // is kept here as the reference: the same records, field for field, from
    // every table the game ships, and the same error for a malformed table.
    [TestFixture]
    public class RecordTableReaderTests
    {
        private const string kDeclaration = "<?xml version=\"1.0\"?>\n";

        private MainBehaviourScope m_Main;

        [SetUp]
        public void InstallTheSampleGame()
        {
            m_Main = new MainBehaviourScope(true);
            SampleConfigSet.Reset();
            foreach (KeyValuePair<string, string> file in SampleGameContent.Files())
                SampleConfigSet.AddBuiltIn(file.Key, file.Value);
            TestLog.Clear();
        }

        [TearDown]
        public void Forget()
        {
            SampleConfigSet.Reset();
            m_Main.Dispose();
        }

        // The table reading as it was: the whole document first, then its
        // root's children one by one.
        private static bool ReadFromDocument(string text, Action<BasePrototype> store)
        {
            XmlNode root = ConfigXml.TableRoot(ConfigXml.Parse(text));
            string className = BasePrototype.GetAttribute(root, ConfigAttributes.Type);
            Type recordClass = RecordClassRegistry.Find(className);
            if (recordClass == null)
            {
                if (className != null && typeof(BasePrototype).Assembly.GetType(className, false) != null)
                    throw new FormatException(className + " is not a record class");
                return false;
            }
            foreach (XmlNode node in root.ChildNodes)
            {
                BasePrototype record = (BasePrototype)Activator.CreateInstance(recordClass);
                record.Load(node);
                store(record);
            }
            return true;
        }

        [Test]
        public void EveryShippedTable_ReadsStreamedAsFromItsDocument_FieldForField()
        {
            // The whole set in the store first, so that records which look
            // others up while they parse find the same ones both ways.
            ConfigVersionManager.Instance.LoadVersionList(false);
            Assert.IsTrue(PrototypeManager.Instance.LoadAllTables(0, int.MaxValue));
            int tables = 0;
            foreach (KeyValuePair<string, string> file in SampleGameContent.Files())
            {
                // The version lists are read by their own entries, not as record tables.
                if (file.Key == ConfigVersionManager.VersionListName ||
                    file.Key == ConfigVersionManager.ResourceVersionListName)
                    continue;
                List<BasePrototype> streamed = new List<BasePrototype>();
                List<BasePrototype> fromDocument = new List<BasePrototype>();
                bool named = PrototypeManager.ReadTable(file.Value, streamed.Add);
                Assert.AreEqual(ReadFromDocument(file.Value, fromDocument.Add), named, file.Key);
                Assert.AreEqual(fromDocument.Count, streamed.Count, file.Key);
                for (int i = 0; i < streamed.Count; i++)
                    AssertSameFields(fromDocument[i], streamed[i], file.Key + " record " + i);
                if (named && streamed.Count > 0)
                    tables++;
            }
            int recordTables = 0;
            foreach (ConfigVersionData version in ConfigVersionManager.Instance.CurrentVersions.Values)
            {
                if (version.FileKind == ConfigVersionData.KindTable)
                    recordTables++;
            }
            Assert.GreaterOrEqual(tables, recordTables, "every record table of the version list compared");
        }

        // Each row: a malformed table, and what it is.
        [TestCase("<Table Type=\"SampleItemPrototype\"><R Id=\"1000001\"/></Table>", "no node before the root")]
        [TestCase(kDeclaration + "<Table Type=\"SampleItemPrototype\"><R Id=\"1000001\"/><R Id=\"1000002\"></Table>",
                  "XML broken after a record")]
        [TestCase(kDeclaration + "<Table Type=\"SampleItemPrototype\"><R Id=\"x\"/><R Id=\"1000002\"></Table>",
                  "a bad record before broken XML")]
        [TestCase(kDeclaration + "<Table Type=\"SampleItemPrototype\"><R Id=\"1\"/><R Id=\"1\"/><R></Table>",
                  "a repeated id before broken XML")]
        [TestCase(kDeclaration + "<!DOCTYPE t [<!ENTITY a \"aa\">]><Table Type=\"SampleItemPrototype\"/>", "document type")]
        [TestCase(kDeclaration + "<!-- c --><Table Type=\"SampleItemPrototype\"/>", "a comment as the root")]
        [TestCase(kDeclaration + "<Table Type=\"GameMain\"><R Id=\"1000001\"/></Table>", "not a record class")]
        [TestCase(kDeclaration + "<Table Type=\"SampleItemPrototype\"><R Id=\"1\"/><![CDATA[x]]></Table>", "CDATA")]
        [TestCase(kDeclaration + "<Table Type=\"SampleItemPrototype\"><R Id=\"1\"/><?pi x?></Table>", "instruction")]
        [TestCase(kDeclaration + "<Table Type=\"SampleItemPrototype\"><R Id=\"1\" Price=\"99999999999\"/></Table>",
                  "a number out of range")]
        [TestCase(kDeclaration + "<Table Type=\"SampleItemPrototype\"><R Id=\"1\"/><R Id=\"1\"/></Table>", "a repeated id")]
        [TestCase(kDeclaration + "<Table Type=\"SampleItemPrototype\"><R Id=\"1\"/></Table><!-- c --><T/>",
                  "a second root")]
        [TestCase("", "no text")]
        public void AMalformedTable_FailsWithTheDocumentReadingsError_AfterTheSameRecords(string text, string fault)
        {
            List<int> streamedIds = new List<int>();
            List<int> documentIds = new List<int>();
            Dictionary<int, bool> stored = new Dictionary<int, bool>();
            Exception streamed = TestFaults.Of(() => PrototypeManager.ReadTable(text, r =>
            {
                streamedIds.Add(r.Id);
                stored.Add(r.Id, true);
            }));
            stored.Clear();
            Exception fromDocument = TestFaults.Of(() => ReadFromDocument(text, r =>
            {
                documentIds.Add(r.Id);
                stored.Add(r.Id, true);
            }));

            Assert.IsNotNull(fromDocument, fault);
            Assert.IsNotNull(streamed, fault);
            Assert.AreEqual(fromDocument.GetType(), streamed.GetType(), fault);
            Assert.AreEqual(fromDocument.Message, streamed.Message, fault);
            // The document reading stores nothing of a text that is not XML;
            // the manager takes those records back (below).
            if (!(fromDocument is XmlException))
                CollectionAssert.AreEqual(documentIds, streamedIds, fault);
        }

        // The limit holds anywhere: in the text after a bad record, and
        // inside an element that a record keeps.
        [Test]
        public void AnElementTooDeep_FailsTheTable_BeforeARecordsFault()
        {
            string deep = "";
            for (int i = 0; i < ConfigXml.MaxDepth; i++)
                deep = "<E>" + deep + "</E>";
            string[] texts =
            {
                kDeclaration + "<Table Type=\"SampleItemPrototype\"><R Id=\"bad\"/><R>" + deep + "</R></Table>",
                kDeclaration + "<Table Type=\"ActionListPrototype\"><R Id=\"1\">" + deep + "</R></Table>",
            };
            foreach (string text in texts)
            {
                XmlException exception = Assert.Throws<XmlException>(() => PrototypeManager.ReadTable(text, r => { }));
                StringAssert.Contains("deeper than", exception.Message);
            }
        }

        // A text broken after some records stores nothing: the records it
        // replaced by id are back, and the store's order is as before.
        [Test]
        public void ATableThatIsNotXml_LeavesTheRecordsByIdAsTheyWere()
        {
            PrototypeManager store = PrototypeManager.Instance;
            store.Clear();
            const string first = ConfigVersionManager.ConfigPrefix + "First.xml";
            const string broken = ConfigVersionManager.ConfigPrefix + "Broken.xml";
            const string last = ConfigVersionManager.ConfigPrefix + "Last.xml";
            SampleConfigSet.AddBuiltIn(first, kDeclaration + "<Table Type=\"SampleItemPrototype\">" +
                                              "<R Id=\"1000001\"/><R Id=\"1000002\"/><R Id=\"1000003\"/></Table>");
            SampleConfigSet.AddBuiltIn(broken, kDeclaration + "<Table Type=\"SampleItemPrototype\">" +
                                               "<R Id=\"1000002\"/><R Id=\"1000009\"/><R Id=\"1000008\"/><R></Table>");
            SampleConfigSet.AddBuiltIn(last, kDeclaration + "<Table Type=\"SampleItemPrototype\">" +
                                             "<R Id=\"1000007\"/><R Id=\"1000006\"/></Table>");
            Assert.IsTrue(store.LoadTable(first));
            Dictionary<int, BasePrototype> before = new Dictionary<int, BasePrototype>(store.RecordsById);

            Assert.IsFalse(store.LoadTable(broken));
            CollectionAssert.AreEqual(before, store.RecordsById);
            Assert.IsTrue(store.LoadTable(last));
            CollectionAssert.AreEqual(new[] { 1000001, 1000002, 1000003, 1000007, 1000006 }, store.RecordsById.Keys);
        }

        private static void AssertSameFields(object expected, object actual, string path)
        {
            Assert.AreEqual(expected.GetType(), actual.GetType(), path);
            for (Type type = expected.GetType(); type != null && type != typeof(object); type = type.BaseType)
            {
                foreach (FieldInfo field in type.GetFields(BindingFlags.Instance | BindingFlags.Public |
                                                           BindingFlags.NonPublic | BindingFlags.DeclaredOnly))
                    AssertSameValue(field.GetValue(expected), field.GetValue(actual), path + "." + field.Name);
            }
        }

        private static void AssertSameValue(object expected, object actual, string path)
        {
            if (expected == null || actual == null)
            {
                Assert.AreEqual(expected, actual, path);
                return;
            }
            Assert.AreEqual(expected.GetType(), actual.GetType(), path);
            XmlNode node = expected as XmlNode;
            IDictionary map = expected as IDictionary;
            IList list = expected as IList;
            if (node != null)
                Assert.AreEqual(node.OuterXml, ((XmlNode)actual).OuterXml, path);
            else if (map != null)
            {
                IDictionary other = (IDictionary)actual;
                Assert.AreEqual(map.Count, other.Count, path);
                IEnumerator keys = other.Keys.GetEnumerator();
                foreach (DictionaryEntry entry in map)
                {
                    // The order counts too: the game walks these maps.
                    Assert.IsTrue(keys.MoveNext(), path);
                    AssertSameValue(entry.Key, keys.Current, path + ".key");
                    AssertSameValue(entry.Value, other[entry.Key], path + "[" + entry.Key + "]");
                }
            }
            else if (list != null)
            {
                IList other = (IList)actual;
                Assert.AreEqual(list.Count, other.Count, path);
                for (int i = 0; i < list.Count; i++)
                    AssertSameValue(list[i], other[i], path + "[" + i + "]");
            }
            else if (expected is BasePrototype)
                // A record another one names comes from the store, the same both ways.
                Assert.AreSame(expected, actual, path);
            else if (expected is string || expected is Type || expected.GetType().IsPrimitive || expected.GetType().IsEnum)
                Assert.AreEqual(expected, actual, path);
            else
                AssertSameFields(expected, actual, path);
        }
    }
}
