using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Security.Cryptography;
using System.Text;

// The world as a JSON document and back. Describe writes every account's
// player as the run has made it (the readable values first: name, level,
// currencies, heroes, stages, items, rewards), what the world needs to go
// on from there (the accounts' ids, devices and password keys, every claim
// and counter), the account that logged in last and the next numbers the
// world hands out. Load reads such a document into a new world, checking
// every value as it goes: a document that is not whole (a value missing or
// of the wrong kind, a number out of its range, a lineup naming a hero the
// player does not own) is refused with the place and the fault, and no
// world is made of it. The sessions are not kept: a loaded world has no
// one logged in.
internal sealed partial class GameWorld
{
    public const string LastLoginKey = "lastLogin";
    public const string AccountsKey = "accounts";
    private const int PasswordIterations = 10000;
    private const int PasswordBytes = 32;

    // The account whose player data was asked for last; null before any.
    public string LastLogin
    {
        get
        {
            lock (m_Lock)
                return m_LastLogin;
        }
    }

    // Under the lock only the accounts reached since the last description
    // are described again (their texts are kept from one description to the
    // next); the document is put together outside it, so that the answers
    // wait for the changed accounts alone, however many there are. The text is
    // the writer's own of the whole document.
    public string Describe()
    {
        string[] descriptions;
        string lastLogin;
        long nextGuest;
        int nextRawId;
        string legions;
        int nextLegion;
        lock (m_Lock)
        {
            foreach (Account account in m_Reached)
                m_Descriptions[m_DescriptionIndex[account]] = JsonCodec.Serialize(DescribeAccount(account));
            m_DescribedLastTime = m_Reached.Count;
            m_Reached.Clear();
            descriptions = m_Descriptions.ToArray();
            lastLogin = m_LastLogin;
            nextGuest = m_NextGuest;
            nextRawId = m_NextRawId;
            legions = JsonCodec.Serialize(DescribeLegions());
            nextLegion = m_NextLegion;
        }
        StringBuilder text = new StringBuilder(64 + descriptions.Length * 1024);
        text.Append("{\"").Append(LastLoginKey).Append("\":").Append(JsonCodec.Serialize(lastLogin));
        text.Append(",\"nextGuest\":").Append(JsonCodec.Serialize(nextGuest));
        text.Append(",\"nextRawId\":").Append(JsonCodec.Serialize(nextRawId));
        text.Append(",\"").Append(AccountsKey).Append("\":[");
        for (int i = 0; i < descriptions.Length; i++)
        {
            if (i > 0)
                text.Append(',');
            text.Append(descriptions[i]);
        }
        text.Append("],\"").Append(LegionsKey).Append("\":").Append(legions);
        text.Append(",\"nextLegion\":").Append(JsonCodec.Serialize(nextLegion));
        text.Append('}');
        return text.ToString();
    }

    // How many accounts the last description described again (the others'
    // entries were kept).
    public int DescribedLastTime
    {
        get
        {
            lock (m_Lock)
                return m_DescribedLastTime;
        }
    }

