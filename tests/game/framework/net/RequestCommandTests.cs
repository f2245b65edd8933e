using System;
using System.Collections.Generic;
using System.Threading;
using System.Xml;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class RequestCommandTests
    {
        private static XmlElement Element(string attributes)
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml("<RequestCommand " + attributes + "/>");
            return document.DocumentElement;
        }

        [Test]
        public void ParseXml_ReadsEveryAttribute_AndANonNumberIsZero()
        {
            RequestCommand command = new RequestCommand();
            command.ParseXml(Element("name=\"Login\" value1=\"4\" value2=\"x\" code=\"1001\" extra=\"9\" address=\"g\" flag=\"TRUE\""));

            Assert.AreEqual("Login", command.Name);
            Assert.AreEqual(4, command.FirstValue);
            Assert.AreEqual(0, command.SecondValue);
            Assert.AreEqual(1001, command.CommandCode);
            Assert.AreEqual(9, command.ExtraValue);
            Assert.AreEqual("g", command.AddressMode);
            Assert.IsTrue(command.Flag);
            Assert.AreEqual(300, command.Interval);
            Assert.AreEqual(0, command.Counter);

            command.ParseXml(Element("name=\"Again\" code=\"abc\" flag=\"yes\""));
            Assert.AreEqual("Again", command.Name);
            Assert.AreEqual(4, command.FirstValue, "a missing attribute keeps its value");
            Assert.AreEqual(0, command.CommandCode);
            Assert.AreEqual(9, command.ExtraValue);
            Assert.IsFalse(command.Flag);
        }

        [Test]
        public void ParseXml_WithoutACode_Fails()
        {
            RequestCommand command = new RequestCommand();
            Exception failure = Assert.Catch(delegate { command.ParseXml(Element("name=\"NoCode\"")); });
            Assert.AreEqual(RequestCommand.MissingCodeMessage, failure.Message);
        }

        [Test]
        public void GetWorker_IsOneWorkerForEveryCommand_WithTheConfiguredTimeOut()
        {
            bool background = NetRequestWorker.BackgroundThread;
            int timeout = RequestCommand.WorkerTimeout;
            Assert.AreEqual(30000, NetProtocol.DefaultTimeoutMs);
            MainBehaviourScope main = new MainBehaviourScope(false);
            try
            {
                RequestCommand.StopWorker();
                NetRequestWorker.BackgroundThread = true;
                RequestCommand.WorkerTimeout = 1234;
                NetRequestWorker worker = RequestCommand.GetWorker();
                Assert.AreSame(worker, RequestCommand.GetWorker());
                Assert.AreEqual(1234, worker.Timeout);
                Assert.IsTrue(worker.IsAlive);
                RequestCommand.WorkerTimeout = 4321;
                Assert.AreEqual(4321, worker.Timeout);

                RequestCommand.StopWorker();
                for (int i = 0; i < 200 && worker.IsAlive; i++)
                    Thread.Sleep(5);
                Assert.IsFalse(worker.IsAlive);
                Assert.AreNotSame(worker, RequestCommand.GetWorker());
            }
            finally
            {
                RequestCommand.StopWorker();
                NetRequestWorker.BackgroundThread = background;
                RequestCommand.WorkerTimeout = timeout;
                NetResponseQueue.ResetInstance();
                main.Dispose();
            }
        }

        // The quit path aborts the game's worker, a thread that keeps the
        // process alive while it plays; an abort lands only when the thread is
        // back in managed code, so from the abort on the thread must not hold
        // the quitting process open (once, a worker taking the answer that
        // arrived as the game quit kept the player from exiting).
        [Test]
        public void AnAbortedWorker_NoLongerHoldsTheProcessOpen()
        {
            bool background = NetRequestWorker.BackgroundThread;
            NetResponseQueue.ResetInstance();
            NetRequestWorker.BackgroundThread = false;
            NetRequestWorker worker = new NetRequestWorker(1000);
            try
            {
                Assert.IsTrue(worker.HoldsProcessOpen, "a foreground worker while the game plays");
                worker.AbortThread();
                Assert.IsFalse(worker.HoldsProcessOpen);
                for (int i = 0; i < 200 && worker.IsAlive; i++)
                    Thread.Sleep(5);
                Assert.IsFalse(worker.IsAlive);
            }
            finally
            {
                worker.AbortThread();
                NetRequestWorker.BackgroundThread = background;
                NetResponseQueue.ResetInstance();
            }
        }

        // What the maker's execution context holds (a culture, say) is not
        // taken on by the worker: taking it on runs the values' callbacks on
        // the new thread, and an abort arriving inside one ends the process.
        [Test]
        public void TheWorker_StartsWithoutItsMakersExecutionContext()
        {
            int seenOnOtherThreads = 0;
            Thread main = Thread.CurrentThread;
            AsyncLocal<int> value = new AsyncLocal<int>(delegate(AsyncLocalValueChangedArgs<int> change)
            {
                if (change.ThreadContextChanged && Thread.CurrentThread != main)
                    Interlocked.Increment(ref seenOnOtherThreads);
            });
            value.Value = 1;
            NetResponseQueue.ResetInstance();
            NetRequestWorker worker = new NetRequestWorker(1000);
            try
            {
                // A request without an address comes back as a failure once the
                // thread runs its loop, which is after any context was taken on.
                worker.Enqueue(new Notification("NoAddress", null, null));
                for (int wait = 0; wait < 500 && NetResponseQueue.Instance.Count == 0; wait++)
                    Thread.Sleep(2);
                Assert.AreEqual(1, NetResponseQueue.Instance.Count);
                Assert.AreEqual(0, seenOnOtherThreads);
            }
            finally
            {
                worker.AbortThread();
                NetResponseQueue.ResetInstance();
                value.Value = 0;
            }
        }

        [Test]
        public void AnUnknownAddressMode_SendsTheFirstRequestToTheEmptyAddress_AndAnEmptyOneToThePlatform()
        {
            using (NetworkTestScope net = new NetworkTestScope())
            {
                RequestCommand odd = net.AddCommand("RequestCommandTests.Odd", "code=\"5\" address=\"zz\"");
                RequestCommand none = net.AddCommand("RequestCommandTests.None", "code=\"6\"");

                new Notification("RequestCommandTests.Odd", null, null).Send(true);
                new Notification("RequestCommandTests.None", null, null).Send(true);
                net.FramesUntilHandled(2);

                Assert.AreEqual("", odd.Address);
                Assert.AreEqual(ServerConfig.AddressA, none.Address);
                Assert.AreEqual(1, TestLog.CountContaining(RequestCommand.EmptyAddressModeError + "6", TestLog.Error));
                // Only the platform request reached the server; the other failed in the upload.
                Assert.AreEqual(1, net.server.Requests.Count);
                Assert.AreEqual("/gate/a", net.server.Requests[0].path);
                Assert.AreEqual(1, net.requestFailed);
                Assert.AreEqual(1, net.delivered.Count);
            }
        }

        [Test]
        public void BlockingQueue_IsFirstInFirstOut_AndItsReaderWaitsForAnElement()
        {
            BlockingQueue<string> queue = new BlockingQueue<string>();
            List<string> taken = new List<string>();
            Thread reader = new Thread(delegate()
            {
                for (int i = 0; i < 3; i++)
                    taken.Add(queue.Dequeue());
            });
            reader.IsBackground = true;
            reader.Start();
            Thread.Sleep(20);
            Assert.IsTrue(reader.IsAlive, "the reader waits");

            queue.Enqueue("a");
            queue.Enqueue("b");
            queue.Enqueue("c");

            Assert.IsTrue(reader.Join(5000));
            CollectionAssert.AreEqual(new[] { "a", "b", "c" }, taken);
            Assert.AreEqual(0, queue.Count);
        }
    }
}
