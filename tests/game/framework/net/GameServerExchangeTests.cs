using System;
using System.Collections.Generic;
using System.Net;
using NUnit.Framework;

namespace GameTests.Framework
{
    // Requests and answers end to end: a request command, the worker thread,
    // the loopback game server and the response queue driven by frames.
    [TestFixture]
    public class GameServerExchangeTests
    {
        private const string Echo = "GameServerExchangeTests.Echo";
        private NetworkTestScope m_Net;

        [SetUp]
        public void StartTheServer()
        {
            m_Net = new NetworkTestScope();
        }

        [TearDown]
        public void StopTheServer()
        {
            m_Net.Dispose();
        }

        private static Notification Request(string name, Dictionary<string, object> data)
        {
            return new Notification(name, null, data);
        }

        [Test]
        public void TheBody_IsCodeDataTextAndCheckCodeInOrder_AndTheDataHoldsCallerParametersAndLogin()
        {
            m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            Notification request = Request(Echo, new Dictionary<string, object> { { "k", 1 } });
            request.SetParam("p", 2);
            request.SetParam(Notification.ContextKey, "ctx");
            request.SetParam(Notification.WaitingKey, true);

            request.Send(true);
            m_Net.FramesUntilHandled(1);

            CollectionAssert.IsEmpty(m_Net.server.Violations);
            LoopbackRequest received = m_Net.server.Requests[0];
            CollectionAssert.AreEqual(new[] { NetProtocol.CodeKey, NetProtocol.DataKey, NetProtocol.CheckKey },
                                      received.bodyKeys);
            Assert.AreEqual(1001, received.code);
            StringAssert.IsMatch("^[0-9]{4}$", received.checkCode);
            CollectionAssert.AreEqual(new[] { "k", "p", NetProtocol.LoginReplyKey, NetProtocol.ConnectionModeKey },
                                      received.dataKeys);
            Assert.AreEqual("login-reply", received.Data(NetProtocol.LoginReplyKey));
            Assert.AreEqual("1", received.Data(NetProtocol.ConnectionModeKey));
            Assert.AreEqual("/game/request", received.path);
            // The answer reached the observers, with the request's context.
            Assert.AreEqual(1, m_Net.delivered.Count);
            Assert.AreEqual("ctx", m_Net.delivered[0].GetParam(Notification.ContextKey));
            Dictionary<string, object> echo =
                (Dictionary<string, object>)((Dictionary<string, object>)m_Net.delivered[0].Data)["echo"];
            Assert.AreEqual(1L, echo["k"]);
            Assert.AreEqual(1, m_Net.network.Count("closeWaiting"));
        }

        [Test]
        public void TheExtraInteger_IsSentUnderItsAttributeOnlyWhenNotZero()
        {
            foreach (int extra in new[] { 0, 7 })
            {
                string name = Echo + ".extra" + extra;
                m_Net.AddCommand(name, "code=\"1001\" address=\"g\" extra=\"" + extra + "\"");
                Request(name, null).Send(true);
            }
            m_Net.FramesUntilHandled(2);

            List<LoopbackRequest> received = m_Net.server.Requests;
            CollectionAssert.IsEmpty(m_Net.server.Violations);
            CollectionAssert.DoesNotContain(received[0].dataKeys, RequestCommand.ExtraAttribute);
            CollectionAssert.AreEqual(new[] { RequestCommand.ExtraAttribute, NetProtocol.LoginReplyKey,
                                              NetProtocol.ConnectionModeKey }, received[1].dataKeys);
            Assert.AreEqual(7L, received[1].Data(RequestCommand.ExtraAttribute));
        }

        [Test]
        public void TheServerRecomputesTheCheckCode_AndRefusesOneSignedWithAnotherSalt()
        {
            m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            string salt = NotificationCenter.SigningSalt;
            try
            {
                NotificationCenter.SigningSalt = salt + "-not-the-server's";
                Request(Echo, null).Send(true);
                m_Net.FramesUntilHandled(1);
            }
            finally
            {
                NotificationCenter.SigningSalt = salt;
            }

            List<string> violations = m_Net.server.Violations;
            Assert.AreEqual(1, violations.Count);
            StringAssert.Contains("check code", violations[0]);
            // The server's 400 is a failed request, not an answer.
            Assert.AreEqual(0, m_Net.delivered.Count);
            Assert.AreEqual(1, m_Net.requestFailed);
        }

