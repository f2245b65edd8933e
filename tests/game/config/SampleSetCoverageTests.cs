using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;

namespace GameTests.Config
{
    // The sample configuration set holds a table of every record class of
    // the game, and all of them load whole from it.
    [TestFixture]
    public class SampleSetCoverageTests
    {
        private MainBehaviourScope m_Main;

        [SetUp]
        public void InstallTheSet()
        {
            m_Main = new MainBehaviourScope(true);
            SampleConfigSet.Install();
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            m_Main.Dispose();
        }

        private static List<Type> GameRecordClasses()
        {
            List<Type> classes = new List<Type>();
            foreach (Type type in typeof(BasePrototype).Assembly.GetTypes())
            {
                if (type.Namespace == null && !type.IsAbstract && type != typeof(BasePrototype) &&
                    typeof(BasePrototype).IsAssignableFrom(type))
                    classes.Add(type);
            }
            return classes;
        }

        [Test]
        public void EveryRecordClassOfTheGame_HasRecordsLoadedFromTheSet()
        {
            SampleConfigSet.LoadStartUp();
            Assert.IsTrue(SampleConfigSet.LoadGameTables());
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));

            HashSet<Type> loaded = new HashSet<Type>();
            foreach (BasePrototype record in PrototypeManager.Instance.RecordsById.Values)
                loaded.Add(record.GetType());
            List<string> missing = new List<string>();
            foreach (Type type in GameRecordClasses())
            {
                if (!loaded.Contains(type))
                    missing.Add(type.Name);
            }
            CollectionAssert.IsEmpty(missing, "record classes without a table in the sample set");
        }
    }
}
