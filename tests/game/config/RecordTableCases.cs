using NUnit.Framework;

namespace GameTests.Config
{
    // The fixture of the record tests: the whole sample set installed and
    // its game tables loaded, the log cleared; and one-record tables loaded
    // through the store, each under a file name of its own (the test
    // resources keep the first asset added under a path).
    public abstract class RecordTableCases
    {
        private const string kCaseTable = ConfigVersionManager.ConfigPrefix + "RecordCase";

        private MainBehaviourScope m_Main;
        private int m_Loads;

        protected static PrototypeManager Store
        {
            get { return PrototypeManager.Instance; }
        }

        [SetUp]
        public void LoadTheSampleSet()
        {
            m_Main = new MainBehaviourScope(true);
            SampleConfigSet.Install();
            Assert.IsTrue(SampleConfigSet.LoadGameTables());
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            m_Main.Dispose();
        }

        // A new case table of the class with one element per attribute text;
        // its file name, and whether the store read it whole.
        protected bool LoadCase(string recordClass, out string fileName, params string[] records)
        {
            fileName = kCaseTable + (++m_Loads) + ".xml";
            SampleConfigSet.AddBuiltIn(fileName, SampleConfigSet.Table(recordClass, records));
            return Store.LoadTable(fileName);
        }

        // The record of one element "Id=id attributes", which must load.
        protected T Load<T>(int id, string attributes) where T : BasePrototype
        {
            string fileName;
            Assert.IsTrue(LoadCase(typeof(T).Name, out fileName, "Id=\"" + id + "\" " + attributes), attributes);
            return Store.GetPrototype<T>(id);
        }

        // A table whose only record must fail: the store logs the file and
        // keeps no table under its number.
        protected void AssertFails(string recordClass, string attributes)
        {
            string fileName;
            Assert.IsFalse(LoadCase(recordClass, out fileName, "Id=\"19990001\" " + attributes), attributes);
            Assert.AreEqual(1, TestLog.CountContaining(PrototypeManager.LoadFailedMessage + fileName, TestLog.Error));
            Assert.IsFalse(Store.RecordsByTable.ContainsKey(1999));
        }
    }
}
