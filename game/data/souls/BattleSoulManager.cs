using System.Collections.Generic;

// The player's battle souls: a fixed set the game builds itself when the
// login data arrives, without asking the server. A later login adds nothing,
// so what the windows changed on a soul lasts for the whole run.
public class BattleSoulManager : BaseObject, ILoginDataHook
{
    public const int BuiltInCount = 10;
    // The souls the battle soul event pays are numbered from here on, past
    // the built-in ones.
    public const long FirstWonSoulId = 200001;
    private static readonly int[] s_Kinds = { 10401, 10402, 10403 };

    public Dictionary<long, BattleSoulItemData> souls = new Dictionary<long, BattleSoulItemData>();

    public BattleSoulManager()
    {
        SetEnabled(true);
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        InitSouls();
    }

    // The ids go from 10009 to 100010: the second nine carry one digit more.
    public void InitSouls()
    {
        for (int i = 0; i < 9; i++)
            AddSoul(10001 + i, s_Kinds[i % 3], BuiltInCount);
        for (int i = 0; i < 9; i++)
            AddSoul(100010 + i, s_Kinds[i % 3], BuiltInCount);
    }

    public void AddSoul(long soulId, int prototypeId, int count)
    {
        if (souls.ContainsKey(soulId))
            return;
        souls.Add(soulId, new BattleSoulItemData(soulId, 0, prototypeId, count));
    }

    // A soul the event paid, free, under the next id of its own; its id.
    public long AddWonSoul(int prototypeId, int count)
    {
        long id = FirstWonSoulId;
        while (souls.ContainsKey(id))
            id++;
        AddSoul(id, prototypeId, count);
        return id;
    }

    public BattleSoulItemData GetSoul(long soulId)
    {
        BattleSoulItemData soul;
        souls.TryGetValue(soulId, out soul);
        return soul;
    }

    public List<BattleSoulItemData> GetAllSouls()
    {
        return new List<BattleSoulItemData>(souls.Values);
    }

    public List<BattleSoulItemData> GetFreeSouls()
    {
        List<BattleSoulItemData> free = new List<BattleSoulItemData>();
        foreach (BattleSoulItemData soul in souls.Values)
        {
            if (soul.HolderId == 0)
                free.Add(soul);
        }
        return free;
    }
}
