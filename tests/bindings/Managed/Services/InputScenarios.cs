using System.Globalization;
using System.Text;
using NexilEngine;

namespace ServiceScenarios
{
    public static class InputScenarios
    {
        // held | down | up of the key code, or what it raised.
        public static string KeyResult(int code)
        {
            bool held = false;
            bool down = false;
            bool up = false;
            string thrown = Probe.Catch(() =>
            {
                held = Input.GetKey((KeyCode)code);
                down = Input.GetKeyDown((KeyCode)code);
                up = Input.GetKeyUp((KeyCode)code);
            });
            return thrown == "ok" ? Probe.Join(held, down, up) : thrown;
        }

        public static string MouseButton(int button)
        {
            return Probe.Join(Input.GetMouseButton(button), Input.GetMouseButtonDown(button),
                              Input.GetMouseButtonUp(button));
        }

        public static string Axis(string name)
        {
            return Input.GetAxis(name).ToString("R", CultureInfo.InvariantCulture);
        }

        public static string MouseAndText()
        {
            Vector3 mouse = Input.mousePosition;
            return Probe.Join(mouse.x.ToString(CultureInfo.InvariantCulture),
                              mouse.y.ToString(CultureInfo.InvariantCulture),
                              mouse.z.ToString(CultureInfo.InvariantCulture), Input.inputString,
                              Input.compositionString);
        }

        public static string SetComposition(int mode, float x, float y)
        {
            Input.imeCompositionMode = (IMECompositionMode)mode;
            Input.compositionCursorPos = new Vector2(x, y);
            return "set";
        }

        public static string SetMultiTouch(bool enabled)
        {
            Input.multiTouchEnabled = enabled;
            return "set";
        }

        // Every touch of the frame: id, position, tap count and phase, then
        // what the first index past the end raises.
        public static string Touches()
        {
            Touch[] touches = Input.touches;
            StringBuilder text = new StringBuilder();
            text.Append(Input.touchCount).Append(':');
            foreach (Touch touch in touches)
            {
                text.Append(' ').Append(touch.fingerId).Append('@')
                    .Append(touch.position.x.ToString(CultureInfo.InvariantCulture)).Append(',')
                    .Append(touch.position.y.ToString(CultureInfo.InvariantCulture)).Append(" tap ")
                    .Append(touch.tapCount).Append(' ').Append(touch.phase);
            }
            text.Append(" | past the end: ").Append(Probe.Catch(() => Input.GetTouch(Input.touchCount)));
            text.Append(" | before the start: ").Append(Probe.Catch(() => Input.GetTouch(-1)));
            return text.ToString();
        }
    }
}
