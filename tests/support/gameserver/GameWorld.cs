using System;
using System.Collections.Generic;
using System.Globalization;
using System.Security.Cryptography;
using System.Text;

// The game server's world for one run, played by the sample game's content
// (SampleGameContent): accounts (by name; a guest's by its device), the
// sessions of those logged in and each player's state (name, level,
// experience, currencies, stamina, heroes, lineup, the campaign's stages
// and the act chests claimed, the items held, every reward given). Every
// answer reads and changes that state, so that each is consistent with the
// last, and what a real server refuses it refuses: an unknown account or
// password, a login reply for another server, an unknown session, a stage
// not yet open, a chest claimed twice or without its stars. Numbers are
// answered as text, as the game server does. Thread-safe: every answer holds
// the world's lock.
internal sealed partial class GameWorld
{
    public const int ServerId = 1;
    public const string ServerName = "Sample";
    // The moment the world's clock starts from.
    public const long ServerTime = SampleGameContent.WorldClockStart;

    // The refusals' result codes.
    public const int WrongPassword = SampleGameContent.WrongPasswordResult;
    public const int WrongIdentity = SampleGameContent.WrongIdentityResult;
    public const int UnknownSession = SampleGameContent.UnknownSessionResult;
    public const int AccountTaken = SampleGameContent.AccountTakenResult;
    public const int StageNotOpen = SampleGameContent.StageNotOpenResult;
    public const int AlreadyClaimed = SampleGameContent.AlreadyClaimedResult;
    public const int NotEnoughStars = SampleGameContent.NotEnoughStarsResult;
    public const int NotEnoughStamina = SampleGameContent.NotEnoughStaminaResult;
    public const int NameRefused = SampleGameContent.NameRefusedResult;
    public const int NameTaken = SampleGameContent.NameTakenResult;

    public sealed class Account
    {
        public string name;
        // The password is kept as a salted key derived from it, never as
        // itself: the world is written to its state file after every change.
        // Null for an account without a password (a guest, a resident).
        public string passwordSalt;
        public string passwordHash;
        // The id the game server knows the account by (the login reply is
        // "<server>_<raw id>").
        public string rawId;
        public long guestNumber;
        public string deviceId;
        // False until the account's role is created on the server: entering
        // the server then asks for the role first.
        public bool hasRole;
        // A player made ready by a named starting state, waiting for the
        // first guest that logs in: that guest's device takes it over.
        public bool prepared;
        // The named account a guest's device was registered to; null: none.
        public string boundTo;
        public PlayerState player;
    }

    public sealed partial class PlayerState
    {
        public string name;
        // 0: the first role, 1: the second.
        public int roleIndex;
        public int level = SampleGameContent.StartingLevel;
        public int experience;
        public long coins = SampleGameContent.StartingCoins;
        public long premium = SampleGameContent.StartingPremium;
        public int stamina = SampleGameContent.StartingStamina;
        // Hero unit id -> prototype id; the lead hero's id is the game's lead id.
        public readonly SortedDictionary<long, int> heroes = new SortedDictionary<long, int>();
        public readonly List<long> lineup = new List<long>();
        // Stage -> the best tier cleared (0: open, not yet cleared); a stage
        // that is not listed is not open.
        public readonly SortedDictionary<int, int> stages = new SortedDictionary<int, int>();
        // Stage -> fights left today.
        public readonly Dictionary<int, int> attempts = new Dictionary<int, int>();
        public readonly SortedSet<string> chestsClaimed = new SortedSet<string>();
        // The level rewards claimed, by the value their claims name.
        public readonly SortedSet<int> levelRewardsClaimed = new SortedSet<int>();
        // The count rewards claimed.
        public readonly SortedSet<int> countRewardsClaimed = new SortedSet<int>();
        // The welfare progress tiers claimed.
        public readonly SortedSet<int> progressTiersClaimed = new SortedSet<int>();
        // The task tiers claimed.
        public readonly SortedSet<int> taskTiersClaimed = new SortedSet<int>();
        // The timed gifts claimed, in the chain's order.
        public int timedGiftsClaimed;
        public readonly SortedDictionary<int, int> items = new SortedDictionary<int, int>();
        // Every reward given, in order: "<what> <item>x<count>".
        public readonly List<string> rewards = new List<string>();
    }

    private readonly object m_Lock = new object();
    private readonly Dictionary<string, Account> m_Accounts = new Dictionary<string, Account>();
    private readonly Dictionary<string, Account> m_Sessions = new Dictionary<string, Account>();
    // Indexes of the two above, so that no answer walks every account: the
    // guests by device, the accounts by raw id, each logged-in account's
    // session. Guarded by m_Lock, and changed with what they index.
    private readonly Dictionary<string, Account> m_GuestsByDevice = new Dictionary<string, Account>();
    private readonly Dictionary<string, Account> m_AccountsByRawId = new Dictionary<string, Account>();
    private readonly Dictionary<Account, string> m_SessionOf = new Dictionary<Account, string>();
    // The account of each recharge order, by the order's id (orders are
    // the world's: the store stand-in names an order, not its account).
    private readonly Dictionary<string, Account> m_AccountsByOrder = new Dictionary<string, Account>(StringComparer.Ordinal);
    // The state's description (Describe), one text per account in the
    // order the accounts were made, kept from one description to the next:
    // only the accounts reached since the last one are described again.
    // Every answer reaches the accounts it changes through the lookups below
    // (FindAccountLocked, GuestOf, ByLoginReply, SessionAccountLocked,
    // NewAccount, and the public ones), which mark them; an account changed
    // without them would keep its old description. Guarded by m_Lock.
    private readonly List<Account> m_AccountOrder = new List<Account>();
    private readonly List<string> m_Descriptions = new List<string>();
    private readonly Dictionary<Account, int> m_DescriptionIndex = new Dictionary<Account, int>();
    private readonly HashSet<Account> m_Reached = new HashSet<Account>();
    private int m_DescribedLastTime;
    // Where the walk for a prepared player goes on (TakeOverPrepared).
    private int m_PreparedScan;
    private readonly RandomNumberGenerator m_Random = RandomNumberGenerator.Create();
    private long m_NextGuest = 900000000001L;
    private int m_NextRawId = 1;
    // The account whose player data was asked for last (null: none yet).
    private string m_LastLogin;

