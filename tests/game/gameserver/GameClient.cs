using System;
using System.Collections.Generic;
using System.Reflection;
using NexilEngine;

// The game as a player runs it, against the game server's world, without
// the network between them: the sample game's tables, texts and receivers
// loaded as the start-up loads them, every feature manager started, and
// the world of the every-feature state with its prepared player logged in.
// A request goes to the world as the game server program receives it (its
// data as JSON text, with the login reply and the session) and is answered
// as the program answers it (the world, else the command's stateless
// answer); the answer comes back through the game's own response intake to
// the observers of its name.
internal sealed class GameClient : IDisposable
{
    // The device the game reports (its guest log-in sends it).
    public static string Device
    {
        get { return NexilEngine.SystemInfo.deviceUniqueIdentifier; }
    }

    public readonly WindowBench bench;
    public readonly GameWorld world;
    public readonly GameWorld.Account account;
    public readonly string reply;
    public string session;
    private readonly Dictionary<string, int> m_Codes = new Dictionary<string, int>();

    // The windows given are the game's own; every other window stands in
    // for itself (it records what it was opened with).
    public GameClient(ICollection<EnumUIType> realWindows)
    {
        bench = new WindowBench();
        bench.Screen(450, 800);
        SampleConfigSet.Reset();
        foreach (KeyValuePair<string, string> file in SampleGameContent.Files())
            SampleConfigSet.AddBuiltIn(file.Key, file.Value);
        SampleConfigSet.LoadStartUp();
        // The reset let go of the bench's message box and tip.
        bench.RegisterPart(UIManager.MessageBoxPath);
        bench.RegisterPart(UIManager.TipPath);
        NotificationCenter.Instance.RegisterReceiverType(StartupLoader.RequestCommandElement, typeof(RequestCommand));
        NotificationCenter.Instance.LoadReceivers();
        foreach (SampleGameContent.Command command in SampleGameContent.Commands())
            m_Codes[command.name] = command.code;
        // What the receivers send on is kept, not sent: the table plays each
        // request itself.
        bench.Requests.Catch(new List<string>(m_Codes.Keys).ToArray());
        // The windows the receivers open stand in for themselves; a row
        // whose receiver is a window registers the window itself.
        foreach (EnumUIType type in Enum.GetValues(typeof(EnumUIType)))
        {
            if (type == EnumUIType.NetWaiting || string.IsNullOrEmpty(UIManager.Instance.GetWindowPath(type)))
                continue;
            if (realWindows.Contains(type))
                bench.RegisterWindow(type);
            else
                bench.RegisterRecording(type);
        }
        // Every cell and shared part the windows make, from the game's own descriptions.
        foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
        {
            if (entry.Path != UIManager.MessageBoxPath && entry.Path != UIManager.TipPath && !IsWindowPath(entry.Path))
                bench.RegisterPart(entry.Path);
        }
        // The device the game reports, as the start-up chooses it.
        PlatformDevice.Instance.GetAppVersion();
        GameMain.Instance.StartManagers();

        world = GameWorld.Start(GameWorld.EveryFeatureState);
        string[] login = world.LogInGuest(Device);
        if (login == null)
            throw new InvalidOperationException("the prepared player does not log in");
        reply = login[0];
        session = login[1];
        foreach (GameWorld.Account candidate in world.Accounts())
        {
            if (candidate.deviceId == Device)
                account = candidate;
        }
        LoginData.Instance.sessionKey = session;
        LoginData.Instance.currentServerId = GameWorld.ServerId;
    }

    private static bool IsWindowPath(string path)
    {
        foreach (EnumUIType type in Enum.GetValues(typeof(EnumUIType)))
        {
            if (UIManager.Instance.GetWindowPath(type) == path)
                return true;
        }
        return false;
    }

    public GameWorld.PlayerState Player
    {
        get { return account.player; }
    }

    // The login reply of a new guest of the device, which has no role yet.
    public string NewGuestReply(string device)
    {
        Dictionary<string, object> guest = Played(SampleGameContent.GuestLoginCode, LoginKeys.DeviceIdParam, device);
        Dictionary<string, object> servers = Played(SampleGameContent.ServerListCode, LoginKeys.AccountParam,
                                                    guest[LoginKeys.AccountKey]);
        return GameWorld.Number(GameWorld.ServerId) + "_" + servers[LoginKeys.AccountKey];
    }

    // The account by name, registered with the password unless it is already.
    public void Registered(string name, string password)
    {
        if (world.FindAccount(name) == null)
            Played(SampleGameContent.RegisterCode, LoginKeys.AccountNameParam, name, LoginKeys.PasswordParam, password);
    }

    public Dictionary<string, object> Played(int code, params object[] keysAndValues)
    {
        Dictionary<string, object> data = new Dictionary<string, object>();
        for (int i = 0; i + 1 < keysAndValues.Length; i += 2)
            data[(string)keysAndValues[i]] = keysAndValues[i + 1];
        string handler;
        return Answer(Request(code, data), out handler);
    }

