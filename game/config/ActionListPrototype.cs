using System;
using System.Collections.Generic;
using System.Globalization;
using System.Xml;

// An object that an action entry creates and then sets up with itself: the
// battle actions and the battle's components implement it when they arrive.
public interface IActionEntryInit
{
    void Init(ActionEntry entry);
}

// The battle manager's classes by action key; the battle implements it when
// it arrives. With none set, no entry creates a component.
public interface IActionClassSource
{
    // The class filed under the key, or null.
    Type FindClass(string key);
}

// One step of an action list: the class to create, a few parameters and the
// step's own element, which the created object reads further.
public class ActionEntry
{
    // Prefixes the class name to form the key of the battle's class map.
    public const string ActionKeyPrefix = "Action.";

    public static IActionClassSource ClassSource { get; set; }

    public Type ClassType;
    public string ActionKey;
    public XmlNode Node;
    // Never read from the table.
    public int Index = -1;
    public float PlacementFactor;
    public int ActionParamA;
    public bool ActionFlag;

    // A new object of ClassType, set up with this entry. The class comes
    // from a downloadable table, so it is checked before anything is
    // constructed: a class that is no battle action gives null.
    public IActionEntryInit CreateAction()
    {
        return Create(ClassType);
    }

    // A new object of the class the battle files under ActionKey, set up
    // with this entry; null when the battle has none.
    public IActionEntryInit CreateFromRegistry()
    {
        IActionClassSource source = ClassSource;
        if (source == null || ActionKey == null)
            return null;
        return Create(source.FindClass(ActionKey));
    }

    private IActionEntryInit Create(Type type)
    {
        if (type == null || type.IsAbstract || !typeof(IActionEntryInit).IsAssignableFrom(type))
            return null;
        IActionEntryInit created = (IActionEntryInit)Activator.CreateInstance(type);
        created.Init(this);
        return created;
    }
}

// A sequence of battle actions: one entry per child element of the record,
// in document order.
public class ActionListPrototype : BasePrototype
{
    public List<ActionEntry> Entries = new List<ActionEntry>();
    // The texts of every entry by its class name (entries without one under
    // the empty name), in document order.
    public Dictionary<string, List<string>> TextsByClass = new Dictionary<string, List<string>>();
    // 0 when absent or not a number.
    public int Type { get; set; }

    public override bool KeepsElement
    {
        get { return true; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        Entries = new List<ActionEntry>();
        string type = GetAttribute(attributes, ConfigAttributes.Type);
        if (type != null)
            Type = LenientInt(type);
        foreach (XmlNode child in attributes.Element.ChildNodes)
        {
            if (!(child is XmlElement))
                continue;
            ActionEntry entry = new ActionEntry();
            string name = string.Empty;
            string className = GetAttribute(child, ConfigAttributes.ClassType);
            if (className != null)
            {
                name = className;
                entry.ClassType = GameUtil.GetType(name);
                entry.ActionKey = ActionEntry.ActionKeyPrefix + name;
            }
            string value;
            if ((value = GetAttribute(child, ConfigAttributes.ActionParamA)) != null)
                entry.ActionParamA = LenientInt(value);
            if ((value = GetAttribute(child, ConfigAttributes.ActionFlag)) != null)
                entry.ActionFlag = LenientInt(value) != 0;
            if ((value = GetAttribute(child, ConfigAttributes.PlacementFactor)) != null)
                entry.PlacementFactor = LenientFloat(value);
            if ((value = GetAttribute(child, ConfigAttributes.CaptionN)) != null)
                AddText(name, value);
            if ((value = GetAttribute(child, ConfigAttributes.ActionTextB)) != null)
                AddText(name, value);
            entry.Node = child;
            Entries.Add(entry);
        }
    }

    private void AddText(string className, string text)
    {
        List<string> texts;
        if (!TextsByClass.TryGetValue(className, out texts))
        {
            texts = new List<string>();
            TextsByClass.Add(className, texts);
        }
        texts.Add(text);
    }

    // The lenient rules: a text that is no number gives 0, never an error.
    private static int LenientInt(string text)
    {
        int value;
        return int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out value) ? value : 0;
    }

    private static float LenientFloat(string text)
    {
        float value;
        return float.TryParse(text, NumberStyles.Float | NumberStyles.AllowThousands, CultureInfo.InvariantCulture,
                              out value) ? value : 0f;
    }
}