    // Told after every answer that changed a player's state.
    public event Action<GameWorld> Changed;

    // The account handed out may be changed by its caller: it is described
    // again next time.
    public Account FindAccount(string name)
    {
        lock (m_Lock)
            return FindAccountLocked(name);
    }

    public List<Account> Accounts()
    {
        lock (m_Lock)
        {
            foreach (Account account in m_AccountOrder)
                m_Reached.Add(account);
            return new List<Account>(m_AccountOrder);
        }
    }

    // The answer of the world for the request; null for a command the
    // world does not play (the server then answers as it would without it).
    public LoopbackReply Answer(LoopbackRequest request)
    {
        lock (m_Lock)
        {
            m_Current = request;
            try
            {
                return Dispatch(request);
            }
            finally
            {
                m_Current = null;
            }
        }
    }

    private LoopbackReply Dispatch(LoopbackRequest request)
    {
        {
            switch ((int)request.code)
            {
                case SampleGameContent.AccountLoginCode:
                    return AccountLogin(request);
                case SampleGameContent.RegisterCode:
                    return Register(request);
                case SampleGameContent.GuestLoginCode:
                    return GuestLogin(request);
                case SampleGameContent.ServerListCode:
                    return ServerList(request);
                case SampleGameContent.EnterServerCode:
                    return EnterServer(request);
                case SampleGameContent.PlayerDataCode:
                    return PlayerData(request);
                case SampleGameContent.NameListsCode:
                    return NameLists(request);
                case SampleGameContent.RoleCreateCode:
                    return RoleCreate(request);
                case SampleGameContent.CampaignInfoCode:
                    return WithSession(request, CampaignInfo);
                case SampleGameContent.StageBattleCode:
                    return WithSession(request, StageBattle);
                case SampleGameContent.ChestClaimCode:
                    return WithSession(request, ChestClaim);
                case SampleGameContent.ChatSendCode:
                    return WithSession(request, ChatSend);
                case SampleGameContent.LevelRewardClaimCode:
                    return WithSession(request, LevelRewardClaim);
                case SampleGameContent.TimedGiftClaimCode:
                    return WithSession(request, TimedGiftClaim);
                case SampleGameContent.CountRewardClaimCode:
                    return WithSession(request, CountRewardClaim);
                case SampleGameContent.ProgressRewardClaimCode:
                    return WithSession(request, ProgressRewardClaim);
                case SampleGameContent.TaskStateCode:
                    return WithSession(request, account => Ok(TaskStateOf(account.player)));
                case SampleGameContent.TaskClaimCode:
                    return WithSession(request, TaskClaim);
                case SampleGameContent.FirstMessagesCode:
                    return WithSession(request, MessageList);
                case SampleGameContent.SalvageDecomposeCode:
                    return WithSession(request, SalvageDecompose);
                case SampleGameContent.SalvageRebirthCode:
                    return WithSession(request, SalvageRebirth);
                case SampleGameContent.GreatSoldierFeedCode:
                    return WithSession(request, GreatSoldierFeed);
                case SampleGameContent.QualityChoiceCode:
                    return WithSession(request, QualityChoice);
                case SampleGameContent.RewardCentreListCode:
                    return WithSession(request, account => Ok(RewardCentreOf(account.player)));
                case SampleGameContent.RewardCentreClaimCode:
                    return WithSession(request, RewardCentreClaim);
                case SampleGameContent.HeroLevelUpCode:
                    return WithSession(request, HeroLevelUp);
                case SampleGameContent.SkinChangeCode:
                    return WithSession(request, SkinChange);
                default:
                    break;
            }
            // The features' requests, each area's own (GameWorld.Features).
            Func<LoopbackRequest, LoopbackReply> gate;
            if (m_GateFeatures.TryGetValue((int)request.code, out gate))
                return gate(request);
            Func<Account, LoopbackReply> feature;
            if (m_Features.TryGetValue((int)request.code, out feature))
                return WithSession(request, feature);
            if (request.code == SampleGameContent.FirstEnterStepCode)
            {
                // The first step comes before the player data, so before the
                // session: the login reply names the account. It is the
                // skins' step, which brings the skins worn and owned.
                Account named = ByLoginReply(request);
                if (named == null)
                    return LoopbackReply.Result(WrongIdentity);
                return Ok(request.code == SkinDataStepCode ? SkinStateOf(named.player) : new Dictionary<string, object>());
            }
            // No store channel stands behind this server to vouch for a
            // channel's user: its log-ins are refused, not taken on trust.
            if (request.code == SampleGameContent.ChannelLoginCode || request.code == SampleGameContent.ChannelSdkLoginCode)
                return LoopbackReply.Result(NotOfferedResult);
            // The device reports itself once at start-up, before any login,
            // and again with the account once logged in.
            if (request.code == SampleGameContent.DeviceReportCode)
                return Ok(new Dictionary<string, object>());
            // The usage reports are kept by no feature of the world: the
            // answer only says they arrived.
            if (request.code == SampleGameContent.StatisticsCode)
                return Ok(new Dictionary<string, object>());
            // Every other request is a logged-in player's: the features the
            // world keeps no state for answer as the server does without it.
            if (SessionAccountLocked(request) == null)
                return LoopbackReply.Result(UnknownSession);
            // A message's update answers it as it stands; no message opens a
            // battle's replay in the sample world.
            if (request.code == SampleGameContent.FirstMessagesCode + 1)
                return WithSession(request, MessageUpdate);
            if (request.code == SampleGameContent.FirstMessagesCode + 2)
                return LoopbackReply.Result(UnknownThingResult);
            // The welfare step brings the level rewards already claimed.
            if (request.code == WelfareStepCode)
                return WithSession(request, account => Ok(WelfareOf(account.player)));
            // The steps of entering the game that only say the server is ready.
            if (request.code > SampleGameContent.FirstEnterStepCode && request.code < SampleGameContent.PollCode)
                return Ok(new Dictionary<string, object>());
            return null;
        }
    }

    // ---- Accounts and logging in.

    private LoopbackReply AccountLogin(LoopbackRequest request)
    {
        Account account = FindAccountLocked(Text(request, LoginKeys.AccountNameParam));
        if (account == null || !PasswordMatches(account, Text(request, LoginKeys.PasswordParam)))
            return LoopbackReply.Result(WrongPassword);
        return Ok(new Dictionary<string, object>());
    }