        [Test]
        public void AKeyGivenTwice_IsNotSent()
        {
            m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            Notification request = Request(Echo, new Dictionary<string, object> { { "p", 1 } });
            request.SetParam("p", 2);

            request.Send(true);

            Assert.AreEqual(0, RequestCommand.GetWorker().PendingCount);
            Assert.AreEqual(1, TestLog.CountContaining("is not sent", TestLog.Error));
            System.Threading.Thread.Sleep(50);
            Assert.AreEqual(0, m_Net.server.ConnectionsAccepted);
        }

        private struct ResultCase
        {
            public int code;
            public string[] calls;
            public bool delivered;

            public ResultCase(int code, bool delivered, params string[] calls)
            {
                this.code = code;
                this.delivered = delivered;
                this.calls = calls;
            }
        }

        [Test]
        public void ResultCodes_ShowTheirTextAndActAsTheTableSays()
        {
            string text = TextManager.Instance.GetText(20113);
            ResultCase[] cases =
            {
                new ResultCase(0, true),
                new ResultCase(20113, true, "box:" + text),
                new ResultCase(10000, false, "tip:" + TextManager.Instance.GetText(10000)),
                new ResultCase(20005, false, "rechargeConfirmation"),
                new ResultCase(20087, false, "tip:" + TextManager.Instance.GetText(20087), "restart"),
                new ResultCase(25010, false, "attribute:1000133=0", "box:" + TextManager.Instance.GetText(25010)),
                new ResultCase(25116, false, "tip:" + TextManager.Instance.GetText(25116), "followUp:order-7"),
                new ResultCase(4242, false, "box:" + TextManager.Instance.GetText(4242)),
            };
            m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            int handled = 0;
            foreach (ResultCase c in cases)
            {
                m_Net.network.calls.Clear();
                m_Net.delivered.Clear();
                int failedBefore = m_Net.requestFailed;
                m_Net.server.Script(1001, LoopbackReply.Result(c.code));
                Notification request = Request(Echo, null);
                request.SetParam(Notification.ContextKey, "order-7");

                request.Send(true);
                m_Net.FramesUntilHandled(++handled);

                string label = "code " + c.code;
                CollectionAssert.AreEqual(c.calls, m_Net.network.calls, label);
                Assert.AreEqual(c.delivered ? 1 : 0, m_Net.delivered.Count, label);
                Assert.AreEqual(c.delivered ? 0 : 1, m_Net.requestFailed - failedBefore, label);
            }
        }

        [Test]
        public void TheRestartPrompt_ShowsOncePerLogin_AndBothButtonsRestart()
        {
            m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            m_Net.server.Script(1001, LoopbackReply.Json("{\"result\":\"20162\"}"));
            Request(Echo, null).Send(true);
            Request(Echo, null).Send(true);
            m_Net.FramesUntilHandled(2);

            Assert.AreEqual(1, m_Net.network.Count("box:"));
            Assert.IsTrue(m_Net.network.RestartPrompted);
            m_Net.network.boxOk[0]();
            m_Net.network.boxCancel[0]();
            Assert.AreEqual(2, m_Net.network.Count("restart"));
            Assert.AreEqual(2, m_Net.requestFailed);
        }

        [Test]
        public void APendingOrder_IsCheckedAgainAfterFiveSeconds_UntilItsSixtyFirstCount()
        {
            m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            m_Net.server.Script(1001, LoopbackReply.Result(25097));
            m_Net.network.orders["early"] = 3;
            m_Net.network.orders["last"] = 59;
            m_Net.network.orders["late"] = 60;
            foreach (string key in new[] { "early", "last", "late", "unknown" })
            {
                Notification request = Request(Echo, null);
                request.SetParam(Notification.ContextKey, key);
                request.Send(true);
            }
            m_Net.FramesUntilHandled(4);

            // The sixtieth check is still made; the sixty-first is not.
            CollectionAssert.AreEqual(new[] { "orderCheck:early@5", "orderCheck:last@5" }, m_Net.network.calls);
            Assert.AreEqual(4, m_Net.network.orders["early"]);
            Assert.AreEqual(60, m_Net.network.orders["last"]);
            Assert.IsFalse(m_Net.network.orders.ContainsKey("late"));
            Assert.AreEqual(4, m_Net.requestFailed);
        }

