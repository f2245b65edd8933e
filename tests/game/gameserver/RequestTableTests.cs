using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;

namespace GameTests.GameServer
{
    // The request table against the game and the game server: every request
    // the game's code can send is a row; every row has a command code in
    // the sample game's receivers (else the game logs "has no receiver")
    // and a handler on the game server (or says why none answers it); and
    // every answer, handed to the game's own receiver of the request, is
    // read without an exception, an error or warning in the log, a refusal
    // shown, or a member looked for that the answer does not hold.
    [TestFixture]
    public class RequestTableTests
    {
        [Test]
        public void EveryRequestTheGameSends_IsARowOfTheTable()
        {
            RequestSites sites = new RequestSites(typeof(Notification).Assembly);
            SortedSet<string> sent = new SortedSet<string>(sites.names.Keys, StringComparer.Ordinal);
            SortedSet<string> unresolved = new SortedSet<string>(StringComparer.Ordinal);
            foreach (string site in sites.unresolved)
            {
                string method = site.Substring(0, site.IndexOf(':'));
                string[] names;
                if (RequestTable.NamesOfUnfollowedSites.TryGetValue(method, out names))
                    sent.UnionWith(names);
                else
                    unresolved.Add(site);
            }
            CollectionAssert.IsEmpty(unresolved, "sends whose request the scan cannot follow and the table does not name");

            SortedSet<string> rows = new SortedSet<string>(StringComparer.Ordinal);
            foreach (RequestRow row in RequestTable.Rows)
                Assert.IsTrue(rows.Add(row.name), "the row of " + row.name + " is there twice");
            SortedSet<string> missing = new SortedSet<string>(sent, StringComparer.Ordinal);
            missing.ExceptWith(rows);
            CollectionAssert.IsEmpty(missing, "requests the game sends that have no row");
            SortedSet<string> stale = new SortedSet<string>(rows, StringComparer.Ordinal);
            stale.ExceptWith(sent);
            stale.ExceptWith(RequestTable.NotSentYet.Keys);
            CollectionAssert.IsEmpty(stale, "rows of requests the game no longer sends");
        }

        // Every command of the sample game's receivers names a request the
        // game sends, or one the table says is not sent yet.
        [Test]
        public void EveryCommandOfTheSampleGame_IsARowOfTheTable()
        {
            HashSet<string> rows = new HashSet<string>();
            foreach (RequestRow row in RequestTable.Rows)
                rows.Add(row.name);
            List<string> stray = new List<string>();
            foreach (SampleGameContent.Command command in SampleGameContent.Commands())
            {
                if (!rows.Contains(command.name) && !RequestTable.NotSentYet.ContainsKey(command.name))
                    stray.Add(command.name);
            }
            CollectionAssert.IsEmpty(stray);
        }

        [Test]
        public void EveryAnswer_IsReadByItsReceiver_WithoutAFault()
        {
            List<string> faults = new List<string>();
            HashSet<EnumUIType> windows = new HashSet<EnumUIType>();
            foreach (RequestRow row in RequestTable.Rows)
            {
                if (row.inWindow)
                    windows.Add(row.window);
            }
            using (GameClient client = new GameClient(windows))
            {
                foreach (RequestRow row in RequestTable.Rows)
                {
                    string fault = Play(client, row);
                    if (fault != null)
                        faults.Add(row.name + ": " + fault);
                }
            }
            Assert.IsEmpty(faults, faults.Count + " of " + RequestTable.Rows.Count + " rows:\n" + string.Join("\n", faults.ToArray()));
        }

