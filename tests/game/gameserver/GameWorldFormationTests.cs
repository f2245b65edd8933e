using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // The formation's places: a hero moved onto an empty place stands there
    // and leaves a gap; places beyond the lineup's room are refused; a hero
    // changed for another hands its place on.
    [TestFixture]
    public class GameWorldFormationTests
    {
        private GameWorld.PlayerState m_Player;
        private List<long> m_Lineup;

        [SetUp]
        public void LogInThePreparedPlayer()
        {
            GameWorld world = GameWorld.Start(GameWorld.EveryFeatureState);
            world.LogInGuest("device-one");
            m_Player = world.FindAccount(world.LastLogin).player;
            m_Lineup = new List<long>(m_Player.lineup);
            Assert.AreEqual(4, m_Lineup.Count, "the prepared lineup");
        }

        [Test]
        public void AHeroMovedOntoAnEmptyPlace_StandsThere_AndLeavesItsOwnPlaceEmpty()
        {
            Assert.IsTrue(GameWorld.MoveToPlace(m_Player, m_Lineup[3], 4));
            CollectionAssert.AreEqual(new[] { m_Lineup[0], m_Lineup[1], m_Lineup[2], 0L, m_Lineup[3] },
                                      GameWorld.FormationPlaces(m_Player));
            CollectionAssert.AreEqual(m_Lineup, m_Player.lineup, "the lineup lists its heroes in place order");
            // Onto the gap it left, past the second: the places change again.
            Assert.IsTrue(GameWorld.MoveToPlace(m_Player, m_Lineup[1], 3));
            CollectionAssert.AreEqual(new[] { m_Lineup[0], 0L, m_Lineup[2], m_Lineup[1], m_Lineup[3] },
                                      GameWorld.FormationPlaces(m_Player));
            CollectionAssert.AreEqual(new[] { m_Lineup[0], m_Lineup[2], m_Lineup[1], m_Lineup[3] }, m_Player.lineup);
        }

        [Test]
        public void AMoveBeyondTheRoom_OrOfAHeroNotInTheLineup_IsRefusedAndChangesNothing()
        {
            long bench = 0;
            foreach (long id in m_Player.heroes.Keys)
                if (!m_Lineup.Contains(id))
                    bench = id;
            Assert.AreNotEqual(0L, bench, "the prepared player has a hero on the bench");
            object[][] refused =
            {
                new object[] { m_Lineup[0], SampleGameContent.LineupSlots },
                new object[] { m_Lineup[0], -1 },
                new object[] { bench, 4 },
                new object[] { 0L, 4 },
            };
            foreach (object[] move in refused)
                Assert.IsFalse(GameWorld.MoveToPlace(m_Player, (long)move[0], (int)move[1]), "refused: " + move[0] + " to " + move[1]);
            CollectionAssert.AreEqual(m_Lineup, GameWorld.FormationPlaces(m_Player));
            CollectionAssert.AreEqual(m_Lineup, m_Player.lineup);
        }

        [Test]
        public void AHeroChangedForAnother_HandsOnItsPlace_AndOneThatLeavesLeavesAGap()
        {
            Assert.IsTrue(GameWorld.MoveToPlace(m_Player, m_Lineup[3], 4));
            long bench = 0;
            foreach (long id in m_Player.heroes.Keys)
                if (!m_Lineup.Contains(id))
                    bench = id;
            // The squad changes the second hero for a bench hero in place.
            m_Player.lineup[1] = bench;
            CollectionAssert.AreEqual(new[] { m_Lineup[0], bench, m_Lineup[2], 0L, m_Lineup[3] },
                                      GameWorld.FormationPlaces(m_Player));
            // The last one leaves: its place empties and is not listed.
            m_Player.lineup.Remove(m_Lineup[3]);
            CollectionAssert.AreEqual(new[] { m_Lineup[0], bench, m_Lineup[2] }, GameWorld.FormationPlaces(m_Player));
            // A hero that joins takes the first empty place.
            m_Player.lineup.Add(m_Lineup[3]);
            CollectionAssert.AreEqual(new[] { m_Lineup[0], bench, m_Lineup[2], m_Lineup[3] },
                                      GameWorld.FormationPlaces(m_Player));
        }
    }
}
