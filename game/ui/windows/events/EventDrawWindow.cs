using System;
using System.Globalization;
using NexilEngine;

// The draw page of an official event (types 193 and 209): four draw
// options, the event's draw counts, the two currencies, a way to the
// reward preview and the time left of the event. Type 193 draws for event
// 1105001 through the manager's first kind action, 209 for 1105005 through
// the second; the answer's kind picks the draw's sound and effect.
public class EventDrawWindow : EventPageWindow
{
    public const EnumUIType FirstType = EnumUIType.Window193;
    public const EnumUIType SecondType = EnumUIType.Window209;
    public const int FirstEvent = 1105001;
    public const int SecondEvent = 1105005;
    public const EnumUIType PreviewWindow = EnumUIType.Window133;
    public const int PreviewTab = 2;
    public const string EndedText = EventWindows.EndedText;
    public const string EndFormat = "yyyy-MM-dd HH:mm:ss";
    public const string EndLogText = "Official event draw ends at ";
    public const string BadEndText = "An official event's end does not read: ";
    public const int SmallDrawSound = 1031678;
    public const int LargeDrawSound = 1031679;
    public const int SmallDrawEffect = 109432;
    public const int LargeDrawEffect = 109433;
    public static readonly int[] DrawStorages =
    {
        (int)EnumGoodsStorage.BagItems, (int)EnumGoodsStorage.Equipment, (int)EnumGoodsStorage.BagTreasures,
        (int)EnumGoodsStorage.Heroes,
    };

    public UITextWidget currencyLabelA;
    public UITextWidget currencyLabelB;
    public UITextWidget countdownLabel;
    public UITextWidget countLabelA;
    public UITextWidget valueLabelA;
    public UITextWidget countLabelB;
    public UITextWidget valueLabelB;
    public GameObject optionPairA;
    public GameObject optionPairB;
    public GameObject shortcutButton;
    public GameObject[] optionButtons = new GameObject[4];
    public GameObject usedUpA;
    public GameObject usedUpB;
    public GameObject availableA;
    public GameObject availableB;
    // 0 until the event's end reads.
    public long endTimeMs;
    private NotificationHandler m_OnEventUpdate;

    public override void Show()
    {
        base.Show();
        endTimeMs = ReadEnd(eventRecord);
        for (int i = 0; i < optionButtons.Length; i++)
        {
            if (optionButtons[i] != null)
                UIManager.Instance.AddButtonEvent(optionButtons[i], 0, OnOptionClick, i + 1, null);
        }
        if (shortcutButton != null)
            UIManager.Instance.AddButtonEvent(shortcutButton, 0, OnShortcutClick, null, null);
        if (m_OnEventUpdate == null)
            m_OnEventUpdate = OnEventUpdate;
        NotificationCenter.Instance.AddObserver(OfficialEventsManager.EventsChanged, m_OnEventUpdate);
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(OfficialEventsManager.EventsChanged, m_OnEventUpdate);
        base.Hide();
    }

    // The server's wall-clock end; a text that does not read is logged and
    // counts as ended.
    private static long ReadEnd(OfficialEventRecord record)
    {
        DateTime end;
        if (record == null || !DateTime.TryParseExact(record.EndText, EndFormat, CultureInfo.InvariantCulture,
                                                      DateTimeStyles.None, out end))
        {
            LogUtil.LogWarning(BadEndText + (record != null ? record.EndText : string.Empty));
            return 0L;
        }
        long ms = TimeHelper.Instance.ToServerMs(end);
        LogUtil.Log(EndLogText + WindowText.Number(ms));
        return ms;
    }

    protected override void OnShowFinished()
    {
        Refresh();
    }

    public void Refresh()
    {
        if (!IsCurrent)
            return;
        WindowText.SetText(currencyLabelA, ActivityWindows.AttributeText(PlayerAttributeStore.Premium));
        WindowText.SetText(currencyLabelB, ActivityWindows.AttributeText(PlayerAttributeStore.Coins));
        ShowEventTexts();
        EventQuad state = officialEvents.quad ?? new EventQuad();
        WindowText.SetText(valueLabelA, WindowText.Number(state.second));
        WindowText.SetText(valueLabelB, WindowText.Number(state.fourth));
        ShowCount(state.first, countLabelA, usedUpA, optionPairA, availableA);
        ShowCount(state.third, countLabelB, usedUpB, optionPairB, availableB);
    }

    private static void ShowCount(int count, UITextWidget label, GameObject usedUp, GameObject pair, GameObject available)
    {
        bool used = count < 1;
        GameUtil.SetActive(usedUp, used);
        GameUtil.SetActive(pair, used);
        GameUtil.SetActive(available, !used);
        if (!used)
            WindowText.SetText(label, WindowText.Number(count));
    }

    public override void OnUpdate(float deltaTime)
    {
        base.OnUpdate(deltaTime);
        long remaining = endTimeMs - TimeHelper.Instance.ServerTimeMs;
        WindowText.SetText(countdownLabel, remaining > 0 ? TimeHelper.Instance.FormatCountdown(remaining / 1000)
                                                         : EndedText);
    }

    public void OnOptionClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!CheckEvent())
            return;
        int option = WindowText.IntOr(arg1, 0);
        if (option < 1 || option > 4 || GoodsHelper.CheckStorageFull(this, DrawStorages))
            return;
        if (pageType == SecondType)
            officialEvents.RequestKindActionB((EnumEventClaimKind)option);
        else
            officialEvents.RequestKindActionA((EnumEventClaimKind)option);
    }

    public void OnShortcutClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (CheckEvent())
            UIManager.Instance.OpenWindow(false, PreviewWindow, new object[] { (EnumRewardPreviewMode)PreviewTab });
    }

    // The answer's kind (boxed as the kind or a number) picks the draw's
    // feedback; anything else only redraws.
    public void OnEventUpdate(Notification notification)
    {
        Refresh();
        int kind = notification.Data is EnumEventClaimKind ? (int)(EnumEventClaimKind)notification.Data
                                                           : WindowText.IntOr(notification.Data, 0);
        if (kind == 1 || kind == 2)
            Feedback(SmallDrawSound, SmallDrawEffect);
        else if (kind == 3 || kind == 4)
            Feedback(LargeDrawSound, LargeDrawEffect);
    }

    private static void Feedback(int sound, int effect)
    {
        WindowSound.Play(sound);
        EffectManager.Instance.PlayEffect(effect, null);
    }
}