    public long Lead
    {
        get { return BaseItemData.FirstLeadId; }
    }

    // The player's n-th hero outside the lineup, and the lineup's n-th.
    public long Bench(int n)
    {
        foreach (long hero in Player.heroes.Keys)
        {
            if (!Player.lineup.Contains(hero) && n-- == 0)
                return hero;
        }
        throw new InvalidOperationException("the player has too few heroes on the bench");
    }

    public long Lineup(int n)
    {
        return Player.lineup[n];
    }

    // A piece of the record, worn or in the bag.
    public long Piece(int record, bool worn)
    {
        foreach (GameWorld.PieceState piece in Player.pieces.Values)
        {
            if (piece.record == record && (piece.owner != 0) == worn)
                return piece.id;
        }
        throw new InvalidOperationException("the player has no such piece: " + record + (worn ? " worn" : " in the bag"));
    }

    // A talisman worn or in the bag; the n-th talisman held.
    public long Talisman(bool worn)
    {
        foreach (GameWorld.TalismanState talisman in Player.talismans.Values)
        {
            if ((talisman.owner != 0) == worn)
                return talisman.id;
        }
        throw new InvalidOperationException("the player has no talisman " + (worn ? "worn" : "in the bag"));
    }

    public long TalismanAt(int n)
    {
        foreach (long id in Player.talismans.Keys)
        {
            if (n-- == 0)
                return id;
        }
        throw new InvalidOperationException("the player has too few talismans");
    }

    // The game's own record of that piece.
    public EquipItemData EquipItem(int record, bool worn)
    {
        return Manager<EquipManager>().GetEquip(Piece(record, worn));
    }

    // A gift to the player from that account, waiting to be taken.
    public long GiftFrom(string friend)
    {
        long id = Player.giftsReceived.Count + 10;
        Player.giftsReceived[id] = friend;
        return id;
    }

    // A gift from the friend waiting while the player's energy is below its
    // cap, so that it can be taken.
    public long GiftToTake(string friend)
    {
        Player.counts[GameWorld.EnergySpentCount] = GameWorld.EnergyCap / 2;
        return GiftFrom(friend);
    }