    private Dictionary<string, object> DescribeAccount(Account account)
    {
        PlayerState player = account.player;
        Dictionary<string, object> stages = new Dictionary<string, object>();
        foreach (KeyValuePair<int, int> stage in player.stages)
            stages[Number(stage.Key)] = stage.Value;
        Dictionary<string, object> attempts = new Dictionary<string, object>();
        foreach (KeyValuePair<int, int> stage in new SortedDictionary<int, int>(player.attempts))
            attempts[Number(stage.Key)] = stage.Value;
        List<object> heroes = new List<object>();
        Dictionary<string, object> units = new Dictionary<string, object>();
        foreach (KeyValuePair<long, int> hero in player.heroes)
        {
            heroes.Add(hero.Value);
            units[Number(hero.Key)] = hero.Value;
        }
        List<object> lineup = new List<object>();
        foreach (long id in player.lineup)
            lineup.Add(Number(id));
        Dictionary<string, object> worn = new Dictionary<string, object>();
        foreach (KeyValuePair<int, int> skin in player.skinsWorn)
            worn[Number(skin.Key)] = skin.Value;
        Dictionary<string, object> owned = new Dictionary<string, object>();
        foreach (KeyValuePair<int, SortedSet<int>> skins in player.skinsOwned)
            owned[Number(skins.Key)] = Numbers(skins.Value);
        List<object> centre = new List<object>();
        foreach (CentreEntry entry in player.centre.Values)
            centre.Add(new Dictionary<string, object>
            {
                { "id", entry.id }, { "time", entry.time }, { "item", entry.item }, { "count", entry.count },
            });
        Dictionary<string, object> choices = new Dictionary<string, object>();
        foreach (KeyValuePair<EnumSelectionMode, List<int>> choice in player.choices)
            choices[choice.Key.ToString()] = Numbers(choice.Value);
        Dictionary<string, object> soldiers = new Dictionary<string, object>();
        foreach (KeyValuePair<int, SoldierState> soldier in player.soldiers)
            soldiers[Number(soldier.Key)] = new Dictionary<string, object>
            {
                { "order", soldier.Value.order }, { "level", soldier.Value.level }, { "progress", soldier.Value.progress },
            };
        Dictionary<string, object> described = new Dictionary<string, object>
        {
            { "account", account.name },
            { "guest", account.deviceId != null },
            { "loggedIn", m_SessionOf.ContainsKey(account) },
            { "name", player.name },
            { "role", account.hasRole ? player.roleIndex + 1 : 0 },
            { "level", player.level },
            { "experience", player.experience },
            { "coins", player.coins },
            { "premium", player.premium },
            { "stamina", player.stamina },
            { "heroes", heroes },
            { "lineup", lineup },
            { "stages", stages },
            { "chests", new List<object>(player.chestsClaimed) },
            { "items", ItemsOf(player.items) },
            { "rewards", new List<object>(player.rewards) },
            { "rawId", account.rawId },
            { "device", account.deviceId },
            { "guestNumber", account.guestNumber },
            { "passwordSalt", account.passwordSalt },
            { "passwordHash", account.passwordHash },
            { "prepared", account.prepared },
            { "boundTo", account.boundTo },
            { "heroUnits", units },
            { "attempts", attempts },
            { "levelRewardsClaimed", Numbers(player.levelRewardsClaimed) },
            { "countRewardsClaimed", Numbers(player.countRewardsClaimed) },
            { "progressTiersClaimed", Numbers(player.progressTiersClaimed) },
            { "taskTiersClaimed", Numbers(player.taskTiersClaimed) },
            { "timedGiftsClaimed", player.timedGiftsClaimed },
            { "skinsWorn", worn },
            { "skinsOwned", owned },
            { "centre", centre },
            { "choices", choices },
            { "soldiers", soldiers },
        };
        DescribeMore(player, described);
        DescribeClaims(player, described);
        DescribeEvents(player, described);
        DescribeSouls(player, described);
        DescribeTimedStage(player, described);
        DescribeTower(player, described);
        DescribeOwnLegion(player, described);
        return described;
    }

    private static Dictionary<string, object> ItemsOf(SortedDictionary<int, int> items)
    {
        Dictionary<string, object> described = new Dictionary<string, object>();
        foreach (KeyValuePair<int, int> item in items)
            described[Number(item.Key)] = item.Value;
        return described;
    }

    private static List<object> Numbers(IEnumerable<int> values)
    {
        List<object> list = new List<object>();
        foreach (int value in values)
            list.Add(value);
        return list;
    }

    // ---- Loading.

    // The world the document describes; null, with the fault in error, when
    // it is not a whole description of one.
    public static GameWorld Load(string text, out string error)
    {
        error = null;
        try
        {
            GameWorld world = new GameWorld();
            world.Read(text);
            return world;
        }
        catch (FormatException fault)
        {
            error = fault.Message;
            return null;
        }
    }

