using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The legions on the game server's world, each player's own: the legions of
// the world with their names, texts, leader, vice leaders, members,
// applicants, funds, levels, donations, visits, shop purchases and log, and
// each player's legion and the legions it applied to. Members are named by
// the id the game knows a player by (the server's number and the raw id).
//
// Joining: a legion without a password takes an application at once (its
// leader, a resident of the sample world, accepts it); one with a password
// keeps it for its leader. A member leaves (a leader hands the lead over
// first, or dissolves). Founding needs a name of the legion name's rule
// that no legion has, no legion of one's own, and the founding cost, paid
// in premium currency or gold. The leader (and for the applicants the vice
// leaders) answers applications, appoints vice leaders, expels members,
// hands the lead over (with the legion's password, when one is set), edits
// the declaration and the notice, sets the password and dissolves the
// legion (with the password). A member donates once a period, the gold
// paying the legion's funds and the member's contribution; the leader
// spends funds on the legion's next level and the hall's; a member visits
// the hall free once a period, then for contribution, each visit paying the
// hall's reward; the shop sells goods for contribution within their limits.
// Every refusal names its reason.
internal sealed partial class GameWorld
{
    public const int LegionNotLeader = SampleGameContent.LegionNotLeaderResult;
    public const int LegionCannotFound = SampleGameContent.LegionCannotFoundResult;
    public const int LegionWrongPassword = SampleGameContent.LegionWrongPasswordResult;
    public const int LegionAlreadyDonated = SampleGameContent.LegionAlreadyDonatedResult;
    public const int LegionCannotUpgrade = SampleGameContent.LegionCannotUpgradeResult;
    public const int LegionListPage = 4;
    public const int LegionMembersMost = 20;
    public const int LegionFoundingPremium = 500;
    public const long LegionFoundingCoins = 500000;

    public sealed class LegionState
    {
        public string id;
        public string name;
        public string declaration = string.Empty;
        public string notice = string.Empty;
        public string leader;
        // The password as a salted key; null: none set.
        public string passwordSalt;
        public string passwordHash;
        public readonly List<string> deputies = new List<string>();
        public readonly List<string> members = new List<string>();
        // Account -> the text of the application.
        public readonly SortedDictionary<string, string> applicants = new SortedDictionary<string, string>(StringComparer.Ordinal);
        public long funds;
        public int level = SampleGameContent.FirstLegionLevel;
        public int hallLevel = SampleGameContent.FirstVisitLevel;
        public int visits;
        // The log, oldest first: kind, actor account, parameter, time.
        public readonly List<string[]> events = new List<string[]>();
        public readonly SortedSet<string> donated = new SortedSet<string>(StringComparer.Ordinal);
        public readonly SortedSet<string> visited = new SortedSet<string>(StringComparer.Ordinal);
        public readonly SortedDictionary<string, long> contribution = new SortedDictionary<string, long>(StringComparer.Ordinal);
        // Member -> goods -> bought, for the rotating and the fixed goods.
        public readonly SortedDictionary<string, SortedDictionary<string, int>> boughtRotating =
            new SortedDictionary<string, SortedDictionary<string, int>>(StringComparer.Ordinal);
        public readonly SortedDictionary<string, SortedDictionary<string, int>> boughtFixed =
            new SortedDictionary<string, SortedDictionary<string, int>>(StringComparer.Ordinal);
    }

    public sealed partial class PlayerState
    {
        // The player's legion's id; null: none.
        public string legion;
        public readonly SortedSet<string> legionsApplied = new SortedSet<string>(StringComparer.Ordinal);
    }

    private readonly SortedDictionary<string, LegionState> m_Legions = new SortedDictionary<string, LegionState>(StringComparer.Ordinal);
    private int m_NextLegion = 1;

    private void AddLegionFeatures()
    {
        int first = SampleGameContent.LegionDetailsCode;
        m_Features[SampleGameContent.LegionIdCode] = account => Ok(Values(LegionKeys.LegionId, LegionIdOf(account)));
        m_Features[first] = account => Ok(LegionDetails(account));
        m_Features[first + 1] = LegionList;
        m_Features[first + 2] = account => Ok(LegionPeople(account));
        m_Features[first + 3] = LegionMemberAction;
        m_Features[first + 4] = LegionJoinAction;
        m_Features[first + 5] = LegionEdit;
        m_Features[first + 6] = LegionCreate;
        m_Features[first + 7] = account => Ok(LegionEvents(LegionOf(account)));
        m_Features[first + 8] = LegionDonate;
        m_Features[first + 9] = LegionShop;
        m_Features[first + 10] = LegionVisit;
        m_Features[SampleGameContent.LegionApplicantsCode] = account => Ok(LegionApplicantsOf(LegionOf(account)));
    }

    // ---- The world's legions.

    private LegionState NewLegion(string name, Account leader)
    {
        LegionState legion = new LegionState();
        legion.id = "L" + Number(m_NextLegion++);
        legion.name = name;
        legion.leader = leader.name;
        m_Legions[legion.id] = legion;
        Enrol(legion, leader, false);
        return legion;
    }