    private LoopbackReply Register(LoopbackRequest request)
    {
        string name = Text(request, LoginKeys.AccountNameParam);
        string password = Text(request, LoginKeys.PasswordParam);
        if (string.IsNullOrEmpty(name) || string.IsNullOrEmpty(password))
            return LoopbackReply.Result(WrongPassword);
        if (m_Accounts.ContainsKey(name))
            return LoopbackReply.Result(AccountTaken);
        NewAccount(name, password, null);
        return Ok(new Dictionary<string, object>());
    }

    // One guest account per device, the same one each time it logs in.
    private LoopbackReply GuestLogin(LoopbackRequest request)
    {
        string device = Text(request, LoginKeys.DeviceIdParam) ?? string.Empty;
        Account account = GuestOf(device);
        if (account == null && device.Length > 0)
            account = TakeOverPrepared(device);
        if (account == null)
        {
            long number = m_NextGuest++;
            account = NewAccount("guest" + Number(number), null, device);
            account.guestNumber = number;
        }
        Dictionary<string, object> answer = new Dictionary<string, object>();
        answer[LoginKeys.GuestNumberKey] = Number(account.guestNumber);
        answer[LoginKeys.AccountKey] = account.name;
        answer[LoginKeys.BoundKey] = account.boundTo != null ? "true" : "false";
        answer[LoginKeys.BoundAccountNameKey] = account.boundTo ?? string.Empty;
        return Ok(answer);
    }

    // The one server, at the address the client reached this one by; the
    // account is the one named, or the guest of the device.
    private LoopbackReply ServerList(LoopbackRequest request)
    {
        Account account = FindAccountLocked(Text(request, LoginKeys.AccountParam)) ??
                          GuestOf(Text(request, LoginKeys.DeviceIdParam));
        if (account == null)
            return LoopbackReply.Result(WrongIdentity);
        Dictionary<string, object> server = new Dictionary<string, object>();
        server[LoginKeys.ServerIdKey] = Number(ServerId);
        server[LoginKeys.ServerNameKey] = ServerName;
        server[LoginKeys.AddressKey] = Host(request);
        server[LoginKeys.StateKey] = "0";
        server[LoginKeys.ServerMessageKey] = string.Empty;
        Dictionary<string, object> answer = new Dictionary<string, object>();
        answer[LoginKeys.ServerListKey] = new List<object> { server };
        answer[LoginKeys.AccountKey] = account.rawId;
        answer[LoginKeys.StateKey] = "0";
        answer[LoginKeys.NoticeKey] = string.Empty;
        return Ok(answer);
    }

    private LoopbackReply EnterServer(LoopbackRequest request)
    {
        if (ByLoginReply(request) == null)
            return LoopbackReply.Result(WrongIdentity);
        Dictionary<string, object> answer = new Dictionary<string, object>();
        answer[LoginKeys.RoleKey] = ByLoginReply(request).hasRole ? "0" : "1";
        return Ok(answer);
    }

    // The random names of both roles, to anyone entering the server.
    private LoopbackReply NameLists(LoopbackRequest request)
    {
        if (ByLoginReply(request) == null && SessionAccountLocked(request) == null)
            return LoopbackReply.Result(WrongIdentity);
        Dictionary<string, object> answer = new Dictionary<string, object>();
        answer[RewardCenterManager.FirstTextsKey] = new List<object>(SampleGameContent.FirstRoleNames);
        answer[RewardCenterManager.SecondTextsKey] = new List<object>(SampleGameContent.SecondRoleNames);
        return Ok(answer);
    }

    // The role of an account that has none: a name of at most the rule's
    // length without control characters, which no other player has, and
    // one of the two roles. The name is kept as the text it is.
    private LoopbackReply RoleCreate(LoopbackRequest request)
    {
        Account account = ByLoginReply(request);
        if (account == null)
            return LoopbackReply.Result(WrongIdentity);
        if (account.hasRole)
            return LoopbackReply.Result(AlreadyClaimed);
        string name = (Text(request, RoleCreateWindow.NameParam) ?? string.Empty).Trim();
        int index;
        if (!int.TryParse(Text(request, RoleCreateWindow.RoleIndexParam), NumberStyles.Integer, CultureInfo.InvariantCulture,
                          out index) || !IsPlayerName(name) || index < 0 || index > 1)
            return LoopbackReply.Result(NameRefused);
        foreach (Account other in m_Accounts.Values)
        {
            if (other != account && other.hasRole && string.Equals(other.player.name, name, StringComparison.Ordinal))
                return LoopbackReply.Result(NameTaken);
        }
        account.player.name = name;
        account.player.roleIndex = index;
        LeadWithRoleHero(account.player, SampleGameContent.RoleLeadHeroes[index]);
        account.hasRole = true;
        Notify();
        return Ok(new Dictionary<string, object>());
    }

    // The chosen role's hero leads: it changes places with the lead, so
    // the lineup still holds the three starting heroes (a player who chose
    // the sorceress led the knight).
    private static void LeadWithRoleHero(PlayerState player, int roleHero)
    {
        long lead = BaseItemData.FirstLeadId;
        int leading;
        if (!player.heroes.TryGetValue(lead, out leading) || leading == roleHero)
            return;
        long other = 0;
        foreach (KeyValuePair<long, int> hero in player.heroes)
        {
            if (hero.Value == roleHero)
                other = hero.Key;
        }
        if (other == 0)
            return;
        player.heroes[other] = leading;
        player.heroes[lead] = roleHero;
    }

    private static bool IsPlayerName(string name)
    {
        if (name.Length == 0 || TextValidator.WeightedLength(name) > SampleGameContent.PlayerNameMaximum)
            return false;
        foreach (char c in name)
        {
            if (char.IsControl(c) || char.IsSurrogate(c))
                return false;
        }
        return true;
    }

