using System;

// The scenarios' descriptions of component results, beside the shared probe's steps.
internal static partial class Probe
{
    // The component types in order, "-" for a missing wrapper.
    public static string Types(NexilEngine.Component[] components)
    {
        if (components == null)
            return "<null>";
        return string.Join(",", Array.ConvertAll(components, c => (object)c == null ? "-" : c.GetType().Name));
    }

    // The names of the components' game objects, in order.
    public static string Holders(NexilEngine.Component[] components)
    {
        if (components == null)
            return "<null>";
        return string.Join(",", Array.ConvertAll(components, c => c.gameObject.name));
    }

    public static string Holder(NexilEngine.Component component)
    {
        return component == null ? "none" : component.gameObject.name + ":" + component.GetType().Name;
    }
}