        // The check finds what it is there to find: each row here is wrong in
        // one way, and playing it names the fault.
        [Test]
        public void ARowThatIsWrong_IsFoundWrong_WithItsFault()
        {
            object[,] cases =
            {
                { new RequestRow("NoSuchRequest").Handler("GameWorld.Nothing"), "has no command code" },
                { new RequestRow(FeatureManager536.StateRequest).Handler("GameWorld.VipStateOf")
                      .Receiver("FeatureManager536.Elsewhere").SentBy(c => c.Manager<FeatureManager536>().RequestState()),
                  "the receiver FeatureManager536.Elsewhere does not observe it" },
                { new RequestRow(FeatureManager536.StateRequest).Handler("GameWorld.VipStateOf")
                      .Receiver("FeatureManager536.OnStateResponse").SentBy(c => c.Manager<FeatureManager536>().RequestState())
                      .Tolerates("logged \"never written\"", "a fault that does not happen"),
                  "the tolerated fault \"logged \"never written\"\" is no longer found" },
                { new RequestRow(FeatureManager536.StateRequest).Handler("LoopbackLegion.Somewhere")
                      .Receiver("FeatureManager536.OnStateResponse").SentBy(c => c.Manager<FeatureManager536>().RequestState()),
                  "answered by the world, not by LoopbackLegion.Somewhere" },
                { new RequestRow(CampaignKeys.StageBattleRequest).Handler("GameWorld.StageBattle")
                      .Receiver("FeatureManager468.OnStageBattle")
                      .Sends(c => new object[] { CampaignKeys.StageParam, SampleGameContent.SecondActStages[2], CampaignKeys.WonParam, true }),
                  "refused with " + GameWorld.StageNotOpen },
                { new RequestRow(ChallengeEventManager.RequestStateUpdateName).Handler("GameWorld.ChallengeState")
                      .Receiver("ChallengeEventManager.OnStateUpdateResponse")
                      .SentBy(c => c.Manager<ChallengeEventManager>().RequestStateUpdate()),
                  "looked for answer." + ChallengeEventManager.ResultValueKey },
                // A game whose bag is not told of the goods a claim gave.
                { new RequestRow(FeatureManager516.ClaimRequest).Handler("GameWorld.TaskClaim")
                      .Receiver("FeatureManager516.OnClaimResponse")
                      .SentBy(c => c.Manager<FeatureManager516>().RequestClaim(SampleGameContent.TaskTiers[0, 0]))
                      .ReadBy((c, answer) => c.Manager<BagManager>().SetPropsCount(SampleGameContent.TaskTiers[0, 2], 1)),
                  "the server's item " + SampleGameContent.TaskTiers[0, 2] + " went" },
                // ... and one whose coins are not, after a won stage paid them.
                { new RequestRow(CampaignKeys.StageBattleRequest).Handler("GameWorld.StageBattle")
                      .Receiver("FeatureManager468.OnStageBattle")
                      .Sends(c => new object[] { CampaignKeys.StageParam, SampleGameContent.SecondActStages[0],
                                                 CampaignKeys.GradeParam, 1, CampaignKeys.WonParam, true,
                                                 CampaignKeys.WavesParam, 1 })
                      .Context(c => true)
                      .ReadBy((c, answer) => PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Coins, 0)),
                  "the server's coins went" },
                { new RequestRow(LoginKeys.AlternateLoginRequest).Handler("GameWorld.AlternateLogin")
                      .SentBy(c => c.Manager<ServerManager>().SendAlternateLogin("a", "b"))
                      .Refused(GameWorld.UnknownSession, "a refusal of another code"),
                  "answered " + GameWorld.NotOfferedResult + ", not the refusal " + GameWorld.UnknownSession },
            };
            using (GameClient client = new GameClient(new HashSet<EnumUIType>()))
            {
                for (int i = 0; i < cases.GetLength(0); i++)
                {
                    RequestRow row = (RequestRow)cases[i, 0];
                    string fault = Play(client, row);
                    Assert.IsNotNull(fault, row.name + " passed");
                    StringAssert.Contains((string)cases[i, 1], fault, row.name);
                }
            }
        }

