using System.Collections.Generic;
using NexilEngine;

// Five rows of icons, one per choice group (type 175): the player picks one
// entry per row, highlighted, and applies a row's pick with its apply button
// when it differs from what is applied. An entry that is not available can
// still be picked, with a tip.
public class GroupChoiceWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window175;
    public const int ApplyKind = 0;
    public const string UnavailableTip = "Not available yet";
    // The groups of the apply buttons, in their order; key 10208 has no row.
    public static readonly int[] GroupKeys = { 10207, 10204, 10209, 10206, 10205 };

    public IGroupChoices manager;
    public GameObject closeButton;
    public GameObject[] applyButtons = new GameObject[0];
    public GameObject[] iconButtons10207 = new GameObject[0];
    public UISpriteWidget[] iconSprites10207 = new UISpriteWidget[0];
    public GameObject[] highlights10207 = new GameObject[0];
    public GameObject[] iconButtons10204 = new GameObject[0];
    public UISpriteWidget[] iconSprites10204 = new UISpriteWidget[0];
    public GameObject[] highlights10204 = new GameObject[0];
    public GameObject[] iconButtons10209 = new GameObject[0];
    public UISpriteWidget[] iconSprites10209 = new UISpriteWidget[0];
    public GameObject[] highlights10209 = new GameObject[0];
    public GameObject[] iconButtons10206 = new GameObject[0];
    public UISpriteWidget[] iconSprites10206 = new UISpriteWidget[0];
    public GameObject[] highlights10206 = new GameObject[0];
    public GameObject[] iconButtons10205 = new GameObject[0];
    public UISpriteWidget[] iconSprites10205 = new UISpriteWidget[0];
    public GameObject[] highlights10205 = new GameObject[0];
    public Dictionary<int, int> chosen = new Dictionary<int, int>();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        manager = GroupChoiceHooks.Choices;
        UIManager ui = UIManager.Instance;
        if (closeButton != null)
            ui.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        for (int i = 0; i < applyButtons.Length; i++)
        {
            if (applyButtons[i] != null)
                ui.AddButtonEvent(applyButtons[i], ButtonEvent.Click, OnApply, i, null);
        }
        WirePicks(iconButtons10207, OnPick10207);
        WirePicks(iconButtons10204, OnPick10204);
        WirePicks(iconButtons10209, OnPick10209);
        WirePicks(iconButtons10206, OnPick10206);
        WirePicks(iconButtons10205, OnPick10205);
        base.Show();
    }

    private static void WirePicks(GameObject[] buttons, ButtonHandler handler)
    {
        for (int i = 0; i < buttons.Length; i++)
        {
            if (buttons[i] != null)
                UIManager.Instance.AddButtonEvent(buttons[i], ButtonEvent.Click, handler, i, null);
        }
    }

    protected override void OnShowFinished()
    {
        if (manager == null || manager.Groups == null)
            return;
        foreach (KeyValuePair<int, Dictionary<int, GroupChoiceEntry>> group in manager.Groups)
        {
            UISpriteWidget[] sprites = SpritesOf(group.Key);
            int i = 0;
            foreach (GroupChoiceEntry entry in group.Value.Values)
            {
                if (sprites != null && i < sprites.Length && entry != null)
                    AtlasHelper.SetSprite(sprites[i], entry.spriteName);
                i++;
            }
            chosen[group.Key] = 0;
            int applied;
            SelectEntry(group.Key, AppliedIndex(group.Key, out applied) ? applied : 0);
        }
    }

    private bool AppliedIndex(int groupKey, out int index)
    {
        index = 0;
        return manager != null && manager.Applied != null && manager.Applied.TryGetValue(groupKey, out index);
    }

    // An index the group does not hold moves the highlight but shows no tip.
    public void SelectEntry(int groupKey, int index)
    {
        Dictionary<int, GroupChoiceEntry> entries;
        GroupChoiceEntry entry;
        if (manager != null && manager.Groups != null && manager.Groups.TryGetValue(groupKey, out entries) &&
            entries.TryGetValue(index, out entry) && entry != null && !entry.available)
            UIManager.Instance.ShowTip(UnavailableTip);
        chosen[groupKey] = index;
        GameObject[] highlights = HighlightsOf(groupKey);
        if (highlights == null)
            return;
        for (int i = 0; i < highlights.Length; i++)
            GameUtil.SetActive(highlights[i], i == index);
    }

    private static int Tag(object value)
    {
        return WindowText.IntOr(value, -1);
    }

    public void OnPick10207(ButtonScript sender, object value, object arg1, object arg2)
    {
        SelectEntry(10207, Tag(arg1));
    }

    public void OnPick10204(ButtonScript sender, object value, object arg1, object arg2)
    {
        SelectEntry(10204, Tag(arg1));
    }

    public void OnPick10209(ButtonScript sender, object value, object arg1, object arg2)
    {
        SelectEntry(10209, Tag(arg1));
    }

    public void OnPick10206(ButtonScript sender, object value, object arg1, object arg2)
    {
        SelectEntry(10206, Tag(arg1));
    }

    public void OnPick10205(ButtonScript sender, object value, object arg1, object arg2)
    {
        SelectEntry(10205, Tag(arg1));
    }

    // Sends a row's pick when it differs from the applied one; a row with
    // nothing applied sends any pick but the first entry.
    public void OnApply(ButtonScript sender, object value, object arg1, object arg2)
    {
        int tag = Tag(arg1);
        int groupKey = tag >= 0 && tag < GroupKeys.Length ? GroupKeys[tag] : GroupKeys[0];
        int pick;
        chosen.TryGetValue(groupKey, out pick);
        int applied;
        bool send = AppliedIndex(groupKey, out applied) ? applied != pick : pick != 0;
        if (send && manager != null)
            manager.SendRequest(ApplyKind, groupKey, pick);
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { GetUIType() });
    }

    private UISpriteWidget[] SpritesOf(int groupKey)
    {
        switch (groupKey)
        {
            case 10207: return iconSprites10207;
            case 10204: return iconSprites10204;
            case 10209: return iconSprites10209;
            case 10206: return iconSprites10206;
            case 10205: return iconSprites10205;
            default: return null;
        }
    }

    private GameObject[] HighlightsOf(int groupKey)
    {
        switch (groupKey)
        {
            case 10207: return highlights10207;
            case 10204: return highlights10204;
            case 10209: return highlights10209;
            case 10206: return highlights10206;
            case 10205: return highlights10205;
            default: return null;
        }
    }
}