        [Test]
        public void TheCommonGoods_AreAppliedBeforeTheObserversHearTheAnswer()
        {
            m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            m_Net.server.Script(1001, LoopbackReply.Json("{\"result\":0,\"goods\":{\"gold\":5}}"));
            int goodsAtDelivery = -1;
            NotificationCenter.Instance.AddObserver(Echo, delegate { goodsAtDelivery = m_Net.network.goodsUpdates.Count; });

            Request(Echo, null).Send(true);
            m_Net.FramesUntilHandled(1);

            Assert.AreEqual(1, goodsAtDelivery);
            Assert.AreEqual(5L, m_Net.network.goodsUpdates[0]["gold"]);
        }

        [Test]
        public void ATimeOut_ShowsTheTimeOutTipAndFails_WithStatusFourteen()
        {
            RequestCommand.WorkerTimeout = 300;
            m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            m_Net.server.Script(1001, LoopbackReply.Result(0).After(3000));
            Notification request = Request(Echo, null);
            request.SetParam(Notification.WaitingKey, true);

            request.Send(true);
            m_Net.WaitQueued(1);
            Notification response = NetResponseQueue.Instance.Peek();
            Exception error = response.GetParam(Notification.ErrorKey) as Exception;
            Assert.IsNull(response.Data);
            m_Net.FramesUntilHandled(1);

            Assert.IsInstanceOf<WebException>(error);
            Assert.AreEqual(14, (int)((WebException)error).Status);
            CollectionAssert.AreEqual(new[] { "closeWaiting", "tip:" + NetResultHandler.TimeoutTip }, m_Net.network.calls);
            Assert.AreEqual(0, m_Net.delivered.Count);
            Assert.AreEqual(1, m_Net.requestFailed);
            Assert.AreEqual(1, TestLog.CountContaining(NetResultHandler.TimeoutLogPrefix + Echo, TestLog.Plain));
        }

        [Test]
        public void TransportAndBodyFaults_FailTheRequestWithTheirOwnMessage()
        {
            m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            string unreadable = "box:" + NetResultHandler.EmptyAnswerText + Echo;
            object[][] cases =
            {
                new object[] { LoopbackReply.Failing(LoopbackReply.Fault.Close), "tip:" + NetResultHandler.ConnectionFailedTip },
                new object[] { LoopbackReply.Failing(LoopbackReply.Fault.ServerError), "tip:" + NetResultHandler.ConnectionFailedTip },
                new object[] { LoopbackReply.Failing(LoopbackReply.Fault.NotGzip), unreadable },
                new object[] { LoopbackReply.Json("[]"), unreadable },
                new object[] { LoopbackReply.Json("null"), unreadable },
                new object[] { LoopbackReply.Json("{\"result\":\"many\"}"), null },
                new object[] { LoopbackReply.Json("{\"other\":1}"), null },
            };
            int handled = 0;
            foreach (object[] c in cases)
            {
                m_Net.network.calls.Clear();
                int failedBefore = m_Net.requestFailed;
                m_Net.server.Script(1001, (LoopbackReply)c[0]);

                Request(Echo, null).Send(true);
                m_Net.FramesUntilHandled(++handled);

                string label = "case " + handled;
                CollectionAssert.AreEqual(c[1] == null ? new string[0] : new[] { (string)c[1] }, m_Net.network.calls, label);
                Assert.AreEqual(1, m_Net.requestFailed - failedBefore, label);
                Assert.AreEqual(0, m_Net.delivered.Count, label);
            }
            Assert.AreEqual(2, TestLog.CountContaining("has no numeric result", TestLog.Error));
        }

