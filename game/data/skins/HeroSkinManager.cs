using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// One entry of the skin windows' table.
public class HeroSkinUIItemData
{
    private string m_ModelName;
    private string m_IconName;
    private int m_Index;
    private bool m_Owned;

    public HeroSkinUIItemData(int index, string modelName, string iconName, bool owned)
    {
        m_Index = index;
        m_ModelName = modelName;
        m_IconName = iconName;
        m_Owned = owned;
    }

    public string modelName { get { return m_ModelName; } set { m_ModelName = value; } }
    public string iconName { get { return m_IconName; } set { m_IconName = value; } }
    public int index { get { return m_Index; } set { m_Index = value; } }
    public bool owned { get { return m_Owned; } set { m_Owned = value; } }
}

// What the hero skins reach of features that arrive later. Null entries
// fall back as stated.
public static class HeroSkinHooks
{
    // The hero display scene's skin operation, when that scene is showing.
    // Null: nothing.
    public static Action<int> ShowSkin;

    public static void Reset()
    {
        ShowSkin = null;
    }
}

// The skins of the five characters that have them: slot 0 is the
// character's own look, slots 1 and 2 stay locked until the server reports
// them owned. Every skin answer rebuilds the windows' table and lets the
// heroes re-read their looks. Main thread only.
public class HeroSkinManager : BaseObject
{
    // The tip and the scene change a skin answer leads to: the UIManager's
    // and the game's; tests pass their own.
    public Action<string> tip = UITip;
    public Action<int> changeScene = GameSceneChange;

    public const string SkinDataRequest = "HeroSkinData";
    public const string SkinRequest = "HeroSkinChange";
    // Not "mode": every request already carries the session under that key.
    public const string ModeParam = "skinMode";
    public const string KeyParam = "key";
    public const string ExtraParam = "extra";
    public const string SkinDataKey = "skins";
    public const string CurrentKey = "current";
    public const string OwnedKey = "owned";

    public static readonly int[] Characters = { 10207, 10204, 10209, 10206, 10205 };
    public static readonly string[] CharacterTexts = { "hero10207", "hero10204", "hero10209", "hero10206", "hero10205" };
    public const string DefaultIcon = "skin_default";
    public const string LockedText = "skin_locked";
    public const string FirstLockedIcon = "skin_locked1";
    public const string SecondLockedIcon = "skin_locked2";
    public const string SkinIconPrefix = "skin_icon";
    public const string ChangedTip = "Skin changed";
    public const string OtherTip = "Skin updated";
    public const int ChangedScene = 3;
    public const int SkinNotice = 26;
    public const long SkinNoticeId = -2100;

    public Dictionary<int, List<int>> ownedSkins = new Dictionary<int, List<int>>();
    public Dictionary<int, int> currentSkins = new Dictionary<int, int>();
    public Dictionary<int, Dictionary<int, HeroSkinUIItemData>> skinTable = new Dictionary<int, Dictionary<int, HeroSkinUIItemData>>();

    private readonly NotificationHandler m_OnSkinData;
    private readonly NotificationHandler m_OnSkinResult;
    private readonly Func<IDictionary<int, int>> m_OwnSelection;

    public HeroSkinManager()
    {
        SetEnabled(true);
        m_OnSkinData = OnSkinData;
        m_OnSkinResult = OnSkinResult;
        m_OwnSelection = () => currentSkins;
    }

    // The player's heroes show the skins this manager holds as current: the
    // hero group's skin index picks the record's display id.
    protected override void OnStart()
    {
        BuildSkinTable();
        NotificationCenter.Instance.AddObserver(SkinDataRequest, m_OnSkinData);
        NotificationCenter.Instance.AddObserver(SkinRequest, m_OnSkinResult);
        PlayerModelHooks.OwnSkinSelection = m_OwnSelection;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter.Instance.RemoveObserver(SkinDataRequest, m_OnSkinData);
        NotificationCenter.Instance.RemoveObserver(SkinRequest, m_OnSkinResult);
        if (PlayerModelHooks.OwnSkinSelection == m_OwnSelection)
            PlayerModelHooks.OwnSkinSelection = null;
    }

    public Dictionary<int, int> GetCurrentSkins()
    {
        return currentSkins;
    }

    public Dictionary<int, List<int>> GetOwnedSkins()
    {
        return ownedSkins;
    }

