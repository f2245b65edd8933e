using System.Globalization;
using NexilEngine;

// The activity hub (type 44): the player's coins, premium currency and
// fight value, and four entries that slide in from the right one after the
// other: the developers' challenge (type 66, from level 10), the arena
// (type 73, from level 14), the tower (type 55, from level 28, once its
// storages have room) and the challenge event's join. A scroll offset the
// opener may pass is applied once the last entry has arrived.
public class ActivityHubWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window44;
    public const EnumUIType DevelopersWindow = EnumUIType.Window66;
    public const EnumUIType ArenaWindowType = EnumUIType.Window73;
    public const EnumUIType TowerWindow = EnumUIType.Window55;
    // The hidden level the first entry may offer before its own window.
    public const int DevelopersTrigger = 10;
    public const float SlideFromX = WindowList.SlideOffsetX;
    public const float RowStep = 100f;
    public const float OffsetMoveTime = 0.05f;
    public const string EntryLogText = "Activity hub entry ";
    public static readonly int[] TowerStorages =
    {
        (int)EnumGoodsStorage.BagItems, (int)EnumGoodsStorage.EquipmentShards, (int)EnumGoodsStorage.Equipment,
        (int)EnumGoodsStorage.Heroes,
    };

    public UIWidgetPanel listPanel;
    public UITextWidget amountLabel1;
    public UITextWidget amountLabel2;
    public UITextWidget amountLabel3;
    public GameObject cellPrefab;
    public HiddenLevelManager checkManager;
    public string[] entryTexts = { "Challenge", "Arena", "Tower", "Battle souls" };
    // The entries' pictures by their sprite names (the sample atlas draws
    // one for each).
    public static readonly string[] EntryIconSprites = { "activity_developers", "activity_arena", "activity_tower", "activity_event" };
    public string[] entryIcons = (string[])EntryIconSprites.Clone();
    public UIDragScrollPanel dragPanel;
    public Component windowComponent;
    public Vector3 scrollOffset = Vector3.zero;
    public bool settled;
    public GameObject closeButton;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        windowComponent = this;
        dragPanel = listPanel != null ? listPanel.GetComponent<UIDragScrollPanel>() : null;
        cellPrefab = ResourceLoader.Instance.Load(ActivityHubCell.PrefabPath) as GameObject;
        checkManager = ManagerRegistry.Instance.GetManager<HiddenLevelManager>();
        FeatureManager534 tower = ManagerRegistry.Instance.GetManager<FeatureManager534>();
        if (tower != null)
            tower.RequestState(true);
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnCloseClicked, null, null);
        base.Show();
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    // [x, y, z] as texts or numbers: the scroll offset, until the entries
    // have arrived; a part that does not read leaves the offset as it was.
    public override void SetShown(object data)
    {
        if (!settled && OpenData.Count(data) >= 3)
        {
            float x, y, z;
            if (TryFloat(OpenData.Get(data, 0), out x) && TryFloat(OpenData.Get(data, 1), out y) &&
                TryFloat(OpenData.Get(data, 2), out z))
                scrollOffset = new Vector3(x, y, z);
        }
        base.SetShown(data);
    }

    private static bool TryFloat(object value, out float result)
    {
        result = 0f;
        return value != null && float.TryParse(System.Convert.ToString(value, CultureInfo.InvariantCulture),
                                               NumberStyles.Float, CultureInfo.InvariantCulture, out result);
    }

    protected override void OnShowFinished()
    {
        WindowText.SetText(amountLabel1, WindowText.Attribute(PlayerAttributeStore.Coins));
        WindowText.SetText(amountLabel2, WindowText.Attribute(PlayerAttributeStore.Premium));
        WindowText.SetText(amountLabel3, WindowText.Attribute(PlayerAttributeStore.FightValue));
        BuildEntries();
    }

    public void BuildEntries()
    {
        ClearEntries();
        if (dragPanel != null)
            dragPanel.SetDragAmount(0f, 0f, false);
        if (listPanel == null || cellPrefab == null)
            return;
        float y = ScreenAdapter.GetEdgeOffset(listPanel, dragPanel, cellPrefab);
        for (int i = 0; i < entryTexts.Length; i++)
        {
            GameObject cell = UITools.AddChild(listPanel.gameObject, cellPrefab);
            if (cell == null)
                continue;
            ActivityHubCell entry = cell.GetComponent<ActivityHubCell>();
            if (entry != null)
                entry.Setup(i, entryTexts[i], i < entryIcons.Length ? entryIcons[i] : string.Empty);
            UIManager.Instance.AddButtonEvent(cell, ButtonEvent.Click, OnEntryClick, i, null);
            UIManager.Instance.SetButtonTag(WindowText.Number(i), cell);
            cell.transform.localPosition = new Vector3(SlideFromX, y, 0f);
            System.Collections.Hashtable args = Tweener.MakeArgs(
                Tweener.Key.Position, new Vector3(0f, y, 0f), Tweener.Key.Local, true,
                Tweener.Key.Delay, WindowList.SlideFirstDelay + WindowList.SlideDelayStep * i,
                Tweener.Key.Duration, WindowList.SlideDuration);
            if (i == entryTexts.Length - 1)
                args[Tweener.Key.Complete] = new Tweener.DoneCallback(OnSlideInDone);
            Tweener.MoveTo(cell, args);
            y -= RowStep;
        }
    }

    public void ClearEntries()
    {
        if (listPanel == null)
            return;
        foreach (ActivityHubCell cell in listPanel.GetComponentsInChildren<ActivityHubCell>(true))
            DestroyImmediate(cell.gameObject);
    }

    public void OnSlideInDone()
    {
        settled = true;
        if (scrollOffset != Vector3.zero && dragPanel != null)
            dragPanel.BeginMoveTo(OffsetMoveTime, dragPanel.transform.localPosition + scrollOffset);
    }

    public void OnEntryClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        int entry = arg1 is int ? (int)arg1 : -1;
        LogUtil.Log(EntryLogText + WindowText.Number(entry));
        switch (entry)
        {
            case 0:
                if (HiddenLevelManager.WindowGate(checkManager, DevelopersTrigger))
                    return;
                if (LevelGate.Instance.CheckLevel10())
                    UIManager.Instance.OpenWindow(true, DevelopersWindow, new object[] { WindowType });
                break;
            case 1:
                if (LevelGate.Instance.CheckLevel14())
                    UIManager.Instance.OpenWindow(true, ArenaWindowType, new object[] { WindowType });
                break;
            case 2:
                if (!LevelGate.Instance.CheckLevel28() || GoodsHelper.CheckStorageFull(windowComponent, TowerStorages))
                    return;
                UIManager.Instance.OpenWindow(true, TowerWindow, new object[0]);
                break;
            case 3:
                ChallengeEventManager challenge = ManagerRegistry.Instance.GetManager<ChallengeEventManager>();
                if (challenge != null)
                    challenge.RequestInfo(true);
                break;
        }
    }
}
