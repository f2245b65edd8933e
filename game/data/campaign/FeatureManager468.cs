using System;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The player's campaign: acts and their stages, the elite dungeons and the
// scored dungeons, loaded from the login data and kept current by the battle,
// sweep and list answers. It sends the battle results the campaign scenes
// report, remembers the selected stage and three map points, and keeps the
// elite and dungeon notices in step. Everyone reaches it through the
// ManagerRegistry. Main thread only.
public class FeatureManager468 : BaseObject, ILoginDataHook
{
    public const int DefaultSelectionTag = 10111;
    public const int DefaultStage = 10101;
    public const int DefaultGrade = 1;
    public const int EliteNotice = 14;
    public const int EliteNoticeKey = -1500;
    public const int DungeonNotice = 15;
    public const int DungeonNoticeKey = -1600;
    public const int CampaignListWindow = 22;
    public const int SweepWindow = 142;
    public const int ElitePage = 0;
    public const int DungeonPage = 1;
    public const int PromptLevel = 16;
    public const int PromptText = 30156;
    public const int PromptEventType = 10955;
    public const string MalformedChestText = "Malformed chest answer: ";

    public Dictionary<int, PVEBigItemData> acts;
    public Dictionary<int, PVESmallItemData> stages;
    public List<GoodsBean> stageRewards;
    public List<GoodsBean> stageExtraRewards;
    public List<GoodsBean> eliteRewards;
    public Dictionary<int, PVEEliteItemData> elites;
    public List<GoodsBean> dungeonRewards;
    public Dictionary<int, PVEDungeonItemData> dungeons;
    public PVEMapPointMemory mapMemory;
    public HeroManager heroManager;
    public object manager408;
    public int selectionTag;
    public int selectedStage;
    public int selectedGrade;
    public bool promptPending;
    // The windows and confirm box the campaign opens, and the tutorial
    // progress it reads and stores; tests pass their own.
    public ICampaignWindows windows = CampaignWindows.Shared;
    public ICampaignTutorialProgress tutorial = RegisteredTutorialProgress.Shared;
    public long stageTime;
    public int stageLimit;
    public bool nextActOpened;
    public int selectedElite;
    public int eliteUnlockedUpTo;
    public int selectedDungeon;
    public float dungeonScore;
    public int eliteRemaining;
    public int eliteValue2;
    public int eliteValue3;
    public int stageCounter;
    public bool mapMemoryArmed;
    // The act the stage windows show (written by them).
    public int selectedAct;

    private readonly NotificationHandler[] m_Handlers;
    private readonly string[] m_HandlerNames =
    {
        CampaignKeys.InfoRequest, CampaignKeys.StageBattleRequest, CampaignKeys.SweepRequest,
        CampaignKeys.EliteBattleRequest, CampaignKeys.EliteListRequest, CampaignKeys.DungeonBattleRequest,
        CampaignKeys.DungeonListRequest, CampaignKeys.EliteRefillRequest, CampaignKeys.DungeonRefillRequest,
    };

    public FeatureManager468()
    {
        SetEnabled(true);
        acts = new Dictionary<int, PVEBigItemData>();
        stages = new Dictionary<int, PVESmallItemData>();
        elites = new Dictionary<int, PVEEliteItemData>();
        dungeons = new Dictionary<int, PVEDungeonItemData>();
        stageRewards = new List<GoodsBean>();
        stageExtraRewards = new List<GoodsBean>();
        eliteRewards = new List<GoodsBean>();
        dungeonRewards = new List<GoodsBean>();
        mapMemory = new PVEMapPointMemory();
        mapMemoryArmed = true;
        ResetSelection();
        m_Handlers = new NotificationHandler[]
        {
            Guarded(OnInfo), Guarded(OnStageBattle), Guarded(OnSweep), Guarded(OnEliteBattle),
            Guarded(OnEliteList), Guarded(OnDungeonBattle), Guarded(OnDungeonList), Guarded(OnEliteRefill),
            Guarded(OnDungeonRefill),
        };
    }

