using System.Collections.Generic;
using NexilEngine;

// The hub's buttons. Most first ask the window gate by their key, then a
// level check: a gate that answers true has shown its own box, a level check
// that fails has shown the level tip, and the button does nothing more. The
// gate is asked first, so a blocked gate shows no level tip. Only the player
// info opens over the other windows; every other window closes them first.
public partial class MainCityWindow
{
    public const int PlayerInfoGate = 7;
    public const int CityGate = 4;
    public const int StageGate = 3;
    public const int TaskGate = 9;
    public const int LevelRewardGate = 2;
    public const int ActivityGate = 1;
    public const int EventGate = 5;

    public const int TutorialFlagKey = 9;
    public const int LegionWindow = 79;
    public const int LimitedEventScene = 14;
    public const int BuyHeroKind = 1;
    public const int LoginRewardKind = 0;

    private void WireButtons()
    {
        ButtonEvent.OnClick(playerInfoButton, OnPlayerInfo);
        ButtonEvent.OnClick(cityButton, OnCity);
        ButtonEvent.OnClick(window9Button, OnWindow9);
        ButtonEvent.OnClick(window11Button, OnWindow11);
        ButtonEvent.OnClick(window30Button, OnWindow30);
        ButtonEvent.OnClick(window16Button, OnWindow16);
        ButtonEvent.OnClick(window38Button, OnWindow38);
        ButtonEvent.OnClick(window52Button, OnWindow52);
        ButtonEvent.OnClick(window63Button, OnWindow63);
        ButtonEvent.OnClick(window59Button, OnWindow59);
        ButtonEvent.OnClick(legionButton, OnLegion);
        ButtonEvent.OnClick(window44Button, OnWindow44);
        ButtonEvent.OnClick(window77Button, OnWindow77);
        ButtonEvent.OnClick(functionMenuButton, OnFunctionMenu);
        ButtonEvent.OnClick(functionMenuBackdrop, OnFunctionMenuBackdrop);
        ButtonEvent.OnClick(window16TabButton, OnWindow16Tab);
        ButtonEvent.OnClick(loginRewardButton, OnLoginReward);
        ButtonEvent.OnClick(window110Button, OnWindow110);
        ButtonEvent.OnClick(activity5Button, OnActivity5);
        ButtonEvent.OnClick(window104Button, OnWindow104);
        ButtonEvent.OnClick(eventButton, OnEvent);
        ButtonEvent.OnClick(buyHeroButton, OnBuyHero);
        ButtonEvent.OnClick(window112Button, OnWindow112);
        ButtonEvent.OnClick(activity1Button, OnActivity1);
        ButtonEvent.OnClick(rewardCenterButton, OnRewardCenter);
        ButtonEvent.OnClick(window181Button, OnWindow181);
        ButtonEvent.OnClick(firstRechargeButton, OnFirstRecharge);
        ButtonEvent.OnClick(officialEventButton, OnOfficialEvent);
        ButtonEvent.OnClick(limitedEventButton, OnLimitedEvent);
        ButtonEvent.OnClick(limitedEventFinishButton, OnLimitedEventFinish);
        ButtonEvent.OnClick(shortcutMenuButton, OnShortcutMenu);
    }

    private bool Gated(int key)
    {
        return HiddenLevelManager.WindowGate(windowGate, key);
    }

    private static void Open(int type, object[] data)
    {
        UIManager.Instance.OpenWindow(true, (EnumUIType)type, data);
    }

    private static void Open(int type)
    {
        Open(type, new object[0]);
    }