    // A new session for the account of the login reply; the one before it
    // is ended.
    private LoopbackReply PlayerData(LoopbackRequest request)
    {
        Account account = ByLoginReply(request);
        if (account == null || Text(request, LoginKeys.ServerIdKey) != Number(ServerId))
            return LoopbackReply.Result(WrongIdentity);
        string ended;
        if (m_SessionOf.TryGetValue(account, out ended))
            m_Sessions.Remove(ended);
        string key = NewSessionKey();
        m_Sessions[key] = account;
        m_SessionOf[account] = key;
        m_LastLogin = account.name;
        Notify();
        Dictionary<string, object> answer = PlayerDataOf(account.player);
        answer[LoginKeys.SessionKey] = key;
        answer[LoginKeys.ServerTimeKey] = Number(Now());
        return Ok(answer);
    }

    // The answer of a request that needs a live session.
    private LoopbackReply WithSession(LoopbackRequest request, Func<Account, LoopbackReply> answer)
    {
        Account account = SessionAccountLocked(request);
        return account != null ? answer(account) : LoopbackReply.Result(UnknownSession);
    }

    private Account SessionAccountLocked(LoopbackRequest request)
    {
        return SessionAccountOf(Text(request, NetProtocol.ConnectionModeKey));
    }

    public Account SessionAccount(string key)
    {
        lock (m_Lock)
            return SessionAccountOf(key);
    }

    private Account SessionAccountOf(string key)
    {
        Account account;
        return key != null && m_Sessions.TryGetValue(key, out account) ? Reached(account) : null;
    }

    // ---- The campaign.

    private LoopbackReply CampaignInfo(Account account)
    {
        Dictionary<string, object> answer = new Dictionary<string, object>();
        AddCampaign(answer, account.player);
        return Ok(answer);
    }

    // A won fight of an open stage clears it at the tier (the best tier
    // stays), opens the next stage, pays the stage's gold and experience as
    // the tier's row shows them, its item times the tier, and costs its
    // stamina; a lost one costs nothing and changes nothing. A tier opens
    // once the tier below it is won.
    private LoopbackReply StageBattle(Account account)
    {
        PlayerState player = account.player;
        LoopbackRequest request = m_Current;
        int stage = Int(request, CampaignKeys.StageParam);
        int tier = Math.Max(1, Math.Min(SampleGameContent.StarsPerStage, Int(request, CampaignKeys.GradeParam)));
        int index = SampleGameContent.StageIndex(stage);
        if (index < 0 || !player.stages.ContainsKey(stage) || tier > player.stages[stage] + 1)
            return LoopbackReply.Result(StageNotOpen);
        int left;
        if (player.attempts.TryGetValue(stage, out left) && left <= 0)
            return LoopbackReply.Result(StageNotOpen);
        if (!IsTrue(request.Data(CampaignKeys.WonParam)))
            return Ok(new Dictionary<string, object>());
        if (player.stamina < SampleGameContent.StageStamina)
            return LoopbackReply.Result(NotEnoughStamina);

        player.stamina -= SampleGameContent.StageStamina;
        player.attempts[stage] = (player.attempts.TryGetValue(stage, out left) ? left : SampleGameContent.DailyAttempts) - 1;
        bool firstWin = player.stages[stage] == 0;
        player.stages[stage] = Math.Max(player.stages[stage], tier);
        int gold = TierPay(SampleGameContent.StageGold(index), tier);
        int experience = TierPay(SampleGameContent.StageExperience(index), tier);
        int item = SampleGameContent.StageRewardItem(index);
        player.coins += gold;
        player.experience += experience;
        int levels = RaiseLevelAndPay(player);
        Give(player, "stage " + Number(stage), item, tier);
        player.rewards.Add("stage " + Number(stage) + " coins x" + Number(gold));

        Dictionary<string, object> answer = new Dictionary<string, object>();
        answer[CampaignKeys.ResultStage] = StageEntry(player, stage);
        int next = SampleGameContent.NextStage(stage);
        if (next != 0)
        {
            if (!player.stages.ContainsKey(next))
                player.stages[next] = 0;
            answer[CampaignKeys.NextStage] = StageEntry(player, next);
            // The act's last win opens the next act (the first one also
            // unlocks the act's package).
            if (SampleGameContent.ActOf(next) != SampleGameContent.ActOf(stage))
            {
                answer[CampaignKeys.SecondAct] = ActEntry(player, SampleGameContent.ActOf(next));
                if (firstWin)
                    UnlockActPackage(player, SampleGameContent.ActOf(stage), answer);
            }
        }
        answer[CampaignKeys.Act] = ActEntry(player, SampleGameContent.ActOf(stage));
        // The lead hero's experience changed with the player's.
        answer[CampaignKeys.Hero] = HeroEntry(player, BaseItemData.FirstLeadId);
        answer[CampaignKeys.StageCounter] = Number(Count(player, ClearsCount));
        answer[CampaignKeys.Goods] = new List<object> { Goods(item, tier) };
        Notify();
        // The currencies, the stamina and the item's count pushed, so that
        // the header shows what the win paid; the level, so that a win that
        // raised it opens the level-up.
        return Ok(PushLevel(PushCounts(PushValues(answer, player), player, item), player, levels));
    }

    // The act's chest of the stars asked for, once, when the player has them.
    private LoopbackReply ChestClaim(Account account)
    {
        PlayerState player = account.player;
        int act = Int(m_Current, CampaignKeys.ActParam);
        int stars = Int(m_Current, CampaignKeys.StarsParam);
        if (Array.IndexOf(SampleGameContent.Acts, act) < 0 || stars != SampleGameContent.ChestStars)
            return LoopbackReply.Result(StageNotOpen);
        string chest = Number(act) + ":" + Number(stars);
        if (player.chestsClaimed.Contains(chest))
            return LoopbackReply.Result(AlreadyClaimed);
        if (ActStars(player, act) < stars)
            return LoopbackReply.Result(NotEnoughStars);
        player.chestsClaimed.Add(chest);
        int reward = SampleGameContent.ChestRewardOf(act);
        int count = SampleGameContent.ChestRewardCountOf(act);
        Give(player, "chest " + chest, reward, count);
        Dictionary<string, object> answer = new Dictionary<string, object>();
        answer[CampaignKeys.Act] = ActEntry(player, act);
        answer[CampaignKeys.Goods] = new List<object> { Goods(reward, count) };
        Notify();
        return Ok(PushCounts(answer, player, reward));
    }

    // The stars earned on the act's stages.
    private static int ActStars(PlayerState player, int act)
    {
        int stars = 0;
        foreach (int stage in SampleGameContent.ActStages(act))
        {
            int tier;
            if (player.stages.TryGetValue(stage, out tier))
                stars += tier;
        }
        return stars;
    }