    private void Read(string text)
    {
        Dictionary<string, object> world = JsonCodec.Deserialize(text ?? string.Empty) as Dictionary<string, object>;
        if (world == null)
            throw new FormatException("the document is not a JSON object");
        StateReader top = new StateReader("the world", world);
        IList accounts = top.List(AccountsKey);
        for (int i = 0; i < accounts.Count; i++)
        {
            Dictionary<string, object> entry = accounts[i] as Dictionary<string, object>;
            if (entry == null)
                throw new FormatException(AccountsKey + "[" + Number(i) + "] is not an object");
            Account account = ReadAccount(new StateReader(AccountsKey + "[" + Number(i) + "]", entry));
            if (m_Accounts.ContainsKey(account.name))
                throw new FormatException("the account " + account.name + " is described twice");
            Account other;
            if (m_AccountsByRawId.TryGetValue(account.rawId, out other))
                throw new FormatException("the accounts " + other.name + " and " + account.name + " share their id");
            if (account.deviceId != null && m_GuestsByDevice.TryGetValue(account.deviceId, out other))
                throw new FormatException("the accounts " + other.name + " and " + account.name + " share their device");
            foreach (string order in account.player.orders.Keys)
                if (m_AccountsByOrder.TryGetValue(order, out other))
                    throw new FormatException("the accounts " + other.name + " and " + account.name +
                                              " share the order " + order);
            m_Accounts[account.name] = account;
            IndexAccount(account);
        }
        m_LastLogin = top.OptionalText(LastLoginKey);
        if (m_LastLogin != null && !m_Accounts.ContainsKey(m_LastLogin))
            throw new FormatException(LastLoginKey + " names no account: " + m_LastLogin);
        m_NextGuest = top.Long("nextGuest", 1, long.MaxValue);
        m_NextRawId = (int)top.Long("nextRawId", 1, int.MaxValue);
        ReadLegions(world);
    }

