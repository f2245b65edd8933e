using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The limited event's last choice (type 201): record 101640's two pictures,
// the action button from level 40 on (below it a notice instead), and two
// ways to close. The answer refreshes the hub's limited-event buttons and
// closes the popup.
public class EventChoicePopup : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window201;
    public const int PictureRecord = 101640;
    public const int ActionLevel = 40;
    public const int FinalChoice = 3;

    public GameObject closeButtonA;
    public GameObject closeButtonB;
    public GameObject actionButton;
    public GameObject lowLevelObject;
    public UISpriteWidget sprite1;
    public UISpriteWidget sprite2;
    public FeatureManager538 eventManager;
    public BasePrototype record;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        eventManager = ManagerRegistry.Instance.GetManager<FeatureManager538>();
        record = PrototypeManager.Instance.GetPrototype<BasePrototype>(PictureRecord);
        UIManager ui = UIManager.Instance;
        if (closeButtonA != null)
            ui.AddButtonEvent(closeButtonA, ButtonEvent.Click, OnClose, null, null);
        if (closeButtonB != null)
            ui.AddButtonEvent(closeButtonB, ButtonEvent.Click, OnClose, null, null);
        if (actionButton != null)
            ui.AddButtonEvent(actionButton, ButtonEvent.Click, OnAction, null, null);
        m_Observers.Add(FeatureManager538.StateRequest, OnChoiceResponse);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // A missing or malformed level counts as 0: the low-level layout.
    protected override void OnShowFinished()
    {
        int level;
        if (!int.TryParse(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level), NumberStyles.Integer,
                          CultureInfo.InvariantCulture, out level))
            level = 0;
        bool low = level < ActionLevel;
        GameUtil.SetActive(lowLevelObject, low);
        GameUtil.SetActive(closeButtonB, low);
        GameUtil.SetActive(actionButton, !low);
        if (record != null)
        {
            AtlasHelper.SetSprite(sprite1, record.SecondIcon);
            AtlasHelper.SetSprite(sprite2, record.Icon);
        }
    }

    public void OnAction(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (eventManager != null)
            eventManager.SendRequest(FinalChoice);
    }

    // The manager has taken the answer by now: it observes the request
    // from its start, before any window.
    public void OnChoiceResponse(Notification answer)
    {
        MainCityWindow hub = UIManager.Instance.GetWindow<MainCityWindow>(MainCityWindow.WindowType);
        if (hub != null)
            hub.RefreshActivityButtons();
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
