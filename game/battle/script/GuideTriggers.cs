using System.Globalization;
using System.Xml;

// The guide step conditions that test one scene notification: each fires on
// its notification kind when the parameter matches its setting, and stays
// fired until it is reset. The parameters come from the senders; one of the
// wrong form is logged and fires nothing, and the notification goes on to
// the scene's other listeners.
public abstract class GuideNotifyCondition : GuideCondition
{
    public const string WrongParameterText = "A guide condition was given a parameter it cannot read: ";

    public const string ValueAAttribute = "ValueA";
    public const string ValueBAttribute = "ValueB";
    public const string FirstAttribute = "First";
    public const string SecondAttribute = "Second";
    public const string IdAttribute = "Id";

    // The notification kind the condition tests.
    protected abstract EnumSceneNotifyType Kind { get; }

    public override void Init(XmlElement element)
    {
        Load(element);
        satisfied = false;
    }

    protected virtual void Load(XmlElement element)
    {
    }

    public override void OnEvent(BaseScene source, EnumSceneNotifyType kind, object data)
    {
        if (kind != Kind)
            return;
        bool matches;
        if (!Matches(source, data, out matches))
        {
            LogUtil.LogWarning(WrongParameterText + GetType().Name + ", " + (data ?? "null"));
            return;
        }
        if (matches)
            satisfied = true;
    }

    // False when the parameter is not of the form the kind reads.
    protected abstract bool Matches(BaseScene source, object data, out bool matches);

    protected static bool ReadInt(object data, out int value)
    {
        value = 0;
        if (!(data is int))
            return false;
        value = (int)data;
        return true;
    }

    // "a,b,...": at least count decimal integers separated by commas.
    protected static bool ReadInts(object data, int count, out int[] values)
    {
        values = null;
        string text = data as string;
        if (text == null)
            return false;
        string[] parts = text.Split(',');
        if (parts.Length < count)
            return false;
        values = new int[count];
        for (int i = 0; i < count; i++)
        {
            if (!int.TryParse(parts[i].Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture, out values[i]))
                return false;
        }
        return true;
    }
}

// Fires on notification 7.
public class GuideTriggerNoticeA : GuideNotifyCondition
{
    protected override EnumSceneNotifyType Kind
    {
        get { return (EnumSceneNotifyType)7; }
    }

    protected override bool Matches(BaseScene source, object data, out bool matches)
    {
        matches = true;
        return true;
    }
}

// Fires on notification 2.
public class GuideTriggerNoticeB : GuideTriggerNoticeA
{
    protected override EnumSceneNotifyType Kind
    {
        get { return (EnumSceneNotifyType)2; }
    }
}

// Fires on notification 0 with its value as the boxed number.
public class GuideTriggerValueA : GuideNotifyCondition
{
    public int value = -1;

    protected virtual string Attribute
    {
        get { return ValueAAttribute; }
    }

    protected override EnumSceneNotifyType Kind
    {
        get { return (EnumSceneNotifyType)0; }
    }

    protected override void Load(XmlElement element)
    {
        value = ScriptXml.Int(element, Attribute, value);
    }

    protected override bool Matches(BaseScene source, object data, out bool matches)
    {
        int number;
        bool read = ReadInt(data, out number);
        matches = read && number == value;
        return read;
    }
}

// Fires on notification 1 with its value as the boxed number.
public class GuideTriggerValueB : GuideTriggerValueA
{
    protected override string Attribute
    {
        get { return ValueBAttribute; }
    }

    protected override EnumSceneNotifyType Kind
    {
        get { return (EnumSceneNotifyType)1; }
    }
}

// Fires on notification 4 whose boxed number is one below its value (the
// sender counts from 0, the setting from 1).
public class GuideTriggerIndex : GuideTriggerValueA
{
    protected override string Attribute
    {
        get { return FirstAttribute; }
    }

    protected override EnumSceneNotifyType Kind
    {
        get { return (EnumSceneNotifyType)4; }
    }

    protected override bool Matches(BaseScene source, object data, out bool matches)
    {
        int number;
        bool read = ReadInt(data, out number);
        matches = read && number + 1 == value;
        return read;
    }
}

// Fires on notification 8 whose parameter reads as its number.
public class GuideTriggerTextA : GuideNotifyCondition
{
    public int value;

    protected override EnumSceneNotifyType Kind
    {
        get { return (EnumSceneNotifyType)8; }
    }

    protected override void Load(XmlElement element)
    {
        value = ScriptXml.Int(element, IdAttribute, value);
    }

    protected override bool Matches(BaseScene source, object data, out bool matches)
    {
        int number = 0;
        bool read = data != null &&
                    int.TryParse(data.ToString(), NumberStyles.Integer, CultureInfo.InvariantCulture, out number);
        matches = read && number == value;
        return read;
    }
}