    // The player joins the legion: every application of its is withdrawn.
    private void Enrol(LegionState legion, Account account, bool logged)
    {
        foreach (LegionState other in m_Legions.Values)
            other.applicants.Remove(account.name);
        account.player.legionsApplied.Clear();
        account.player.legion = legion.id;
        if (!legion.members.Contains(account.name))
            legion.members.Add(account.name);
        LegionLog(legion, "join", account, string.Empty);
    }

    private void Disenrol(LegionState legion, string member)
    {
        legion.members.Remove(member);
        legion.deputies.Remove(member);
        Account account = FindAccountLocked(member);
        if (account != null && account.player.legion == legion.id)
            account.player.legion = null;
    }

    private void LegionLog(LegionState legion, string kind, Account actor, string parameter)
    {
        legion.events.Add(new[] { kind, actor.name, parameter, Number(ServerTime + legion.events.Count * 60000L) });
    }

    private LegionState LegionOf(Account account)
    {
        LegionState legion;
        return account.player.legion != null && m_Legions.TryGetValue(account.player.legion, out legion) ? legion : null;
    }

    private string LegionIdOf(Account account)
    {
        LegionState legion = LegionOf(account);
        return legion != null ? legion.id : LegionTraffic.NoLegion;
    }

    // The legion a request names, which must be the asker's own.
    private LegionState OwnLegionParam(Account account)
    {
        LegionState legion = LegionOf(account);
        return legion != null && TextParam(LegionKeys.LegionId) == legion.id ? legion : null;
    }

    private static bool Leads(LegionState legion, Account account)
    {
        return legion.leader == account.name;
    }

    private static bool Officer(LegionState legion, Account account)
    {
        return Leads(legion, account) || legion.deputies.Contains(account.name);
    }

    // A legion without a password takes any; the password is kept as the
    // accounts' are, a salted key.
    private static bool LegionPasswordMatches(LegionState legion, string text)
    {
        if (legion.passwordHash == null)
            return true;
        Account holder = new Account { passwordSalt = legion.passwordSalt, passwordHash = legion.passwordHash };
        return PasswordMatches(holder, text);
    }

    private static void SetLegionPassword(LegionState legion, string password)
    {
        Account holder = new Account();
        SetPassword(holder, password);
        legion.passwordSalt = holder.passwordSalt;
        legion.passwordHash = holder.passwordHash;
    }

    private bool LegionNameTaken(string name)
    {
        foreach (LegionState legion in m_Legions.Values)
        {
            if (string.Equals(legion.name, name, StringComparison.OrdinalIgnoreCase))
                return true;
        }
        return false;
    }

    private static bool IsLegionName(string name)
    {
        int length = TextValidator.WeightedLength(name);
        if (length < SampleGameContent.LegionNameMinimum || length > SampleGameContent.LegionNameMaximum)
            return false;
        foreach (char c in name)
        {
            if (char.IsControl(c) || char.IsSurrogate(c))
                return false;
        }
        return true;
    }

    private static int LegionLevelNumber(LegionState legion)
    {
        return legion.level - SampleGameContent.FirstLegionLevel + 1;
    }

    // ---- Answers.

    private Dictionary<string, object> LegionInfoOf(LegionState legion)
    {
        Account leader = FindAccountLocked(legion.leader);
        List<object> deputies = new List<object>();
        foreach (string deputy in legion.deputies)
        {
            Account account = FindAccountLocked(deputy);
            if (account != null)
                deputies.Add(PlayerId(account));
        }
        return new Dictionary<string, object>
        {
            { LegionKeys.LegionId, legion.id }, { LegionKeys.LegionText1, legion.name },
            { LegionKeys.LegionText2, legion.declaration }, { LegionKeys.LegionText3, legion.notice },
            { LegionKeys.Level, Number(LegionLevelNumber(legion)) },
            { LegionKeys.LeaderId, leader != null ? PlayerId(leader) : string.Empty }, { LegionKeys.DeputyIds, deputies },
            { LegionKeys.LegionValue1, Number(legion.members.Count) }, { LegionKeys.LegionValue2, Number(LegionMembersMost) },
            { LegionKeys.LegionAmount1, Number(legion.funds) }, { LegionKeys.LegionAmount2, Number(legion.visits) },
        };
    }

    private static Dictionary<string, object> PersonEntry(Account account)
    {
        return new Dictionary<string, object>
        {
            { LegionKeys.AccountId, PlayerId(account) }, { LegionKeys.PlayerName, account.player.name },
            { LegionKeys.Level, Number(account.player.level) }, { LegionKeys.PlayerValueA, Number(account.player.vipLevel) },
            { LegionKeys.PlayerAmountA, Number(FightValue(account.player)) },
            { LegionKeys.PlayerValueB, Number(account.player.roleIndex) }, { LegionKeys.PlayerAmountB, Number(ServerTime) },
        };
    }

    private static Dictionary<string, object> BoughtTable(SortedDictionary<string, SortedDictionary<string, int>> bought,
                                                          string member)
    {
        Dictionary<string, object> table = new Dictionary<string, object>();
        SortedDictionary<string, int> counts;
        if (bought.TryGetValue(member, out counts))
        {
            foreach (KeyValuePair<string, int> count in counts)
                table[count.Key] = Number(count.Value);
        }
        return table;
    }

