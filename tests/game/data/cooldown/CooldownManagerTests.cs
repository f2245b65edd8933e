using NUnit.Framework;

namespace GameTests.Data.Cooldown
{

    [TestFixture]
    public class CooldownManagerTests
    {
        private PlayerModelWorld m_World;
        private MainBehaviourScope m_Main;
        private FeatureManager530 m_Manager;

        [SetUp]
        public void StartTheManager()
        {
            m_World = new PlayerModelWorld();
            m_Main = new MainBehaviourScope(false);
            m_Manager = new FeatureManager530();
        }

        [TearDown]
        public void StopTheManager()
        {
            ManagerRegistry.Instance.RemoveAll();
            m_Main.Dispose();
            m_World.Dispose();
        }

        [Test]
        public void StartingFillsTheSlotsJoinsTheUpdateListAndFindsTheHeroManager()
        {
            HeroManager heroes = new HeroManager();
            heroes.Start();
            m_Manager.Start();

            Assert.AreEqual(3, m_Manager.slots.Length);
            Assert.IsNull(m_Manager.slots[0]);
            Assert.AreEqual(10, m_Manager.slotLimit);
            Assert.AreEqual(1, m_Manager.GetPriority());
            Assert.AreSame(m_Manager, ManagerRegistry.Instance.GetManager<FeatureManager530>());
            Assert.AreSame(heroes, m_Manager.heroManager);

            m_Manager.SetHeroEntryMode();
            Assert.AreEqual(FeatureManager530.HeroEntryMode, heroes.entryMode);
        }

        [Test]
        public void TheCooldownIsOverAtFirstAndAfterTenSecondsOfFrames()
        {
            Assert.IsTrue(m_Manager.IsCooldownOver());
            m_Manager.ResetCooldown();
            for (int frame = 0; frame < 9; frame++)
            {
                m_Manager.Update(1f);
                Assert.IsFalse(m_Manager.IsCooldownOver(), "after " + (frame + 1) + " s");
            }
            m_Manager.Update(1f);
            Assert.IsTrue(m_Manager.IsCooldownOver());
        }

        [Test]
        public void ALongFrameLeavesTheCooldownNegativeForOneFrame()
        {
            m_Manager.ResetCooldown();
            m_Manager.Update(9.5f);
            m_Manager.Update(2f);
            Assert.Less(m_Manager.cooldown, 0f);
            Assert.IsFalse(m_Manager.IsCooldownOver());

            m_Manager.Update(0.016f);
            Assert.AreEqual(0f, m_Manager.cooldown);
            Assert.IsTrue(m_Manager.IsCooldownOver());
        }

        [Test]
        public void ANotANumberCooldownSettlesAtZero()
        {
            m_Manager.cooldown = float.NaN;
            m_Manager.Update(0.016f);
            Assert.IsTrue(m_Manager.IsCooldownOver());
        }

        [Test]
        public void ReleasingLeavesTheUpdateList()
        {
            m_Manager.Start();
            Assert.IsTrue(m_Main.Main.IsUpdating(m_Manager));

            m_Manager.Release();

            Assert.IsFalse(m_Main.Main.IsUpdating(m_Manager));
            Assert.IsNull(ManagerRegistry.Instance.GetManager<FeatureManager530>());
        }
    }
}