    public int EliteRemaining { get { return eliteRemaining; } set { eliteRemaining = value; } }
    public int EliteValue2 { get { return eliteValue2; } set { eliteValue2 = value; } }
    public int EliteValue3 { get { return eliteValue3; } set { eliteValue3 = value; } }
    public int StageCounter { get { return stageCounter; } set { stageCounter = value; } }
    public bool MapMemoryArmed { get { return mapMemoryArmed; } set { mapMemoryArmed = value; } }

    protected override void OnStart()
    {
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        manager408 = null;
        NotificationCenter center = NotificationCenter.Instance;
        for (int i = 0; i < m_Handlers.Length; i++)
            center.AddObserver(m_HandlerNames[i], m_Handlers[i]);
        NotificationRetryStore.BeforeResend += OnBeforeResend;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter center = NotificationCenter.Instance;
        for (int i = 0; i < m_Handlers.Length; i++)
            center.RemoveObserver(m_HandlerNames[i], m_Handlers[i]);
        NotificationRetryStore.BeforeResend -= OnBeforeResend;
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        ApplyLoginData(data);
    }

    public void ApplyLoginData(Dictionary<string, object> data)
    {
        LoadActs(data);
        LoadStages(data);
        LoadElite(data);
        LoadDungeons(data);
        RefreshEliteNotice();
        RefreshDungeonNotice();
    }

    // ---- Loaders: each section is read whole before it replaces the table,
    // so a malformed section keeps what the table held.

    public void LoadActs(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = CampaignKeys.Section(data, CampaignKeys.ActSection);
        List<PVEBigItemData> read = new List<PVEBigItemData>();
        foreach (Dictionary<string, object> entry in CampaignKeys.Entries(section, CampaignKeys.ActList))
            read.Add(PVEBigItemData.Parse(entry));
        acts.Clear();
        foreach (PVEBigItemData act in read)
            acts[act.id] = act;
    }

    public void LoadStages(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = CampaignKeys.Section(data, CampaignKeys.StageSection);
        int counter = CampaignKeys.ReadInt(section, CampaignKeys.StageCounter);
        int limit = CampaignKeys.ReadInt(section, CampaignKeys.StageLimit);
        long time = PlayerDataKeys.ReadLong(section, CampaignKeys.StageTime);
        Dictionary<string, object> table = CampaignKeys.Section(section, CampaignKeys.StageTable);
        List<PVESmallItemData> read = new List<PVESmallItemData>();
        foreach (object value in table.Values)
            read.Add(PVESmallItemData.Parse((Dictionary<string, object>)value, false));
        stageCounter = counter;
        stageLimit = limit;
        stageTime = time;
        stages.Clear();
        foreach (PVESmallItemData stage in read)
            stages[stage.id] = stage;
    }

    public void LoadElite(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = CampaignKeys.Section(data, CampaignKeys.EliteSection);
        List<int> ids = new List<int>();
        foreach (object element in (System.Collections.IList)section[CampaignKeys.EliteList])
            ids.Add(PlayerDataKeys.ParseInt(Convert.ToString(element, CultureInfo.InvariantCulture)));
        int remaining = CampaignKeys.ReadInt(section, CampaignKeys.Remaining);
        int second = CampaignKeys.ReadInt(section, CampaignKeys.SecondCounter);
        int third = CampaignKeys.ReadInt(section, CampaignKeys.ThirdCounter);
        int upTo = CampaignKeys.ReadInt(section, CampaignKeys.UnlockedUpTo);
        elites.Clear();
        foreach (int id in ids)
        {
            PVEEliteItemData elite = PVEEliteItemData.Create(id);
            elites[id] = elite;
            LogUtil.Log("Elite dungeon " + elite);
        }
        eliteRemaining = remaining;
        eliteValue2 = second;
        eliteValue3 = third;
        eliteUnlockedUpTo = upTo;
        Post(CampaignKeys.EliteCountChanged);
    }

    public void LoadDungeons(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = CampaignKeys.Section(data, CampaignKeys.DungeonSection);
        List<PVEDungeonItemData> read = new List<PVEDungeonItemData>();
        foreach (Dictionary<string, object> entry in CampaignKeys.Entries(section, CampaignKeys.DungeonList))
            read.Add(PVEDungeonItemData.Parse(entry));
        dungeons.Clear();
        foreach (PVEDungeonItemData dungeon in read)
            dungeons[dungeon.id] = dungeon;
        Post(CampaignKeys.DungeonsChanged);
    }