        [Test]
        public void TheAnswersCopy_NamesTheMembersLookedForThatItLacks_AtTheirPlace()
        {
            Dictionary<string, object> document = new Dictionary<string, object>
            {
                { "a", 1L }, { "section", new Dictionary<string, object> { { "b", 2L } } },
                { "list", new List<object> { new Dictionary<string, object> { { "c", 3L } } } },
            };
            AnswerReads reads = new AnswerReads(document);
            object value;
            reads.answer.TryGetValue("a", out value);
            reads.answer.ContainsKey("missing");
            Dictionary<string, object> section = (Dictionary<string, object>)reads.answer["section"];
            section.TryGetValue("b", out value);
            section.TryGetValue("gone", out value);
            Dictionary<string, object> element = (Dictionary<string, object>)((IList<object>)reads.answer["list"])[0];
            element.TryGetValue("d", out value);
            CollectionAssert.AreEqual(new[] { "answer.list[].d", "answer.missing", "answer.section.gone" }, reads.Missed());
        }

        // The row's request played from the game's side to the server and
        // back; null when nothing was wrong, else what was.
        private static string Play(GameClient client, RequestRow row)
        {
            int code = client.CodeOf(row.name);
            if (code < 0)
                return "has no command code: the game logs \"has no receiver\"";
            if (!NotificationCenter.Instance.HasObserver(row.name, true))
                return "the receivers loaded hold no command for it";
            TestLog.Clear();
            int boxes = client.bench.Boxes.Count;
            bool opened = false;
            try
            {
                if (row.inWindow)
                {
                    if (client.bench.IsOpen(row.window))
                    {
                        client.bench.Close(row.window);
                        client.bench.Frame();
                    }
                    client.bench.Open<NexilEngine.Component>(row.window, row.windowData != null ? row.windowData(client) : new object[0]);
                    client.bench.Frame();
                    opened = true;
                    if (!client.bench.IsOpen(row.window))
                        return "its window " + row.window + " does not open";
                    if (row.windowSetup != null)
                    {
                        row.windowSetup(client, UIManager.Instance.GetWindow<BaseWindow>(row.window));
                        client.bench.Frame();
                    }
                }
                if (row.before != null)
                    row.before(client);
                string handler;
                object context = row.context != null ? row.context(client) : null;
                Dictionary<string, object> data = row.trigger != null
                                                      ? client.Caught(row.name, () => row.trigger(client), out context)
                                                      : row.Data(client);
                HeldGoods held = new HeldGoods(client.Player);
                Dictionary<string, object> answer = client.Answer(client.Request(code, data), out handler);
                if (answer == null)
                    return row.handler == null && row.why != null ? null : "no handler answers command " + code;
                if (row.handler == null)
                    return "answered by " + handler + ", but the row names no handler";
                if (row.handler != null && !row.handler.StartsWith(handler == "the world" ? "GameWorld." : handler + ".", StringComparison.Ordinal))
                    return "answered by " + handler + ", not by " + row.handler;
                int result;
                if (!NetResponseQueue.TryReadResult(answer, out result))
                    return "the answer has no result";
                if (row.refusal != 0)
                    return Refusal(client, row, answer, result, context, boxes);
                if (result != 0)
                    return "refused with " + result + " (" + TextManager.Instance.GetText(result) + ")";

                List<string> observers = GameClient.ObserversOf(row.name);
                if (row.receiver == null && observers.Count > 0)
                    return "read by " + string.Join(", ", observers.ToArray()) + ", but the row names no receiver";
                if (row.receiver != null && !observers.Contains(row.receiver))
                    return "the receiver " + row.receiver + " does not observe it (observers: " +
                           string.Join(", ", observers.ToArray()) + ")" +
                           (row.inWindow ? "; the window is " + WindowOf(row.window) : string.Empty);
                TestLog.Clear();
                AnswerReads reads = new AnswerReads(answer);
                client.Deliver(row.name, reads.answer, context);
                if (row.reader != null)
                    row.reader(client, reads.answer);
                client.bench.Frame();
                List<string> faults = new List<string>();
                for (int i = 0; i < TestLog.Count(); i++)
                {
                    int type = TestLog.Type(i);
                    if (type == TestLog.Error || type == TestLog.Exception || type == TestLog.Warning)
                        faults.Add("logged \"" + TestLog.Message(i) + "\"");
                }
                for (int i = boxes; i < client.bench.Boxes.Count; i++)
                    faults.Add("showed the box \"" + client.bench.Boxes[i].Text + "\"");
                faults.AddRange(held.Unshown(client.Player));
                foreach (string missed in reads.Missed())
                {
                    if (!Optional(row, missed) && !RequestTable.CommonMembers.ContainsKey(missed))
                        faults.Add("looked for " + missed);
                }
                return Untolerated(row, faults);
            }
            catch (Exception exception)
            {
                Exception inner = exception is TargetInvocationException && exception.InnerException != null
                                      ? exception.InnerException : exception;
                return "threw " + inner.GetType().Name + ": " + inner.Message + " " + FirstGameFrame(inner);
            }
            finally
            {
                if (opened)
                {
                    client.bench.Close(row.window);
                    client.bench.Frame();
                }
            }
        }

