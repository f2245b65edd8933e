using System.Collections.Generic;
using NexilEngine;

namespace GameTests.UI.Legion
{
    // The legion windows' bench: every legion window and part from the
    // game's descriptions, the legion requests caught, a running legion
    // manager and the player's own account; records of the legion as the
    // manager holds them after the server's answers.
    internal sealed class LegionWorld : System.IDisposable
    {
        public const string Own = "me-1";

        public static readonly string[] Requests =
        {
            LegionTraffic.LegionIdRequest, LegionTraffic.DetailsRequest, LegionTraffic.ListRequest,
            LegionTraffic.MembersRequest, LegionTraffic.EventsRequest, LegionTraffic.MemberActionRequest,
            LegionTraffic.JoinActionRequest, LegionTraffic.EditRequest, LegionTraffic.CreateRequest,
            LegionDonateWindow.DonateRequest, LegionShopWindow.ShopRequest, LegionVisitWindow.VisitRequest,
            FriendKeys.FriendRequest,
        };

        public readonly WindowBench Bench;
        public readonly LegionManager Manager;
        private readonly string m_Account;

        public LegionWorld()
        {
            Bench = new WindowBench();
            m_Account = LoginData.Instance.accountId;
            LoginData.Instance.accountId = Own;
            foreach (EnumUIType type in new[]
                     {
                         LegionWindows.MainWindow, LegionWindows.ListWindow, LegionWindows.CreateWindow,
                         LegionWindows.DetailWindow, LegionWindows.MemberListWindow, LegionWindows.ActionPasswordWindow,
                         LegionWindows.ApplySortWindow, LegionWindows.ManageWindow, LegionWindows.MemberWindow,
                         LegionWindows.TextEditWindow, LegionWindows.PasswordWindow, LegionWindows.DissolveWindow,
                         LegionWindows.LogWindow, LegionWindows.DonateWindow, LegionWindows.ShopWindow,
                         LegionWindows.VisitWindow, LegionVisitWindow.ResultWindow, LegionVisitWindow.RewardListWindow,
                     })
                Bench.RegisterWindow(type);
            foreach (string part in new[]
                     {
                         LegionWindows.NavBarPath, LegionWindows.ListCellPath, LegionWindows.ListMoreCellPath,
                         LegionWindows.MemberCellPath, LegionWindows.ApplyCellPath, LegionWindows.LogCellPath,
                         LegionWindows.DonateLogCellPath, LegionWindows.ShopCellPath, LegionWindows.VisitRewardCellPath,
                     })
                Bench.RegisterPart(part);
            foreach (EnumUIType type in new[]
                     {
                         ItemInfoWindow.WindowType,
                     })
                Bench.RegisterRecording(type);
            Bench.Requests.Catch(Requests);
            Manager = Bench.Manager<LegionManager>();
        }

        public void Dispose()
        {
            Bench.Dispose();
            LoginData.Instance.accountId = m_Account;
            ManagerRegistry.Instance.RemoveAll();
        }

        // The player's legion with the player at the post (1 member, 2
        // leader, 3 vice leader).
        public LegionInfoItemData Legion(int post)
        {
            string leader = post == LegionInfoItemData.LeaderPost ? Own : "boss-1";
            List<string> deputies = post == LegionInfoItemData.DeputyPost ? new List<string> { Own } : null;
            Manager.legionInfo = new LegionInfoItemData("77", "Iron Wolves", "We take all comers", "Hunt at dawn", 4, leader, deputies,
                                                        12, 30, 5000000000L, 99);
            return Manager.legionInfo;
        }

        public LegionMemberItemData Member(string account, string name, int level)
        {
            LegionMemberItemData member = new LegionMemberItemData(account, name, level, 3, 40000000000L, 5, 6, 7, false, 8,
                                                                   9, 0, 250, "", 0, null, null);
            Manager.SetMember(account, member);
            if (account == Own)
                Manager.selfMember = member;
            return member;
        }

        public LegionApplyItemData Applicant(string account, int level, string text)
        {
            LegionApplyItemData applicant = new LegionApplyItemData(account, "P-" + account, level, 0, level * 10L, 2, level % 7, text);
            Manager.SetApplicant(account, applicant);
            return applicant;
        }

        // A listed legion; its leader's hero record is 0 (none) unless given.
        public LegionListItemData Listed(string legionId, bool applied)
        {
            LegionListItemData brief = new LegionListItemData("lead-" + legionId, "Boss " + legionId, 0, legionId,
                                                              "Legion " + legionId, 1500, 7000000000L, 0, 0, 6,
                                                              "About " + legionId, 9, 30, 0);
            brief.applied = applied;
            Manager.SetListEntry(legionId, brief);
            return brief;
        }

        // An event of the legion's log: its kind, its actor and parameter,
        // the actor's hero (player value A) and level then.
        public LegionEventItemData Event(string id, string kind, string actor, string param, int hero, int level)
        {
            LegionEventItemData entry = new LegionEventItemData(id, actor, "N-" + actor, hero, 0, kind, param,
                                                                "1700000000000", level);
            Manager.SetEvent(id, entry);
            return entry;
        }

        // The last request of the name answered, as the game's intake answers it.
        public void AnswerLast(string request, Dictionary<string, object> data)
        {
            Bench.Requests.Answer(Bench.Requests.Last(request), data);
            Bench.Frame();
        }
    }
}