        [Test]
        public void ARefusedConnection_IsAConnectionFailure()
        {
            m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            m_Net.server.Dispose();

            Request(Echo, null).Send(true);
            m_Net.FramesUntilHandled(1);

            CollectionAssert.AreEqual(new[] { "tip:" + NetResultHandler.ConnectionFailedTip }, m_Net.network.calls);
            Assert.AreEqual(1, m_Net.requestFailed);
        }

        [Test]
        public void AFailedRequestSentWithRetry_OffersTheResend_OkSendsTheCopyMarkedResent()
        {
            RequestCommand.WorkerTimeout = 300;
            m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            m_Net.server.Script(1001, LoopbackReply.Result(0).After(3000), LoopbackReply.Result(0));
            int cancelled = 0;
            Notification request = Request(Echo, new Dictionary<string, object> { { "k", 1 } });

            request.SendWithRetry(true, true, delegate { cancelled++; });
            m_Net.FramesUntilHandled(1);

            CollectionAssert.AreEqual(new[] { "box:" + TextManager.Instance.GetText(NotificationRetryStore.RetryBoxTextId) },
                                      m_Net.network.calls);
            Assert.AreEqual(1, m_Net.requestFailed);
            // The resend gets a time-out no busy machine runs past.
            RequestCommand.WorkerTimeout = NetworkTestScope.DefaultTimeoutMs;
            m_Net.network.boxOk[0]();
            m_Net.FramesUntilHandled(2);

            Assert.AreEqual(1, m_Net.delivered.Count);
            Assert.AreEqual(0, cancelled);
            LoopbackRequest resent = m_Net.server.Requests[1];
            CollectionAssert.AreEqual(new[] { "k", Notification.ResentKey, NetProtocol.LoginReplyKey,
                                              NetProtocol.ConnectionModeKey }, resent.dataKeys);
            Assert.AreEqual(true, resent.Data(Notification.ResentKey));
            // The answer removed the entry: a later failure without retry shows a tip.
            Assert.IsFalse(NotificationRetryStore.Instance.Contains(request));
        }

        [Test]
        public void CancellingTheResend_CallsTheCallbackOnceWithTheStoreAndNoData()
        {
            m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            m_Net.server.Script(1001, LoopbackReply.Failing(LoopbackReply.Fault.Close));
            List<object[]> cancels = new List<object[]>();

            Request(Echo, null).SendWithRetry(true, true, delegate(object sender, object data) { cancels.Add(new[] { sender, data }); });
            m_Net.FramesUntilHandled(1);
            m_Net.network.boxCancel[0]();
            m_Net.network.boxCancel[0]();

            Assert.AreEqual(1, cancels.Count);
            Assert.AreSame(NotificationRetryStore.Instance, cancels[0][0]);
            Assert.IsNull(cancels[0][1]);
            Assert.AreEqual(1, m_Net.server.Requests.Count);
        }

        [Test]
        public void ASuccessfulAnswer_DropsTheStoredCopy_SoALaterFailureWithoutRetryShowsATip()
        {
            m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            m_Net.server.Script(1001, LoopbackReply.Result(0), LoopbackReply.Failing(LoopbackReply.Fault.Close));

            Request(Echo, null).SendWithRetry(true, true, null);
            m_Net.FramesUntilHandled(1);
            Request(Echo, null).Send(true);
            m_Net.FramesUntilHandled(2);

            CollectionAssert.AreEqual(new[] { "tip:" + NetResultHandler.ConnectionFailedTip }, m_Net.network.calls);
        }