        // A refusal the row expects: its result, shown to the player in the
        // words of the text table, and nothing else.
        private static string Refusal(GameClient client, RequestRow row, Dictionary<string, object> answer, int result,
                                      object context, int boxes)
        {
            if (result != row.refusal)
                return "answered " + result + ", not the refusal " + row.refusal;
            string text = TextManager.Instance.GetText(result);
            if (text.StartsWith("Text#", StringComparison.Ordinal))
                return "refused with " + result + ", which has no text";
            TestLog.Clear();
            client.Deliver(row.name, answer, context);
            if (client.bench.Boxes.Count != boxes + 1 || client.bench.Boxes[boxes].Text != text)
                return "the refusal " + result + " was not shown as \"" + text + "\"";
            for (int i = 0; i < TestLog.Count(); i++)
            {
                int type = TestLog.Type(i);
                if (type == TestLog.Error || type == TestLog.Exception)
                    return "logged \"" + TestLog.Message(i) + "\" for the refusal";
            }
            return null;
        }

        // The faults the row does not tolerate, and the tolerated ones no
        // longer found; null when there are none of either.
        private static string Untolerated(RequestRow row, List<string> faults)
        {
            List<string> left = new List<string>();
            HashSet<string> seen = new HashSet<string>();
            foreach (string fault in faults)
            {
                string start = null;
                foreach (string tolerated in row.tolerated.Keys)
                {
                    if (fault.StartsWith(tolerated, StringComparison.Ordinal))
                        start = tolerated;
                }
                bool common = false;
                foreach (string tolerated in RequestTable.CommonTolerated.Keys)
                    common |= fault.StartsWith(tolerated, StringComparison.Ordinal);
                if (start != null)
                    seen.Add(start);
                else if (!common)
                    left.Add(fault);
            }
            foreach (string tolerated in row.tolerated.Keys)
            {
                if (!seen.Contains(tolerated))
                    left.Add("the tolerated fault \"" + tolerated + "\" is no longer found: drop it");
            }
            return left.Count > 0 ? string.Join("; ", left.ToArray()) : null;
        }

        // A member the row names, or one below a place it names with ".*".
        private static bool Optional(RequestRow row, string missed)
        {
            if (row.optional.ContainsKey(missed))
                return true;
            foreach (string member in row.optional.Keys)
            {
                if (member.EndsWith(".*", StringComparison.Ordinal) &&
                    missed.StartsWith(member.Substring(0, member.Length - 1), StringComparison.Ordinal))
                    return true;
            }
            return false;
        }

        private static string WindowOf(EnumUIType type)
        {
            BaseWindow window = UIManager.Instance.GetWindow<BaseWindow>(type);
            return window != null ? window.GetType().Name + (window.gameObject.activeInHierarchy ? " (shown)" : " (hidden)")
                                  : "not made";
        }

        private static string FirstGameFrame(Exception exception)
        {
            string trace = exception.StackTrace ?? string.Empty;
            foreach (string line in trace.Split('\n'))
            {
                if (!line.Contains(" System.") && line.Trim().Length > 0)
                    return "at" + line.Trim().Substring(2);
            }
            return string.Empty;
        }
    }
}
