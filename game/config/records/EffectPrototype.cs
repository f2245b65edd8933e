using System;
using System.Xml;

// A record that names an effect object's class and builds objects of it, so
// that the table decides which behaviour the game creates for an effect id
// and with which parameters. The record keeps its own element.
public class EffectPrototype : BasePrototype
{
    public const string UnknownClassMessage = "No effect object class is named ";

    public XmlNode Node;
    public System.Type ClassType;
    public string CaptionM;
    public int OptionL;
    public int Type;
    public string CaptionN;
    public int OptionM;

    public override bool KeepsElement
    {
        get { return true; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        Node = attributes.Element;
        string className = GetAttribute(attributes, ConfigAttributes.ClassType);
        if (className != null)
            ClassType = FindEffectClass(className);
        CaptionM = ReadText(attributes, ConfigAttributes.CaptionM, CaptionM);
        OptionL = ReadInt(attributes, ConfigAttributes.OptionL, OptionL);
        Type = ReadInt(attributes, ConfigAttributes.Type, Type);
        CaptionN = ReadText(attributes, ConfigAttributes.CaptionN, CaptionN);
        OptionM = ReadInt(attributes, ConfigAttributes.OptionM, OptionM);
    }

    // A new object of the record's class, handed this record; null for a
    // record whose class was not found.
    public EffectObject CreateInstance()
    {
        if (ClassType == null)
            return null;
        return (EffectObject)Activator.CreateInstance(ClassType, new object[] { this });
    }

    // Tables can come from the game server: only a concrete effect object
    // class is ever taken, so that a name cannot make the game construct
    // any other class. Anything else is logged and left out.
    private static System.Type FindEffectClass(string className)
    {
        System.Type found = LoadedClasses.Find(className, IsEffectClass);
        if (found == null)
            LogUtil.LogError(UnknownClassMessage + className);
        return found;
    }

    private static bool IsEffectClass(System.Type type)
    {
        return type.IsClass && !type.IsAbstract && typeof(EffectObject).IsAssignableFrom(type);
    }
}