    private Dictionary<string, object> LegionMembersOf(LegionState legion)
    {
        List<object> members = new List<object>();
        foreach (string name in legion.members)
        {
            Account member = FindAccountLocked(name);
            if (member == null)
                continue;
            Dictionary<string, object> entry = PersonEntry(member);
            long held;
            legion.contribution.TryGetValue(name, out held);
            entry[LegionKeys.MemberAmountC] = Number(held);
            entry[LegionKeys.MemberFlag] = legion.visited.Contains(name) ? "True" : "False";
            entry[LegionKeys.MemberAmountD] = "0";
            entry[LegionKeys.MemberAmountE] = "0";
            entry[LegionKeys.MemberAmountF] = "0";
            entry[LegionKeys.MemberValue1] = Number(held);
            entry[LegionKeys.MemberValue2] = "0";
            if (legion.donated.Contains(name))
                entry[LegionKeys.MemberText] = "donated";
            entry[LegionKeys.MemberTable1] = BoughtTable(legion.boughtRotating, name);
            entry[LegionKeys.MemberTable2] = BoughtTable(legion.boughtFixed, name);
            members.Add(entry);
        }
        return Values(LegionTraffic.MemberList, members);
    }

    private Dictionary<string, object> LegionApplicantsOf(LegionState legion)
    {
        List<object> applicants = new List<object>();
        if (legion != null)
        {
            foreach (KeyValuePair<string, string> applicant in legion.applicants)
            {
                Account account = FindAccountLocked(applicant.Key);
                if (account == null)
                    continue;
                Dictionary<string, object> entry = PersonEntry(account);
                // An application's picture is its record value: the hero
                // leading the applicant's lineup (a member's value A is its
                // VIP level, a number its row shows).
                entry[LegionKeys.PlayerValueA] = Number(LeadHeroRecord(account.player));
                // Its row's first number: the applicant's VIP level.
                entry[LegionKeys.PlayerValueB] = Number(account.player.vipLevel);
                entry[LegionKeys.ApplyText] = applicant.Value;
                applicants.Add(entry);
            }
        }
        return Values(LegionTraffic.ApplicantList, applicants);
    }

    private Dictionary<string, object> LegionEvents(LegionState legion)
    {
        List<object> events = new List<object>();
        if (legion != null)
        {
            for (int i = 0; i < legion.events.Count; i++)
            {
                string[] entry = legion.events[i];
                Account actor = FindAccountLocked(entry[1]);
                if (actor == null)
                    continue;
                events.Add(new Dictionary<string, object>
                {
                    { LegionKeys.EventId, "e" + Number(i) }, { LegionKeys.AccountId, PlayerId(actor) },
                    // The actor's portrait: the hero leading its lineup.
                    { LegionKeys.PlayerName, actor.player.name }, { LegionKeys.PlayerValueA, Number(LeadHeroRecord(actor.player)) },
                    { LegionKeys.SharedValue, "0" }, { LegionKeys.EventKind, entry[0] }, { LegionKeys.EventText1, entry[2] },
                    { LegionKeys.EventText2, entry[3] }, { LegionKeys.Level, Number(actor.player.level) },
                });
            }
        }
        return Values(LegionTraffic.EventList, events);
    }

    private static Dictionary<string, object> FacilityOf(LegionState legion)
    {
        return Values(LegionKeys.FacilityId, Number(legion.level));
    }

    private static Dictionary<string, object> HallOf(LegionState legion)
    {
        return Values(LegionKeys.FacilityId, Number(legion.hallLevel), LegionKeys.ProgressValue1, Number(legion.visits),
                      LegionKeys.ProgressValue2, "0");
    }

    private static Dictionary<string, object> LegionShopOf(LegionState legion)
    {
        List<object> goods = new List<object>();
        int[][] offers = SampleGameContent.LegionRotatingGoods;
        for (int i = 0; i < offers.Length; i++)
            goods.Add(Values(LegionKeys.GoodsSlot, Number(i + 1), LegionKeys.GoodsKey1, Number(offers[i][0]),
                             LegionKeys.GoodsKey2, Number(offers[i][1]), LegionKeys.GoodsKey3, Number(offers[i][2]),
                             LegionKeys.GoodsKey4, Number(offers[i][3])));
        return Values(LegionKeys.FacilityId, Number(SampleGameContent.FirstShopLevel), LegionKeys.Time,
                      Number(SampleGameContent.LegionShopRefreshMs), LegionKeys.ShopGoods, goods);
    }

    // The legion's sections a window of it reads: its information, members,
    // log, facilities and shop.
    private Dictionary<string, object> LegionSections(LegionState legion, Dictionary<string, object> answer)
    {
        answer[LegionTraffic.InfoSection] = LegionInfoOf(legion);
        answer[LegionTraffic.MemberList] = LegionMembersOf(legion)[LegionTraffic.MemberList];
        answer[LegionTraffic.EventList] = LegionEvents(legion)[LegionTraffic.EventList];
        answer[LegionTraffic.FacilitySection] = FacilityOf(legion);
        answer[LegionTraffic.ProgressSection] = HallOf(legion);
        answer[LegionTraffic.ShopSection] = LegionShopOf(legion);
        return answer;
    }

    private Dictionary<string, object> LegionDetails(Account account)
    {
        LegionState legion = LegionOf(account);
        Dictionary<string, object> answer = new Dictionary<string, object>();
        return legion != null ? LegionSections(legion, answer) : answer;
    }

