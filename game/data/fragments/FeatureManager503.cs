using System;
using System.Collections;
using System.Collections.Generic;

// The player's treasure fragments, grouped by the treasure they compose, and
// the fragment contest against other players: the opponents offered for a
// fragment, the contest request for the chosen pair and its result turned
// into reward lists and the result window. The treasures of the debris
// table's indexed set always list all their fragments, at 0 when none is held.
public class FeatureManager503 : BaseObject, ILoginDataHook
{
    public const string LoginFragmentsKey = "treasureDebris";
    public const string FragmentListKey = "debrisList";
    public const string OpponentListKey = "opponents";
    // The protocol's own result code: a delivered 20113 answer carries it there.
    public static string CodeKey { get { return NetProtocol.ResultKey; } }
    public const int NoContestCode = 20113;

    public const string OpponentsRequest = "FragmentOpponents";
    // The target list of the tutorial's snatch step: the same answer, from
    // the list the tutorial has set up for the player.
    public const string GuidedOpponentsRequest = "FragmentOpponentsGuided";
    public const string ContestRequest = "FragmentContest";
    public const string TutorialContestRequest = "FragmentContestTutorial";
    public const string SelectionRequest = "FragmentSelection";
    public const string ContestStateRequest = "FragmentContestState";
    public const string FragmentDetailRequest = "FragmentDetail";
    public const string OpponentDetailRequest = "FragmentOpponentDetail";
    public const string QuickSnatchRequest = "FragmentQuickSnatch";
    public const string DebrisListRequest = "FragmentList";
    public const string ComposeRequest = "FragmentCompose";
    // The fought contest's outcome as the battle saw it, with its record:
    // the server checks it and answers with what the fight brought.
    public const string ContestReportRequest = "FragmentContestReport";
    public const string ReportWonKey = "won";
    public const string ReportRecordKey = "record";
    // The scene the contest's fight is fought in.
    public const int FightScene = 16;
    public const string TalismanIdKey = "talismanId";
    public const string AttemptsKey = "attempts";
    public const string WonGoodsKey = "won";
    public const string GainsKey = "gains";
    public const string BadAttemptsText = "The quick snatch answer holds no attempt count: ";
    public const string BadOpponentText = "An opponent of the list does not read: ";
    public const string BadQuickAnswerText = "The quick snatch answer does not read: ";
    public const string ContestDoneNotification = "FragmentContestDone";
    public const string UINotification = "UINotification";
    public const int ContestRefreshValue = 24;
    // The answer to the selection request: 0 there lets the fight start.
    public const string SelectionResultKey = "selection";

    // The request data: the context that comes back with the answer.
    public const string RequestDataKey = Notification.ContextKey;
    public const string ValueKey = "value";
    public const string FragmentIdKey = "debrisId";
    public const string OpponentKeyKey = "opponent";
    public const string SecondFlagKey = "repeat";
    public const string ThirdValueKey = "extra";
    public const string GoodsKey = "goods";
    public const string DrawsKey = "draws";
    public const string ResultKey = "outcome";
    public const string DetailCountKey = "count";
    // An opponent under this key takes no third value.
    public const string PlainOpponentKey = "robot";

    // Makes the battle-side preview scene (an IContestPreviewScene); null: no
    // preview.
    public static Func<BaseScene> CreateContestPreview;

    public Dictionary<string, FragmentOpponentInfo> opponents = new Dictionary<string, FragmentOpponentInfo>();
    public List<TreasureDebrisInfo> treasures = new List<TreasureDebrisInfo>();
    public string selectedOpponentKey = string.Empty;
    public List<GoodsBean> contestGoods = new List<GoodsBean>();
    public List<DrawInfoItemData> contestDraws = new List<DrawInfoItemData>();
    public List<GoodsBean> secondGoods = new List<GoodsBean>();
    public List<GoodsBean> thirdGoods = new List<GoodsBean>();
    public string selectionText = string.Empty;
    public int selectedFragmentId;
    public int detailValue;
    public int unsetValue;
    public int selectionValue;
    // The last quick contest: how many fights it took, the goods won and
    // everything gained on the way.
    public int quickAttempts;
    public List<GoodsBean> quickWonGoods = new List<GoodsBean>();
    public List<GoodsBean> quickGains = new List<GoodsBean>();
    // What the result windows leave for the next fight's scene: [won piece
    // 0/1, piece drawn 0/1, piece id]; null before any.
    public object[] nextFight;
    // The compose window's page, kept for the windows it opens.
    public int selectedPage;
    // A contest answer came and its fight is still to be fought.
    public bool fightPending;
    // The server's verdict on the last reported fight.
    public bool contestWon;

