using System.Collections.Generic;
using NexilEngine;

// What the two treasure detail windows (types 68 and 69) share: one
// treasure, or a record the player does not own, with its head, grade
// stars, level and base attributes, and the buttons of the place it was
// opened from: change or take off the treasure in a hero's slot, strengthen
// it, go back. Opened with [return type, treasure or record] and, from a
// hero's team (types 9 and 178), the hero's id and the slot; a return type
// of -1 only closes the window again.
public abstract class TreasureDetailWindowBase : BaseWindow
{
    public const string RemovedLogText = "Treasure taken-off answer";

    public GameObject heroButtons;
    public GameObject packButtons;
    public GameObject listButtons;
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public GameObject changeButton;
    public GameObject removeButton;
    public GameObject strengthenButton;
    public GameObject strengthenButton2;
    public GameObject backButton;
    public GameObject backButton2;
    public UITextWidget nameLabel;
    public UITextWidget descriptionLabel;
    public UITextWidget valueLabel;
    public UITextWidget levelLabel;
    public UITextWidget[] attributeNames = new UITextWidget[3];
    public UITextWidget[] attributeValues = new UITextWidget[3];
    public UISpriteWidget[] gradeStars = new UISpriteWidget[0];
    public BagManager bagManager;
    public TreasureItemData treasure;
    public TalismanPrototype record;
    public long heroId;
    public int slot;
    public int returnType = -1;
    public Vector3 starRowPosition;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override void Show()
    {
        starRowPosition = EquipViews.StarRowHome(gradeStars);
        bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        PrepareParts();
        EquipViews.AddClick(backButton, OnBackClicked, null);
        EquipViews.AddClick(backButton2, OnBackClicked, null);
        EquipViews.AddClick(changeButton, OnChangeClicked, null);
        EquipViews.AddClick(removeButton, OnRemoveClicked, null);
        EquipViews.AddClick(strengthenButton, OnStrengthenClicked, null);
        EquipViews.AddClick(strengthenButton2, OnStrengthenClicked, null);
        m_Observers.Add(TreasureWindowKeys.RemoveRequest, OnRemoved);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // Loads and wires the window's own parts, and hides what it fills.
    protected virtual void PrepareParts()
    {
    }

    // Data of one element or none leaves the prefab as it is.
    public override void SetShown(object data)
    {
        if (OpenData.Count(data) > 1)
        {
            EnumUIType back;
            if (OpenData.TryEnum(data, 0, out back))
            {
                returnType = (int)back;
                if (returnType == -1)
                    popupOnOpen = true;
            }
            object shown = OpenData.Get(data, 1);
            treasure = shown as TreasureItemData;
            record = treasure != null ? treasure.prototype : shown as TalismanPrototype;
            Refresh();
            if (returnType == (int)TreasureViews.SquadWindow || returnType == (int)TreasureViews.LineupView)
            {
                long hero;
                if (OpenData.TryLong(data, 2, out hero))
                    heroId = hero;
                int treasureSlot;
                if (OpenData.TryInt(data, 3, out treasureSlot))
                    slot = treasureSlot;
            }
        }
        base.SetShown(data);
    }

    public void Refresh()
    {
        ShowButtonGroups();
        ClearParts();
        WindowText.SetText(levelLabel, WindowText.Number(0));
        if (treasure != null && record != null)
        {
            WindowText.SetText(levelLabel, WindowText.Number(treasure.level));
            ShowTreasureParts();
            TreasureViews.FillBaseRows(record, treasure.level, true, TreasureViews.GrownPercentBelow, true,
                                       TreasureViews.ValuePrefix, attributeNames, attributeValues);
        }
        else if (record != null)
        {
            TreasureViews.FillBaseRows(record, 0, false, TreasureViews.PercentBelow, true, TreasureViews.ValuePrefix,
                                       attributeNames, attributeValues);
        }
        if (record == null)
            return;
        ShowGradeStars(record.Grade);
        ShowPrototype();
        ShowRecordParts();
        GuideNotice.Post(this, EnumGuideView.TreasureShown);
    }

    // 9 the hero's buttons alone, 38 the pack's, 66 and 73 the list's, 178
    // none; any other as the prefab has them.
    private void ShowButtonGroups()
    {
        switch (returnType)
        {
            case 9:
                GameUtil.SetActive(heroButtons, true);
                GameUtil.SetActive(packButtons, false);
                GameUtil.SetActive(listButtons, false);
                break;
            case 38:
                GameUtil.SetActive(packButtons, true);
                break;
            case 66:
            case 73:
                GameUtil.SetActive(listButtons, true);
                break;
            case 178:
                GameUtil.SetActive(heroButtons, false);
                GameUtil.SetActive(packButtons, false);
                GameUtil.SetActive(listButtons, false);
                break;
        }
    }

    protected virtual void ClearParts()
    {
    }

    protected virtual void ShowTreasureParts()
    {
    }

    protected virtual void ShowRecordParts()
    {
    }

    // The record's sprites, grade-coloured name, description and number,
    // each shown (the window with bonds hides them until it has a record).
    public virtual void ShowPrototype()
    {
        foreach (Component part in new Component[] { iconSprite, frameSprite, nameLabel, descriptionLabel, valueLabel,
                                                     levelLabel })
            TreasureViews.Show(part, true);
        TreasureViews.FillHead(record, iconSprite, frameSprite, nameLabel);
        WindowText.SetText(descriptionLabel, record.Description);
        WindowText.SetText(valueLabel, WindowText.Number(ItemRecordTraits.Number(record)));
    }

    // The stars below the grade; the row moves back to its place, then half
    // a star (its scale and a gap of one) right per hidden star.
    public void ShowGradeStars(int count)
    {
        EquipViews.ShowStars(gradeStars, count, starRowPosition, 1f);
    }

    // ---- The buttons.

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (returnType == -1)
            UIManager.Instance.CloseWindows(new EnumUIType[] { GetUIType() });
        else if (returnType == (int)TreasureViews.LineupView)
            UIManager.Instance.OpenWindow(true, TreasureViews.LineupView, LineupViewData());
        else
            TreasureViews.GoBack(returnType);
    }

    // What the lineup view is opened with when the player goes back to it.
    protected abstract object LineupViewData();

    public void OnChangeClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, TreasureViews.SelectWindow, new object[0]);
        TreasureSelectWindowBase select = UIManager.Instance.GetWindow<TreasureSelectWindowBase>(TreasureViews.SelectWindow);
        if (select != null)
            select.Init((int)TreasureViews.SquadWindow, heroId, slot);
    }

    public void OnRemoveClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (treasure == null)
            return;
        Notification request = TreasureViews.Request(TreasureWindowKeys.RemoveRequest, this);
        request.SetParam(TreasureWindowKeys.TreasureIdKey, treasure.id);
        request.SendWithRetry(true, true, null);
    }

    // Strengthening and refining go back where this window goes, or to the
    // pack from a window with no way back of its own.
    protected int WorkSource()
    {
        return returnType == -1 || returnType == (int)TreasureViews.LineupView ? (int)TreasureViews.PackWindow : returnType;
    }

    public void OnStrengthenClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (treasure != null)
            TreasureViews.OpenStrengthen(WorkSource(), treasure, true);
    }

    public void OnRemoved(Notification answer)
    {
        LogUtil.Log(RemovedLogText);
        if (bagManager != null)
            bagManager.ApplyTreasureRemoveResponse(TreasureViews.AnswerData(answer));
        EquipWindowRoutes.OpenSquad();
    }
}