    // ---- Requests.

    public void RequestInfo()
    {
        Notification request = new Notification(CampaignKeys.InfoRequest, this, null);
        request.Send(true);
    }

    public void RequestStageBattle(bool won, int waves)
    {
        Notification request = NewRequest(CampaignKeys.StageBattleRequest);
        request.SetParam(CampaignKeys.StageParam, selectedStage);
        request.SetParam(CampaignKeys.GradeParam, selectedGrade);
        request.SetParam(CampaignKeys.WonParam, won);
        request.SetParam(CampaignKeys.WavesParam, waves);
        request.SetParam(Notification.ContextKey, won);
        request.SendWithRetry(true, true, OnBattleAbandoned);
    }

    public void RequestSweep(int count)
    {
        Notification request = NewRequest(CampaignKeys.SweepRequest);
        request.SetParam(CampaignKeys.StageParam, selectedStage);
        request.SetParam(CampaignKeys.GradeParam, selectedGrade);
        request.SetParam(Notification.ContextKey, count);
        request.SendWithRetry(true, true, OnBattleAbandoned);
    }

    public void RequestEliteBattle(bool won, int waves)
    {
        Notification request = NewRequest(CampaignKeys.EliteBattleRequest);
        request.SetParam(CampaignKeys.EliteParam, selectedElite);
        request.SetParam(CampaignKeys.WonParam, won);
        request.SetParam(CampaignKeys.WavesParam, waves);
        request.SendWithRetry(true, true, OnBattleAbandoned);
    }

    public void RequestEliteList()
    {
        NewRequest(CampaignKeys.EliteListRequest).SendWithRetry(true, true, null);
    }

    public void RequestDungeonBattle(bool won, int waves, int score)
    {
        dungeonScore = score;
        Notification request = NewRequest(CampaignKeys.DungeonBattleRequest);
        request.SetParam(CampaignKeys.DungeonParam, selectedDungeon);
        request.SetParam(CampaignKeys.ScoreParam, score);
        request.SetParam(CampaignKeys.WavesParam, waves);
        request.SetParam(CampaignKeys.WonParam, won);
        request.SendWithRetry(true, true, OnBattleAbandoned);
    }

    public void RequestDungeonList()
    {
        NewRequest(CampaignKeys.DungeonListRequest).SendWithRetry(true, true, null);
    }

    // More elite attempts: the answer carries the new remaining count.
    public void SendRefillRequest()
    {
        Notification request = NewRequest(CampaignKeys.EliteRefillRequest);
        request.SetParam(CampaignKeys.RefillParam, true);
        request.SendWithRetry(true, true, null);
    }

    // More attempts of the selected scored dungeon: the answer carries its entry.
    public void SendSpecialRefillRequest()
    {
        Notification request = NewRequest(CampaignKeys.DungeonRefillRequest);
        request.SetParam(CampaignKeys.RefillParam, true);
        // The server sells the entry of one dungeon: the one chosen.
        request.SetParam(CampaignKeys.DungeonParam, selectedDungeon);
        request.SendWithRetry(true, true, null);
    }

    // A star chest of the selected act claimed: the answer carries the act.
    public void SendChestClaim(int stars)
    {
        Notification request = NewRequest(CampaignKeys.ChestClaimRequest);
        request.SetParam(CampaignKeys.ActParam, selectedAct);
        request.SetParam(CampaignKeys.StarsParam, stars);
        request.SendWithRetry(true, true, null);
    }

    // The player declined to send a failed battle result again.
    public void OnBattleAbandoned(object sender, object data)
    {
        NotificationCenter.Instance.PostNotification(CampaignKeys.BattleAbandoned, this, null, false);
    }

    // A stored stage result is sent again only after the campaign state was
    // asked for anew.
    private void OnBeforeResend(Notification request)
    {
        if (request.Name == CampaignKeys.StageBattleRequest)
            RequestInfo();
    }

    // ---- Answers. Each battle result's answer, once handled, gives the
    // battle that reported it the go-ahead to play.

