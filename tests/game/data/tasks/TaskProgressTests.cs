using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Tasks
{
    [TestFixture]
    public class TaskProgressTests
    {
        private PlayerModelWorld m_World;
        private MainBehaviourScope m_Main;
        private FeatureManager516 m_Manager;
        private List<string> m_Posts;
        private List<List<GoodsBean>> m_Rewards;
        private NotificationHandler m_OnPost;

        [SetUp]
        public void StartTheManager()
        {
            m_World = new PlayerModelWorld();
            m_Main = new MainBehaviourScope(false);
            PlayerModelWorld.LoadTable("TaskProgressPrototype",
                "Id=\"971\" Requirements=\"3\" ProgressValue=\"20\"",
                "Id=\"972\" Requirements=\"10,4\" ProgressValue=\"50\"",
                "Id=\"973\" Requirements=\"1\" ProgressValue=\"30\"");
            m_Posts = new List<string>();
            m_Rewards = new List<List<GoodsBean>>();
            m_OnPost = n => m_Posts.Add(n.Name);
            NotificationCenter.Instance.AddObserver(FeatureManager516.StateAnnounced, m_OnPost);
            NotificationCenter.Instance.AddObserver(FeatureManager516.ClaimAnnounced, m_OnPost);
            FeatureManager516.OpenRewards = m_Rewards.Add;
            m_Manager = new FeatureManager516();
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheManager()
        {
            NotificationCenter.Instance.RemoveObserver(FeatureManager516.StateAnnounced, m_OnPost);
            NotificationCenter.Instance.RemoveObserver(FeatureManager516.ClaimAnnounced, m_OnPost);
            FeatureManager516.OpenRewards = null;
            ManagerRegistry.Instance.RemoveAll();
            m_Main.Dispose();
            m_World.Dispose();
        }

        private static Dictionary<string, object> Task(int id, int count)
        {
            return new Dictionary<string, object> { { TaskProgressEntry.ConfigKey, id.ToString() }, { "count", count.ToString() } };
        }

        private static Dictionary<string, object> State(string progress)
        {
            Dictionary<string, object> state = new Dictionary<string, object>
            {
                { TaskProgressInfo.TaskListKey, new List<object> { Task(971, 3), Task(972, 5), Task(973, 1) } },
                { TaskProgressInfo.ClaimedKey, new List<object> { "7" } },
            };
            if (progress != null)
                state[TaskProgressInfo.ProgressKey] = progress;
            return new Dictionary<string, object> { { FeatureManager516.StateKey, state } };
        }

        private void Answer(string name, Dictionary<string, object> data)
        {
            NotificationCenter.Instance.PostNotification(name, null, data);
        }

        [Test]
        public void TheStateListsUnfinishedTasksFirstAndSumsTheTotal()
        {
            Answer(FeatureManager516.StateRequest, State("40"));

            TaskProgressInfo state = m_Manager.state;
            Assert.AreEqual(new[] { 972, 971, 973 }, state.tasks.ConvertAll(t => t.ConfigId).ToArray());
            Assert.AreEqual(100, state.Total);
            Assert.AreEqual(0.4f, state.GetRatio(), 1e-6f);
            Assert.IsTrue(state.IsClaimed(7));
            Assert.IsFalse(state.IsClaimed(8));
            Assert.AreEqual(new[] { FeatureManager516.StateAnnounced }, m_Posts.ToArray());
        }

        [TestCase("3", null)]       // a failed answer
        [TestCase("0", "missing")] // a state without its progress
        public void ARejectedOrMalformedStateChangesNothing(string code, string progress)
        {
            Answer(FeatureManager516.StateRequest, State("10"));
            m_Posts.Clear();

            Dictionary<string, object> answer = State(progress == "missing" ? null : "99");
            answer[FeatureManager516.CodeKey] = code;
            Answer(FeatureManager516.StateRequest, answer);

            Assert.AreEqual(10, m_Manager.state.Progress);
            Assert.AreEqual(3, m_Manager.state.tasks.Count);
            Assert.AreEqual(0, m_Posts.Count);
        }

        [Test]
        public void AClaimUpdatesTheClaimedIdsAndShowsOnlyRewardsThatCame()
        {
            Assert.IsFalse(m_Manager.state.IsClaimed(7), "nothing claimed yet");

            Answer(FeatureManager516.ClaimRequest, new Dictionary<string, object> { { TaskProgressInfo.ClaimedKey, new List<object> { "7", "9" } } });
            Assert.IsTrue(m_Manager.state.IsClaimed(9));
            Assert.AreEqual(0, m_Rewards.Count);

            Answer(FeatureManager516.ClaimRequest, new Dictionary<string, object>
            {
                { TaskProgressInfo.ClaimedKey, new List<object> { "7" } },
                { GoodsLists.RewardListKey, new List<object> { new Dictionary<string, object> { { GoodsBean.ConfigIdKey, "971" }, { GoodsBean.CountKey, "2" } } } },
            });
            Assert.IsFalse(m_Manager.state.IsClaimed(9));
            Assert.AreEqual(1, m_Rewards.Count);
            Assert.AreEqual(2, m_Rewards[0][0].count);
            Assert.AreEqual(new[] { FeatureManager516.ClaimAnnounced, FeatureManager516.ClaimAnnounced }, m_Posts.ToArray());
        }

        [Test]
        public void TheStateIsAskedForOnlyInGame()
        {
            RecordingReceiver receiver = new RecordingReceiver();
            NotificationCenter.Instance.SetReceiver(FeatureManager516.StateRequest, receiver);
            NotificationCenter.Instance.SetReceiver(FeatureManager516.ClaimRequest, receiver);
            try
            {
                m_Main.Main.gameState = GameMain.StateRunning - 1;
                m_Manager.RequestState();
                m_Manager.RequestClaim(5);
                m_Main.Main.gameState = GameMain.StateRunning;
                m_Manager.RequestState();
            }
            finally
            {
                NotificationCenter.Instance.RemoveReceiver(FeatureManager516.StateRequest);
                NotificationCenter.Instance.RemoveReceiver(FeatureManager516.ClaimRequest);
            }

            Assert.AreEqual(new[] { FeatureManager516.ClaimRequest, FeatureManager516.StateRequest },
                            receiver.executed.ConvertAll(n => n.Name).ToArray());
            Assert.AreEqual(5, receiver.executed[0].GetParam(FeatureManager516.IdKey));
        }
    }
}
