using System.Collections.Generic;
using NexilEngine;

// The timed gift (type 112): the one gift the welfare manager offers now,
// its goods in a row, and either its countdown or the claim button. After
// a claim it shows the next gift, or closes when the chain is done.
public class TimedGiftWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window112;
    public const string ClaimRequest = "TimedGiftClaim";
    public const string FlagKey = WelfareRewardListWindow.FlagKey;
    public const string GiftKey = "gift";
    public const int ReadyText = 30180;
    public const int CountingText = 30179;
    public const int ClaimedTip = 30119;
    public const float SlotStep = 55f;
    public const float SlotY = 10f;
    public const float SlotDepth = 20f;

    public GameObject closeButton;
    public GameObject claimButton;
    public GameObject countdownObject;
    public UITextWidget countdownLabel;
    public UITextWidget statusLabel;
    public GameObject goodsParent;
    public GameObject slotPrefab;
    public FeatureManager464 featureManager;
    public WelfareTimedRewardPrototype gift;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        featureManager = ManagerRegistry.Instance.GetManager<FeatureManager464>();
        slotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        if (claimButton != null)
            UIManager.Instance.AddButtonEvent(claimButton, ButtonEvent.Click, OnClaim, null, null);
        m_Observers.Add(ClaimRequest, OnClaimResponse);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    protected override void OnShowFinished()
    {
        ShowGift();
    }

    // The state follows the countdown every frame: a countdown the manager
    // ended or cleared shows the claim button on the next frame.
    public override void OnUpdate(float deltaTime)
    {
        base.OnUpdate(deltaTime);
        RefreshStatus();
    }

    public void ShowGift()
    {
        RefreshStatus();
        BuildSlots();
        if (gift != null && claimButton != null)
            UIManager.Instance.SetButtonTag(WindowText.Number(gift.Id), claimButton);
    }

    public void RefreshStatus()
    {
        BasePrototype record = null;
        if (featureManager != null)
            PrototypeManager.Instance.RecordsById.TryGetValue(featureManager.timedConfigId, out record);
        gift = record as WelfareTimedRewardPrototype;
        if (gift == null)
            return;
        bool ready = featureManager.timerId == -1;
        WindowText.SetText(statusLabel, WindowText.Text(ready ? ReadyText : CountingText));
        GameUtil.SetActive(claimButton, ready);
        GameUtil.SetActive(countdownObject, !ready);
        if (!ready)
            WindowText.SetText(countdownLabel, CountDownManager.Instance.GetRemainingText(featureManager.timerId));
    }

    // One slot per goods entry from the container's origin, not centred;
    // each slot's touch box is made deep enough to sit above the window's.
    public void BuildSlots()
    {
        WelfareRewardRow.AddSlots(goodsParent, slotPrefab, gift != null ? gift.Rewards : null, 0f, SlotStep, SlotY);
        WelfareRewardRow.DeepenTouchBoxes(goodsParent, SlotDepth);
    }

    public void SendClaim(string giftId)
    {
        Notification request = new Notification(ClaimRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(FlagKey, 1);
        request.SetParam(GiftKey, giftId);
        request.SendWithRetry(true, true, null);
    }

    public void OnClaim(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (gift != null)
            SendClaim(WindowText.Number(gift.Id));
    }

    public void OnClaimResponse(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (data != null && featureManager != null)
        {
            try
            {
                featureManager.OnGiftClaimed(data);
            }
            catch (System.Exception exception)
            {
                LogUtil.LogError("A malformed timed gift answer: " + exception.Message);
            }
        }
        UIManager.Instance.ShowTip(WindowText.Text(ClaimedTip));
        if (featureManager != null && featureManager.timedConfigId != 0)
            ShowGift();
        else
            UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