    // A level reward once, when the player's level reaches it; the answer
    // names every level reward claimed, as the welfare step does.
    private LoopbackReply LevelRewardClaim(Account account)
    {
        PlayerState player = account.player;
        int claim = Int(m_Current, LevelRewardWindow.RewardKey);
        SampleGameContent.LevelReward reward =
            Array.Find(SampleGameContent.LevelRewards, candidate => candidate.claimValue == claim);
        if (reward == null || player.level < reward.level)
            return LoopbackReply.Result(SampleGameContent.LevelTooLowResult);
        if (player.levelRewardsClaimed.Contains(claim))
            return LoopbackReply.Result(AlreadyClaimed);
        player.levelRewardsClaimed.Add(claim);
        Give(player, "level reward " + Number(claim), reward.goods, reward.count);
        Notify();
        return Ok(PushCounts(WelfareOf(player), player, reward.goods));
    }

    // The timed gifts in their chain's order only; the countdown between
    // them runs on the device.
    private LoopbackReply TimedGiftClaim(Account account)
    {
        PlayerState player = account.player;
        int gifts = SampleGameContent.TimedGifts.GetLength(0);
        if (player.timedGiftsClaimed >= gifts)
            return LoopbackReply.Result(AlreadyClaimed);
        int gift = SampleGameContent.TimedGifts[player.timedGiftsClaimed, 0];
        if (Int(m_Current, TimedGiftWindow.GiftKey) != gift)
            return LoopbackReply.Result(StageNotOpen);
        int goods = SampleGameContent.TimedGifts[player.timedGiftsClaimed, 2];
        Give(player, "timed gift " + Number(gift), goods, SampleGameContent.TimedGifts[player.timedGiftsClaimed, 3]);
        player.timedGiftsClaimed++;
        Notify();
        return Ok(PushCounts(WelfareOf(player), player, goods));
    }

    // A count reward once, when the player has cleared as many stages as
    // it needs.
    private LoopbackReply CountRewardClaim(Account account)
    {
        PlayerState player = account.player;
        int claim = Int(m_Current, CountRewardWindow.RewardKey);
        int row = -1;
        for (int i = 0; i < SampleGameContent.CountRewards.GetLength(0); i++)
        {
            if (SampleGameContent.CountRewards[i, 0] == claim)
                row = i;
        }
        if (row < 0 || ClearedStages(player) < SampleGameContent.CountRewards[row, 1])
            return LoopbackReply.Result(SampleGameContent.CountTooLowResult);
        if (!player.countRewardsClaimed.Add(claim))
            return LoopbackReply.Result(AlreadyClaimed);
        Give(player, "count reward " + Number(claim), SampleGameContent.CountRewards[row, 2],
             SampleGameContent.CountRewards[row, 3]);
        Notify();
        return Ok(PushCounts(WelfareOf(player), player, SampleGameContent.CountRewards[row, 2]));
    }

    // A progress tier of the player's group once, when the stars earned
    // reach what it needs.
    private LoopbackReply ProgressRewardClaim(Account account)
    {
        PlayerState player = account.player;
        int claim = Int(m_Current, WelfareProgressRewardWindow.RewardKey);
        int row = -1;
        for (int i = 0; i < SampleGameContent.ProgressTiers.GetLength(0); i++)
        {
            if (SampleGameContent.ProgressTiers[i, 0] == claim &&
                SampleGameContent.ProgressTiers[i, 1] == SampleGameContent.FirstProgressGroup)
                row = i;
        }
        if (row < 0 || StarsEarned(player) < SampleGameContent.ProgressTiers[row, 2])
            return LoopbackReply.Result(SampleGameContent.ProgressTooLowResult);
        if (!player.progressTiersClaimed.Add(claim))
            return LoopbackReply.Result(AlreadyClaimed);
        Give(player, "progress tier " + Number(claim), SampleGameContent.ProgressTiers[row, 4],
             SampleGameContent.ProgressTiers[row, 5]);
        Notify();
        return Ok(PushCounts(WelfareOf(player), player, SampleGameContent.ProgressTiers[row, 4]));
    }

    // The tasks count what the player did: stages cleared, stars earned and
    // level rewards claimed; a finished task gives its points.
    private static int TaskCount(PlayerState player, int task)
    {
        switch (task)
        {
            case 0:
                return ClearedStages(player);
            case 1:
                return StarsEarned(player);
            default:
                return player.levelRewardsClaimed.Count;
        }
    }

    private static int TaskPoints(PlayerState player)
    {
        int points = 0;
        for (int i = 0; i < SampleGameContent.Tasks.Length; i++)
        {
            if (TaskCount(player, i) >= SampleGameContent.Tasks[i].target)
                points += SampleGameContent.Tasks[i].points;
        }
        return points;
    }

    private static List<object> TaskTiersClaimed(PlayerState player)
    {
        List<object> ids = new List<object>();
        foreach (int claim in player.taskTiersClaimed)
            ids.Add(Number(claim));
        return ids;
    }

    private static Dictionary<string, object> TaskStateOf(PlayerState player)
    {
        List<object> tasks = new List<object>();
        for (int i = 0; i < SampleGameContent.Tasks.Length; i++)
            tasks.Add(new Dictionary<string, object>
            {
                { TaskProgressEntry.ConfigKey, Number(SampleGameContent.Tasks[i].id) },
                { PlayerDataKeys.ShardCount, Number(TaskCount(player, i)) },
            });
        return new Dictionary<string, object>
        {
            { FeatureManager516.StateKey, new Dictionary<string, object>
                { { TaskProgressInfo.ProgressKey, Number(TaskPoints(player)) }, { TaskProgressInfo.TaskListKey, tasks },
                  { TaskProgressInfo.ClaimedKey, TaskTiersClaimed(player) } } },
        };
    }