    public void OnInfo(Notification response)
    {
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        LoadActs(data);
        LoadStages(data);
        LoadElite(data);
    }

    public void OnStageBattle(Notification response)
    {
        stageRewards.Clear();
        stageExtraRewards.Clear();
        if (!ContextBool(response))
        {
            LogUtil.Log("Stage battle lost: no campaign record changes");
        }
        else
        {
            Dictionary<string, object> d = (Dictionary<string, object>)response.Data;
            object value;
            if (d.TryGetValue(CampaignKeys.ResultStage, out value))
                SetStage(PVESmallItemData.Parse((Dictionary<string, object>)value, false));
            if (d.TryGetValue(CampaignKeys.NextStage, out value))
                SetStage(PVESmallItemData.Parse((Dictionary<string, object>)value, true));
            if (d.TryGetValue(CampaignKeys.Act, out value))
            {
                PVEBigItemData act = PVEBigItemData.Parse((Dictionary<string, object>)value);
                SetAct(act.id, act);
            }
            nextActOpened = false;
            if (d.TryGetValue(CampaignKeys.SecondAct, out value))
            {
                PVEBigItemData act = PVEBigItemData.Parse((Dictionary<string, object>)value);
                SetAct(act.id, act);
                nextActOpened = act.opened;
            }
            AppendGoods(d, CampaignKeys.Goods, stageRewards);
            AppendGoods(d, CampaignKeys.ExtraGoods, stageExtraRewards);
            ReadHero(d);
            if (d.ContainsKey(CampaignKeys.TutorialProgress))
            {
                int progress = CampaignKeys.ReadInt(d, CampaignKeys.TutorialProgress);
                if (progress != 0)
                {
                    tutorial.SetServerValue(progress);
                    LogUtil.Log("Tutorial progress from the stage result: " +
                                progress.ToString(CultureInfo.InvariantCulture));
                }
            }
            if (d.ContainsKey(CampaignKeys.StageCounter))
                stageCounter = CampaignKeys.ReadInt(d, CampaignKeys.StageCounter);
            if (d.ContainsKey(CampaignKeys.Prompt))
                promptPending = ReadBool(d, CampaignKeys.Prompt);
            if (d.ContainsKey(CampaignKeys.Task) && CampaignHooks.TaskResult != null)
                CampaignHooks.TaskResult(d);
        }
        HeroManager leveller = heroManager;
        if (leveller != null && leveller.levelUpFlag)
            tutorial.SetThirdFlag(true);
        PostChanged();
        RefreshEliteUnlocks();
        Post(BattleNotices.GoAhead);
    }

    public void OnSweep(Notification response)
    {
        Dictionary<string, object> d = (Dictionary<string, object>)response.Data;
        stageRewards.Clear();
        AppendGoods(d, CampaignKeys.Goods, stageRewards);
        foreach (GoodsBean goods in stageRewards)
            LogUtil.Log("Sweep goods " + goods);
        if (d.ContainsKey(CampaignKeys.Prompt))
            promptPending = ReadBool(d, CampaignKeys.Prompt);
        AppendGoods(d, CampaignKeys.ExtraGoods, stageExtraRewards);
        object value;
        if (d.TryGetValue(CampaignKeys.ResultStage, out value))
            SetStage(PVESmallItemData.Parse((Dictionary<string, object>)value, false));
        if (d.ContainsKey(CampaignKeys.StageTime))
            stageTime = PlayerDataKeys.ReadLong(d, CampaignKeys.StageTime);
        ReadHero(d);
        int count = Convert.ToInt32(response.GetParam(Notification.ContextKey), CultureInfo.InvariantCulture);
        windows.OpenWindow(SweepWindow, count);
        HeroManager heroes = heroManager;
        if (count > 1 && heroes != null && heroes.levelUpFlag)
            tutorial.SetThirdFlag(false);
    }