        [Test]
        public void TwoRequestsOfOneFrame_GoInOrderOneAtATime_AndTheirAnswersComeInTwoFrames()
        {
            m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            // The first answer is slow: a second exchange opened meanwhile would show.
            m_Net.server.Script(1001, LoopbackReply.Result(0).After(300), LoopbackReply.Result(0));
            for (int n = 1; n <= 2; n++)
            {
                Notification request = Request(Echo, new Dictionary<string, object> { { "n", n } });
                request.SetParam(Notification.ContextKey, n);
                request.Send(true);
            }

            m_Net.WaitQueued(2);
            List<LoopbackRequest> received = m_Net.server.Requests;
            Assert.AreEqual(1L, received[0].Data("n"));
            Assert.AreEqual(2L, received[1].Data("n"));
            Assert.AreEqual(1, m_Net.server.MaxOpenExchanges);
            Assert.AreEqual(2, m_Net.server.ConnectionsAccepted);
            Assert.GreaterOrEqual(received[1].arrivedMs, received[0].answeredMs);

            m_Net.Frame();
            Assert.AreEqual(1, m_Net.delivered.Count);
            m_Net.Frame();
            Assert.AreEqual(2, m_Net.delivered.Count);
            Assert.AreEqual(1, m_Net.delivered[0].GetParam(Notification.ContextKey));
            Assert.AreEqual(2, m_Net.delivered[1].GetParam(Notification.ContextKey));
        }

        [Test]
        public void SendNow_PerformsTheExchangeOnTheCallingThread_AndQueuesItsAnswer()
        {
            RequestCommand command = m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            Notification request = Request(Echo, new Dictionary<string, object> { { "now", 1 } });
            string dataText = JsonCodec.Serialize(command.BuildRequestData(request));
            request.SetParam(Notification.AddressKey, ServerConfig.Instance.GetGameServerAddress());
            request.SetParam(Notification.ResponseNameKey, Echo);
            request.Data = command.BuildBody(dataText);

            RequestCommand.GetWorker().SendNow(request);

            Assert.AreEqual(1, NetResponseQueue.Instance.Count);
            CollectionAssert.IsEmpty(m_Net.server.Violations);
            m_Net.Frame();
            Assert.AreEqual(1, m_Net.delivered.Count);
            Assert.AreEqual(1L, m_Net.server.Requests[0].Data("now"));
        }

        [Test]
        public void AnAnswerWithoutAReceiver_IsDroppedSilently()
        {
            NetResponseQueue.Instance.Enqueue("GameServerExchangeTests.Nobody", CompressHelper.GzipString("{\"result\":0}"),
                                              null, true, null);
            NotificationCenter.Instance.AddObserver("GameServerExchangeTests.Nobody", delegate { Assert.Fail("delivered"); });

            m_Net.Frame();

            Assert.AreEqual(0, NetResponseQueue.Instance.Count);
            CollectionAssert.IsEmpty(m_Net.network.calls);
            Assert.AreEqual(0, m_Net.requestFailed);
        }

        [Test]
        public void NoSecretReachesTheLog_AndTheUnloggedCodeIsNeverLogged()
        {
            m_Net.network.loginReply = "login-secret-4711";
            m_Net.AddCommand(Echo, "code=\"1001\" address=\"g\"");
            m_Net.AddCommand("GameServerExchangeTests.Quiet", "code=\"" + NetProtocol.UnloggedCode + "\" address=\"g\"");
            m_Net.server.Script(1001, LoopbackReply.Json("{\"result\":0,\"token\":\"answer-token-0815\",\"session\":\"login-secret-4711\"}"));
            Notification request = Request(Echo, new Dictionary<string, object> { { "password", "pass-secret-42" } });
            request.SetParam("token", "request-token-99");
            Notification quiet = Request("GameServerExchangeTests.Quiet", new Dictionary<string, object> { { "marker", "quiet-marker" } });

            request.Send(true);
            quiet.Send(true);
            m_Net.FramesUntilHandled(2);

            Assert.AreEqual(2, m_Net.delivered.Count);
            Assert.Greater(TestLog.CountContaining("Request " + Echo, TestLog.Plain), 0);
            Assert.Greater(TestLog.CountContaining(NetLogText.Mask, TestLog.Plain), 0);
            string[] secrets = { "login-secret-4711", "pass-secret-42", "request-token-99", "answer-token-0815",
                                 NotificationCenter.SigningSalt, "quiet-marker" };
            for (int i = 0; i < TestLog.Count(); i++)
            {
                foreach (string secret in secrets)
                    StringAssert.DoesNotContain(secret, TestLog.Message(i));
            }
        }
    }
}