    // A task tier once, when the task points reach what it needs; the
    // answer names the tiers claimed and the goods given.
    private LoopbackReply TaskClaim(Account account)
    {
        PlayerState player = account.player;
        int claim = Int(m_Current, FeatureManager516.IdKey);
        int row = -1;
        for (int i = 0; i < SampleGameContent.TaskTiers.GetLength(0); i++)
        {
            if (SampleGameContent.TaskTiers[i, 0] == claim)
                row = i;
        }
        if (row < 0 || TaskPoints(player) < SampleGameContent.TaskTiers[row, 1])
            return LoopbackReply.Result(SampleGameContent.TaskProgressTooLowResult);
        if (!player.taskTiersClaimed.Add(claim))
            return LoopbackReply.Result(AlreadyClaimed);
        int item = SampleGameContent.TaskTiers[row, 2];
        int count = SampleGameContent.TaskTiers[row, 3];
        Give(player, "task tier " + Number(claim), item, count);
        Notify();
        return Ok(PushCounts(new Dictionary<string, object>
        {
            { TaskProgressInfo.ClaimedKey, TaskTiersClaimed(player) },
            { GoodsLists.RewardListKey, new List<object> { Goods(item, count) } },
        }, player, item));
    }

    private static int StarsEarned(PlayerState player)
    {
        int stars = 0;
        foreach (int tier in player.stages.Values)
            stars += tier;
        return stars;
    }

    private static int ClearedStages(PlayerState player)
    {
        int cleared = 0;
        foreach (int tier in player.stages.Values)
        {
            if (tier > 0)
                cleared++;
        }
        return cleared;
    }

    // The level rewards claimed, the count rewards' count and claims, the
    // progress tiers' stars, group and claims, and the last timed gift
    // claimed (0: none).
    private static Dictionary<string, object> WelfareOf(PlayerState player)
    {
        List<object> ids = new List<object>();
        foreach (int claim in player.levelRewardsClaimed)
            ids.Add(Number(claim));
        List<object> countIds = new List<object>();
        foreach (int claim in player.countRewardsClaimed)
            countIds.Add(Number(claim));
        List<object> tierIds = new List<object>();
        foreach (int claim in player.progressTiersClaimed)
            tierIds.Add(Number(claim));
        int lastGift = player.timedGiftsClaimed > 0 ? SampleGameContent.TimedGifts[player.timedGiftsClaimed - 1, 0] : 0;
        return new Dictionary<string, object>
        {
            { WelfareKeys.OpenKinds, OpenWelfareKinds() },
            { WelfareKeys.TimedOffer, TimedOfferOf() },
            { WelfareKeys.SectionB, new Dictionary<string, object> { { WelfareKeys.IdList, ids } } },
            { WelfareKeys.Timer, new Dictionary<string, object> { { WelfareKeys.TimerConfig, Number(lastGift) } } },
            { WelfareKeys.SectionA, new Dictionary<string, object>
                { { WelfareKeys.RequiredCount, Number(ClearedStages(player)) }, { WelfareKeys.IdList, countIds } } },
            { WelfareKeys.SectionC, new Dictionary<string, object>
                { { WelfareKeys.RequiredCount, Number(StarsEarned(player)) },
                  { WelfareKeys.ExtraValue, Number(SampleGameContent.FirstProgressGroup) },
                  { WelfareKeys.IdList, tierIds } } },
        };
    }

    private static readonly int WelfareStepCode = EnterStepCode(WelfareKeys.Request);
    private static readonly int SkinDataStepCode = EnterStepCode(HeroSkinManager.SkinDataRequest);

    private static int EnterStepCode(string name)
    {
        foreach (KeyValuePair<string, int> step in SampleGameContent.EnterSteps())
        {
            if (step.Key == name)
                return step.Value;
        }
        return -1;
    }

    // The player's messages: a notice from the server itself, and a letter
    // from the first player of the world whose gift waits in the reward
    // centre. An update answers the entry as it stands.
    private static List<object> MessagesOf(PlayerState player)
    {
        return new List<object>
        {
            MessageEntry(1, 3, 0, SampleGameContent.WelcomeNotice),
            Letter(MessageEntry(2, 1, 0, SampleGameContent.LetterText), SampleGameContent.Residents[SampleGameContent.LetterFrom]),
        };
    }

    private static Dictionary<string, object> Letter(Dictionary<string, object> entry, SampleGameContent.Resident sender)
    {
        entry[EntryItemData.Number2Key] = SampleGameContent.LetterSubtype;
        entry[EntryItemData.Text2Key] = sender.name;
        entry[EntryItemData.Text3Key] = sender.account;
        return entry;
    }

    private static Dictionary<string, object> MessageEntry(long id, int type, long target, string text)
    {
        return new Dictionary<string, object>
        {
            { EntryItemData.IdKey, id }, { EntryItemData.TypeKey, type }, { EntryItemData.Long1Key, ServerTime },
            { EntryItemData.Number1Key, 0 }, { EntryItemData.Number2Key, 0 }, { EntryItemData.TargetIdKey, target },
            { EntryItemData.Text1Key, text }, { EntryItemData.Text2Key, string.Empty }, { EntryItemData.Text3Key, string.Empty },
            { EntryItemData.Text4Key, string.Empty },
        };
    }

    private LoopbackReply MessageList(Account account)
    {
        Dictionary<string, object> section = new Dictionary<string, object>
        {
            { FeatureManager347.ListKey, MessagesOf(account.player) },
        };
        return Ok(new Dictionary<string, object> { { FeatureManager347.ContainerKey, section } });
    }

    private LoopbackReply MessageUpdate(Account account)
    {
        long id = LongParam(EntryItemData.IdKey);
        foreach (Dictionary<string, object> entry in MessagesOf(account.player))
        {
            if ((long)entry[EntryItemData.IdKey] == id)
                return Ok(new Dictionary<string, object> { { FeatureManager347.EntryKey, entry } });
        }
        return LoopbackReply.Result(UnknownThingResult);
    }

    // The levels the player's experience has reached, as the level table
    // counts them, up to its last.
    private static void RaiseLevel(PlayerState player)
    {
        while (player.level < SampleGameContent.PlayerLevels &&
               player.experience >= SampleGameContent.PlayerLevelEnd(player.level))
            player.level++;
    }

    public static int Stars(PlayerState player)
    {
        int stars = 0;
        foreach (int tier in player.stages.Values)
            stars += tier;
        return stars;
    }

    // ---- The player data.

    private Account NewAccount(string name, string password, string device)
    {
        Account account = new Account();
        account.name = name;
        SetPassword(account, password);
        account.deviceId = device;
        account.rawId = "r" + Number(m_NextRawId++);
        account.player = NewPlayer(name);
        m_Accounts[name] = account;
        IndexAccount(account);
        Notify();
        return account;
    }

