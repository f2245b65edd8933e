using System;
using System.Reflection;
using NexilEngine;

namespace RenderingScenarios
{
    public static class DisplayScenarios
    {
        static string s_Journal = "";
        static Display[] s_Kept;

        // The engine's handles are not public: the scenarios read them as the engine wrote them.
        static long Handle(Display display)
        {
            FieldInfo field = typeof(Display).GetField("nativeDisplay", BindingFlags.NonPublic | BindingFlags.Instance);
            return ((IntPtr)field.GetValue(display)).ToInt64();
        }

        static long Buffer(RenderBuffer buffer)
        {
            FieldInfo field = typeof(RenderBuffer).GetField("m_BufferPtr", BindingFlags.NonPublic | BindingFlags.Instance);
            return ((IntPtr)field.GetValue(buffer)).ToInt64();
        }

        // The handles of the list and whether the main display is its first entry.
        public static string List()
        {
            string[] handles = new string[Display.displayList.Length];
            for (int i = 0; i < handles.Length; ++i)
                handles[i] = Handle(Display.displayList[i]).ToString("x");
            return Probe.Join("[" + string.Join(", ", handles) + "]",
                              ReferenceEquals(Display.mainDisplay, Display.displayList[0]));
        }

        // The main display's sizes, whether its buffers are set, and whether they are the same.
        public static string Sizes()
        {
            Display main = Display.mainDisplay;
            return Probe.Join(main.renderWidth, main.renderHeight, main.surfaceWidth, main.surfaceHeight,
                              Buffer(main.colorSurface) != 0, Buffer(main.depthSurface) != 0,
                              Buffer(main.colorSurface) == Buffer(main.depthSurface));
        }

        public static string Keep()
        {
            s_Kept = Display.displayList;
            return "ok";
        }

        // The list's length and whether the main display is still the one kept first.
        public static string CountAndKeptMain()
        {
            return Probe.Join(Display.displayList.Length, ReferenceEquals(Display.mainDisplay, s_Kept[0]));
        }

        // Whether every display is the object kept before.
        public static string SameAsKept()
        {
            if (Display.displayList.Length != s_Kept.Length)
                return "different length";
            for (int i = 0; i < s_Kept.Length; ++i)
            {
                if (!ReferenceEquals(Display.displayList[i], s_Kept[i]))
                    return "new display at " + i;
            }
            return "same";
        }

        // Asks the main display for another resolution and activates it; its sizes after.
        public static string ActivateAndResize(int width, int height)
        {
            Display.mainDisplay.Activate();
            Display.mainDisplay.SetRenderingResolution(width, height);
            return Probe.Join(Display.mainDisplay.renderWidth, Display.mainDisplay.renderHeight);
        }

        public static string Subscribe(int count)
        {
            s_Journal = "";
            for (int i = 0; i < count; ++i)
            {
                int number = i;
                Display.displaysChanged += () => s_Journal += "changed " + number + ";";
            }
            return "ok";
        }

        public static string Journal()
        {
            return s_Journal;
        }
    }
}
