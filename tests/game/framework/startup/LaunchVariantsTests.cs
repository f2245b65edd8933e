using System;
using NUnit.Framework;

namespace GameTests.Framework.Startup
{
    [TestFixture]
    public class LaunchVariantsTests
    {
        private static readonly string[] s_LeftOut =
        {
            "FeatureManager406", "FeatureManager408", "OfficialEventsManager", "PlayerEffectManager", "HeroSkinManager",
            "FeatureManager385", "FeatureManager381", "FeatureManager538", "LoginManager",
        };

        [Test]
        public void TheReducedList_LeadsWithFourManagers_ThenKeepsTheFullListsOrderWithoutTheLeftOut()
        {
            string[] reduced = LaunchVariants.ReducedManagerNames();
            // The four leaders are names of the full list too, so the reduced list holds
            // every name of the full list but the left-out ones.
            Assert.AreEqual(GameMain.ManagerClassNames.Length - s_LeftOut.Length, reduced.Length);
            CollectionAssert.AreEqual(new[] { "FeatureManager371", "ServerManager", "RewardCenterManager", "CountDownManager" },
                                      new ArraySegment<string>(reduced, 0, 4));
            CollectionAssert.AllItemsAreUnique(reduced);
            foreach (string name in s_LeftOut)
                CollectionAssert.DoesNotContain(reduced, name);
            int last = -1;
            for (int i = 4; i < reduced.Length; i++)
            {
                int at = Array.IndexOf(GameMain.ManagerClassNames, reduced[i]);
                Assert.Greater(at, last, reduced[i] + " keeps its place");
                last = at;
            }
        }
    }
}