// Fires on notification 9, as the first text condition.
public class GuideTriggerTextB : GuideTriggerTextA
{
    protected override EnumSceneNotifyType Kind
    {
        get { return (EnumSceneNotifyType)9; }
    }
}

// Fires on notification 5 whose "a,b" is one below its first and second.
public class GuideTriggerPair : GuideNotifyCondition
{
    public int first = -1;
    public int second = -1;

    protected override EnumSceneNotifyType Kind
    {
        get { return (EnumSceneNotifyType)5; }
    }

    protected override void Load(XmlElement element)
    {
        second = ScriptXml.Int(element, SecondAttribute, second);
        first = ScriptXml.Int(element, FirstAttribute, first);
    }

    protected override bool Matches(BaseScene source, object data, out bool matches)
    {
        int[] pair;
        bool read = ReadInts(data, 2, out pair);
        matches = read && second == pair[1] + 1 && first == pair[0] + 1;
        return read;
    }
}

// Fires on notification 13 from the sprite of its id; the screen fades back
// to clear first, when a fade is up.
public class GuideTriggerSpriteEvent : GuideNotifyCondition
{
    public const float FadeTime = 0.1f;

    public int id;

    protected override EnumSceneNotifyType Kind
    {
        get { return (EnumSceneNotifyType)13; }
    }

    protected override void Load(XmlElement element)
    {
        id = ScriptXml.Int(element, IdAttribute, id);
    }

    protected override bool Matches(BaseScene source, object data, out bool matches)
    {
        BaseSprite sprite = data as BaseSprite;
        matches = sprite != null && sprite.SpriteId == id;
        if (matches && Tweener.screenFade != null)
            Tweener.ScreenFadeTo(0f, FadeTime);
        return sprite != null;
    }
}

// Fires on notification 4 (the wave whose playback begins) when that wave
// is the battle's last: the scene's wave count is the index + 1.
public class GuideTriggerStageCount : GuideNotifyCondition
{
    protected override EnumSceneNotifyType Kind
    {
        get { return (EnumSceneNotifyType)4; }
    }

    // The waves of the scene's battle; a scene that is no battle has none.
    public static int WaveCount(BaseScene source)
    {
        BattleScene battle = source as BattleScene;
        return battle != null ? battle.GetWaveCount() : 0;
    }

    protected override bool Matches(BaseScene source, object data, out bool matches)
    {
        int wave;
        bool read = ReadInt(data, out wave);
        matches = read && WaveCount(source) == wave + 1;
        return read;
    }
}

// Fires on notification 5 ("wave,round") when the battle record holds
// round + 1 rounds; the wave must read but is not compared.
public class GuideTriggerStagePair : GuideNotifyCondition
{
    protected override EnumSceneNotifyType Kind
    {
        get { return (EnumSceneNotifyType)5; }
    }

    public static int RoundCount()
    {
        BattleRecordManager record = BattleRecordManager.Find();
        return record != null ? record.GetRecordCount() : 0;
    }

    protected override bool Matches(BaseScene source, object data, out bool matches)
    {
        int[] pair;
        bool read = ReadInts(data, 2, out pair);
        matches = read && RoundCount() == pair[1] + 1;
        return read;
    }
}

// Fires on notification 14 ("wave,round,step") at the last step of the last
// round of the last wave, while a battle script has raised the scene's
// script flag.
public class GuideTriggerStageTriple : GuideNotifyCondition
{
    protected override EnumSceneNotifyType Kind
    {
        get { return (EnumSceneNotifyType)14; }
    }

    protected override bool Matches(BaseScene source, object data, out bool matches)
    {
        int[] parts;
        bool read = ReadInts(data, 3, out parts);
        matches = false;
        if (!read)
            return false;
        BattleRecordManager record = BattleRecordManager.Find();
        BattleScene battle = source as BattleScene;
        matches = GuideTriggerStageCount.WaveCount(source) == parts[0] + 1 && record != null &&
                  record.GetRecordCount() == parts[1] + 1 && record.GetActionCountOfRecord() == parts[2] + 1 &&
                  battle != null && battle.scriptFlag;
        return true;
    }
}

// The conditions of the player's level-ups in the town. They watch the
// level-up notification (and, for the level condition, every frame) rather
// than scene notifications, and announce that they fired by raising
// notification 11 on the step's scene, which makes their step weigh its
// conditions. The tutorial progress supplies the current group and three
// switches: the second is cleared by a level-up.
public abstract class GuideLevelCondition : GuideCondition
{
    public const string LevelUpNotification = RewardCenterManager.LevelUpNotification;
    public const EnumSceneNotifyType FiredNotice = (EnumSceneNotifyType)11;

    private readonly NotificationHandler m_Handler;
    private bool m_Observing;