    private Dictionary<string, object> LegionPeople(Account account)
    {
        LegionState legion = LegionOf(account);
        Dictionary<string, object> answer = legion != null ? LegionMembersOf(legion) : Values(LegionTraffic.MemberList, new List<object>());
        answer[LegionTraffic.ApplicantList] = LegionApplicantsOf(legion)[LegionTraffic.ApplicantList];
        return answer;
    }

    // The record of the first hero of the lineup the player owns; 0 (no
    // picture) for an empty lineup.
    private static int LeadHeroRecord(PlayerState player)
    {
        foreach (long id in player.lineup)
        {
            int record;
            if (player.heroes.TryGetValue(id, out record))
                return record;
        }
        return 0;
    }

    private Dictionary<string, object> ListEntry(LegionState legion)
    {
        Account leader = FindAccountLocked(legion.leader);
        long strength = 0;
        foreach (string member in legion.members)
        {
            Account account = FindAccountLocked(member);
            if (account != null)
                strength += FightValue(account.player);
        }
        return new Dictionary<string, object>
        {
            { LegionKeys.LegionId, legion.id }, { LegionKeys.LeaderId, leader != null ? PlayerId(leader) : string.Empty },
            { LegionKeys.ListText1, leader != null ? leader.player.name : string.Empty },
            // The leader's portrait: the hero record leading the leader's lineup.
            { LegionKeys.ListValue1, Number(leader != null ? LeadHeroRecord(leader.player) : 0) },
            { LegionKeys.LegionText1, legion.name }, { LegionKeys.ListValue2, Number(legion.passwordHash != null ? 1 : 0) },
            { LegionKeys.ListAmount1, Number(strength) }, { LegionKeys.SharedValue, Number(legion.events.Count) },
            { LegionKeys.PlayerValueB, Number(legion.deputies.Count) }, { LegionKeys.Level, Number(LegionLevelNumber(legion)) },
            { LegionKeys.LegionText2, legion.declaration }, { LegionKeys.LegionValue1, Number(legion.members.Count) },
            { LegionKeys.LegionValue2, Number(LegionMembersMost) }, { LegionKeys.LegionAmount2, Number(legion.funds) },
        };
    }

    // A page of the legions whose name holds the search's text (all without
    // one), and the legions the player applied to; no wait before joining.
    private LoopbackReply LegionList(Account account)
    {
        int page;
        if (!int.TryParse(TextParam(LegionTraffic.Page), NumberStyles.Integer, CultureInfo.InvariantCulture, out page) || page < 1)
            page = 1;
        string search = (TextParam(LegionTraffic.SearchText) ?? string.Empty).Trim();
        List<LegionState> found = new List<LegionState>();
        foreach (LegionState legion in m_Legions.Values)
        {
            if (search.Length == 0 || legion.name.IndexOf(search, StringComparison.OrdinalIgnoreCase) >= 0)
                found.Add(legion);
        }
        List<object> entries = new List<object>();
        for (long i = (long)(page - 1) * LegionListPage; i < Math.Min((long)page * LegionListPage, found.Count); i++)
            entries.Add(ListEntry(found[(int)i]));
        return Ok(Values(LegionTraffic.AppliedIds, new List<object>(account.player.legionsApplied), LegionKeys.Time, "0",
                         LegionTraffic.LegionList, entries));
    }

    private LoopbackReply LegionJoinAction(Account account)
    {
        PlayerState player = account.player;
        string id = TextParam(LegionKeys.LegionId);
        string operation = TextParam(LegionTraffic.Operation);
        LegionState legion;
        if (id == null || !m_Legions.TryGetValue(id, out legion))
            return LoopbackReply.Result(UnknownThingResult);
        if (operation == EnumLegionJoinActionType.Leave.ToString())
        {
            if (player.legion != legion.id)
                return LoopbackReply.Result(UnknownThingResult);
            if (Leads(legion, account))
                return LoopbackReply.Result(LegionNotLeader);
            LegionLog(legion, "leave", account, string.Empty);
            Disenrol(legion, account.name);
        }
        else if (operation == EnumLegionJoinActionType.Apply.ToString())
        {
            if (player.legion != null)
                return LoopbackReply.Result(LegionCannotFound);
            if (legion.members.Count >= LegionMembersMost)
                return LoopbackReply.Result(NoRoomResult);
            if (legion.passwordHash == null)
                Enrol(legion, account, true);
            else
            {
                legion.applicants[account.name] = SampleGameContent.LegionApplicationText;
                player.legionsApplied.Add(legion.id);
            }
        }
        else if (operation == EnumLegionJoinActionType.CancelApply.ToString())
        {
            legion.applicants.Remove(account.name);
            player.legionsApplied.Remove(legion.id);
        }
        else
            return LoopbackReply.Result(UnknownThingResult);
        Notify();
        return Ok(Values(LegionKeys.LegionId, legion.id));
    }

