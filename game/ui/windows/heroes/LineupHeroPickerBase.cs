using System;
using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// What the two forms of the lineup hero picker (type 15) share: the slot
// being filled and the window to go back to, the request that puts a hero
// into the slot, the answer that stores the heroes, equipment and treasures
// that changed and reopens the lineup window, and the close button. The rows
// (LineupHeroCell) reach it by type.
public abstract class LineupHeroPickerBase : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window15;
    public const string RequestLogText = "Put hero into the lineup: ";
    public const string AnswerLogText = "Lineup hero answer";
    public const string BadEntryText = "A lineup answer's entry does not read: ";

    public HeroManager heroManager;
    public EquipManager equipManager;
    public BagManager bagManager;
    public FeatureManager517 lineupManager;
    public GameObject closeButton;
    public int returnWindow = -1;
    public int slotIndex;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        equipManager = ManagerRegistry.Instance.GetManager<EquipManager>();
        bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        lineupManager = ManagerRegistry.Instance.GetManager<FeatureManager518>();
        PrepareList();
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnCloseClicked, null, null);
        m_Observers.Add(HeroWindowKeys.LineupSetRequest, OnSetHeroResponse);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    protected virtual void PrepareList()
    {
    }

    // The heroes that may take the slot: not in the lineup, of no kind the
    // lineup holds.
    protected List<HeroItemData> Candidates()
    {
        return heroManager != null ? heroManager.GetBenchHeroesByType() : new List<HeroItemData>();
    }

    public void RequestSetHero(long heroId)
    {
        LogUtil.Log(RequestLogText + WindowText.Number(heroId));
        Notification request = new Notification(HeroWindowKeys.LineupSetRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(HeroWindowKeys.HeroIdKey, heroId);
        request.SetParam(HeroWindowKeys.SlotKey, slotIndex);
        request.SendWithRetry(true, true, null);
    }

    public void OnSetHeroResponse(Notification answer)
    {
        LogUtil.Log(AnswerLogText);
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (data != null)
            StoreAnswer(data);
        UIManager.Instance.OpenWindow(true, EnumUIType.Window9,
                                      new object[] { slotIndex >= FormationCarouselState.count });
    }

    // The table form reads the lineup first; the tween form last.
    protected abstract void StoreAnswer(Dictionary<string, object> data);

    protected void ReadLineup(Dictionary<string, object> data)
    {
        if (lineupManager != null)
            lineupManager.ReadLineup(data);
    }

    // The heroes, then the equipment, then the treasures of the answer; an
    // entry that does not read is logged and skipped.
    protected void StoreUnits(Dictionary<string, object> data)
    {
        StoreHero(data, PlayerDataKeys.HeroEntry);
        StoreHero(data, HeroWindowKeys.SecondHeroEntry);
        foreach (Dictionary<string, object> entry in Entries(data, HeroWindowKeys.EquipmentList))
        {
            EquipItemData equip = Read(EquipItemData.Parse, entry);
            if (equip != null && equipManager != null)
                equipManager.AddEquip(equip.id, equip);
        }
        foreach (Dictionary<string, object> entry in Entries(data, HeroWindowKeys.TreasureList))
        {
            TreasureItemData treasure = Read(TreasureItemData.FromData, entry);
            if (treasure != null && bagManager != null)
                bagManager.AddTreasure(treasure.id, treasure);
        }
    }

    private void StoreHero(Dictionary<string, object> data, string key)
    {
        object value;
        if (!data.TryGetValue(key, out value))
            return;
        HeroItemData hero = Read(HeroItemData.Parse, value as Dictionary<string, object>);
        if (hero != null && heroManager != null)
            heroManager.AddOrUpdateHero(hero.id, hero);
    }

    private static T Read<T>(Func<Dictionary<string, object>, T> parse, Dictionary<string, object> entry) where T : class
    {
        if (entry == null)
            return null;
        try
        {
            return parse(entry);
        }
        catch (Exception exception)
        {
            LogUtil.LogWarning(BadEntryText + exception.Message);
            return null;
        }
    }

    private static IEnumerable<Dictionary<string, object>> Entries(Dictionary<string, object> data, string key)
    {
        object value;
        IList list = data.TryGetValue(key, out value) ? value as IList : null;
        if (list == null)
            yield break;
        foreach (object element in list)
        {
            Dictionary<string, object> entry = element as Dictionary<string, object>;
            if (entry != null)
                yield return entry;
        }
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (returnWindow == (int)EnumUIType.Window9)
            UIManager.Instance.OpenWindow(true, EnumUIType.Window9,
                                          new object[] { slotIndex >= FormationCarouselState.count });
        else if (returnWindow == (int)Window860.WindowType)
            UIManager.Instance.OpenWindow(true, EnumUIType.Window9, new object[] { false });
        else
            UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }
}
