using System.Runtime.CompilerServices;
using NexilEngine;

namespace GUIScenarios
{
    // What a control shows, laid out as the engine reads a content: text, image, tooltip.
    public class Content
    {
        public string text;
        public Texture image;
        public string tooltip;

        public Content(string text, string tooltip)
        {
            this.text = text;
            this.tooltip = tooltip;
        }
    }

    // The native GUI calls the scenarios make; the test program registers them.
    public static class GUINatives
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Button(float x, float y, float width, float height, Content content);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string EventType();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void PushGroup(float x, float y, float width, float height);

        // Converts both contents, one after the other, and describes the first record afterwards.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string ConvertTwice(Content first, Content second);

        // Converts the content, collects the young objects and describes the converted record.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string ConvertThenCollect(Content content);
    }

    // A button that journals every pass and every click.
    public class ClickCounter : MonoBehaviour
    {
        void OnGUI()
        {
            Journal.Write("counter " + GUINatives.EventType());
            if (GUINatives.Button(10, 10, 50, 20, new Content("ok", "press")))
                Journal.Write("clicked");
        }
    }

    // Opens a group and throws before closing it.
    public class ThrowingGUI : MonoBehaviour
    {
        void OnGUI()
        {
            Journal.Write("thrower " + GUINatives.EventType());
            GUINatives.PushGroup(0, 0, 30, 30);
            throw new System.InvalidOperationException("broken gui");
        }
    }

    public static class ContentCalls
    {
        public static string ConvertTwo()
        {
            return GUINatives.ConvertTwice(new Content("first", "one"), new Content("second", null));
        }

        static Content s_Young;

        // Strings made at run time live in the nursery, where a collection
        // moves them; only the content's fields reach them.
        [MethodImpl(MethodImplOptions.NoInlining)]
        static void MakeYoungContent(int seed)
        {
            s_Young = new Content("label " + seed.ToString(), "tip " + (seed * 2).ToString());
        }

        public static string ConvertYoung(int seed)
        {
            MakeYoungContent(seed);
            string described = GUINatives.ConvertThenCollect(s_Young);
            s_Young = null;
            return described;
        }
    }
}
