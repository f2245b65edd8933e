using System.Collections.Generic;
using NexilEngine;

// What the ticked options of the multi-select window stand for; the opener
// gives it. The batch selection opens the window for the qualities of its
// equipment or hero list.
public enum EnumSelectionMode
{
    None = 0,
    EquipmentQuality = BatchSelectWindowBase.EquipmentQualityKind,
    HeroQuality = BatchSelectWindowBase.HeroQualityKind,
}

// Fixed options ticked freely (type 157), sent together with the opener's
// mode in one request; the option numbers run from 1.
public class MultiSelectWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window157;
    public const string SelectionRequest = "MultiSelectChoice";
    public const string ChoicesKey = "choices";
    // Not "mode": every request already carries the session under that key.
    public const string ModeKey = "selectMode";

    public GameObject[] optionButtons = new GameObject[0];
    public GameObject[] checkMarks = new GameObject[0];
    public GameObject selectAllButton;
    public GameObject confirmButton;
    public GameObject closeButton;
    public EnumSelectionMode mode;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        for (int i = 0; i < optionButtons.Length; i++)
        {
            if (optionButtons[i] != null)
                UIManager.Instance.AddButtonEvent(optionButtons[i], ButtonEvent.Click, OnOption, i, null);
        }
        foreach (GameObject mark in checkMarks)
        {
            if (mark != null)
                mark.SetActive(false);
        }
        ButtonEvent.OnClick(selectAllButton, OnSelectAll);
        ButtonEvent.OnClick(confirmButton, OnConfirm);
        ButtonEvent.OnClick(closeButton, OnClose);
        base.Show();
    }

    public override void SetShown(object data)
    {
        EnumSelectionMode given;
        mode = OpenData.TryEnum(data, 0, out given) ? given : EnumSelectionMode.None;
        base.SetShown(data);
    }

    public void OnOption(ButtonScript sender, object value, object arg1, object arg2)
    {
        int index;
        if (!WindowText.TryInt(arg1, out index) || index < 0 || index >= checkMarks.Length || checkMarks[index] == null)
            return;
        checkMarks[index].SetActive(!checkMarks[index].activeSelf);
    }

    public void OnSelectAll(ButtonScript sender, object value, object arg1, object arg2)
    {
        foreach (GameObject mark in checkMarks)
        {
            if (mark != null)
                mark.SetActive(true);
        }
    }

    public List<int> Ticked()
    {
        List<int> ticked = new List<int>();
        for (int i = 0; i < checkMarks.Length; i++)
        {
            if (checkMarks[i] != null && checkMarks[i].activeSelf)
                ticked.Add(i + 1);
        }
        return ticked;
    }

    // The request goes to the game server; the batch selection that opened
    // the window for qualities also hears the choice at once, so its list is
    // ticked without waiting for the answer.
    public void OnConfirm(ButtonScript sender, object value, object arg1, object arg2)
    {
        List<int> ticked = Ticked();
        if (ticked.Count > 0)
        {
            Notification request = new Notification(SelectionRequest, this, null);
            request.SetParam(ChoicesKey, ticked);
            request.SetParam(ModeKey, mode);
            request.Send(true);
            if (mode == EnumSelectionMode.EquipmentQuality || mode == EnumSelectionMode.HeroQuality)
            {
                Notification chosen = new Notification(BatchSelectWindowBase.QualityChosen, this, null);
                chosen.SetParam(BatchSelectWindowBase.QualityKindKey, (int)mode);
                chosen.SetParam(BatchSelectWindowBase.QualitiesKey, new List<int>(ticked));
                chosen.Post();
            }
        }
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