    private LoopbackReply LegionMemberAction(Account account)
    {
        LegionState legion = OwnLegionParam(account);
        if (legion == null)
            return LoopbackReply.Result(UnknownThingResult);
        string operation = TextParam(LegionTraffic.Operation);
        bool applicants = operation == EnumLegionMemberActionType.AcceptApplicant.ToString() ||
                          operation == EnumLegionMemberActionType.RejectApplicant.ToString() ||
                          operation == EnumLegionMemberActionType.RejectAllApplicants.ToString();
        if (applicants ? !Officer(legion, account) : !Leads(legion, account))
            return LoopbackReply.Result(LegionNotLeader);
        if (operation == EnumLegionMemberActionType.RejectAllApplicants.ToString())
        {
            foreach (string applicant in legion.applicants.Keys)
                ForgetApplication(legion, applicant);
            legion.applicants.Clear();
        }
        else
        {
            Account target = ByPlayerId(TextParam(LegionTraffic.Target)) ?? FindAccountLocked(TextParam(LegionTraffic.Target));
            if (target == null || target == account)
                return LoopbackReply.Result(UnknownThingResult);
            if (applicants)
            {
                if (!legion.applicants.Remove(target.name))
                    return LoopbackReply.Result(UnknownThingResult);
                ForgetApplication(legion, target.name);
                if (operation == EnumLegionMemberActionType.AcceptApplicant.ToString())
                {
                    if (target.player.legion != null)
                        return LoopbackReply.Result(LegionCannotFound);
                    if (legion.members.Count >= LegionMembersMost)
                        return LoopbackReply.Result(NoRoomResult);
                    Enrol(legion, target, true);
                }
            }
            else
            {
                if (!legion.members.Contains(target.name))
                    return LoopbackReply.Result(UnknownThingResult);
                if (operation == EnumLegionMemberActionType.Expel.ToString())
                {
                    LegionLog(legion, "expel", target, string.Empty);
                    Disenrol(legion, target.name);
                }
                else if (operation == EnumLegionMemberActionType.Appoint.ToString())
                {
                    // The member window sends this one action to appoint a
                    // member and to dismiss a vice leader: it turns the post
                    // (the legion's log tells appointments only).
                    if (!legion.deputies.Remove(target.name))
                    {
                        legion.deputies.Add(target.name);
                        LegionLog(legion, "appoint", target, string.Empty);
                    }
                }
                else if (operation == EnumLegionMemberActionType.TransferLeader.ToString())
                {
                    if (!LegionPasswordMatches(legion, TextParam(LegionTraffic.EditText3)))
                        return LoopbackReply.Result(LegionWrongPassword);
                    legion.leader = target.name;
                    legion.deputies.Remove(target.name);
                    LegionLog(legion, "transfer", target, string.Empty);
                }
                else
                    return LoopbackReply.Result(UnknownThingResult);
            }
        }
        Notify();
        Dictionary<string, object> answer = LegionSections(legion, new Dictionary<string, object>());
        answer[LegionTraffic.ApplicantList] = LegionApplicantsOf(legion)[LegionTraffic.ApplicantList];
        return Ok(answer);
    }

    private void ForgetApplication(LegionState legion, string applicant)
    {
        Account account = FindAccountLocked(applicant);
        if (account != null)
            account.player.legionsApplied.Remove(legion.id);
    }

    private LoopbackReply LegionEdit(Account account)
    {
        LegionState legion = OwnLegionParam(account);
        if (legion == null)
            return LoopbackReply.Result(UnknownThingResult);
        if (!Leads(legion, account))
            return LoopbackReply.Result(LegionNotLeader);
        string operation = TextParam(LegionTraffic.Operation);
        if (operation == EnumLegionEditType.EditDeclaration.ToString() || operation == EnumLegionEditType.EditNotice.ToString())
        {
            bool declaration = operation == EnumLegionEditType.EditDeclaration.ToString();
            string text = TextParam(declaration ? LegionTraffic.EditText1 : LegionTraffic.EditText2) ?? string.Empty;
            if (text.Length > SampleGameContent.LegionTextMaximum)
                return LoopbackReply.Result(NameRefused);
            if (declaration)
                legion.declaration = text;
            else
                legion.notice = text;
        }
        else if (operation == EnumLegionEditType.ChangePassword.ToString() || operation == EnumLegionEditType.Dissolve.ToString())
        {
            if (!LegionPasswordMatches(legion, TextParam(LegionTraffic.EditText3)))
                return LoopbackReply.Result(LegionWrongPassword);
            if (operation == EnumLegionEditType.ChangePassword.ToString())
            {
                string password = TextParam(LegionTraffic.EditText4);
                if (string.IsNullOrEmpty(password) || !TextValidator.IsAlphanumeric(password) ||
                    password.Length < SampleGameContent.LegionPasswordMinimum ||
                    password.Length > SampleGameContent.LegionPasswordMaximum)
                    return LoopbackReply.Result(LegionWrongPassword);
                SetLegionPassword(legion, password);
            }
            else
            {
                foreach (string member in new List<string>(legion.members))
                    Disenrol(legion, member);
                foreach (string applicant in legion.applicants.Keys)
                    ForgetApplication(legion, applicant);
                m_Legions.Remove(legion.id);
            }
        }
        else
            return LoopbackReply.Result(UnknownThingResult);
        Notify();
        return Ok(Values(LegionKeys.LegionId, LegionIdOf(account)));
    }

