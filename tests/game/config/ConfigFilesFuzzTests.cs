using System;
using System.Collections.Generic;
using System.Text;
using System.Xml;
using NUnit.Framework;

namespace GameTests.Config
{
    // The configuration files the game reads besides its record tables,
    // through the seeded mutation loop (DamagedInputs): the version lists of
    // the downloads, the notification receivers file and the scene placement
    // files. Each damaged file reads or fails with its reader's own error.
    [TestFixture]
    public class ConfigFilesFuzzTests
    {
        private MainBehaviourScope m_Main;

        [SetUp]
        public void StartTheGame()
        {
            m_Main = new MainBehaviourScope(true);
            TestResources.Clear();
        }

        [TearDown]
        public void StopIt()
        {
            TestResources.Clear();
            m_Main.Dispose();
        }

        private static byte[] Utf8(string text)
        {
            return Encoding.UTF8.GetBytes(text);
        }

        private static readonly Type[] s_XmlReaderErrors =
        {
            typeof(XmlException), typeof(FormatException), typeof(OverflowException), typeof(ArgumentException),
        };

        // As the version manager reads a list: its table root, then each entry.
        private static void ReadVersionList(byte[] bytes)
        {
            XmlNode root = ConfigXml.TableRoot(ConfigXml.Parse(Encoding.UTF8.GetString(bytes)));
            Dictionary<int, ConfigVersionData> entries = new Dictionary<int, ConfigVersionData>();
            foreach (XmlNode node in root.ChildNodes)
            {
                ConfigVersionData entry = new ConfigVersionData();
                entry.Load(node);
                entries[entry.Id] = entry;
            }
        }

        [Test]
        public void DamagedVersionLists_ReadOrFailWithTheReadersErrors()
        {
            byte[][] seeds =
            {
                Utf8(SampleGameContent.VersionListText()), Utf8(SampleGameContent.ResourceVersionListText()),
            };
            DamagedInputs.Run("version list", seeds, ReadVersionList, s_XmlReaderErrors);
        }

        // Into a center of its own: the damaged names and codes must not
        // replace the game's receivers.
        [Test]
        public void DamagedReceiverFiles_ReadOrFailWithTheReadersErrors()
        {
            NotificationCenter center = new NotificationCenter();
            center.RegisterReceiverType(StartupLoader.RequestCommandElement, typeof(RequestCommand));
            DamagedInputs.Run("receivers file", new[] { Utf8(SampleGameContent.ReceiversText()) },
                              bytes => center.ReadReceivers(Encoding.UTF8.GetString(bytes)), s_XmlReaderErrors);
        }

        [Test]
        public void DamagedPlacementFiles_ReadOrFailWithTheLoadersErrors()
        {
            byte[][] seeds =
            {
                Utf8(SampleConfigSet.Declaration +
                     "<Scene Text=\"dusk\"><Groups><G><Unit Position=\"1,2.5,-3\" RecordId=\"10010001\" ValueA=\"4\" " +
                     "ValueB=\"5\"/><Unit Position=\"7,8,9\"/></G><G><Unit ValueA=\"-1\"/></G></Groups></Scene>"),
                Utf8(SampleConfigSet.Declaration + "<Scene><Groups><G/></Groups></Scene>"),
            };
            int round = 0;
            DamagedInputs.Run("placement file", seeds, bytes =>
            {
                // Each damaged copy under a name of its own: the resources keep what they were given.
                string name = "fuzz" + round++;
                TestResources.AddText(ScenePlacementLoader.PathPrefix + name, Encoding.UTF8.GetString(bytes));
                ScenePlacementLoader.Load(name, new PlacementTarget());
            }, new[] { typeof(FormatException), typeof(OverflowException) });
        }
    }
}
