using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Events
{
    // The official event hub against the loopback game server the player
    // plays with, over the sample data's event table and its page records
    // read through the configuration loader: the city's official events
    // button asks for the events, whose answer opens the hub on the running
    // event's pages.
    [TestFixture]
    public class OfficialEventRoadTests
    {
        private static int s_Tables;
        private WindowBench m_Bench;
        private NetworkTestScope m_Net;
        private OfficialEventsManager m_Official;

        [SetUp]
        public void StartTheGame()
        {
            m_Bench = new WindowBench();
            m_Net = new NetworkTestScope(m_Bench.MainScope);
            foreach (SampleGameContent.Command command in SampleGameContent.Commands())
            {
                if (command.name == OfficialEventsManager.EventsRequest || command.name == OfficialEventsManager.TripleBRequest)
                    m_Net.AddCommand(command.name, "code=\"" + command.code + "\" address=\"" + command.address + "\"");
            }
            foreach (KeyValuePair<string, int> step in SampleGameContent.EnterSteps())
            {
                if (step.Key == OfficialEventsManager.EventsRequest)
                    m_Net.AddCommand(step.Key, "code=\"" + step.Value + "\" address=\"g\"");
            }
            foreach (EnumUIType type in WindowPrefabCatalog.WindowTypes)
                m_Bench.RegisterWindow(type);
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                m_Bench.Register(entry.Path, entry.Build(m_Bench.Build));
            Load(SampleGameContent.OfficialEventTableText());
            Load(SampleGameContent.EventPageTableText());
            foreach (KeyValuePair<int, string> text in SampleGameContent.Texts())
                m_Bench.Text(text.Key, text.Value);
            m_Official = m_Bench.Manager<OfficialEventsManager>();
        }

        [TearDown]
        public void StopTheGame()
        {
            m_Net.Dispose();
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
        }

        private static void Load(string text)
        {
            string name = ConfigVersionManager.ConfigPrefix + "OfficialTable" + (++s_Tables) + ".xml";
            SampleConfigSet.AddBuiltIn(name, text);
            Assert.IsTrue(PrototypeManager.Instance.LoadTable(name), name);
        }

        [Test]
        public void TheOfficialEventsAnswer_OpensTheHubOnTheRunningEventsPages()
        {
            m_Official.RequestEvents(true);
            m_Net.FramesUntilHandled(1);
            m_Bench.Frames(3);

            CollectionAssert.IsEmpty(m_Net.server.Violations);
            Assert.AreEqual(SampleGameContent.RunningOfficialEvent, m_Official.GetCurrentEvent());
            OfficialEventHubWindow hub = UIManager.Instance.GetWindow<OfficialEventHubWindow>(OfficialEventHubWindow.WindowType);
            Assert.IsNotNull(hub, "the answer opens the hub");
            Assert.AreEqual(new[] { EventShortcutWindow.SecondPage, EventRecruitEntryWindow.SecondPage, EventProgressWindow.SecondPage },
                            hub.Tabs().ConvertAll(tab => tab.record.Id).ToArray());
            EventShortcutWindow first = UIManager.Instance.GetWindow<EventShortcutWindow>(EventShortcutWindow.SecondType);
            Assert.AreEqual("Links", first.pageTitleLabel.text);
            Assert.AreEqual(SampleGameContent.OfficialEventNames[3], first.eventTitleLabel.text);

            m_Bench.Tap(hub.Tabs()[2].button);
            m_Bench.Frames(2);
            Assert.IsFalse(m_Bench.IsOpen(EventShortcutWindow.SecondType));
            EventProgressWindow progress = UIManager.Instance.GetWindow<EventProgressWindow>(EventProgressWindow.SecondType);
            Assert.AreEqual("Steps", progress.pageTitleLabel.text);
        }
    }
}