    private LoopbackReply LegionCreate(Account account)
    {
        PlayerState player = account.player;
        string name = (TextParam(LegionTraffic.LegionName) ?? string.Empty).Trim();
        if (player.legion != null || !IsLegionName(name))
            return LoopbackReply.Result(LegionCannotFound);
        if (LegionNameTaken(name))
            return LoopbackReply.Result(NameTaken);
        bool coins = TextParam(LegionTraffic.CreateCost) == EnumLegionCreateCost.PayCoins.ToString();
        if (coins ? player.coins < LegionFoundingCoins : player.premium < LegionFoundingPremium)
            return LoopbackReply.Result(NotEnoughResult);
        if (coins)
            player.coins -= LegionFoundingCoins;
        else
            player.premium -= LegionFoundingPremium;
        LegionState legion = NewLegion(name, account);
        player.rewards.Add("legion founded " + legion.id);
        Notify();
        return Ok(PushValues(LegionSections(legion, new Dictionary<string, object>()), player));
    }

    // A donation tier once a period, or the leader's spending on the next level.
    private LoopbackReply LegionDonate(Account account)
    {
        PlayerState player = account.player;
        LegionState legion = OwnLegionParam(account);
        if (legion == null)
            return LoopbackReply.Result(UnknownThingResult);
        string action = TextParam(LegionDonateWindow.ActionKey);
        if (action == EnumLegionDonateAction.Donate.ToString())
        {
            int tier = IntParam(LegionDonateWindow.TierKey) - SampleGameContent.FirstDonationTier;
            if (tier < 0 || tier >= SampleGameContent.DonationGold.Length)
                return LoopbackReply.Result(UnknownThingResult);
            if (legion.donated.Contains(account.name))
                return LoopbackReply.Result(LegionAlreadyDonated);
            if (player.coins < SampleGameContent.DonationGold[tier])
                return LoopbackReply.Result(SampleGameContent.NotEnoughGoldResult);
            player.coins -= SampleGameContent.DonationGold[tier];
            legion.donated.Add(account.name);
            legion.funds += SampleGameContent.DonationFunds[tier];
            long held;
            legion.contribution.TryGetValue(account.name, out held);
            legion.contribution[account.name] = held + SampleGameContent.DonationFunds[tier] / 2;
            LegionLog(legion, LegionLogCell.DonationKind, account, Number(SampleGameContent.FirstDonationTier + tier));
            player.rewards.Add("legion donation " + Number(SampleGameContent.FirstDonationTier + tier));
        }
        else if (action == EnumLegionDonateAction.Upgrade.ToString())
        {
            if (!Leads(legion, account))
                return LoopbackReply.Result(LegionNotLeader);
            if (legion.level + 1 >= SampleGameContent.FirstLegionLevel + SampleGameContent.LegionLevels ||
                legion.funds < SampleGameContent.LegionUpgradeCost)
                return LoopbackReply.Result(LegionCannotUpgrade);
            legion.funds -= SampleGameContent.LegionUpgradeCost;
            legion.level++;
            LegionLog(legion, "upgrade", account, Number(LegionLevelNumber(legion)));
        }
        else
            return LoopbackReply.Result(UnknownThingResult);
        Notify();
        return Ok(PushValues(LegionSections(legion, new Dictionary<string, object>()), player));
    }

    // A visit pays the hall's reward of its level: free once a period, then
    // for contribution; the leader raises the hall up to the legion's level.
    private LoopbackReply LegionVisit(Account account)
    {
        PlayerState player = account.player;
        LegionState legion = OwnLegionParam(account);
        if (legion == null)
            return LoopbackReply.Result(UnknownThingResult);
        string action = TextParam(LegionVisitWindow.ActionKey);
        if (action == EnumLegionVisitAction.FreeVisit.ToString() || action == EnumLegionVisitAction.PaidVisit.ToString())
        {
            bool free = action == EnumLegionVisitAction.FreeVisit.ToString();
            long held;
            legion.contribution.TryGetValue(account.name, out held);
            if (free && legion.visited.Contains(account.name))
                return LoopbackReply.Result(LegionAlreadyDonated);
            if (!free && held < LegionVisitWindow.PaidVisitCost)
                return LoopbackReply.Result(NotEnoughResult);
            if (free)
                legion.visited.Add(account.name);
            else
                legion.contribution[account.name] = held - LegionVisitWindow.PaidVisitCost;
            legion.visits++;
            int level = legion.hallLevel - SampleGameContent.FirstVisitLevel;
            player.coins += SampleGameContent.LegionVisitCoins(level);
            player.rewards.Add("legion visit coins x" + Number(SampleGameContent.LegionVisitCoins(level)));
            Give(player, "legion visit", SampleGameContent.Potion, level + 1);
        }
        else if (action == EnumLegionVisitAction.Upgrade.ToString())
        {
            if (!Leads(legion, account))
                return LoopbackReply.Result(LegionNotLeader);
            if (legion.hallLevel + 1 >= SampleGameContent.FirstVisitLevel + SampleGameContent.VisitLevels ||
                legion.hallLevel - SampleGameContent.FirstVisitLevel >= legion.level - SampleGameContent.FirstLegionLevel ||
                legion.funds < SampleGameContent.LegionUpgradeCost)
                return LoopbackReply.Result(LegionCannotUpgrade);
            legion.funds -= SampleGameContent.LegionUpgradeCost;
            legion.hallLevel++;
        }
        else
            return LoopbackReply.Result(UnknownThingResult);
        Notify();
        Dictionary<string, object> answer = LegionSections(legion, new Dictionary<string, object>());
        return Ok(PushCounts(PushValues(answer, player), player, SampleGameContent.Potion));
    }

