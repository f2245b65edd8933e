using System;

namespace NexilEngine
{
    // The engine's entry points around a behaviour's GUI pass; the GUI system fills them in.
    public class GUIUtility
    {
        internal static void BeginGUI(int skinMode, int instanceID, int useGUILayout)
        {
        }

        internal static void EndGUI(int layoutType)
        {
        }

        // True when the exception ended the GUI pass on purpose and is not to be reported.
        internal static bool EndGUIFromException(Exception exception)
        {
            return false;
        }
    }
}