    private readonly NotificationHandler m_OnContest;
    private readonly NotificationHandler m_OnReport;
    private readonly NotificationHandler m_OnQuickSnatch;

    public FeatureManager503()
    {
        SetEnabled(true);
        m_OnContest = OnContestGoAhead;
        m_OnReport = OnContestResult;
        m_OnQuickSnatch = OnQuickSnatchResult;
    }

    protected override void OnStart()
    {
        NotificationCenter.Instance.AddObserver(ContestRequest, m_OnContest);
        NotificationCenter.Instance.AddObserver(TutorialContestRequest, m_OnContest);
        NotificationCenter.Instance.AddObserver(ContestReportRequest, m_OnReport);
        NotificationCenter.Instance.AddObserver(QuickSnatchRequest, m_OnQuickSnatch);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter.Instance.RemoveObserver(ContestRequest, m_OnContest);
        NotificationCenter.Instance.RemoveObserver(TutorialContestRequest, m_OnContest);
        NotificationCenter.Instance.RemoveObserver(ContestReportRequest, m_OnReport);
        NotificationCenter.Instance.RemoveObserver(QuickSnatchRequest, m_OnQuickSnatch);
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        Reset();
        if (data != null)
            AddListed(data, LoginFragmentsKey);
    }

    public void Reset()
    {
        treasures.Clear();
        foreach (KeyValuePair<int, List<int>> treasure in TreasureDebrisPrototype.DebrisByTreasure)
            foreach (int fragmentId in treasure.Value)
                AddFragment(new TreasureDebrisItemData(fragmentId, 0));
    }

    public void AddFragment(TreasureDebrisItemData fragment)
    {
        if (fragment == null || fragment.treasureId == 0)
            return;
        TreasureDebrisInfo info = FindTreasure(fragment.treasureId);
        if (info == null)
        {
            info = new TreasureDebrisInfo(fragment.treasureId);
            info.fragments[fragment.fragmentId] = fragment;
            treasures.Add(info);
            return;
        }
        TreasureDebrisItemData stored;
        if (info.fragments.TryGetValue(fragment.fragmentId, out stored))
            stored.count += fragment.count;
        else
            info.fragments[fragment.fragmentId] = fragment;
    }

    // The server's count of one fragment kind: it replaces the held one. A
    // fragment of no known treasure is not kept, as at login.
    public void UpdateDebris(TreasureDebrisItemData fragment)
    {
        if (fragment == null || fragment.treasureId == 0)
            return;
        TreasureDebrisInfo info = FindTreasure(fragment.treasureId);
        if (info == null)
        {
            info = new TreasureDebrisInfo(fragment.treasureId);
            treasures.Add(info);
        }
        info.fragments[fragment.fragmentId] = fragment;
    }

    // The held count of one fragment kind, 0 for none or an unknown kind.
    public int GetFragmentCount(int fragmentId)
    {
        foreach (TreasureDebrisInfo info in treasures)
        {
            TreasureDebrisItemData fragment;
            if (info.fragments.TryGetValue(fragmentId, out fragment))
                return fragment.count;
        }
        return 0;
    }

    public Dictionary<int, TreasureDebrisItemData> GetFragments(int treasureId)
    {
        TreasureDebrisInfo info = FindTreasure(treasureId);
        return info != null ? info.fragments : null;
    }

    public int GetFragmentTotal(int treasureId)
    {
        Dictionary<int, TreasureDebrisItemData> fragments = GetFragments(treasureId);
        int total = 0;
        if (fragments != null)
            foreach (TreasureDebrisItemData fragment in fragments.Values)
                total += fragment.count;
        return total;
    }

    public void SetSelection(int fragmentId, string opponentKey, string text, int value)
    {
        selectedFragmentId = fragmentId;
        selectedOpponentKey = opponentKey ?? string.Empty;
        selectionText = text ?? string.Empty;
        selectionValue = value;
    }