    public void OnEliteBattle(Notification response)
    {
        Dictionary<string, object> d = (Dictionary<string, object>)response.Data;
        eliteRewards.Clear();
        object value;
        if (d.TryGetValue(CampaignKeys.ResultElite, out value))
        {
            PVEEliteItemData elite =
                PVEEliteItemData.Create(PlayerDataKeys.ParseInt(Convert.ToString(value, CultureInfo.InvariantCulture)));
            SetElite(elite.id, elite);
        }
        AppendGoods(d, CampaignKeys.Goods, eliteRewards);
        int remaining = CampaignKeys.ReadInt(d, CampaignKeys.Remaining);
        int upTo = CampaignKeys.ReadInt(d, CampaignKeys.UnlockedUpTo);
        eliteRemaining = remaining;
        eliteUnlockedUpTo = upTo;
        RefreshEliteNotice();
        PostChanged();
        Post(CampaignKeys.EliteCountChanged);
        Post(BattleNotices.GoAhead);
    }

    public void OnEliteList(Notification response)
    {
        LoadElite(response.Data as Dictionary<string, object>);
        windows.OpenWindow(CampaignListWindow, ElitePage);
    }

    public void OnDungeonBattle(Notification response)
    {
        Dictionary<string, object> d = (Dictionary<string, object>)response.Data;
        dungeonRewards.Clear();
        object value;
        if (d.TryGetValue(CampaignKeys.ResultDungeon, out value))
        {
            PVEDungeonItemData dungeon = PVEDungeonItemData.Parse((Dictionary<string, object>)value);
            SetDungeon(dungeon.id, dungeon);
        }
        AppendGoods(d, CampaignKeys.Goods, dungeonRewards);
        RefreshDungeonNotice();
        PostChanged();
        Post(CampaignKeys.DungeonsChanged);
        Post(BattleNotices.GoAhead);
    }

    public void OnDungeonList(Notification response)
    {
        LoadDungeons(response.Data as Dictionary<string, object>);
        windows.OpenWindow(CampaignListWindow, DungeonPage);
    }

    public void OnEliteRefill(Notification response)
    {
        Dictionary<string, object> d = (Dictionary<string, object>)response.Data;
        eliteRemaining = CampaignKeys.ReadInt(d, CampaignKeys.Remaining);
        RefreshEliteNotice();
        Post(CampaignKeys.EliteCountChanged);
    }

    public void OnDungeonRefill(Notification response)
    {
        Dictionary<string, object> d = (Dictionary<string, object>)response.Data;
        PVEDungeonItemData dungeon = PVEDungeonItemData.Parse((Dictionary<string, object>)d[CampaignKeys.ResultDungeon]);
        SetDungeon(dungeon.id, dungeon);
        RefreshDungeonNotice();
        Post(CampaignKeys.DungeonsChanged);
    }

    // The answer of a chest claim: the act with its chests' new states. False
    // (and logged) for an answer without a readable act, which changes nothing.
    public bool ApplyChestClaim(Dictionary<string, object> data)
    {
        object value;
        Dictionary<string, object> entry = null;
        if (data != null && data.TryGetValue(CampaignKeys.Act, out value))
            entry = value as Dictionary<string, object>;
        if (entry == null)
        {
            LogUtil.LogError(MalformedChestText);
            return false;
        }
        try
        {
            PVEBigItemData act = PVEBigItemData.Parse(entry);
            SetAct(act.id, act);
            return true;
        }
        catch (Exception e)
        {
            if (!(e is KeyNotFoundException || e is InvalidCastException || e is FormatException ||
                  e is OverflowException || e is NullReferenceException))
                throw;
            LogUtil.LogError(MalformedChestText + e.Message);
            return false;
        }
    }

    // ---- Queries and setters.

    public PVEBigItemData GetEntry(int actId)
    {
        PVEBigItemData act;
        return acts.TryGetValue(actId, out act) ? act : null;
    }

    public bool HasAct(int actId)
    {
        return acts.ContainsKey(actId);
    }

    public void SetAct(int actId, PVEBigItemData act)
    {
        acts[actId] = act;
    }

    public Dictionary<int, PVEBigItemData> CopyTable()
    {
        return Reversed(acts);
    }

    public PVESmallItemData GetRecord(int stageId)
    {
        PVESmallItemData stage;
        return stages.TryGetValue(stageId, out stage) ? stage : null;
    }

