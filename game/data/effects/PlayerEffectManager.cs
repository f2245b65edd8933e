using System.Collections.Generic;

// The player's timed effects, from the login data and the effect windows'
// answers. One countdown runs at a time: for the first loaded effect of type 1,
// or for the effect answered last. The windows that send the request hand the
// answer here; the manager observes nothing itself.
public class PlayerEffectManager : BaseObject, ILoginDataHook
{
    public const string LoginEffectsKey = "playerEffects";
    public const string EffectListKey = "list";
    public const string EffectRequest = "PlayerEffect";
    public const string RequestValueKey = "value";
    public const string SingleEffectKey = "effect";
    public const int CountedType = 1;

    private static System.Predicate<PlayerEffectData> s_CountedFilter;

    public List<PlayerEffectData> effects;
    public int timerId;

    private readonly CountDownTimeHandler m_OnCountdownEnd;

    public PlayerEffectManager()
    {
        effects = new List<PlayerEffectData>();
        timerId = -1;
        m_OnCountdownEnd = (sender, args) => timerId = -1;
        SetEnabled(true);
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        object block;
        if (data != null && data.TryGetValue(LoginEffectsKey, out block))
            LoadEffects(block as Dictionary<string, object>);
    }

    // A countdown still running is left alone: the answer path removes it
    // before starting another.
    public void LoadEffects(Dictionary<string, object> data)
    {
        effects.Clear();
        if (data == null)
            return;
        object list;
        if (data.TryGetValue(EffectListKey, out list) && list is System.Collections.IList)
        {
            foreach (object element in (System.Collections.IList)list)
            {
                Dictionary<string, object> entry = element as Dictionary<string, object>;
                if (entry != null)
                    AddEffect(PlayerEffectData.Parse(entry));
            }
        }
        if (s_CountedFilter == null)
            s_CountedFilter = e => e.effectType == CountedType;
        PlayerEffectData counted = effects.Find(s_CountedFilter);
        if (counted == null)
            return;
        timerId = StartCountdown(counted);
    }

    // An effect of a type already stored replaces the first one of that type.
    public void AddEffect(PlayerEffectData effect)
    {
        if (effect == null)
            return;
        int index = effects.FindIndex(e => e.effectType == effect.effectType);
        if (index >= 0)
            effects[index] = effect;
        else
            effects.Add(effect);
    }

    public void ClearEffects()
    {
        StopCountdown();
        effects.Clear();
    }

    public void SendEffectRequest(int value)
    {
        Notification request = new Notification(EffectRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(RequestValueKey, value);
        request.SendWithRetry(true, true, null);
    }

    public void ApplyEffectResponse(Dictionary<string, object> data)
    {
        object value;
        if (data == null || !data.TryGetValue(SingleEffectKey, out value))
            return;
        Dictionary<string, object> entry = value as Dictionary<string, object>;
        if (entry == null)
            return;
        PlayerEffectData effect = PlayerEffectData.Parse(entry);
        AddEffect(effect);
        StopCountdown();
        timerId = StartCountdown(effect);
    }

    // A past end time gives a negative duration; the countdown then ends on its first pass.
    private int StartCountdown(PlayerEffectData effect)
    {
        long remaining = effect.endTime - TimeHelper.Instance.ServerTimeMs;
        return CountDownManager.Instance.StartTimer(CountDownTimeData.Milliseconds, remaining, m_OnCountdownEnd, 0);
    }

    private void StopCountdown()
    {
        if (timerId == -1)
            return;
        CountDownManager.Instance.RemoveTimer(timerId);
        timerId = -1;
    }
}
