using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Pets
{
    [TestFixture]
    public class PetManagerTests
    {
        private PlayerModelWorld m_World;
        private FeatureManager479 m_Manager;
        private List<string> m_Posts;
        private NotificationHandler m_OnPost;
        private List<int> m_Windows;

        [SetUp]
        public void StartTheManager()
        {
            m_World = new PlayerModelWorld();
            PlayerModelWorld.LoadTable("PetFragmentPrototype", "Id=\"981\" PetId=\"991\"", "Id=\"982\" PetId=\"992\"");
            m_Posts = new List<string>();
            m_OnPost = n => m_Posts.Add(n.Name);
            NotificationCenter.Instance.AddObserver(FeatureManager479.PetsChanged, m_OnPost);
            NotificationCenter.Instance.AddObserver(FeatureManager479.PetDetailChanged, m_OnPost);
            m_Windows = new List<int>();
            FeatureManager479.OpenWindowHook = (type, args) => m_Windows.Add(type);
            m_Manager = new FeatureManager479();
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheManager()
        {
            NotificationCenter.Instance.RemoveObserver(FeatureManager479.PetsChanged, m_OnPost);
            NotificationCenter.Instance.RemoveObserver(FeatureManager479.PetDetailChanged, m_OnPost);
            FeatureManager479.OpenWindowHook = null;
            ManagerRegistry.Instance.RemoveAll();
            m_World.Dispose();
        }

        private static Dictionary<string, object> Pet(long uid, int grade, params Dictionary<string, object>[] skills)
        {
            Dictionary<string, object> pet = new Dictionary<string, object>
            {
                { "petId", uid.ToString() }, { "level", "3" }, { "exp", "40" }, { "grade", grade.ToString() },
                { "star", "1" }, { "power", "1200" }, { ConfigAttributes.Id, "0" }, { "slot", "2" }, { "locked", uid % 2 == 0 ? "1" : "0" },
            };
            if (skills.Length > 0)
                pet["skills"] = new List<object>(skills);
            return pet;
        }

        private static Dictionary<string, object> Skill(int id, int level)
        {
            return new Dictionary<string, object> { { "skillId", id.ToString() }, { "level", level.ToString() }, { "value", "0" } };
        }

        private static Dictionary<string, object> Fragment(int id, int count)
        {
            return new Dictionary<string, object> { { "fragmentId", id.ToString() }, { "count", count.ToString() } };
        }

        private void Login()
        {
            m_Manager.OnLoginData(new Dictionary<string, object>
            {
                { FeatureManager479.SectionKey, new Dictionary<string, object>
                    {
                        { FeatureManager479.PetLimitKey, "8" },
                        { FeatureManager479.PetListKey, new List<object> { Pet(1, 1, Skill(0, 1)), Pet(2, 1), Pet(3, 1) } },
                        { FeatureManager479.FragmentListKey, new List<object> { Fragment(981, 4) } },
                    } },
            });
        }

        private void Answer(string name, Dictionary<string, object> data)
        {
            NotificationCenter.Instance.PostNotification(name, null, data);
        }

        [Test]
        public void TheLoginDataLoadsPetsAndFragmentsAndTheLimitStartsAtFive()
        {
            Assert.AreEqual(5, m_Manager.petLimit);
            Assert.AreEqual(5, FeatureManager479.SlotCount);
            Login();

            Assert.AreEqual(8, m_Manager.petLimit);
            Assert.AreEqual(new long[] { 1, 2, 3 }, m_Manager.GetPets().ConvertAll(p => p.uid).ToArray());
            Assert.AreEqual(1200L, m_Manager.GetPet(1).value64);
            Assert.AreEqual(1, m_Manager.GetPet(1).skills.Count);
            Assert.AreEqual(1L, m_Manager.GetPet(1).skills[0].ownerUid);
            Assert.AreEqual(new long[] { 2 }, m_Manager.GetPetsWithFlagA().ConvertAll(p => p.uid).ToArray());
            Assert.AreEqual(4, m_Manager.fragments[991].count);
        }

        // Stored count before (-1: no entry), the update's count, the entry after (-1: none).
        [TestCase(4, 0, -1)]
        [TestCase(-1, 0, 0)]
        [TestCase(4, 7, 7)]
        [TestCase(-1, 3, 3)]
        public void AFragmentUpdateSetsRemovesOrAddsTheEntry(int before, int update, int after)
        {
            if (before >= 0)
                m_Manager.UpdateFragment(PetFragmentData.Parse(Fragment(982, before)));
            PetFragmentData stored = before >= 0 ? m_Manager.fragments[992] : null;

            Answer(FeatureManager479.PetGainedRequest, new Dictionary<string, object> { { FeatureManager479.FragmentKey, Fragment(982, update) } });

            PetFragmentData entry;
            Assert.AreEqual(after >= 0, m_Manager.fragments.TryGetValue(992, out entry));
            if (after >= 0)
                Assert.AreEqual(after, entry.count);
            if (stored != null && after >= 0)
                Assert.AreSame(stored, entry, "the stored entry stays");
            Assert.AreEqual(new[] { FeatureManager479.PetsChanged }, m_Posts.ToArray());
        }

        [Test]
        public void AnUpdatedPetKeepsItsPlaceAndANewOneIsAppended()
        {
            Login();
            Answer(FeatureManager479.PetPairRequest, new Dictionary<string, object>
            {
                { FeatureManager479.PetKey, Pet(2, 9) }, { FeatureManager479.SecondPetKey, Pet(4, 1) },
            });

            Assert.AreEqual(new long[] { 1, 2, 3, 4 }, m_Manager.GetPets().ConvertAll(p => p.uid).ToArray());
            Assert.AreEqual(9, m_Manager.GetPets()[1].grade);
            Assert.AreSame(m_Manager.GetPets()[1], m_Manager.GetPet(2));
            Assert.AreEqual(new[] { FeatureManager479.PairWindow }, m_Windows.ToArray());
        }

        [Test]
        public void AGradeAnswerChangesAHeldPetAndAppendsANewSkill()
        {
            Login();
            Answer(FeatureManager479.PetGradeRequest, new Dictionary<string, object>
            {
                { "petId", "1" }, { "grade", "6" }, { FeatureManager479.SkillKey, Skill(0, 4) },
            });
            Assert.AreEqual(6, m_Manager.GetPet(1).grade);
            Assert.AreEqual(1, m_Manager.GetPet(1).skills.Count, "the same skill id is replaced");
            Assert.AreEqual(4, m_Manager.GetPet(1).skills[0].skillLevel);

            m_Manager.UpdateSkill(PetSkillItemData.Parse(Skill(0, 2), 77));
            Answer(FeatureManager479.PetGradeRequest, new Dictionary<string, object> { { "petId", "77" }, { "grade", "9" } });
            Assert.IsNull(m_Manager.GetPet(77));
            Assert.AreEqual(new[] { FeatureManager479.PetDetailChanged, FeatureManager479.PetDetailChanged }, m_Posts.ToArray());
        }

        [TestCase("2", "0", true, true)]     // activating one leaves the other active
        [TestCase("0", "1", false, false)]
        [TestCase("0", "0", false, true)]   // uid 0 on both sides changes nobody
        public void TheActivePetAnswerSwitchesOnlyKnownPets(string activated, string deactivated, bool second, bool first)
        {
            Login();
            m_Manager.GetPet(1).active = true;

            Answer(FeatureManager479.ActivePetRequest, new Dictionary<string, object>
            {
                { FeatureManager479.ActivatedKey, activated }, { FeatureManager479.DeactivatedKey, deactivated },
            });

            Assert.AreEqual(second, m_Manager.GetPet(2).active);
            Assert.AreEqual(first, m_Manager.GetPet(1).active);
            Assert.AreEqual(new[] { FeatureManager479.PetsChanged }, m_Posts.ToArray());
        }
    }
}