    // Three heroes, the first the lead, all three in the lineup; the act's
    // first stage open.
    private static PlayerState NewPlayer(string name)
    {
        PlayerState player = new PlayerState();
        player.name = name;
        // The experience is the whole amount earned: a player of a level
        // has at least what the levels before it took.
        player.experience = SampleGameContent.PlayerLevelEnd(player.level - 1);
        long id = BaseItemData.FirstLeadId;
        foreach (int hero in SampleGameContent.StartingHeroes)
        {
            player.heroes[id] = hero;
            player.lineup.Add(id);
            // The lineup starts as strong as the lead.
            if (!BaseItemData.IsLeadId(id))
                SetHeroLevel(player, id, player.level);
            id = id == BaseItemData.FirstLeadId ? 20001 : id + 1;
        }
        player.stages[SampleGameContent.FirstActStages[0]] = 0;
        MeetGreatSoldiers(player);
        MeetPets(player);
        SetTalismanPieces(player);
        FillRewardCentre(player);
        return player;
    }

    public Dictionary<string, object> PlayerDataOf(PlayerState player)
    {
        Dictionary<string, object> heroes = new Dictionary<string, object>();
        foreach (KeyValuePair<long, int> hero in player.heroes)
            heroes[Number(hero.Key)] = HeroEntry(player, hero.Key);
        Dictionary<string, object> block = new Dictionary<string, object>();
        block[LoginKeys.PlayerNameKey] = player.name;
        block[LoginKeys.PlayerLevelKey] = Number(player.level);
        block[LoginKeys.PlayerIconKey] = "1";
        block[LoginKeys.PlayerLegionKey] = "0";
        block[LoginKeys.PlayerVipKey] = Number(player.vipLevel);
        block[PlayerDataKeys.HeroTable] = heroes;
        block[PlayerDataKeys.ShardList] = ShardsOf(player);
        block[PlayerDataKeys.HeroCapacity] = Number(player.heroRoom);

        Dictionary<string, object> answer = new Dictionary<string, object>();
        answer[LoginKeys.PlayerKey] = block;
        List<object> lineup = new List<object>();
        foreach (long id in player.lineup)
            lineup.Add(Number(id));
        answer[FeatureManager517.LineupSectionKey] =
            new Dictionary<string, object> { { FeatureManager517.LineupKey, FormationList(player) } };
        answer[FeatureManager517.RosterSectionKey] =
            new Dictionary<string, object> { { FeatureManager517.RosterKey, new List<object>(lineup) } };
        AddCampaign(answer, player);
        answer[FeatureManager479.SectionKey] = PetsOf(player);
        answer[OfferKeys.Section] = LoopbackLimitPackages.LoginSection(ServerTime);
        answer[FeatureManager420.LoginKey] = new Dictionary<string, object>
        {
            { FeatureManager420.FinishedKey, "true" },
            { FeatureManager420.GroupKey, Number(FeatureManager420.FirstGroup) },
            { FeatureManager420.StepKey, FeatureManager420.EndMarker },
            { FeatureManager420.ServerValueKey, Number(ServerManager.TutorialDoneProgress) },
        };
        AddHiddenLevelSwitch((Dictionary<string, object>)answer[FeatureManager420.LoginKey], player);
        List<object> props = new List<object>();
        foreach (KeyValuePair<int, int> item in player.items)
            props.Add(new Dictionary<string, object> { { BagKeys.Count, Number(item.Value) }, { BagKeys.ConfigId, Number(item.Key) } });
        answer[BagKeys.PropsSection] = new Dictionary<string, object> { { BagKeys.PropsList, props }, { BagKeys.Capacity, "100" } };
        answer[BagKeys.TreasureSection] =
            new Dictionary<string, object> { { BagKeys.TreasureTable, new Dictionary<string, object>() }, { BagKeys.Capacity, "100" } };
        // No equipment yet, with the new account's room for it: a fight asks
        // whether the equipment its reward may bring has room.
        answer[EquipLoginKeys.Section] = new Dictionary<string, object>
        {
            { EquipLoginKeys.EquipTable, new Dictionary<string, object>() },
            { EquipLoginKeys.ShardList, new List<object>() },
            { EquipLoginKeys.EquipCapacity, Number(EquipManager.BaseEquipCapacity) },
            { EquipLoginKeys.ShardCapacity, Number(EquipManager.BaseShardCapacity) },
        };
        answer[GreatSoldierKeys.Section] = GreatSoldiersOf(player);
        AddValues(answer, player);
        AddFeatureSections(answer, player);
        return answer;
    }

    // A hero as the player data and the answers that change one carry it.
    public static Dictionary<string, object> HeroEntry(PlayerState player, long id)
    {
        Dictionary<string, object> entry = new Dictionary<string, object>();
        entry[PlayerDataKeys.UnitId] = Number(id);
        entry[PlayerDataKeys.UnitLevel] = Number(HeroLevelOf(player, id));
        entry[PlayerDataKeys.UnitAdvance] = Number(AdvanceOf(player, id));
        entry[PlayerDataKeys.UnitExp] = Number(HeroExperienceOf(player, id));
        entry[PlayerDataKeys.UnitPrototypeId] = Number(player.heroes[id]);
        entry[PlayerDataKeys.UnitIdTable] = WornTable(player, id);
        return entry;
    }

    // The stamina and the currencies, as the reward centre reads them.
    private static void AddValues(Dictionary<string, object> answer, PlayerState player)
    {
        answer[RewardCenterManager.ResourceBlock] = new Dictionary<string, object>
        {
            { RewardCenterManager.FirstAmountKey, Number(player.stamina) },
            { RewardCenterManager.FirstCapKey, Number(SampleGameContent.StartingStamina) },
            { RewardCenterManager.SecondAmountKey, Number(Energy(player)) },
            { RewardCenterManager.SecondCapKey, Number(EnergyCap) },
            { RewardCenterManager.FirstLastTimeKey, Number(ServerTime) },
            { RewardCenterManager.SecondLastTimeKey, Number(ServerTime) },
        };
        Dictionary<string, object> values = new Dictionary<string, object>();
        long[] amounts = { player.premium, player.experienceStock, 0, player.coins, Count(player, ArenaPointsCount) };
        for (int i = 0; i < RewardCenterManager.ValueKeys.Length; i++)
            values[RewardCenterManager.ValueKeys[i]] = Number(amounts[i]);
        answer[RewardCenterManager.ValuesBlock] = values;
    }

