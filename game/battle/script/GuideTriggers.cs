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