    private static Account ReadAccount(StateReader entry)
    {
        Account account = new Account();
        account.name = entry.Text("account");
        account.rawId = entry.Text("rawId");
        account.deviceId = entry.OptionalText("device");
        if (entry.Flag("guest") != (account.deviceId != null))
            throw new FormatException(entry.Place("guest") + " does not agree with its device");
        account.guestNumber = entry.Long("guestNumber", 0, long.MaxValue);
        account.passwordSalt = entry.OptionalText("passwordSalt");
        account.passwordHash = entry.OptionalText("passwordHash");
        if ((account.passwordSalt == null) != (account.passwordHash == null))
            throw new FormatException(entry.Place("passwordHash") + " comes without its salt, or the salt without it");
        account.prepared = entry.Flag("prepared");
        account.boundTo = entry.OptionalText("boundTo");
        int role = (int)entry.Long("role", 0, 2);
        account.hasRole = role > 0;

        PlayerState player = new PlayerState();
        account.player = player;
        player.roleIndex = Math.Max(0, role - 1);
        player.name = entry.Text("name");
        player.level = (int)entry.Long("level", 1, SampleGameContent.PlayerLevels);
        player.experience = (int)entry.Long("experience", 0, int.MaxValue);
        player.coins = entry.Long("coins", 0, long.MaxValue);
        player.premium = entry.Long("premium", 0, long.MaxValue);
        player.stamina = (int)entry.Long("stamina", 0, int.MaxValue);
        foreach (KeyValuePair<long, long> unit in entry.NumberMap("heroUnits"))
        {
            if (!SampleGameContent.IsHeroRecord((int)unit.Value))
                throw new FormatException(entry.Place("heroUnits") + " names no hero of the sample game: " + Number(unit.Value));
            player.heroes[unit.Key] = (int)unit.Value;
        }
        foreach (long id in entry.NumberList("lineup"))
        {
            if (!player.heroes.ContainsKey(id) || player.lineup.Contains(id))
                throw new FormatException(entry.Place("lineup") + " names a hero the player does not own, or one twice: " +
                                          Number(id));
            player.lineup.Add(id);
        }
        foreach (KeyValuePair<long, long> stage in entry.NumberMap("stages"))
        {
            if (!SampleGameContent.IsStage((int)stage.Key) || stage.Value < 0 || stage.Value > SampleGameContent.StarsPerStage)
                throw new FormatException(entry.Place("stages") + " holds no stage or tier of the sample game: " +
                                          Number(stage.Key));
            player.stages[(int)stage.Key] = (int)stage.Value;
        }
        foreach (KeyValuePair<long, long> stage in entry.NumberMap("attempts"))
        {
            if (!player.stages.ContainsKey((int)stage.Key) || stage.Value < 0 || stage.Value > SampleGameContent.DailyAttempts)
                throw new FormatException(entry.Place("attempts") + " holds a stage not open or a count out of range: " +
                                          Number(stage.Key));
            player.attempts[(int)stage.Key] = (int)stage.Value;
        }
        foreach (object chest in entry.List("chests"))
            player.chestsClaimed.Add(StateReader.TextOf(chest, entry.Place("chests")));
        foreach (KeyValuePair<long, long> item in entry.NumberMap("items"))
        {
            if (item.Value <= 0 || item.Value > int.MaxValue || item.Key <= 0 || item.Key > int.MaxValue)
                throw new FormatException(entry.Place("items") + " holds a count out of range: " + Number(item.Key));
            player.items[(int)item.Key] = (int)item.Value;
        }
        foreach (object reward in entry.List("rewards"))
            player.rewards.Add(StateReader.TextOf(reward, entry.Place("rewards")));
        AddAll(player.levelRewardsClaimed, entry.NumberList("levelRewardsClaimed"));
        AddAll(player.countRewardsClaimed, entry.NumberList("countRewardsClaimed"));
        AddAll(player.progressTiersClaimed, entry.NumberList("progressTiersClaimed"));
        AddAll(player.taskTiersClaimed, entry.NumberList("taskTiersClaimed"));
        player.timedGiftsClaimed = (int)entry.Long("timedGiftsClaimed", 0, SampleGameContent.TimedGifts.GetLength(0));
        foreach (KeyValuePair<long, long> skin in entry.NumberMap("skinsWorn"))
            player.skinsWorn[(int)skin.Key] = (int)skin.Value;
        Dictionary<string, object> owned = entry.Map("skinsOwned");
        foreach (KeyValuePair<string, object> skins in owned)
        {
            SortedSet<int> slots = new SortedSet<int>();
            AddAll(slots, new StateReader(entry.Place("skinsOwned"), owned).NumberList(skins.Key));
            player.skinsOwned[(int)StateReader.NumberOf(skins.Key, entry.Place("skinsOwned"))] = slots;
        }
        foreach (object value in entry.List("centre"))
        {
            StateReader centre = new StateReader(entry.Place("centre"), value as Dictionary<string, object>);
            CentreEntry stored = new CentreEntry
            {
                id = centre.Long("id", 0, long.MaxValue), time = centre.Long("time", 0, long.MaxValue),
                item = (int)centre.Long("item", 1, int.MaxValue), count = (int)centre.Long("count", 1, int.MaxValue),
            };
            player.centre[stored.id] = stored;
        }
        Dictionary<string, object> choices = entry.Map("choices");
        foreach (KeyValuePair<string, object> choice in choices)
        {
            EnumSelectionMode mode;
            if (!Enum.TryParse(choice.Key, false, out mode) || !Enum.IsDefined(typeof(EnumSelectionMode), mode))
                throw new FormatException(entry.Place("choices") + " names no selection mode: " + choice.Key);
            List<int> options = new List<int>();
            foreach (long option in new StateReader(entry.Place("choices"), choices).NumberList(choice.Key))
                options.Add((int)option);
            player.choices[mode] = options;
        }
        Dictionary<string, object> soldiers = entry.Map("soldiers");
        foreach (KeyValuePair<string, object> soldier in soldiers)
        {
            StateReader values = new StateReader(entry.Place("soldiers") + "." + soldier.Key, soldier.Value as Dictionary<string, object>);
            player.soldiers[(int)StateReader.NumberOf(soldier.Key, entry.Place("soldiers"))] = new SoldierState
            {
                order = (int)values.Long("order", 0, int.MaxValue),
                level = (int)values.Long("level", 1, GreatSoldierDetailWindow.maxLevel),
                progress = (int)values.Long("progress", 0, int.MaxValue),
            };
        }
        ReadMore(player, entry);
        ReadClaims(player, entry);
        ReadEvents(player, entry);
        return account;
    }

    private static void AddAll(SortedSet<int> set, List<long> values)
    {
        foreach (long value in values)
            set.Add((int)value);
    }

    // ---- Passwords.

    private static void SetPassword(Account account, string password)
    {
        if (password == null)
        {
            account.passwordSalt = null;
            account.passwordHash = null;
            return;
        }
        byte[] salt = new byte[16];
        using (RandomNumberGenerator random = RandomNumberGenerator.Create())
            random.GetBytes(salt);
        account.passwordSalt = Convert.ToBase64String(salt);
        account.passwordHash = Convert.ToBase64String(PasswordKey(password, salt));
    }

    private static bool PasswordMatches(Account account, string password)
    {
        if (account.passwordHash == null || password == null)
            return false;
        byte[] salt;
        byte[] stored;
        try
        {
            salt = Convert.FromBase64String(account.passwordSalt);
            stored = Convert.FromBase64String(account.passwordHash);
        }
        catch (FormatException)
        {
            return false;
        }
        byte[] given = PasswordKey(password, salt);
        // Every byte compared, whatever the first difference.
        int difference = given.Length ^ stored.Length;
        for (int i = 0; i < given.Length && i < stored.Length; i++)
            difference |= given[i] ^ stored[i];
        return difference == 0;
    }

