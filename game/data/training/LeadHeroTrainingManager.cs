using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The five numbers the before/after comparison window shows of a hero:
// its level and its totals of hit points, attack and the two defences.
public class HeroStatSnapshot
{
    public readonly float[] values;

    public HeroStatSnapshot(float level, float hp, float attack, float defence0, float defence1)
    {
        values = new[] { level, hp, attack, defence0, defence1 };
    }

    public float level
    {
        get { return values[0]; }
        set { values[0] = value; }
    }

    public float attr100011
    {
        get { return values[1]; }
        set { values[1] = value; }
    }

    public float attr100012
    {
        get { return values[2]; }
        set { values[2] = value; }
    }

    public float attr100013
    {
        get { return values[3]; }
        set { values[3] = value; }
    }

    public float attr100014
    {
        get { return values[4]; }
        set { values[4] = value; }
    }

    public static HeroStatSnapshot Of(BaseItemData hero)
    {
        return new HeroStatSnapshot(hero.level, Total(hero, 100011), Total(hero, 100012), Total(hero, 100013),
                                    Total(hero, 100014));
    }

    // The attribute summed over all of the unit's groups.
    public static float Total(BaseItemData hero, int attribute)
    {
        float sum = 0f;
        foreach (PropertiesRelationSystem group in hero.attributes.Keys)
            sum += hero.GetAttribute((int)group, attribute);
        return sum;
    }
}

// Where the training opens its comparison window. Null: the UIManager.
public interface ITrainingWindows
{
    void OpenWindow(bool closeAll, int windowType, object[] arguments);
}

// The lead hero's training: its state from the login data and from each
// training answer, the bonuses of the finished steps as the lead hero's
// attribute group 6, the training red dot, and the feature's two requests.
public class LeadHeroTrainingManager : BaseObject, ILoginDataHook
{
    public const int TrainingGroup = 6;
    public const int NoticeKind = 8;
    public const long NoticeId = -1800;
    public const int ComparisonWindow = 152;
    public const int TrainingWindow = 63;
    public const int ComparisonStep = 72;

    // Null: the UIManager's windows.
    public static ITrainingWindows Windows;

    public List<AttributeItemData> appliedBonuses;
    public List<AttributeItemData> listedBonuses;
    public int valueA;
    public int requiredAmount;
    public int currencyCost;
    public int ownedAmount;
    public int stepCount;

    public LeadHeroTrainingManager()
    {
        appliedBonuses = new List<AttributeItemData>();
        listedBonuses = new List<AttributeItemData>();
        SetEnabled(true);
    }

    // A login data without a training section leaves the state as it was.
    public void OnLoginData(Dictionary<string, object> data)
    {
        object section;
        if (data != null && data.TryGetValue(TrainingKeys.LoginSection, out section))
        {
            Dictionary<string, object> state = section as Dictionary<string, object>;
            if (state != null)
                LoadState(state);
            else
                LogUtil.LogError("LeadHeroTrainingManager: the training section is not a dictionary");
        }
    }

    public void OnLoginDataLate()
    {
    }

    public void LoadState(Dictionary<string, object> section)
    {
        ReadInt(section, TrainingKeys.ValueA, ref valueA);
        ReadInt(section, TrainingKeys.Required, ref requiredAmount);
        ReadInt(section, TrainingKeys.Step, ref stepCount);
        object listed;
        if (section.TryGetValue(TrainingKeys.ListedBonuses, out listed))
        {
            List<AttributeItemData> read = ReadList(listed);
            listedBonuses.Clear();
            listedBonuses.AddRange(read);
        }
        ReadInt(section, TrainingKeys.Cost, ref currencyCost);
        ReadInt(section, TrainingKeys.Owned, ref ownedAmount);

        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        HeroItemData lead = heroes != null ? heroes.GetLeadHero() : null;
        if (lead != null)
            lead.ClearGroup(TrainingGroup);
        object applied;
        if (section.TryGetValue(TrainingKeys.Bonuses, out applied))
        {
            List<AttributeItemData> read = ReadList(applied);
            appliedBonuses.Clear();
            foreach (AttributeItemData bonus in read)
            {
                appliedBonuses.Add(bonus);
                if (lead != null)
                    lead.AddAttribute(TrainingGroup, bonus.id, bonus.value);
            }
        }
        RefreshNotice();
    }