    public FragmentOpponentInfo GetSelectedOpponent()
    {
        FragmentOpponentInfo opponent;
        opponents.TryGetValue(selectedOpponentKey, out opponent);
        return opponent;
    }

    // The players holding the piece; the flag comes back with the answer.
    public void RequestTargets(int debrisId)
    {
        RequestTargets(OpponentsRequest, debrisId);
    }

    // The snatch mode of the tutorial's progress: its first special step
    // asks for the guided list, anything else for the normal one.
    public static string TargetListRequest(int snatchMode)
    {
        return snatchMode == 1 ? GuidedOpponentsRequest : OpponentsRequest;
    }

    public void RequestTargets(string requestName, int debrisId)
    {
        Notification request = NewRequest(requestName);
        request.SetParam(RequestDataKey, true);
        request.SetParam(FragmentIdKey, debrisId);
        request.SendWithRetry(true, true, null);
    }

    public void RequestOpponents(int value)
    {
        Send(OpponentsRequest, ValueKey, value);
    }

    // An opponent that does not read (a field missing or no number) is
    // logged and left out; the others are offered.
    public void ReadOpponents(Dictionary<string, object> data)
    {
        opponents.Clear();
        foreach (Dictionary<string, object> entry in Entries(data, OpponentListKey))
        {
            FragmentOpponentInfo opponent;
            try
            {
                opponent = FragmentOpponentInfo.Parse(entry);
            }
            catch (Exception exception)
            {
                if (!(exception is KeyNotFoundException || exception is FormatException || exception is OverflowException))
                    throw;
                LogUtil.LogWarning(BadOpponentText + exception.Message);
                continue;
            }
            if (!opponents.ContainsKey(opponent.key))
                opponents.Add(opponent.key, opponent);
        }
    }

    // Code 20113 still loads what came, and tells the caller so.
    public bool ReadFragments(Dictionary<string, object> data)
    {
        if (data.ContainsKey(FragmentListKey))
        {
            Reset();
            AddListed(data, FragmentListKey);
        }
        return !(data.ContainsKey(CodeKey) && PlayerDataKeys.Text(data, CodeKey) == "20113");
    }

    public void StartContest(bool flag, int value)
    {
        if (selectedFragmentId == 0)
            return;
        FeatureManager420 tutorial = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        if (tutorial != null && tutorial.GetSpecialStep() == 1)
        {
            Send(TutorialContestRequest, RequestDataKey, flag);
            return;
        }
        Notification request = NewRequest(ContestRequest);
        request.SetParam(RequestDataKey, flag);
        request.SetParam(FragmentIdKey, selectedFragmentId);
        request.SetParam(OpponentKeyKey, selectedOpponentKey);
        request.SetParam(SecondFlagKey, flag);
        FragmentOpponentInfo opponent = GetSelectedOpponent();
        if (opponent != null && opponent.key != PlainOpponentKey)
            request.SetParam(ThirdValueKey, value);
        request.SendWithRetry(true, true, null);
    }

    // Without a selected opponent there is no key to send: nothing goes out.
    public void SendSelectionRequest(int fragmentId, bool flag)
    {
        selectedFragmentId = fragmentId;
        FragmentOpponentInfo opponent = GetSelectedOpponent();
        if (opponent == null)
            return;
        Notification request = NewRequest(SelectionRequest);
        request.SetParam(RequestDataKey, flag);
        request.SetParam(OpponentKeyKey, opponent.key);
        request.SendWithRetry(true, true, null);
    }

    public void RequestContestState()
    {
        NewRequest(ContestStateRequest).SendWithRetry(true, true, null);
    }

    public void RequestFragmentDetail(int fragmentId)
    {
        Send(FragmentDetailRequest, FragmentIdKey, fragmentId);
    }

    public void ReadFragmentDetail(Dictionary<string, object> data)
    {
        detailValue = 0;
        thirdGoods = Goods(data, GoodsKey);
        secondGoods = new List<GoodsBean>();
        foreach (Dictionary<string, object> entry in Entries(data, DrawsKey))
        {
            DrawInfoItemData draw = DrawInfoItemData.Parse(entry);
            secondGoods.Add(new GoodsBean(draw.itemId, draw.count));
        }
        if (data.ContainsKey(DetailCountKey))
            detailValue = PlayerDataKeys.ReadInt(data, DetailCountKey);
    }