    // The player a member of the world's open legion, as the game knows it
    // after joining; with a donation made, it has contribution to spend.
    public void JoinedLegion(bool donated)
    {
        string legion = account.player.legion;
        if (legion == null)
        {
            Played(CodeOf(LegionTraffic.JoinActionRequest), LegionKeys.LegionId, OpenLegion,
                   LegionTraffic.Operation, EnumLegionJoinActionType.Apply.ToString());
            legion = OpenLegion;
        }
        PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.LegionId, legion);
        if (donated)
            Played(CodeOf(LegionDonateWindow.DonateRequest), LegionKeys.LegionId, legion, LegionDonateWindow.ActionKey,
                   EnumLegionDonateAction.Donate.ToString(), LegionDonateWindow.TierKey,
                   SampleGameContent.FirstDonationTier.ToString(System.Globalization.CultureInfo.InvariantCulture));
    }

    // The every-feature world's legion without a password.
    public const string OpenLegion = "L1";

    // The player ranked just above the player in the arena.
    public string RivalAbove()
    {
        string handler;
        Dictionary<string, object> rivals = Answer(Request(SampleGameContent.ArenaListCode, new Dictionary<string, object>()),
                                                   out handler);
        System.Collections.IList rows = (System.Collections.IList)rivals[RankingTraffic.RankingList];
        return (string)((Dictionary<string, object>)rows[rows.Count - 2])[RankingKeys.PlayerKey];
    }

    // A timed task over, its goods waiting for the claim.
    public void FinishTimedTask()
    {
        world.PassTimedTask(Player);
        string handler;
        Answer(Request(SampleGameContent.FirstTimedTaskCode + 2, new Dictionary<string, object>()), out handler);
    }

    public T Manager<T>() where T : BaseObject
    {
        return ManagerRegistry.Instance.GetManager<T>();
    }

    // The request of the name the game's own code sends now: its data as the
    // request command builds it from the notification (the data, then the
    // parameters but the context and the waiting flag), and its context.
    public Dictionary<string, object> Caught(string name, Action send, out object context)
    {
        int before = bench.Requests.Sent.Count;
        send();
        Notification request = null;
        for (int i = bench.Requests.Sent.Count - 1; i >= before && request == null; i--)
        {
            if (bench.Requests.Sent[i].Name == name)
                request = bench.Requests.Sent[i];
        }
        if (request == null)
            throw new InvalidOperationException("the game's call sent no " + name);
        Dictionary<string, object> data = request.Data as Dictionary<string, object> != null
                                              ? new Dictionary<string, object>((Dictionary<string, object>)request.Data)
                                              : new Dictionary<string, object>();
        foreach (KeyValuePair<string, object> parameter in request)
        {
            if (parameter.Key != Notification.ContextKey && parameter.Key != Notification.WaitingKey)
                data[parameter.Key] = parameter.Value;
        }
        context = request.GetParam(Notification.ContextKey);
        return data;
    }

    // The command code of the request name; -1 for a name without a receiver.
    public int CodeOf(string name)
    {
        int code;
        return m_Codes.TryGetValue(name, out code) ? code : -1;
    }

    // The request as the program receives it: the data's text as the
    // request command writes it.
    public LoopbackRequest Request(int code, Dictionary<string, object> data)
    {
        Dictionary<string, object> sent = new Dictionary<string, object>(data);
        // A row may send another login's reply or session.
        if (!sent.ContainsKey(NetProtocol.LoginReplyKey))
            sent[NetProtocol.LoginReplyKey] = reply;
        if (!sent.ContainsKey(NetProtocol.ConnectionModeKey))
            sent[NetProtocol.ConnectionModeKey] = session;
        LoopbackRequest request = new LoopbackRequest();
        request.method = NetProtocol.Method;
        request.code = code;
        request.dataText = JsonCodec.Serialize(sent);
        request.data = (Dictionary<string, object>)JsonCodec.Deserialize(request.dataText);
        request.headers["host"] = "127.0.0.1:4000";
        return request;
    }

    // The program's answer (the world, else the command's stateless
    // answer); null when neither answers the command.
    public Dictionary<string, object> Answer(LoopbackRequest request, out string handler)
    {
        LoopbackReply reply = world.Answer(request);
        handler = "the world";
        Func<LoopbackRequest, LoopbackReply> stateless;
        if (reply == null && LoopbackCommands.Answers.TryGetValue((int)request.code, out stateless))
        {
            reply = stateless(request);
            handler = stateless.Method.DeclaringType.Name;
        }
        if (reply == null)
        {
            handler = null;
            return null;
        }
        Dictionary<string, object> answer = (Dictionary<string, object>)JsonCodec.Deserialize(reply.body);
        // The player's own log-in starts a new session, which the game keeps.
        object key;
        if (request.code == SampleGameContent.PlayerDataCode && answer.TryGetValue(LoginKeys.SessionKey, out key) &&
            Convert.ToString(request.Data(NetProtocol.LoginReplyKey)) == this.reply)
        {
            session = (string)key;
            LoginData.Instance.sessionKey = session;
        }
        return answer;
    }

    // The answer through the response intake, as the queue hands it on.
    public void Deliver(string name, Dictionary<string, object> answer, object context)
    {
        Notification response = new Notification(name, NetResponseQueue.Instance, answer);
        response.SetParam(Notification.ContextKey, context);
        NetResponseQueue.Instance.ProcessResponse(response);
    }

    // "Type.Method" of every observer of the name, through the wrappers that
    // guard a handler.
    public static List<string> ObserversOf(string name)
    {
        FieldInfo field = typeof(NotificationCenter).GetField("m_Observers", BindingFlags.NonPublic | BindingFlags.Instance);
        Dictionary<string, List<NotificationHandler>> observers =
            (Dictionary<string, List<NotificationHandler>>)field.GetValue(NotificationCenter.Instance);
        List<string> names = new List<string>();
        List<NotificationHandler> handlers;
        if (!observers.TryGetValue(name, out handlers))
            return names;
        foreach (NotificationHandler handler in handlers)
        {
            if (handler != null)
                names.Add(HandlerName(handler, 0));
        }
        return names;
    }

    private static string HandlerName(Delegate handler, int depth)
    {
        MethodInfo method = handler.Method;
        object target = handler.Target;
        // A guard made around the handler keeps it in its closure.
        if (target != null && method.Name.Contains("<") && depth < 4)
        {
            foreach (FieldInfo captured in target.GetType().GetFields(BindingFlags.Instance | BindingFlags.Public |
                                                                      BindingFlags.NonPublic))
            {
                Delegate inner = captured.GetValue(target) as Delegate;
                if (inner != null)
                    return HandlerName(inner, depth + 1);
            }
        }
        Type type = method.DeclaringType;
        // A lambda of a class is named by the class.
        while (type.DeclaringType != null && type.Name.Contains("<"))
            type = type.DeclaringType;
        return type.Name + "." + (method.Name.Contains("<") ? "(lambda)" : method.Name);
    }

    public void Dispose()
    {
        ManagerRegistry.Instance.RemoveAll();
        foreach (SampleGameContent.Command command in SampleGameContent.Commands())
            NotificationCenter.Instance.RemoveReceiver(command.name);
        bench.Dispose();
        SampleConfigSet.Reset();
    }
}
