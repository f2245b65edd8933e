using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Talisman
{
    // The talisman's road against the loopback game server the player plays
    // with, under the sample commands and over the sample talisman tables:
    // the compose window lists the pieces the server holds, the missing one
    // is snatched from the robot target, the face-off leads to the fight,
    // whose report the server answers, and back on the compose window the
    // talisman composes. The tutorial's snatch step takes the guided list
    // instead.
    [TestFixture]
    public class TalismanServerRoadTests
    {
        private static int s_Tables;
        private WindowBench m_Bench;
        private NetworkTestScope m_Net;
        private FeatureManager503 m_Snatch;

        private static void Load(string text)
        {
            string name = ConfigVersionManager.ConfigPrefix + "TalismanServerTable" + (++s_Tables) + ".xml";
            SampleConfigSet.AddBuiltIn(name, text);
            Assert.IsTrue(PrototypeManager.Instance.LoadTable(name), name);
        }

        [SetUp]
        public void StartTheGame()
        {
            m_Bench = new WindowBench();
            m_Net = new NetworkTestScope(m_Bench.MainScope);
            foreach (SampleGameContent.Command command in SampleGameContent.Commands())
                if (System.Array.IndexOf(SampleGameContent.TalismanRequests, command.name) >= 0 ||
                    command.name == FeatureManager503.ContestReportRequest)
                    m_Net.AddCommand(command.name, "code=\"" + command.code + "\" address=\"" + command.address + "\"");
            TreasureDebrisPrototype.DebrisByTreasure.Remove(SampleGameContent.SampleTalisman);
            Load(SampleGameContent.TalismanTableText());
            Load(SampleGameContent.TalismanPieceTableText());
            foreach (EnumUIType type in new[] { TalismanComposeWindow.WindowType, DebrisInfoWindow.WindowType,
                                                DebrisSnatchWindow.WindowType, FaceOffWindow.WindowType,
                                                CardFlipRewardWindow.WindowType, NoCardResultWindow.WindowType })
                m_Bench.RegisterWindow(type);
            foreach (string part in new[] { TalismanComposeWindow.PagePrefabPath, ItemSlotView.PrefabPath, DebrisSnatchWindow.RowPrefabPath })
                m_Bench.RegisterPart(part);
            foreach (EnumUIType type in new[] { EnumUIType.Window68, EnumUIType.Window69 })
                m_Bench.RegisterRecording(type);
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
            m_Bench.Attribute(PlayerAttributeStore.SecondStamina, 10);
            m_Snatch = m_Bench.Manager<FeatureManager503>();
            m_Snatch.Reset();
            m_Bench.Manager<RankingManager>();
            m_Bench.Manager<HeroShardManager>();
            m_Bench.Manager<HeroManager>().capacity = 100;
            LoopbackTalisman.Reset(1, 0, 1, 1);
            m_Answers = 0;
        }

        [TearDown]
        public void StopTheGame()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            CollectionAssert.IsEmpty(m_Net.server.Violations);
            m_Net.Dispose();
            TreasureDebrisPrototype.DebrisByTreasure.Remove(SampleGameContent.SampleTalisman);
            TalismanComposeWindow.ResetKept();
            TutorialProgressHooks.Reset();
            LoopbackTalisman.Reset();
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "no window threw");
        }

        private int m_Answers;

        // The request goes out on a frame of its window; its answer is
        // taken on the frames after it has come.
        private void Answered()
        {
            m_Bench.Frames(2);
            m_Net.FramesUntilHandled(++m_Answers);
            m_Bench.Frames(3);
        }

        private TalismanComposeWindow OpenCompose()
        {
            TalismanComposeWindow compose = m_Bench.Open<TalismanComposeWindow>(TalismanComposeWindow.WindowType, null);
            Answered();
            return compose;
        }

        private static ItemSlotView PieceCell(TalismanComposeWindow compose, int index)
        {
            return compose.pages[0].GetComponent<TalismanDebrisRing>().cells[index].GetComponent<ItemSlotView>();
        }

        private DebrisSnatchWindow SnatchTheSecondPiece(TalismanComposeWindow compose)
        {
            m_Bench.Tap(PieceCell(compose, 1).button.gameObject);
            m_Bench.Frame();
            DebrisInfoWindow info = UIManager.Instance.GetWindow<DebrisInfoWindow>(DebrisInfoWindow.WindowType);
            m_Bench.Tap(info.snatchButton);
            Answered();
            return UIManager.Instance.GetWindow<DebrisSnatchWindow>(DebrisSnatchWindow.WindowType);
        }

        // The face-off leads to the fight's scene; the fight (not played
        // here) reports its outcome, which the server answers.
        private void FoughtAndReported(bool won)
        {
            Assert.IsTrue(m_Bench.IsOpen(FaceOffWindow.WindowType), "the face-off plays");
            m_Bench.Wait(1f);
            for (int i = 0; i < 20 && m_Bench.IsOpen(FaceOffWindow.WindowType); i++)
                m_Bench.Frame();
            Assert.IsFalse(m_Bench.IsOpen(FaceOffWindow.WindowType));
            Assert.AreEqual(FeatureManager503.FightScene, m_Bench.Main.SceneId, "off to the fight");
            m_Snatch.ReportContest(won, "record|" + (won ? "won" : "lost"));
            Answered();
            Assert.AreEqual(won, m_Snatch.contestWon, "the server's verdict");
        }

        [Test]
        public void TheSnatchedPieceCompletesTheTalisman()
        {
            TalismanComposeWindow compose = OpenCompose();
            Assert.AreEqual(Color.grey, PieceCell(compose, 1).icon.color, "the server holds none of the second piece");

            DebrisSnatchWindow snatch = SnatchTheSecondPiece(compose);
            Assert.IsNotNull(snatch);
            CollectionAssert.AreEqual(new[] { LoopbackTalisman.RobotName, LoopbackTalisman.RivalName },
                                      snatch.rows.ConvertAll(row => row.nameLabel.text));
            m_Bench.Tap(snatch.rows[0].snatchButton);
            Answered();
            FoughtAndReported(true);
            Assert.AreEqual(1, LoopbackTalisman.Held(SampleGameContent.FirstTalismanPiece + 1));
            Assert.IsTrue(m_Snatch.contestGoods.Exists(gain => gain.configId == PlayerAttributeStore.Coins &&
                                                               gain.count == LoopbackTalisman.WonCoins));

            // Back in the town, the compose window.
            m_Bench.Main.ChangeSceneByState(SceneRegistry.TownScene);
            compose = OpenCompose();
            Assert.AreNotEqual(Color.grey, PieceCell(compose, 1).icon.color, "the list the server answered holds it now");
            Assert.AreEqual(1, m_Snatch.GetFragmentCount(SampleGameContent.FirstTalismanPiece + 1));
            m_Bench.Tap(compose.composeButton);
            Answered();
            Assert.AreEqual(0, LoopbackTalisman.Held(SampleGameContent.FirstTalismanPiece + 1), "the compose took the pieces");
            Assert.AreEqual(0, m_Snatch.GetFragmentCount(SampleGameContent.FirstTalismanPiece + 1));
            Assert.IsTrue(compose.busy, "the compose plays");
        }

        [Test]
        public void TheTutorialsSnatchStepFightsTheGuidedTarget()
        {
            TalismanComposeWindow.InstallHooks();
            m_Bench.Manager<FeatureManager420>().ApplyLoginData(new Dictionary<string, object>
            {
                { FeatureManager420.StepKey, FeatureManager420.FirstSpecialStep },
            });
            TalismanComposeWindow compose = OpenCompose();

            DebrisSnatchWindow snatch = SnatchTheSecondPiece(compose);
            CollectionAssert.AreEqual(new[] { LoopbackTalisman.RobotName }, snatch.rows.ConvertAll(row => row.nameLabel.text));
            m_Bench.Tap(snatch.rows[0].snatchButton);
            Answered();
            FoughtAndReported(true);
            Assert.AreEqual(1, LoopbackTalisman.Held(SampleGameContent.FirstTalismanPiece + 1),
                            "the tutorial's fight is for the missing piece");
        }
    }
}