    private static void AddCampaign(Dictionary<string, object> answer, PlayerState player)
    {
        // The acts the player has reached: those with a stage open.
        List<object> acts = new List<object>();
        foreach (int act in SampleGameContent.Acts)
        {
            if (player.stages.ContainsKey(SampleGameContent.ActStages(act)[0]))
                acts.Add(ActEntry(player, act));
        }
        answer[CampaignKeys.ActSection] = new Dictionary<string, object> { { CampaignKeys.ActList, acts } };
        Dictionary<string, object> stages = new Dictionary<string, object>();
        foreach (int stage in player.stages.Keys)
            stages[Number(stage)] = StageEntry(player, stage);
        answer[CampaignKeys.StageSection] = new Dictionary<string, object>
        {
            { CampaignKeys.StageCounter, "0" },
            { CampaignKeys.StageLimit, "0" },
            { CampaignKeys.StageTime, "0" },
            { CampaignKeys.StageTable, stages },
        };
        answer[CampaignKeys.EliteSection] = EliteSectionOf(player);
        answer[CampaignKeys.DungeonSection] = DungeonSectionOf(player);
    }

    private static Dictionary<string, object> ActEntry(PlayerState player, int act)
    {
        List<object> chests = new List<object>();
        string chest = Number(act) + ":" + Number(SampleGameContent.ChestStars);
        chests.Add(new Dictionary<string, object>
        {
            { CampaignKeys.RewardKey, Number(SampleGameContent.ChestStars) },
            { CampaignKeys.RewardState, player.chestsClaimed.Contains(chest) ? "1" : "0" },
        });
        return new Dictionary<string, object>
        {
            { CampaignKeys.Id, Number(act) },
            { CampaignKeys.Progress, Number(ActStars(player, act)) },
            { CampaignKeys.RewardList, chests },
        };
    }

    private static Dictionary<string, object> StageEntry(PlayerState player, int stage)
    {
        int left;
        return new Dictionary<string, object>
        {
            { CampaignKeys.Id, Number(stage) },
            { CampaignKeys.Grade, Number(player.stages[stage]) },
            { CampaignKeys.Remaining,
              Number(player.attempts.TryGetValue(stage, out left) ? left : SampleGameContent.DailyAttempts) },
        };
    }

    private static Dictionary<string, object> Goods(int item, int count)
    {
        return new Dictionary<string, object> { { GoodsBean.ConfigIdKey, Number(item) }, { GoodsBean.CountKey, Number(count) } };
    }

    private static void Give(PlayerState player, string what, int item, int count)
    {
        int held;
        player.items[item] = (player.items.TryGetValue(item, out held) ? held : 0) + count;
        player.rewards.Add(what + " " + Number(item) + "x" + Number(count));
    }

    // ---- Helpers.

    // The request being answered (the answers run under the lock, one at a time).
    private LoopbackRequest m_Current;

    private Account FindAccountLocked(string name)
    {
        Account account;
        return name != null && m_Accounts.TryGetValue(name, out account) ? Reached(account) : null;
    }

    // The first account made for the device.
    private Account GuestOf(string device)
    {
        Account account;
        return !string.IsNullOrEmpty(device) && m_GuestsByDevice.TryGetValue(device, out account) ? Reached(account) : null;
    }

    // A new account (made or loaded) in the indexes and the description.
    private void IndexAccount(Account account)
    {
        m_AccountsByRawId[account.rawId] = account;
        if (!string.IsNullOrEmpty(account.deviceId) && !m_GuestsByDevice.ContainsKey(account.deviceId))
            m_GuestsByDevice[account.deviceId] = account;
        foreach (string order in account.player.orders.Keys)
            if (!m_AccountsByOrder.ContainsKey(order))
                m_AccountsByOrder[order] = account;
        m_DescriptionIndex[account] = m_AccountOrder.Count;
        m_AccountOrder.Add(account);
        m_Descriptions.Add(null);
        m_Reached.Add(account);
    }

    // An account an answer may change: described again next time.
    private Account Reached(Account account)
    {
        m_Reached.Add(account);
        return account;
    }

    private Account ByLoginReply(LoopbackRequest request)
    {
        string reply = Text(request, NetProtocol.LoginReplyKey);
        string prefix = Number(ServerId) + "_";
        if (reply == null || !reply.StartsWith(prefix, StringComparison.Ordinal))
            return null;
        Account account;
        return m_AccountsByRawId.TryGetValue(reply.Substring(prefix.Length), out account) ? Reached(account) : null;
    }

    private string NewSessionKey()
    {
        byte[] bytes = new byte[16];
        m_Random.GetBytes(bytes);
        StringBuilder key = new StringBuilder(32);
        foreach (byte b in bytes)
            key.Append(b.ToString("x2", CultureInfo.InvariantCulture));
        return key.ToString();
    }

    private void Notify()
    {
        if (Changed != null)
            Changed(this);
    }

    private static LoopbackReply Ok(Dictionary<string, object> answer)
    {
        answer[NetProtocol.ResultKey] = 0;
        return LoopbackReply.Json(JsonCodec.Serialize(answer));
    }

    private static string Host(LoopbackRequest request)
    {
        foreach (KeyValuePair<string, string> header in request.headers)
        {
            if (string.Equals(header.Key, "Host", StringComparison.OrdinalIgnoreCase))
                return header.Value.Trim();
        }
        return "127.0.0.1";
    }

    private static bool IsTrue(object value)
    {
        string text = Convert.ToString(value, CultureInfo.InvariantCulture);
        return string.Equals(text, "true", StringComparison.OrdinalIgnoreCase) || text == "1";
    }

    private static string Text(LoopbackRequest request, string key)
    {
        object value = request.Data(key);
        return value != null ? Convert.ToString(value, CultureInfo.InvariantCulture) : null;
    }

    private static int Int(LoopbackRequest request, string key)
    {
        int value;
        return int.TryParse(Text(request, key), NumberStyles.Integer, CultureInfo.InvariantCulture, out value) ? value : 0;
    }

    public static string Number(long value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }
}