    protected GuideLevelCondition()
    {
        m_Handler = OnLevelUp;
        NotificationCenter.Instance.AddObserver(LevelUpNotification, m_Handler);
        m_Observing = true;
    }

    public override void Init(XmlElement element)
    {
        Load(element);
        satisfied = false;
    }

    protected abstract void Load(XmlElement element);

    protected abstract void OnLevelUp(Notification notification);

    public override void Unregister()
    {
        if (m_Observing)
        {
            NotificationCenter.Instance.RemoveObserver(LevelUpNotification, m_Handler);
            m_Observing = false;
        }
        base.Unregister();
    }

    protected static bool InTown()
    {
        IGameHost main = GameHost.Current;
        return main != null && main.SceneId == SceneRegistry.TownScene;
    }

    protected static FeatureManager420 Progress()
    {
        return ManagerRegistry.Instance.GetManager<FeatureManager420>();
    }

    // The step's scene, or the current one when the step has none.
    protected void AnnounceFired()
    {
        BaseScene target = scene;
        IGameHost main = GameHost.Current;
        if (target == null && main != null)
            target = main.SceneObject;
        if (target != null)
            target.Notify(FiredNotice, null);
    }

    // The switches of the tutorial progress: P its third flag, Q its second,
    // R its fourth.
    protected static bool FlagP(FeatureManager420 progress) { return progress != null && progress.Flag3 != 0; }
    protected static bool FlagQ(FeatureManager420 progress) { return progress != null && progress.Flag2 != 0; }
    protected static bool FlagR(FeatureManager420 progress) { return progress != null && progress.Flag4 != 0; }
}

// Fires on a level-up in the town while the tutorial's current group is its
// value; once fired it announces itself again at every later level-up.
public class GuideTriggerManagerValue : GuideLevelCondition
{
    public const string ValueAttribute = "Value";

    public int value;

    protected override void Load(XmlElement element)
    {
        value = ScriptXml.Int(element, ValueAttribute, value);
    }

    protected override void OnLevelUp(Notification notification)
    {
        if (!InTown())
            return;
        FeatureManager420 progress = Progress();
        if (progress != null && progress.GroupId == value)
            satisfied = true;
        if (satisfied)
            AnnounceFired();
    }
}

// Fires once the player's level reaches its setting: polled every frame
// while the progress's switches allow it, and weighed again at each level-up
// in the town. A level that does not read leaves what was last compared.
public class GuideTriggerAttributeLevel : GuideLevelCondition
{
    public const string LevelAttribute = ConfigAttributes.Level;
    public const string EnabledAttribute = "Enabled";

    public FeatureManager420 managerA;
    public HeroManager managerB;
    public int level;
    public bool reached;
    public bool enabled;
    public bool notified;
    public bool passed;

    public GuideTriggerAttributeLevel()
    {
        managerA = Progress();
        managerB = ManagerRegistry.Instance.GetManager<HeroManager>();
        IGameHost main = GameHost.Current;
        if (main != null)
            main.AddUpdate(this);
    }

    protected override void Load(XmlElement element)
    {
        level = ScriptXml.Int(element, LevelAttribute, level);
        if (element.HasAttribute(EnabledAttribute))
        {
            bool parsed;
            enabled = bool.TryParse(element.GetAttribute(EnabledAttribute).Trim(), out parsed) && parsed;
        }
    }

    // False when the player's level does not read as a number.
    private static bool ReadLevel(out int playerLevel)
    {
        string text = PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level);
        return int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out playerLevel);
    }

    private void CompareAtLeast()
    {
        int playerLevel;
        if (ReadLevel(out playerLevel))
            reached = playerLevel >= level;
    }

    private void FireIfReached()
    {
        satisfied = reached;
        if (!satisfied)
            return;
        AnnounceFired();
        notified = true;
    }

    public override void OnUpdate(float deltaTime)
    {
        bool levelled = managerB != null && managerB.levelUpFlag;
        if (FlagP(managerA) && FlagR(managerA) && enabled && !notified)
        {
            CompareAtLeast();
            FireIfReached();
        }
        else if (levelled && !FlagQ(managerA) && !notified)
        {
            int playerLevel;
            if (ReadLevel(out playerLevel))
                reached = playerLevel == level;
            FireIfReached();
        }
        if (!notified && !passed && FlagP(managerA) && FlagR(managerA))
        {
            int playerLevel;
            if (ReadLevel(out playerLevel))
                passed = reached = playerLevel >= level;
        }
        if (!notified && passed && FlagP(managerA) && FlagR(managerA))
            FireIfReached();
    }

    protected override void OnLevelUp(Notification notification)
    {
        if (!InTown() || !FlagR(managerA))
            return;
        CompareAtLeast();
        FireIfReached();
    }
}