    // The first step of entering the game.
    public void RequestSkins()
    {
        Notification request = new Notification(SkinDataRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SendWithRetry(true, true, null);
    }

    public void SendSkinRequest(int mode, int key, int extra)
    {
        Notification request = new Notification(SkinRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(ModeParam, mode);
        request.SetParam(KeyParam, key);
        request.SetParam(ExtraParam, extra);
        request.SetParam(Notification.ContextKey, new Dictionary<int, int> { { key, mode } });
        request.SendWithRetry(true, true, null);
    }

    public void BuildSkinTable()
    {
        skinTable.Clear();
        for (int i = 0; i < Characters.Length; i++)
        {
            int character = Characters[i];
            Dictionary<int, HeroSkinUIItemData> entries = new Dictionary<int, HeroSkinUIItemData>();
            entries[0] = new HeroSkinUIItemData(0, CharacterTexts[i], DefaultIcon, true);
            entries[1] = new HeroSkinUIItemData(1, LockedText, FirstLockedIcon, false);
            entries[2] = new HeroSkinUIItemData(2, LockedText, SecondLockedIcon, false);
            List<int> owned;
            if (ownedSkins.TryGetValue(character, out owned))
            {
                foreach (int v in owned)
                    entries[v] = new HeroSkinUIItemData(v, CharacterTexts[i], SkinIconPrefix + v.ToString(CultureInfo.InvariantCulture), true);
            }
            skinTable.Add(character, entries);
        }
    }

    public void ParseSkinData(Dictionary<string, object> data)
    {
        currentSkins.Clear();
        ownedSkins.Clear();
        object value;
        if (data != null && data.TryGetValue(SkinDataKey, out value) && value is Dictionary<string, object>)
        {
            Dictionary<string, object> skins = (Dictionary<string, object>)value;
            if (skins.TryGetValue(CurrentKey, out value) && value is Dictionary<string, object>)
            {
                foreach (KeyValuePair<string, object> pair in (Dictionary<string, object>)value)
                {
                    string text = Convert.ToString(pair.Value, CultureInfo.InvariantCulture);
                    LogUtil.Log("Skin of " + pair.Key + ": " + text);
                    currentSkins.Add(PlayerDataKeys.ParseInt(pair.Key), PlayerDataKeys.ParseInt(text));
                }
            }
            if (skins.TryGetValue(OwnedKey, out value) && value is Dictionary<string, object>)
            {
                foreach (KeyValuePair<string, object> pair in (Dictionary<string, object>)value)
                {
                    IList list = pair.Value as IList;
                    if (list == null)
                        continue;
                    List<int> indexes = new List<int>();
                    foreach (object element in list)
                        indexes.Add(PlayerDataKeys.ParseInt(Convert.ToString(element, CultureInfo.InvariantCulture)));
                    LogUtil.Log("Owned skins of " + pair.Key + ": " + indexes.Count.ToString(CultureInfo.InvariantCulture));
                    ownedSkins[PlayerDataKeys.ParseInt(pair.Key)] = indexes;
                }
            }
        }
        BuildSkinTable();
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (heroes != null)
            heroes.RefreshAllDisplayIds();
    }

    public void OnSkinData(Notification response)
    {
        ParseSkinData(response.Data as Dictionary<string, object>);
    }

    // The result code is not read: a mode-1 answer changes the scene whatever it says.
    public void OnSkinResult(Notification response)
    {
        ParseSkinData(response.Data as Dictionary<string, object>);
        Dictionary<int, int> context = response.GetParam(Notification.ContextKey) as Dictionary<int, int>;
        if (context == null || context.Count == 0)
            return;
        int key = 0;
        int mode = 0;
        foreach (KeyValuePair<int, int> pair in context)
        {
            key = pair.Key;
            mode = pair.Value;
            break;
        }
        if (mode == 1)
        {
            ShowTip(ChangedTip);
            changeScene(ChangedScene);
            NoticeManager.Instance.AddNotice((EnumNoticeUI)SkinNotice, SkinNoticeId, 1);
            return;
        }
        ShowTip(OtherTip);
        if (HeroSkinHooks.ShowSkin != null)
            HeroSkinHooks.ShowSkin(key);
    }

    private void ShowTip(string text)
    {
        tip(text);
    }

    private static void UITip(string text)
    {
        UIManager.Instance.ShowTip(text);
    }

    private static void GameSceneChange(int sceneId)
    {
        GameHost.Current.ChangeScene(sceneId);
    }
}
