using System.Collections.Generic;
using NexilEngine;

// Which rewards the preview shows: the base preview record, or one of the
// two themes' records.
public enum EnumRewardPreviewMode
{
    Lottery = 0,
    ThemeA = 1,
    ThemeB = 2,
}

// What an event can give (type 133), without any action: up to three grids
// of item slots, four to a row 60 apart, each under its title, from the
// record the mode chooses. An opener passes the mode; none means mode 0.
public class RewardPreviewWindow : BaseWindow
{
    public const EnumUIType WindowType = EventWindows.RewardPreviewWindow;
    public const int ThemeARecord = 1106006;
    public const int ThemeBRecord = 1106003;
    public const int BaseSecondTitle = 1000766;
    public const int BaseThirdTitle = 1000767;
    public const int ThemeAFirstTitle = 30194;
    public const int ThemeASecondTitle = 30195;
    public const int ThemeBFirstTitle = 30196;
    public const int ThemeBSecondTitle = 30197;
    public const int Columns = 4;
    public const float Step = 60f;

    public static int BaseRecordId;

    public GameObject closeButton;
    public GameObject firstListAnchor;
    public GameObject secondListAnchor;
    public GameObject thirdListAnchor;
    public UITextWidget firstTitleLabel;
    public UITextWidget secondTitleLabel;
    public UITextWidget thirdTitleLabel;
    public PreviewRewardPrototype baseRecord;
    public ThemeRewardPrototype themeRecord;
    public GameObject cellPrefab;
    public int mode;

    static RewardPreviewWindow()
    {
        BaseRecordId = 10821;
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // A mode that does not read keeps the one the window has.
    public override void SetShown(object data)
    {
        object first = OpenData.Get(data, 0);
        if (first is EnumRewardPreviewMode)
            mode = (int)(EnumRewardPreviewMode)first;
        else if (first != null)
            mode = WindowText.IntOr(first, mode);
        base.SetShown(data);
    }

    public override void Show()
    {
        cellPrefab = EventWindows.LoadCell();
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        Refresh();
    }

    public void Refresh()
    {
        LayOutAnchors();
        baseRecord = null;
        themeRecord = null;
        switch (mode)
        {
            case 0:
                baseRecord = PrototypeManager.Instance.GetPrototype<PreviewRewardPrototype>(BaseRecordId);
                break;
            case 1:
                themeRecord = PrototypeManager.Instance.GetPrototype<ThemeRewardPrototype>(ThemeARecord);
                break;
            case 2:
                themeRecord = PrototypeManager.Instance.GetPrototype<ThemeRewardPrototype>(ThemeBRecord);
                break;
        }
        SetTitles();
        BuildFirstList();
        BuildSecondList();
        BuildThirdList();
    }

    // Each anchor to the top edge of its scrolled list, the second and third
    // keeping their offsets from the first.
    public void LayOutAnchors()
    {
        if (firstListAnchor == null || secondListAnchor == null || thirdListAnchor == null)
            return;
        Vector3 first = firstListAnchor.transform.localPosition;
        Vector3 d2 = secondListAnchor.transform.localPosition - first;
        Vector3 d3 = thirdListAnchor.transform.localPosition - first;
        Place(firstListAnchor, Vector3.zero);
        Place(secondListAnchor, d2);
        Place(thirdListAnchor, d3);
    }

    private static void Place(GameObject anchor, Vector3 offset)
    {
        Transform parent = anchor.transform.parent;
        UIWidgetPanel panel = parent != null ? parent.GetComponent<UIWidgetPanel>() : null;
        UIDragScrollPanel drag = parent != null ? parent.GetComponent<UIDragScrollPanel>() : null;
        float edge = ScreenAdapter.GetEdgeOffset(panel, drag, anchor);
        Vector3 at = anchor.transform.localPosition;
        anchor.transform.localPosition = new Vector3(at.x, edge, at.z) + offset;
    }

    public void SetTitles()
    {
        switch (mode)
        {
            case 0:
                WindowText.SetText(secondTitleLabel, WindowText.Text(BaseSecondTitle));
                WindowText.SetText(thirdTitleLabel, WindowText.Text(BaseThirdTitle));
                break;
            case 1:
                WindowText.SetText(firstTitleLabel, WindowText.Text(ThemeAFirstTitle));
                WindowText.SetText(secondTitleLabel, WindowText.Text(ThemeASecondTitle));
                WindowText.SetText(thirdTitleLabel, string.Empty);
                break;
            case 2:
                WindowText.SetText(firstTitleLabel, WindowText.Text(ThemeBFirstTitle));
                WindowText.SetText(secondTitleLabel, WindowText.Text(ThemeBSecondTitle));
                WindowText.SetText(thirdTitleLabel, string.Empty);
                break;
            default:
                LogUtil.LogWarning("Reward preview opened in an unknown mode: " + WindowText.Number(mode));
                WindowText.SetText(secondTitleLabel, string.Empty);
                WindowText.SetText(thirdTitleLabel, string.Empty);
                break;
        }
    }

    private PreviewRewardPrototype Chosen()
    {
        if (mode == 0)
            return baseRecord;
        return mode == 1 || mode == 2 ? themeRecord : null;
    }

    public void BuildFirstList()
    {
        PreviewRewardPrototype record = Chosen();
        if (record == null)
            return;
        if (mode == 2 && (record.SecondRewards == null || record.SecondRewards.Count == 0))
            return;
        Build(firstListAnchor, record.FirstRewards);
    }

    public void BuildSecondList()
    {
        PreviewRewardPrototype record = Chosen();
        if (record != null)
            Build(secondListAnchor, record.SecondRewards);
    }

    public void BuildThirdList()
    {
        PreviewRewardPrototype record = Chosen();
        if (record != null)
            Build(thirdListAnchor, record.ThirdRewards);
    }

    // The slots of an earlier build go first, so that a second refresh does
    // not stack its grid on the first's.
    private void Build(GameObject anchor, Dictionary<int, int> rewards)
    {
        EventWindows.ClearSlots(anchor);
        if (rewards == null || rewards.Count == 0)
            return;
        int i = 0;
        foreach (KeyValuePair<int, int> reward in rewards)
        {
            AddRewardCell(Step * (i % Columns) - 90f, 40f - Step * (i / Columns), reward.Key, reward.Value, anchor);
            i++;
        }
    }

    public void AddRewardCell(float x, float y, int itemId, int count, GameObject parent)
    {
        EventWindows.AddSlot(parent, cellPrefab, itemId, WindowText.Number(count), EventWindows.NameClosing,
                             ItemSlotView.NoCount, false, x, y);
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        EventWindows.Close(WindowType);
    }
}