    public void OnPlayerInfo(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!Gated(PlayerInfoGate))
            UIManager.Instance.OpenWindow(false, EnumUIType.Window7, new object[0]);
    }

    public void OnCity(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!Gated(CityGate))
            UIManager.Instance.CloseAllWindows();
    }

    // In the tutorial's scene kind the tutorial's entry gives the window its
    // arguments.
    public void OnWindow9(ButtonScript sender, object value, object arg1, object arg2)
    {
        List<string> entry = SceneKind() == QuietSceneKind && flagManager != null
                                 ? flagManager.GetFlagEntry(TutorialFlagKey)
                                 : null;
        if (entry != null)
            Open(9, entry.ConvertAll(text => (object)text).ToArray());
        else
            Open(9, new object[] { false, 0 });
    }

    public void OnWindow11(ButtonScript sender, object value, object arg1, object arg2)
    {
        Open(11);
    }

    public void OnWindow30(ButtonScript sender, object value, object arg1, object arg2)
    {
        Open(30);
    }

    public void OnWindow16(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!Gated(StageGate))
            Open(16);
    }

    public void OnWindow38(ButtonScript sender, object value, object arg1, object arg2)
    {
        Open(38);
    }

    public void OnWindow52(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (LevelGate.Require(18))
            Open(52);
    }

    public void OnWindow63(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!Gated(TaskGate) && LevelGate.Require(22))
            Open(63);
    }

    public void OnWindow59(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (LevelGate.Require(16))
            Open(59, new object[] { true });
    }

    // The legion's answer opens its window (or the legion list without one).
    public void OnLegion(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (LevelGate.Require(20) && legionManager != null)
            legionManager.RequestLegionId((EnumUIType)LegionWindow);
    }

    public void OnWindow44(ButtonScript sender, object value, object arg1, object arg2)
    {
        Open(44);
    }

    public void OnWindow77(ButtonScript sender, object value, object arg1, object arg2)
    {
        Open(77);
    }

    public void OnShortcutMenu(ButtonScript sender, object value, object arg1, object arg2)
    {
        Open((int)PetWindows.ShortcutMenu);
    }

    public void OnFunctionMenu(ButtonScript sender, object value, object arg1, object arg2)
    {
        ToggleFunctionMenu();
    }

    public void OnFunctionMenuBackdrop(ButtonScript sender, object value, object arg1, object arg2)
    {
        CollapseFunctionMenu();
    }

    // The stage window on its elite tab.
    public void OnWindow16Tab(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (LevelGate.Instance.CheckLevel20())
            Open(16, new object[] { PveStageTab.Elite });
    }

    public void OnLoginReward(ButtonScript sender, object value, object arg1, object arg2)
    {
        ILoginRewards rewards = LoginRewardHooks.Current;
        if (rewards != null)
            rewards.SendRequest(LoginRewardKind);
    }

    public void OnWindow110(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!Gated(LevelRewardGate))
            Open(110);
    }

    // The welfare answer opens the progress reward window.
    public void OnActivity5(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!Gated(ActivityGate) && LevelGate.Require(13) && activityManager != null)
            activityManager.RequestWelfare(EnumWelfareRefreshAction.OpenWindow111);
    }

    public void OnWindow104(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!Gated(TaskGate) && LevelGate.Require(31))
            Open(104);
    }

    public void OnEvent(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!Gated(EventGate) && eventManager != null)
            eventManager.RequestEvents(EnumOfficialEventsType.None);
    }

    public void OnBuyHero(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (LevelGate.Require(5) && heroDrawManager != null)
            heroDrawManager.BuyPack(BuyHeroKind);
    }

    public void OnWindow112(ButtonScript sender, object value, object arg1, object arg2)
    {
        Open(112);
    }

    // The welfare answer opens the count reward window.
    public void OnActivity1(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (activityManager != null)
            activityManager.RequestWelfare(EnumWelfareRefreshAction.OpenWindow114);
    }

    public void OnRewardCenter(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (rewardCenterManager != null)
            rewardCenterManager.RequestRewardList();
    }

    public void OnWindow181(ButtonScript sender, object value, object arg1, object arg2)
    {
        int entry = limitLevelsManager != null ? limitLevelsManager.minActiveId : LimitLevelsRewardManager.NoOffer;
        Open(181, new object[] { entry });
    }

    public void OnFirstRecharge(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!Gated(EventGate) && eventManager != null)
            eventManager.RequestEvents(EnumOfficialEventsType.Event10958);
    }

    public void OnOfficialEvent(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (officialEventsManager != null)
            officialEventsManager.RequestEvents(true);
    }

    public void OnLimitedEvent(ButtonScript sender, object value, object arg1, object arg2)
    {
        IGameHost main = GameHost.Current;
        if ((object)main != null)
            main.ChangeScene(LimitedEventScene);
    }

    public void OnLimitedEventFinish(ButtonScript sender, object value, object arg1, object arg2)
    {
        Open(201);
    }
}