    private static byte[] PasswordKey(string password, byte[] salt)
    {
        using (Rfc2898DeriveBytes derive = new Rfc2898DeriveBytes(password, salt, PasswordIterations))
            return derive.GetBytes(PasswordBytes);
    }

    // ---- The prepared players.

    // The first prepared player, now the device's own guest. Players are
    // prepared only as a world is made (started or loaded), and accounts are
    // only ever added: the walk goes on from where the last one stopped, so
    // that guest logins do not walk every account each.
    private Account TakeOverPrepared(string device)
    {
        for (; m_PreparedScan < m_AccountOrder.Count; m_PreparedScan++)
        {
            Account account = m_AccountOrder[m_PreparedScan];
            if (!account.prepared)
                continue;
            account.prepared = false;
            account.deviceId = device;
            if (!string.IsNullOrEmpty(device) && !m_GuestsByDevice.ContainsKey(device))
                m_GuestsByDevice[device] = account;
            Reached(account);
            Notify();
            return account;
        }
        return null;
    }

    // Reads one object's values, each named with its place when it is not
    // what it should be.
    private sealed class StateReader
    {
        private readonly string m_Place;
        private readonly Dictionary<string, object> m_Values;

        public StateReader(string place, Dictionary<string, object> values)
        {
            if (values == null)
                throw new FormatException(place + " is not an object");
            m_Place = place;
            m_Values = values;
        }

        // A value added to the state file later, which older files lack.
        public bool Has(string key)
        {
            return m_Values.ContainsKey(key);
        }

        public string Place(string key)
        {
            return m_Place + "." + key;
        }

        private object Value(string key)
        {
            object value;
            if (!m_Values.TryGetValue(key, out value))
                throw new FormatException(Place(key) + " is missing");
            return value;
        }

        public string Text(string key)
        {
            string text = Value(key) as string;
            if (string.IsNullOrEmpty(text))
                throw new FormatException(Place(key) + " is not a text");
            return text;
        }

        public string OptionalText(string key)
        {
            object value = Value(key);
            if (value == null)
                return null;
            string text = value as string;
            if (string.IsNullOrEmpty(text))
                throw new FormatException(Place(key) + " is neither a text nor null");
            return text;
        }

        public bool Flag(string key)
        {
            object value = Value(key);
            if (!(value is bool))
                throw new FormatException(Place(key) + " is not true or false");
            return (bool)value;
        }

        public long Long(string key, long least, long most)
        {
            object value = Value(key);
            if (!(value is long) || (long)value < least || (long)value > most)
                throw new FormatException(Place(key) + " is not a whole number from " + Number(least) + " to " + Number(most));
            return (long)value;
        }

        public IList List(string key)
        {
            IList list = Value(key) as IList;
            if (list == null)
                throw new FormatException(Place(key) + " is not a list");
            return list;
        }

        public Dictionary<string, object> Map(string key)
        {
            Dictionary<string, object> map = Value(key) as Dictionary<string, object>;
            if (map == null)
                throw new FormatException(Place(key) + " is not an object");
            return map;
        }

        public List<long> NumberList(string key)
        {
            List<long> numbers = new List<long>();
            foreach (object value in List(key))
                numbers.Add(NumberOf(value, Place(key)));
            return numbers;
        }

        // A map whose names and values are whole numbers.
        public SortedDictionary<long, long> NumberMap(string key)
        {
            SortedDictionary<long, long> numbers = new SortedDictionary<long, long>();
            foreach (KeyValuePair<string, object> pair in Map(key))
                numbers[NumberOf(pair.Key, Place(key))] = NumberOf(pair.Value, Place(key) + "." + pair.Key);
            return numbers;
        }

        // A whole number, or a text of one.
        public static long NumberOf(object value, string place)
        {
            if (value is long)
                return (long)value;
            long parsed;
            string text = value as string;
            if (text != null && long.TryParse(text, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out parsed))
                return parsed;
            throw new FormatException(place + " holds something that is not a whole number");
        }

        public static string TextOf(object value, string place)
        {
            string text = value as string;
            if (text == null)
                throw new FormatException(place + " holds something that is not a text");
            return text;
        }
    }
}
