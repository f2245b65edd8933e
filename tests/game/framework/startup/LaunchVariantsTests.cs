using System;
using NUnit.Framework;

namespace GameTests.Framework.Startup
{
    [TestFixture]
    public class LaunchVariantsTests
    {
        private static readonly string[] s_LeftOut =
        {
            "LimitLevelsRewardManager", "LimitLevelsVipRewardManager", "OfficialEventsManager", "PlayerEffectManager",
            "HeroSkinManager", "FeatureManager385", "TimedRewardManager", "FeatureManager538", "LoginManager",
        };

        [Test]
        public void TheReducedList_LeadsWithFourManagers_ThenKeepsTheFullListsOrderWithoutTheLeftOut()
        {
            string[] reduced = LaunchVariants.ReducedManagerNames();
            // The leaders the full list holds (a feature without its manager yet is
            // in neither), then every other name of the full list but the left-out ones.
            string[] leaders = Array.FindAll(new[] { "FeatureManager371", "ServerManager", "RewardCenterManager", "CountDownManager" },
                                             name => Array.IndexOf(GameMain.ManagerClassNames, name) >= 0);
            int leftOutListed = Array.FindAll(s_LeftOut, name => Array.IndexOf(GameMain.ManagerClassNames, name) >= 0).Length;
            Assert.AreEqual(GameMain.ManagerClassNames.Length - leftOutListed, reduced.Length);
            CollectionAssert.AreEqual(leaders, new ArraySegment<string>(reduced, 0, leaders.Length));
            CollectionAssert.AllItemsAreUnique(reduced);
            foreach (string name in s_LeftOut)
                CollectionAssert.DoesNotContain(reduced, name);
            foreach (string name in reduced)
                Assert.IsNotNull(GameMain.FindManagerClass(name), name + " is a manager the game has");
            int last = -1;
            for (int i = leaders.Length; i < reduced.Length; i++)
            {
                int at = Array.IndexOf(GameMain.ManagerClassNames, reduced[i]);
                Assert.Greater(at, last, reduced[i] + " keeps its place");
                last = at;
            }
        }
    }
}