    // The shop's goods for contribution, each within its limit: the
    // rotating ones by their offer, the fixed ones by their record; the
    // shop's upgrade is the leader's and the sample shop has no next level.
    private LoopbackReply LegionShop(Account account)
    {
        PlayerState player = account.player;
        LegionState legion = OwnLegionParam(account);
        if (legion == null)
            return LoopbackReply.Result(UnknownThingResult);
        string action = TextParam(LegionShopWindow.ActionKey);
        int goods = IntParam(LegionShopWindow.GoodsKey);
        int pieces, price, limit;
        SortedDictionary<string, SortedDictionary<string, int>> bought;
        string logged;
        if (action == EnumLegionShopAction.BuyRotating.ToString())
        {
            if (!SampleGameContent.LegionRotatingOffer(goods, out pieces, out price, out limit))
                return LoopbackReply.Result(UnknownThingResult);
            bought = legion.boughtRotating;
            logged = null;
        }
        else if (action == EnumLegionShopAction.BuyFixed.ToString())
        {
            int record;
            if (!SampleGameContent.LegionFixedOffer(goods, out record, out pieces, out price, out limit))
                return LoopbackReply.Result(UnknownThingResult);
            bought = legion.boughtFixed;
            logged = Number(record);
        }
        else if (action == EnumLegionShopAction.Upgrade.ToString())
            return LoopbackReply.Result(Leads(legion, account) ? LegionCannotUpgrade : LegionNotLeader);
        else
            return LoopbackReply.Result(UnknownThingResult);
        SortedDictionary<string, int> counts;
        if (!bought.TryGetValue(account.name, out counts))
            bought[account.name] = counts = new SortedDictionary<string, int>(StringComparer.Ordinal);
        int already;
        counts.TryGetValue(Number(goods), out already);
        if (already >= limit)
            return LoopbackReply.Result(AlreadyClaimed);
        long held;
        legion.contribution.TryGetValue(account.name, out held);
        if (held < price)
            return LoopbackReply.Result(NotEnoughResult);
        legion.contribution[account.name] = held - price;
        counts[Number(goods)] = already + 1;
        Give(player, "legion shop", goods, pieces);
        if (logged != null)
            LegionLog(legion, LegionLogCell.ShopKind, account, logged);
        Notify();
        Dictionary<string, object> answer = LegionSections(legion, new Dictionary<string, object>());
        return Ok(PushCounts(answer, player, goods));
    }

    // ---- The every-feature world's legions: a resident's open one with
    // members, and another's behind a password with an application waiting.
    private void PrepareLegions()
    {
        SampleGameContent.SampleLegion[] legions = SampleGameContent.SampleLegions;
        foreach (SampleGameContent.SampleLegion sample in legions)
        {
            Account leader = FindAccountLocked(SampleGameContent.Residents[sample.leader].account);
            LegionState legion = NewLegion(sample.name, leader);
            legion.declaration = sample.declaration;
            legion.notice = sample.notice;
            legion.funds = sample.funds;
            if (sample.password != null)
                SetLegionPassword(legion, sample.password);
            foreach (int member in sample.members)
                Enrol(legion, FindAccountLocked(SampleGameContent.Residents[member].account), true);
            foreach (int deputy in sample.deputies)
                legion.deputies.Add(SampleGameContent.Residents[deputy].account);
        }
    }

    // ---- The legions in the state file. The players' legions and
    // applications are the legions' members and applicants: read back from
    // them, so the two cannot disagree.
    public const string LegionsKey = "legions";

    private List<object> DescribeLegions()
    {
        List<object> legions = new List<object>();
        foreach (LegionState legion in m_Legions.Values)
        {
            List<object> events = new List<object>();
            foreach (string[] entry in legion.events)
                events.Add(new List<object>(entry));
            Dictionary<string, object> applicants = new Dictionary<string, object>();
            foreach (KeyValuePair<string, string> applicant in legion.applicants)
                applicants[applicant.Key] = applicant.Value;
            Dictionary<string, object> contribution = new Dictionary<string, object>();
            foreach (KeyValuePair<string, long> held in legion.contribution)
                contribution[held.Key] = held.Value;
            legions.Add(new Dictionary<string, object>
            {
                { "id", legion.id }, { "name", legion.name }, { "declaration", legion.declaration },
                { "notice", legion.notice }, { "leader", legion.leader }, { "passwordSalt", legion.passwordSalt },
                { "passwordHash", legion.passwordHash }, { "deputies", new List<object>(legion.deputies) },
                { "members", new List<object>(legion.members) }, { "applicants", applicants }, { "funds", legion.funds },
                { "level", legion.level }, { "hallLevel", legion.hallLevel }, { "visits", legion.visits },
                { "events", events }, { "donated", new List<object>(legion.donated) },
                { "visited", new List<object>(legion.visited) }, { "contribution", contribution },
                { "boughtRotating", DescribeBought(legion.boughtRotating) }, { "boughtFixed", DescribeBought(legion.boughtFixed) },
            });
        }
        return legions;
    }