    public void RequestOpponentDetail(int fragmentId)
    {
        FragmentOpponentInfo opponent = GetSelectedOpponent();
        if (opponent == null)
            return;
        Notification request = NewRequest(OpponentDetailRequest);
        request.SetParam(FragmentIdKey, fragmentId);
        request.SetParam(OpponentKeyKey, opponent.key);
        request.SendWithRetry(true, true, null);
    }

    public void RequestDebrisList()
    {
        NewRequest(DebrisListRequest).SendWithRetry(true, true, null);
    }

    public void RequestCompose(int talismanId)
    {
        Send(ComposeRequest, TalismanIdKey, talismanId);
    }

    // The answer's fragments replace the held ones; a 20113 answer loads
    // what came and fails the compose.
    public bool ParseComposeResult(Dictionary<string, object> data)
    {
        return data != null && ReadFragments(data);
    }

    // A marked opponent is fought without being asked for first.
    public static bool IsMarked(FragmentOpponentInfo opponent)
    {
        return opponent != null && opponent.key == PlainOpponentKey;
    }

    // The contest for the piece against the selected opponent; the flag comes
    // back with the answer (true: asked from a result window).
    public void RequestSnatch(int debrisId, bool flag)
    {
        selectedFragmentId = debrisId;
        StartContest(flag, selectionValue);
    }

    // Asks whether the selected opponent may be fought for the piece.
    public void RequestSnatchList(int debrisId, bool flag)
    {
        SendSelectionRequest(debrisId, flag);
    }

    // The selection answer's result: 0 lets the fight start; anything else,
    // a missing one or one that is no number refuses it.
    public static bool SnatchListAccepted(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        object value;
        int result;
        return data != null && data.TryGetValue(SelectionResultKey, out value) && BoxedNumber.TryInt(value, out result) &&
               result == 0;
    }

    // Fights the fragment's opponents one after another until it is won or
    // the energy runs out; the answer lists the fights' outcome.
    public void RequestQuickSnatch(int debrisId)
    {
        Send(QuickSnatchRequest, FragmentIdKey, debrisId);
    }

    // The previous result never shows again: an answer that does not read
    // (logged) leaves no fights and nothing won. An attempt count that is no
    // number counts no fights (logged) and keeps the lists.
    public void ParseQuickResult(Dictionary<string, object> data)
    {
        quickAttempts = 0;
        quickWonGoods = new List<GoodsBean>();
        quickGains = new List<GoodsBean>();
        AnswerGuard.Apply(BadQuickAnswerText, data, ApplyQuickResult);
    }

    private void ApplyQuickResult(Dictionary<string, object> data)
    {
        List<GoodsBean> won = Goods(data, WonGoodsKey);
        List<GoodsBean> gains = Goods(data, GainsKey);
        object attempts;
        int count;
        if (!data.TryGetValue(AttemptsKey, out attempts) || !BoxedNumber.TryInt(attempts, out count) || count < 0)
        {
            LogUtil.LogWarning(BadAttemptsText + attempts);
            count = 0;
        }
        quickWonGoods = won;
        quickGains = gains;
        quickAttempts = count;
    }

    private void OnQuickSnatchResult(Notification notification)
    {
        ParseQuickResult(notification != null ? notification.Data as Dictionary<string, object> : null);
    }

    // The contest's answer lets its fight begin: the server has taken the
    // fight's cost and named the opponent's lineup; the face-off leads on
    // to the fight.
    private void OnContestGoAhead(Notification notification)
    {
        fightPending = true;
    }

    // The fight's outcome and record, once the battle has fought it; the
    // server's answer is the fight's go-ahead, with what it brought.
    public void ReportContest(bool won, string record)
    {
        contestGoods = new List<GoodsBean>();
        contestDraws = new List<DrawInfoItemData>();
        contestWon = false;
        Notification request = NewRequest(ContestReportRequest);
        request.SetParam(FragmentIdKey, selectedFragmentId);
        request.SetParam(OpponentKeyKey, selectedOpponentKey);
        request.SetParam(ReportWonKey, won);
        request.SetParam(ReportRecordKey, record ?? string.Empty);
        request.SendWithRetry(true, true, null);
    }

