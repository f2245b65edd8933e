using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Roads
{
    // Conditions on the game server's state of the run's player, over a
    // state as the server writes it.
    [TestFixture]
    public class ServerStateConditionTests
    {
        private const string TwoGuests =
            "{\"accounts\":[" +
            "{\"account\":\"g1\",\"guest\":true,\"loggedIn\":true,\"coins\":500,\"stages\":{},\"items\":{},\"rewards\":[]}," +
            "{\"account\":\"g2\",\"guest\":true,\"loggedIn\":true,\"coins\":1100,\"stages\":{\"10101\":1,\"10102\":0}," +
            "\"items\":{\"11400001\":2},\"heroes\":[10010001,10010002],\"name\":\"Corwin\",\"legion\":\"L1\"," +
            "\"rewards\":[\"stage 10101 11400001x1\",\"stage 10101 coins x100\"]}]}";

        private static Dictionary<string, object> State(string json)
        {
            return (Dictionary<string, object>)JsonCodec.Decode(json);
        }

        [Test]
        public void ACondition_ComparesWhatTheRunsPlayerHas()
        {
            object[,] cases =
            {
                { "coins", null, ">=", 1100.0, true, "coins is 1100" },
                { "coins", null, "==", 1200.0, false, "coins is 1100" },
                { "coins", null, "<", 1200.0, true, "coins is 1100" },
                { "stages.10101", null, ">=", 1.0, true, "stages.10101 is 1" },
                { "stages.10102", null, ">", 0.0, false, "stages.10102 is 0" },
                { "items.11400001", null, "==", 2.0, true, "items.11400001 is 2" },
                { "items.11400002", null, "==", 0.0, true, "items.11400002 is 0 (the player has none)" },
                { "heroes", null, "==", 2.0, true, "heroes is 2" },
                { "rewards", "stage 10101 coins x100", "==", 1.0, true, "rewards holds \"stage 10101 coins x100\" 1" },
                { "rewards", "stage 10102 coins x100", ">=", 1.0, false, "rewards holds \"stage 10102 coins x100\" 0" },
                // A text holds the text it is, once.
                { "legion", "L1", "==", 1.0, true, "legion holds \"L1\" 1" },
                { "legion", "L2", "==", 1.0, false, "legion holds \"L2\" 0" },
                { "name", "Corw", ">=", 1.0, false, "name holds \"Corw\" 0" },
                // A list's element by its index from 0; one past the end is none.
                { "heroes.1", null, "==", 10010002.0, true, "heroes.1 is 10010002" },
                { "rewards.0", "stage 10101 11400001x1", "==", 1.0, true,
                  "rewards.0 holds \"stage 10101 11400001x1\" 1" },
                { "heroes.2", null, "==", 0.0, true, "heroes.2 is 0 (the player has none)" },
            };
            Dictionary<string, object> state = State(TwoGuests);
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                ServerStateCondition condition = new ServerStateCondition((string)cases[i, 0], (string)cases[i, 1],
                                                                          (string)cases[i, 2], (double)cases[i, 3]);
                string found;
                Assert.AreEqual((bool)cases[i, 4], condition.HoldsIn(state, out found), condition.ToString());
                Assert.AreEqual((string)cases[i, 5], found, condition.ToString());
            }
        }

        // The state may name the account that logged in last; without that,
        // the last account logged in is the run's player.
        [Test]
        public void TheRunsPlayer_IsTheLastToLogIn()
        {
            ServerStateCondition coins = new ServerStateCondition("coins", null, "==", 500.0);
            string found;
            Assert.IsFalse(coins.HoldsIn(State(TwoGuests), out found));
            Assert.AreEqual("coins is 1100", found);
            Assert.IsTrue(coins.HoldsIn(State(TwoGuests.Insert(1, "\"lastLogin\":\"g1\",")), out found), found);

            Assert.IsFalse(coins.HoldsIn(State("{\"accounts\":[{\"account\":\"g1\",\"loggedIn\":false,\"coins\":500}]}"),
                                         out found));
            Assert.AreEqual("no player has logged in", found);
            Assert.IsFalse(coins.HoldsIn(null, out found));
            Assert.AreEqual("the state file holds no world", found);
            Assert.IsFalse(coins.Holds("/nonexistent/state.json", out found));
            Assert.AreEqual("the server has written no state yet", found);
        }

        [Test]
        public void AConditionWithoutAPathOrComparison_IsRefused()
        {
            Assert.Throws<System.ArgumentException>(() => new ServerStateCondition("", null, ">=", 1.0));
            Assert.Throws<System.ArgumentException>(() => new ServerStateCondition("coins", null, "=>", 1.0));
        }
    }
}
