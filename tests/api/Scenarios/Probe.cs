using System;

namespace ApiScenarios
{
    // Runs one step of a scenario and describes how it ended.
    public static class Probe
    {
        public static string Catch(Action step)
        {
            try
            {
                step();
                return "ok";
            }
            catch (Exception exception)
            {
                return exception.GetType().FullName + ": " + exception.Message;
            }
        }

        public static string Join(params object[] parts)
        {
            return string.Join(" | ", Array.ConvertAll(parts, part => part == null ? "<null>" : part.ToString()));
        }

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
}