    private static Dictionary<string, object> DescribeBought(SortedDictionary<string, SortedDictionary<string, int>> bought)
    {
        Dictionary<string, object> described = new Dictionary<string, object>();
        foreach (KeyValuePair<string, SortedDictionary<string, int>> member in bought)
        {
            Dictionary<string, object> counts = new Dictionary<string, object>();
            foreach (KeyValuePair<string, int> count in member.Value)
                counts[count.Key] = (long)count.Value;
            described[member.Key] = counts;
        }
        return described;
    }

    // A world written before the legions were kept has none.
    private void ReadLegions(Dictionary<string, object> world)
    {
        if (!world.ContainsKey(LegionsKey))
            return;
        StateReader top = new StateReader("the world", world);
        m_NextLegion = (int)top.Long("nextLegion", 1, int.MaxValue);
        IList legions = top.List(LegionsKey);
        for (int i = 0; i < legions.Count; i++)
        {
            string place = LegionsKey + "[" + Number(i) + "]";
            StateReader entry = new StateReader(place, legions[i] as Dictionary<string, object>);
            LegionState legion = new LegionState();
            legion.id = entry.Text("id");
            if (m_Legions.ContainsKey(legion.id))
                throw new FormatException("the legion " + legion.id + " is described twice");
            legion.name = entry.Text("name");
            legion.declaration = entry.OptionalText("declaration") ?? string.Empty;
            legion.notice = entry.OptionalText("notice") ?? string.Empty;
            legion.leader = MemberAccount(entry.Text("leader"), entry.Place("leader")).name;
            legion.passwordSalt = entry.OptionalText("passwordSalt");
            legion.passwordHash = entry.OptionalText("passwordHash");
            if ((legion.passwordSalt == null) != (legion.passwordHash == null))
                throw new FormatException(entry.Place("passwordHash") + " does not agree with its salt");
            foreach (object member in entry.List("members"))
            {
                Account account = MemberAccount(StateReader.TextOf(member, entry.Place("members")), entry.Place("members"));
                if (account.player.legion != null)
                    throw new FormatException(entry.Place("members") + " holds " + account.name + ", a member of two legions");
                account.player.legion = legion.id;
                legion.members.Add(account.name);
            }
            if (!legion.members.Contains(legion.leader))
                throw new FormatException(entry.Place("leader") + " is no member of the legion");
            foreach (object deputy in entry.List("deputies"))
            {
                string name = StateReader.TextOf(deputy, entry.Place("deputies"));
                if (!legion.members.Contains(name))
                    throw new FormatException(entry.Place("deputies") + " holds " + name + ", no member of the legion");
                legion.deputies.Add(name);
            }
            foreach (KeyValuePair<string, object> applicant in entry.Map("applicants"))
            {
                Account account = MemberAccount(applicant.Key, entry.Place("applicants"));
                legion.applicants[account.name] = StateReader.TextOf(applicant.Value, entry.Place("applicants"));
                account.player.legionsApplied.Add(legion.id);
            }
            legion.funds = entry.Long("funds", 0, long.MaxValue);
            legion.level = (int)entry.Long("level", SampleGameContent.FirstLegionLevel,
                                            SampleGameContent.FirstLegionLevel + SampleGameContent.LegionLevels - 1);
            legion.hallLevel = (int)entry.Long("hallLevel", SampleGameContent.FirstVisitLevel,
                                                SampleGameContent.FirstVisitLevel + SampleGameContent.VisitLevels - 1);
            legion.visits = (int)entry.Long("visits", 0, int.MaxValue);
            foreach (object value in entry.List("events"))
            {
                IList parts = value as IList;
                if (parts == null || parts.Count != 4)
                    throw new FormatException(entry.Place("events") + " holds an entry that is not four texts");
                string[] logged = new string[4];
                for (int k = 0; k < 4; k++)
                    logged[k] = StateReader.TextOf(parts[k], entry.Place("events"));
                legion.events.Add(logged);
            }
            foreach (object name in entry.List("donated"))
                legion.donated.Add(StateReader.TextOf(name, entry.Place("donated")));
            foreach (object name in entry.List("visited"))
                legion.visited.Add(StateReader.TextOf(name, entry.Place("visited")));
            StateReader contribution = new StateReader(entry.Place("contribution"), entry.Map("contribution"));
            foreach (string name in entry.Map("contribution").Keys)
                legion.contribution[name] = contribution.Long(name, 0, long.MaxValue);
            ReadBought(entry, "boughtRotating", legion.boughtRotating);
            ReadBought(entry, "boughtFixed", legion.boughtFixed);
            m_Legions[legion.id] = legion;
        }
    }

    private Account MemberAccount(string name, string place)
    {
        Account account = FindAccountLocked(name);
        if (account == null || !account.hasRole)
            throw new FormatException(place + " names no player: " + name);
        return account;
    }

    private static void ReadBought(StateReader entry, string key, SortedDictionary<string, SortedDictionary<string, int>> into)
    {
        foreach (KeyValuePair<string, object> member in entry.Map(key))
        {
            StateReader counts = new StateReader(entry.Place(key) + "." + member.Key, member.Value as Dictionary<string, object>);
            SortedDictionary<string, int> read = new SortedDictionary<string, int>(StringComparer.Ordinal);
            foreach (string goods in ((Dictionary<string, object>)member.Value).Keys)
                read[goods] = (int)counts.Long(goods, 0, int.MaxValue);
            into[member.Key] = read;
        }
    }
}
