using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Souls
{
    [TestFixture]
    public class BattleSoulTests
    {
        private PlayerModelWorld m_World;
        private BattleSoulManager m_Manager;

        [SetUp]
        public void MakeTheManager()
        {
            m_World = new PlayerModelWorld();
            m_Manager = new BattleSoulManager();
        }

        [TearDown]
        public void DropTheManager()
        {
            ManagerRegistry.Instance.RemoveAll();
            m_World.Dispose();
        }

        [Test]
        public void BeforeTheLoginDataThereAreNoSouls()
        {
            Assert.That(m_Manager.GetAllSouls(), Is.Empty);
            Assert.That(m_Manager.GetFreeSouls(), Is.Empty);
            Assert.That(m_Manager.GetSoul(10001), Is.Null);
        }

        [Test]
        public void TheLoginDataBuildsEighteenFreeSouls()
        {
            m_Manager.OnLoginData(new Dictionary<string, object>());
            List<BattleSoulItemData> all = m_Manager.GetAllSouls();
            Assert.That(all.Count, Is.EqualTo(18));
            Assert.That(m_Manager.GetFreeSouls().Count, Is.EqualTo(18));
            foreach (BattleSoulItemData soul in all)
            {
                Assert.That(soul.HolderId, Is.EqualTo(0));
                Assert.That(soul.InitialCount, Is.EqualTo(10));
            }
        }

        [TestCase(10001L, 10401)]
        [TestCase(10003L, 10403)]
        [TestCase(10009L, 10403)]
        [TestCase(100010L, 10401)]
        [TestCase(100014L, 10402)]
        [TestCase(100018L, 10403)]
        public void TheIdsJumpAndTheKindsCycle(long id, int kind)
        {
            m_Manager.OnLoginData(null);
            Assert.That(m_Manager.GetSoul(id).PrototypeId, Is.EqualTo(kind));
        }

        [TestCase(10010L)]
        [TestCase(100009L)]
        [TestCase(100019L)]
        public void IdsOutsideTheSetAreMissing(long id)
        {
            m_Manager.OnLoginData(null);
            Assert.That(m_Manager.GetSoul(id), Is.Null);
        }

        [Test]
        public void ASecondLoginKeepsWhatTheWindowsChanged()
        {
            m_Manager.OnLoginData(null);
            m_Manager.GetSoul(10002).HolderId = 5;
            m_Manager.OnLoginData(null);
            Assert.That(m_Manager.GetSoul(10002).HolderId, Is.EqualTo(5));
            Assert.That(m_Manager.GetAllSouls().Count, Is.EqualTo(18));
            Assert.That(m_Manager.GetFreeSouls().Count, Is.EqualTo(17));
        }

        [Test]
        public void AddingAPresentIdLeavesTheSoulAlone()
        {
            m_Manager.AddSoul(7, 10401, 3);
            m_Manager.AddSoul(7, 10402, 9);
            Assert.That(m_Manager.GetSoul(7).PrototypeId, Is.EqualTo(10401));
            Assert.That(m_Manager.GetSoul(7).InitialCount, Is.EqualTo(3));
        }

        [Test]
        public void TheDefaultSoul()
        {
            BattleSoulItemData soul = BattleSoulItemData.CreateDefault();
            Assert.That(new object[] { soul.SoulId, soul.HolderId, soul.PrototypeId, soul.InitialCount },
                        Is.EqualTo(new object[] { 10001L, 0L, 1001, 1 }));
        }
    }
}