    public List<AttributeItemData> GetAppliedBonuses() { return appliedBonuses; }
    public List<AttributeItemData> GetListedBonuses() { return listedBonuses; }

    // The currency and amount checks are the window's, for the player's
    // sake only: the server decides whether a step is allowed.
    public void RequestTrain()
    {
        NewRequest(TrainingKeys.TrainRequest).SendWithRetry(true, true, null);
    }

    public void RequestOwnedAmount()
    {
        NewRequest(TrainingKeys.OwnedAmountRequest).SendWithRetry(true, true, null);
    }

    public void ApplyTrainResult(Dictionary<string, object> data)
    {
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        HeroItemData oldHero = heroes != null ? heroes.GetLeadHero() : null;
        // Taken now: the state below may change the old record's bonuses
        // when the answer's hero is not the lead's record.
        HeroStatSnapshot before = oldHero != null ? HeroStatSnapshot.Of(oldHero) : null;
        HeroItemData newHero = null;
        bool replaced = false;
        object heroEntry;
        if (data.TryGetValue(TrainingKeys.HeroKey, out heroEntry) && heroes != null)
        {
            newHero = HeroItemData.Parse((Dictionary<string, object>)heroEntry);
            if (newHero != null)
                heroes.AddOrUpdateHero(newHero.id, newHero);
            replaced = true;
        }
        object state;
        if (data.TryGetValue(TrainingKeys.StateKey, out state))
            LoadState((Dictionary<string, object>)state);
        if (!replaced || oldHero == null || newHero == null)
            return;
        HeroStatSnapshot after = HeroStatSnapshot.Of(newHero);
        if (stepCount < ComparisonStep)
            return;
        object[] arguments = { oldHero, newHero, before, after, (EnumUIType)(-1), (EnumUIType)TrainingWindow };
        if (Windows != null)
            Windows.OpenWindow(true, ComparisonWindow, arguments);
        else
            UIManager.Instance.OpenWindow(true, (EnumUIType)ComparisonWindow, arguments);
    }

    public void ApplyOwnedAmount(Dictionary<string, object> data)
    {
        ReadInt(data, GoodsBean.CountKey, ref ownedAmount);
        RefreshNotice();
    }

    // Equal amounts count as enough.
    public void RefreshNotice()
    {
        if (ownedAmount < requiredAmount)
            NoticeManager.Instance.RemoveNotice((EnumNoticeUI)NoticeKind);
        else
            NoticeManager.Instance.AddNotice((EnumNoticeUI)NoticeKind, NoticeId, 1);
    }

    private Notification NewRequest(string name)
    {
        Notification request = new Notification(name, this, null);
        request.SetParam(Notification.WaitingKey, true);
        return request;
    }

    // A value that is no whole number keeps the field as it was, logged: a
    // bad answer must not stop the window that hands it over.
    private static void ReadInt(Dictionary<string, object> section, string key, ref int field)
    {
        object value;
        if (section == null || !section.TryGetValue(key, out value) || value == null)
            return;
        int parsed;
        if (int.TryParse(value.ToString(), NumberStyles.Integer, CultureInfo.InvariantCulture, out parsed))
            field = parsed;
        else
            LogUtil.LogWarning("LeadHeroTrainingManager: " + key + " is not a whole number: " + value);
    }

    // The whole list is read before anything changes, so a bad element
    // leaves the old list in place.
    private static List<AttributeItemData> ReadList(object list)
    {
        List<AttributeItemData> read = new List<AttributeItemData>();
        foreach (object element in (IEnumerable)list)
            read.Add(AttributeItemData.Parse((Dictionary<string, object>)element));
        return read;
    }
}
