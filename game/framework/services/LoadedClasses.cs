using System;
using System.Reflection;

// Finds a class by its full name among the loaded assemblies, for the tables
// and hooks that name classes the game may not have yet.
public static class LoadedClasses
{
    // The class of that full name that the filter accepts (any class without
    // one): the game's own first, then those of the other loaded assemblies
    // (test assemblies fill in classes the game does not have yet); null when
    // there is none. Nothing is logged.
    public static Type Find(string name, Predicate<Type> accept)
    {
        Type type = typeof(LoadedClasses).Assembly.GetType(name, false);
        if (type != null && (accept == null || accept(type)))
            return type;
        foreach (Assembly assembly in AppDomain.CurrentDomain.GetAssemblies())
        {
            type = assembly.GetType(name, false);
            if (type != null && (accept == null || accept(type)))
                return type;
        }
        return null;
    }
}