    public void SetStage(int stageId, PVESmallItemData stage)
    {
        stages[stageId] = stage;
    }

    private void SetStage(PVESmallItemData stage)
    {
        SetStage(stage.id, stage);
    }

    public Dictionary<int, PVESmallItemData> GetStages()
    {
        return stages;
    }

    public bool IsStageCleared(int stageId, int minimumGrade)
    {
        PVESmallItemData stage = GetRecord(stageId);
        return stage != null && stage.grade >= minimumGrade;
    }

    public bool IsSelectedStageCleared()
    {
        return IsStageCleared(selectedStage, selectedGrade);
    }

    public bool IsActFinished(int actId)
    {
        PVEBigItemData act = GetEntry(actId);
        return act != null && act.GetState() == 2;
    }

    // The act finished; where the campaign's tables hold no act of that id
    // (another game's numbering), the campaign's first act finished: a
    // feature it opens is never out of reach for want of the act.
    public bool IsActOrFirstActFinished(int actId)
    {
        BasePrototype record;
        if (PrototypeManager.Instance.RecordsById.TryGetValue(actId, out record) && record is DungeonPrototype)
            return IsActFinished(actId);
        int first = int.MaxValue;
        foreach (int id in acts.Keys)
            first = System.Math.Min(first, id);
        return first != int.MaxValue && IsActFinished(first);
    }

    public void ResetSelection()
    {
        selectionTag = DefaultSelectionTag;
        selectedStage = DefaultStage;
        selectedGrade = DefaultGrade;
    }

    public void SelectStage(int stageId)
    {
        selectionTag = DefaultSelectionTag;
        selectedStage = stageId;
        selectedGrade = DefaultGrade;
    }

    public void SetSelectionTag(int value)
    {
        selectionTag = value;
    }

    public bool CanEnterElite(int eliteId)
    {
        if (eliteUnlockedUpTo == 0)
            return false;
        return elites.ContainsKey(eliteId) && eliteId <= eliteUnlockedUpTo;
    }

    public PVEEliteItemData GetElite(int eliteId)
    {
        PVEEliteItemData elite;
        return elites.TryGetValue(eliteId, out elite) ? elite : null;
    }

    public void SetElite(int eliteId, PVEEliteItemData elite)
    {
        elites[eliteId] = elite;
    }

    public Dictionary<int, PVEEliteItemData> CopyElites()
    {
        return Reversed(elites);
    }

    public void RefreshEliteUnlocks()
    {
        foreach (PVEEliteItemData elite in elites.Values)
            elite.RefreshUnlocked();
    }

    public PVEDungeonItemData GetDungeon(int dungeonId)
    {
        PVEDungeonItemData dungeon;
        return dungeons.TryGetValue(dungeonId, out dungeon) ? dungeon : null;
    }

    public void SetDungeon(int dungeonId, PVEDungeonItemData dungeon)
    {
        dungeons[dungeonId] = dungeon;
    }

    public Dictionary<int, PVEDungeonItemData> GetDungeons()
    {
        return dungeons;
    }

    public void PushMapPoint(int id, Vector3 position)
    {
        if (mapMemory != null)
            mapMemory.Push(id, position);
    }

    public void SetCurrentMapPoint(int id, Vector3 position)
    {
        if (mapMemory != null)
            mapMemory.SetCurrent(id, position);
    }

    public PVEMapPoint GetMapPoint(int kind, int id)
    {
        return mapMemory != null ? mapMemory.Get(kind, id) : null;
    }

    public void SetMapMemoryState(bool on)
    {
        if (on)
        {
            if (mapMemory == null)
                return;
            mapMemoryArmed = false;
            mapMemory.Reset();
        }
        else
        {
            mapMemoryArmed = true;
        }
    }

    // ---- Notices.

    public void RefreshEliteNotice()
    {
        if (eliteRemaining > 0)
            NoticeManager.Instance.AddNotice((EnumNoticeUI)EliteNotice, EliteNoticeKey, eliteRemaining);
        else
            NoticeManager.Instance.RemoveNotice((EnumNoticeUI)EliteNotice);
    }