    // Off to the fight of the contest just answered, once; false when
    // there is none, or no game to change the scene of.
    public bool BeginFight()
    {
        IGameHost main = GameHost.Current;
        if (!fightPending || main == null)
            return false;
        fightPending = false;
        main.ChangeScene(FightScene);
        return true;
    }

    // The server's verdict on the reported fight: what it brought, the
    // cards, whether the piece came; the fight's scene shows the result
    // window once the fight has played.
    private void OnContestResult(Notification notification)
    {
        if (!opponents.ContainsKey(selectedOpponentKey))
            return;
        Dictionary<string, object> data = notification.Data as Dictionary<string, object> ?? new Dictionary<string, object>();
        contestGoods = Goods(data, GoodsKey);
        contestDraws = new List<DrawInfoItemData>();
        foreach (Dictionary<string, object> entry in Entries(data, DrawsKey))
            contestDraws.Add(DrawInfoItemData.Parse(entry));
        int outcome = data.ContainsKey(ResultKey) ? PlayerDataKeys.ReadInt(data, ResultKey) : 0;
        contestWon = outcome == 1;
        if (outcome == -1)
        {
            PlayerEffectManager effects = ManagerRegistry.Instance.GetManager<PlayerEffectManager>();
            if (effects != null)
                effects.ClearEffects();
        }
        new Notification(UINotification, this, ContestRefreshValue).Send(false);
        new Notification(ContestDoneNotification, this, null).Send(false);
    }

    // The preview's set-up runs while its scene stands as the main
    // behaviour's current scene object; the previous one is put back after,
    // even when the set-up throws. True when a preview scene was set up: the
    // fight it leads to shows the result then.
    public static bool PreviewContest(int value)
    {
        IGameHost main = GameHost.Current;
        if (main == null || CreateContestPreview == null)
            return false;
        BaseScene scene = CreateContestPreview();
        IContestPreviewScene preview = scene as IContestPreviewScene;
        if (preview == null)
            return false;
        BaseScene previous = main.SceneObject;
        main.SceneObject = scene;
        try
        {
            preview.SetUpPreview(value);
        }
        finally
        {
            main.SceneObject = previous;
        }
        return true;
    }

    // The request's flag, handed back with the answer as its context.
    public static bool EchoedFlag(Notification answer)
    {
        if (answer == null)
            return false;
        object value = answer.GetParam(RequestDataKey);
        if (value is bool)
            return (bool)value;
        string text = value != null ? Convert.ToString(value, System.Globalization.CultureInfo.InvariantCulture) : string.Empty;
        return text == "1" || string.Equals(text, "true", StringComparison.OrdinalIgnoreCase);
    }

    private TreasureDebrisInfo FindTreasure(int treasureId)
    {
        for (int i = 0; i < treasures.Count; i++)
            if (treasures[i].treasureId == treasureId)
                return treasures[i];
        return null;
    }

    private void AddListed(Dictionary<string, object> data, string key)
    {
        foreach (Dictionary<string, object> entry in Entries(data, key))
            AddFragment(TreasureDebrisItemData.Parse(entry));
    }

    private static IEnumerable<Dictionary<string, object>> Entries(Dictionary<string, object> data, string key)
    {
        object value;
        if (data == null || !data.TryGetValue(key, out value) || !(value is IList))
            yield break;
        foreach (object element in (IList)value)
        {
            Dictionary<string, object> entry = element as Dictionary<string, object>;
            if (entry != null)
                yield return entry;
        }
    }

    private static List<GoodsBean> Goods(Dictionary<string, object> data, string key)
    {
        List<GoodsBean> goods = new List<GoodsBean>();
        foreach (Dictionary<string, object> entry in Entries(data, key))
            goods.Add(new GoodsBean(entry));
        return goods;
    }

    private Notification NewRequest(string name)
    {
        Notification request = new Notification(name, this, null);
        request.SetParam(Notification.WaitingKey, true);
        return request;
    }

    private void Send(string name, string key, object value)
    {
        Notification request = NewRequest(name);
        request.SetParam(key, value);
        request.SendWithRetry(true, true, null);
    }
}
