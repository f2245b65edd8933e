using System;
using System.Collections.Generic;
using System.Globalization;
using System.Xml;

// One tutorial of the guided chain (table 1074): its steps in order, and the
// tutorial that follows it. Step ids are kept as texts and compared as
// numbers; a step that is no number fails the comparison with a format error.
public class TutorialPrototype : BasePrototype
{
    public const int TableNumber = 1074;

    // Null when the attribute is absent: no steps.
    public List<string> StepIds { get; set; }
    // 0: no tutorial follows.
    public int NextTutorialId { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        if (GetAttribute(attributes, ConfigAttributes.StepIds) != null)
            StepIds = new List<string>(ReadStringList(attributes, ConfigAttributes.StepIds));
        NextTutorialId = ReadInt(attributes, ConfigAttributes.NextTutorialId, NextTutorialId);
    }

    private static int StepNumber(string step)
    {
        return int.Parse(step, NumberStyles.Integer, CultureInfo.InvariantCulture);
    }

    // The step after currentStep in this tutorial. A match on the last step
    // goes on searching, in case the step is listed again earlier than last.
    public bool TryGetNextStep(string currentStep, out string nextStep)
    {
        nextStep = string.Empty;
        int current = StepNumber(currentStep);
        if (StepIds == null)
            return false;
        for (int i = 0; i < StepIds.Count; i++)
        {
            if (StepNumber(StepIds[i]) == current && i != StepIds.Count - 1)
            {
                nextStep = StepIds[i + 1];
                return true;
            }
        }
        return false;
    }

    // The step after currentStep: the next in its own tutorial, or else the
    // first of the tutorial that follows it.
    public static bool TryGetFollowingStep(int tutorialId, string currentStep, out int nextTutorialId,
                                           out string nextStep)
    {
        nextStep = ConfigVersionManager.ExcludedName;
        nextTutorialId = tutorialId;
        PrototypeManager store = PrototypeManager.Instance;
        TutorialPrototype tutorial = store.GetPrototype<TutorialPrototype>(tutorialId);
        if (tutorial == null)
        {
            LogUtil.LogError("No tutorial has the id " + tutorialId.ToString(CultureInfo.InvariantCulture));
            return false;
        }
        string step;
        if (tutorial.TryGetNextStep(currentStep, out step))
        {
            nextStep = step;
            return true;
        }
        if (tutorial.NextTutorialId == 0)
            return false;
        TutorialPrototype next = store.GetPrototype<TutorialPrototype>(tutorial.NextTutorialId);
        if (next == null || next.StepIds == null || next.StepIds.Count == 0)
            return false;
        nextTutorialId = tutorial.NextTutorialId;
        nextStep = next.StepIds[0];
        return true;
    }

    // The first tutorial in table order that lists the step.
    public static bool FindTutorialOfStep(int stepId, out int tutorialId)
    {
        tutorialId = 0;
        foreach (KeyValuePair<int, TutorialPrototype> entry in PrototypeManager.Instance.GetTable<TutorialPrototype>(TableNumber))
        {
            if (entry.Value == null || entry.Value.StepIds == null)
                continue;
            foreach (string step in entry.Value.StepIds)
            {
                if (StepNumber(step) == stepId)
                {
                    tutorialId = entry.Key;
                    return true;
                }
            }
        }
        return false;
    }

    // The last step of the first tutorial in table order that ends the chain
    // and has steps; a chain end without steps names only the tutorial.
    public static bool TryGetLastStep(out string lastStep, out int tutorialId)
    {
        lastStep = string.Empty;
        tutorialId = 0;
        foreach (KeyValuePair<int, TutorialPrototype> entry in PrototypeManager.Instance.GetTable<TutorialPrototype>(TableNumber))
        {
            TutorialPrototype tutorial = entry.Value;
            if (tutorial == null || tutorial.NextTutorialId != 0)
                continue;
            tutorialId = entry.Key;
            if (tutorial.StepIds != null && tutorial.StepIds.Count > 0)
            {
                lastStep = tutorial.StepIds[tutorial.StepIds.Count - 1];
                return true;
            }
        }
        return false;
    }
}

// Builds the scripting layer's script object of a trigger record; the
// tutorial scripting implements it when it arrives. With none set, no script
// is made.
public interface ITriggerScriptFactory
{
    // Makes sure the registry of condition and action kinds exists.
    void EnsureRegistry();
    // A script owned by owner, built from the element, with the record's id.
    object CreateScript(object owner, XmlNode element, int id);
}

// A scripted event: its whole element is kept for the scripting layer, and
// it can create the trigger class it names.
public class TriggerPrototype : BasePrototype
{
    public static ITriggerScriptFactory ScriptFactory { get; set; }

    public XmlNode Element { get; set; }
    // Null when the attribute is absent or names no class of the game.
    public Type ClassType { get; set; }

    public TriggerPrototype()
    {
        ITriggerScriptFactory factory = ScriptFactory;
        if (factory != null)
            factory.EnsureRegistry();
    }

    public override bool KeepsElement
    {
        get { return true; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        Element = attributes.Element;
        string className = GetAttribute(attributes, ConfigAttributes.ClassType);
        if (className != null)
            ClassType = GameUtil.GetType(className);
    }

    // The tables come from the server, so the class is checked before any of
    // its code runs: one that is no trigger is refused with an invalid cast
    // and never constructed. Null (logged) when the record names no class.
    public ITrigger CreateTrigger(object first, object second)
    {
        if (ClassType == null)
        {
            LogUtil.LogError("The trigger record " + Id.ToString(CultureInfo.InvariantCulture) + " names no class");
            return null;
        }
        if (!typeof(ITrigger).IsAssignableFrom(ClassType))
            throw new InvalidCastException(ClassType.FullName + " is not a trigger");
        ITrigger trigger = (ITrigger)Activator.CreateInstance(ClassType);
        trigger.SetSecondArgument(second);
        trigger.SetFirstArgument(first);
        trigger.SetElement(Element);
        trigger.SetId(Id);
        return trigger;
    }

    public object CreateScript(object owner)
    {
        ITriggerScriptFactory factory = ScriptFactory;
        return factory != null ? factory.CreateScript(owner, Element, Id) : null;
    }
}
