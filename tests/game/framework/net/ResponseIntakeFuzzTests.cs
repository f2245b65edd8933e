using System;
using System.Collections.Generic;
using System.IO;
using System.Text;
using NUnit.Framework;

namespace GameTests.Framework
{
    // The game server's answers through the seeded mutation loop
    // (DamagedInputs), read the way the response queue reads them: the body
    // unpacked, its text decoded as JSON, the answer handed to the result
    // handler and on to its observer. Only the unpacking may refuse a body,
    // with its own error; a text that is not JSON is an answer without a
    // document, and nothing the handler meets may throw.
    [TestFixture]
    public class ResponseIntakeFuzzTests
    {
        private const string Name = "ResponseIntakeFuzzTests.Answer";
        private MainBehaviourScope m_Main;
        private int m_Switch;
        private INetworkUi m_Ui;
        private INetworkGame m_Game;
        private RecordingNetwork m_Network;
        private int m_Delivered;
        private NotificationHandler m_Observer;
        private NotificationHandler m_FailureObserver;
        private int m_Failed;

        [SetUp]
        public void StartTheQueue()
        {
            m_Main = new MainBehaviourScope(true);
            m_Switch = NotificationCenter.CompressionSwitch;
            m_Ui = NetworkHooks.Ui;
            m_Game = NetworkHooks.Game;
            m_Network = new RecordingNetwork();
            NetworkHooks.Ui = m_Network;
            NetworkHooks.Game = m_Network;
            NotificationCenter.CompressionSwitch = 1;
            NetResponseQueue.ResetInstance();
            NotificationRetryStore.ResetInstance();
            m_Observer = delegate { m_Delivered++; };
            m_FailureObserver = delegate { m_Failed++; };
            NotificationCenter.Instance.AddObserver(Name, m_Observer);
            NotificationCenter.Instance.AddObserver(NetProtocol.RequestFailedName, m_FailureObserver);
        }

        [TearDown]
        public void DropTheQueue()
        {
            NotificationCenter.Instance.RemoveObserver(Name, m_Observer);
            NotificationCenter.Instance.RemoveObserver(NetProtocol.RequestFailedName, m_FailureObserver);
            NetworkHooks.Ui = m_Ui;
            NetworkHooks.Game = m_Game;
            NotificationCenter.CompressionSwitch = m_Switch;
            NetResponseQueue.ResetInstance();
            NotificationRetryStore.ResetInstance();
            m_Main.Dispose();
        }

        private static readonly string[] s_Answers =
        {
            "{\"result\":0,\"hero\":{\"id\":7,\"name\":\"h\\u00e9ro\",\"hp\":1.5e2}}",
            "{\"result\":\"0\",\"goods\":{\"gold\":100,\"gem\":[1,2]},\"commands\":{\"push\":[{\"id\":3}]}}",
            "{\"result\":10000}",
            "{\"result\":25097,\"list\":[true,false,null,-2.5]}",
            "{\"result\":25010,,\"data\":{}}",
            "[{\"result\":0}]",
        };

        private void Read(string text)
        {
            Notification answer = new Notification(Name, NetResponseQueue.Instance, JsonCodec.Deserialize(text));
            answer.SetParam(Notification.ContextKey, "order-1");
            NetResponseQueue.Instance.ProcessResponse(answer);
        }

        [Test]
        public void DamagedBodies_AreRefusedByTheUnpackingOrHandled()
        {
            m_Network.orders["order-1"] = 0;
            List<byte[]> packed = new List<byte[]>();
            foreach (string answer in s_Answers)
                packed.Add(CompressHelper.GzipString(answer));
            DamagedInputs.Run("answer body", packed.ToArray(), bytes => Read(CompressHelper.GunzipString(bytes)),
                              new[] { typeof(InvalidDataException) });

            // Damage inside the text reaches the decoder and the handler
            // rather than the unpacking's checksum.
            List<byte[]> texts = new List<byte[]>();
            foreach (string answer in s_Answers)
                texts.Add(Encoding.UTF8.GetBytes(answer));
            m_Delivered = 0;
            m_Failed = 0;
            DamagedInputs.Run("answer text", texts.ToArray(),
                              bytes => Read(CompressHelper.GunzipString(
                                  CompressHelper.GzipString(Encoding.UTF8.GetString(bytes)))),
                              new Type[0], mustRefuse: false);
            // Damaged answers took both ways: on to their observer, and
            // reported as failed requests.
            Assert.Greater(m_Delivered, 0);
            Assert.Greater(m_Failed, 0);
        }
    }
}