    public void RefreshDungeonNotice()
    {
        int sum = 0;
        foreach (PVEDungeonItemData dungeon in dungeons.Values)
            sum += dungeon.remaining;
        if (sum > 0)
            NoticeManager.Instance.AddNotice((EnumNoticeUI)DungeonNotice, DungeonNoticeKey, sum);
        else
            NoticeManager.Instance.RemoveNotice((EnumNoticeUI)DungeonNotice);
    }

    // ---- The feature prompt after a battle.

    public void OfferFeaturePrompt()
    {
        IGameHost main = GameHost.Current;
        ITutorialDriver driver = main != null ? main.TutorialScene as ITutorialDriver : null;
        if (driver != null && driver.IsBusy())
            return;
        if (tutorial.FirstFlag)
            return;
        LogUtil.Log("Feature prompt pending: " + (promptPending ? "true" : "false"));
        if (!promptPending)
            return;
        int level = PlayerDataKeys.ParseInt(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level));
        if (level < PromptLevel)
            return;
        windows.ShowConfirmBox(TextManager.Instance.GetText(PromptText), OnPromptAccepted, OnPromptDeclined);
    }

    public void OnPromptAccepted()
    {
        promptPending = false;
        if (CampaignHooks.RequestEvents != null)
            CampaignHooks.RequestEvents(PromptEventType);
    }

    public void OnPromptDeclined()
    {
        promptPending = false;
    }

    // ---- Helpers.

    private Notification NewRequest(string name)
    {
        Notification request = new Notification(name, this, null);
        request.SetParam(Notification.WaitingKey, true);
        return request;
    }

    private void Post(string name)
    {
        NotificationCenter.Instance.PostNotification(name, this, null, false);
    }

    private void PostChanged()
    {
        NotificationCenter.Instance.PostNotification(CampaignKeys.CampaignChanged, this, null, false);
    }

    // A win pays the lead hero's experience, which is the player's: the
    // answer carries the hero as the server now has it.
    private void ReadHero(Dictionary<string, object> d)
    {
        object value;
        HeroManager heroes = heroManager;
        if (!d.TryGetValue(CampaignKeys.Hero, out value) || heroes == null)
            return;
        HeroItemData hero = HeroItemData.Parse((Dictionary<string, object>)value);
        heroes.AddOrUpdateHero(hero.id, hero);
    }

    private static bool ContextBool(Notification response)
    {
        object context = response.GetParam(Notification.ContextKey);
        return context != null && ParseBool(Convert.ToString(context, CultureInfo.InvariantCulture));
    }

    private static bool ReadBool(Dictionary<string, object> d, string key)
    {
        return ParseBool(PlayerDataKeys.Text(d, key));
    }

    // "true"/"false" in any case, or a number where not 0 is true.
    private static bool ParseBool(string text)
    {
        bool flag;
        if (bool.TryParse(text, out flag))
            return flag;
        return PlayerDataKeys.ParseInt(text) != 0;
    }

    private static void AppendGoods(Dictionary<string, object> d, string key, List<GoodsBean> into)
    {
        if (!d.ContainsKey(key))
            return;
        foreach (Dictionary<string, object> element in CampaignKeys.Entries(d, key))
            into.Add(GoodsBean.Parse(element));
    }

    private static Dictionary<int, T> Reversed<T>(Dictionary<int, T> table)
    {
        List<KeyValuePair<int, T>> entries = new List<KeyValuePair<int, T>>(table);
        Dictionary<int, T> copy = new Dictionary<int, T>();
        for (int i = entries.Count - 1; i >= 0; i--)
            copy.Add(entries[i].Key, entries[i].Value);
        return copy;
    }

    // A malformed answer stops its handler and is logged, instead of
    // escaping into the notification centre and skipping other observers.
    private static NotificationHandler Guarded(NotificationHandler handler)
    {
        return notification =>
        {
            try
            {
                handler(notification);
            }
            catch (Exception e)
            {
                if (e is KeyNotFoundException || e is InvalidCastException || e is FormatException ||
                    e is OverflowException || e is NullReferenceException)
                    LogUtil.LogError("Malformed campaign answer " + notification.Name + ": " + e.Message);
                else
                    throw;
            }
        };
    }
}
