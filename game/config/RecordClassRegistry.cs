using System;
using System.Collections.Generic;
using System.Reflection;

// The record classes that a table may name, by exact class name: every
// BasePrototype class of the game's module, found once on first use, and
// any class registered besides (a record class of another module). Tables
// come from the game server, so only a name found here is ever constructed.
public static class RecordClassRegistry
{
    private static Dictionary<string, Type> s_Classes;

    // The record class of that name; null when there is none.
    public static Type Find(string className)
    {
        if (className == null)
            return null;
        Type type;
        return Classes.TryGetValue(className, out type) ? type : null;
    }

    // Adds a record class under its name, replacing one of the same name.
    public static void Register(Type recordClass)
    {
        if (recordClass == null || !typeof(BasePrototype).IsAssignableFrom(recordClass) || recordClass.IsAbstract)
            throw new ArgumentException("Not a record class: " + recordClass);
        Classes[recordClass.Name] = recordClass;
    }

    private static Dictionary<string, Type> Classes
    {
        get
        {
            if (s_Classes == null)
                s_Classes = FindGameRecordClasses();
            return s_Classes;
        }
    }

    // Record classes live outside namespaces, so that a table names them
    // without one.
    private static Dictionary<string, Type> FindGameRecordClasses()
    {
        Dictionary<string, Type> classes = new Dictionary<string, Type>();
        Type[] types;
        try
        {
            types = typeof(BasePrototype).Assembly.GetTypes();
        }
        catch (ReflectionTypeLoadException exception)
        {
            types = exception.Types;
        }
        foreach (Type type in types)
        {
            if (type != null && type.Namespace == null && !type.IsAbstract &&
                typeof(BasePrototype).IsAssignableFrom(type))
                classes[type.Name] = type;
        }
        return classes;
    }
}
