using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Pools
{
    [TestFixture]
    public class PoolGroupTableTests
    {
        private PoolScope m_Scope;

        [SetUp]
        public void Begin()
        {
            m_Scope = new PoolScope();
            TestLog.Clear();
            TestFrames.Begin();
        }

        [TearDown]
        public void Finish()
        {
            TestFrames.End();
            m_Scope.Dispose();
        }

        [Test]
        public void CreateOnAnOwner_RegistersUnderTheName_AndLeavesTheOwnersName()
        {
            GameObject owner = new GameObject("Main");
            m_Scope.Track(owner);
            PoolGroup group = PoolRegistry.Groups.Create("Battle", owner);
            Assert.AreEqual("Main", owner.name);
            Assert.AreEqual("Battle", group.poolName);
            Assert.AreSame(group, PoolRegistry.Groups.Get("Battle"));

            Assert.IsNull(PoolRegistry.Groups.Create("Battle", owner), "the name is taken");
            Assert.IsNull(PoolRegistry.Groups.Create("BattlePool", owner), "the suffix is not part of the name");
            Assert.AreEqual(1, TestLog.CountContaining("reserved pool suffix", TestLog.Warning));
        }

        [Test]
        public void ASecondGroupOfAName_IsNotRegistered()
        {
            PoolGroup first = m_Scope.Group("Twice");
            m_Scope.Group("Twice");
            Assert.AreEqual(1, TestLog.CountContaining("already registered as Twice", TestLog.Error));
            Assert.AreSame(first, PoolRegistry.Groups.Get("Twice"));
        }

        [Test]
        public void CreatedCallbacks_RunForTheirNameOnly_AndStayStored()
        {
            List<string> seen = new List<string>();
            PoolGroupCreatedCallback callback = g => seen.Add(g.poolName);
            PoolRegistry.Groups.AddCreatedCallback("Watched", callback);
            try
            {
                m_Scope.Group("Other");
                PoolGroup watched = m_Scope.Group("Watched");
                DestroyGroupNow(watched);
                m_Scope.Group("Watched");
                CollectionAssert.AreEqual(new[] { "Watched", "Watched" }, seen);
            }
            finally
            {
                PoolRegistry.Groups.RemoveCreatedCallback("Watched", callback);
            }
            Assert.Throws<KeyNotFoundException>(() => PoolRegistry.Groups.RemoveCreatedCallback("Watched", callback));
        }

        private static void DestroyGroupNow(PoolGroup group)
        {
            NexilEngine.Object.DestroyImmediate(group.gameObject);
        }

        [Test]
        public void Destroy_RemovesTheGroupWhenItsDestructionTakesEffect_AndAnAbsentNameLogs()
        {
            PoolGroup group = m_Scope.Group("Short");
            Transform instance = group.Spawn(m_Scope.Prefab("Spark"));
            Assert.IsTrue(PoolRegistry.Groups.Destroy("Short"));
            TestFrames.Run(0.02f);
            Assert.IsFalse(PoolRegistry.Groups.Contains("Short"));
            Assert.IsTrue(instance == null, "the group's instances go with it");

            Assert.IsFalse(PoolRegistry.Groups.Destroy("Short"));
            Assert.AreEqual(1, TestLog.CountContaining("No pool group to destroy", TestLog.Error));
        }

        [Test]
        public void DestroyAll_EmptiesTheTableAtOnce_AndEachGroupThenLogsItsUnregistration()
        {
            m_Scope.Group("One");
            m_Scope.Group("Two");
            int before = PoolRegistry.Groups.Count;
            Assert.GreaterOrEqual(before, 2);
            PoolRegistry.Groups.DestroyAll();
            Assert.AreEqual(0, PoolRegistry.Groups.Count);
            TestFrames.Run(0.02f);
            Assert.AreEqual(before, TestLog.CountContaining("No pool group to unregister", TestLog.Error));
        }

        [Test]
        public void TheTable_IsReadOnlyFromOutside()
        {
            PoolGroup group = m_Scope.Group("Fixed");
            IDictionary<string, PoolGroup> table = PoolRegistry.Groups;
            Action[] refused =
            {
                () => table.Add("X", group), () => table.Remove("Fixed"), () => table["Fixed"] = group,
                () => table.Clear(), () => { ICollection<string> k = table.Keys; },
            };
            foreach (Action attempt in refused)
                Assert.Throws<NotImplementedException>(() => attempt());
            StringAssert.Contains("Fixed", PoolRegistry.Groups.ToString());
            Assert.Throws<KeyNotFoundException>(() => PoolRegistry.Groups.Get("Absent"));
        }
    }
}
