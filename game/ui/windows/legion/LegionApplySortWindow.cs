using NexilEngine;

// Chooses one of the four orders of the legion's applications (type 162,
// over the member list). A choice is the manager's at once, so it outlives
// the dialog; confirming tells the open list to sort again now.
public class LegionApplySortWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.ApplySortWindow;
    public const string SortChanged = "LegionApplySortChanged";

    public GameObject closeButton;
    public GameObject confirmButton;
    public GameObject closeButton2;
    public GameObject optionButton0;
    public GameObject optionButton1;
    public GameObject optionButton2;
    public GameObject optionButton3;
    public GameObject[] optionMarks = new GameObject[0];
    public LegionManager legionManager;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        legionManager = LegionWindows.Manager();
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        ButtonEvent.OnClick(confirmButton, OnConfirmClicked);
        ButtonEvent.OnClick(closeButton2, OnCloseClicked);
        WireOption(optionButton0, 0);
        WireOption(optionButton1, 1);
        WireOption(optionButton2, 2);
        WireOption(optionButton3, 3);
        foreach (GameObject mark in optionMarks)
            GameUtil.SetActive(mark, false);
        SelectOption(legionManager != null ? legionManager.applySortIndex : 0);
        base.Show();
    }

    private void WireOption(GameObject button, int index)
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, OnOptionClicked, index, null);
    }

    public void OnOptionClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (arg1 is int)
            SelectOption((int)arg1);
    }

    // An index without a mark (a stored one out of range) marks nothing.
    public void SelectOption(int index)
    {
        if (legionManager != null)
            legionManager.applySortIndex = index;
        foreach (GameObject mark in optionMarks)
            GameUtil.SetActive(mark, false);
        if (index >= 0 && index < optionMarks.Length)
            GameUtil.SetActive(optionMarks[index], true);
    }

    public void OnConfirmClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        NotificationCenter.Instance.PostNotification(SortChanged, this, null);
        LegionWindows.Close(WindowType);
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionWindows.Close(GetUIType());
    }
}
