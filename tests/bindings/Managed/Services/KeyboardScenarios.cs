using System.Reflection;
using NexilEngine;

namespace ServiceScenarios
{
    public static class KeyboardScenarios
    {
        private static TouchScreenKeyboard s_Keyboard;

        // Autocorrection off, secure and alert on.
        public static string OpenFull(string text, int type, bool multiline, string placeholder)
        {
            s_Keyboard = TouchScreenKeyboard.Open(text, (TouchScreenKeyboardType)type, false, multiline, true, true,
                                                  placeholder);
            return s_Keyboard.text;
        }

        public static string OpenShort(string text, int type)
        {
            s_Keyboard = TouchScreenKeyboard.Open(text, (TouchScreenKeyboardType)type, false);
            return s_Keyboard.text;
        }

        public static string State()
        {
            return Probe.Join(s_Keyboard.text, s_Keyboard.done);
        }

        public static string SetText(string text)
        {
            s_Keyboard.text = text;
            return s_Keyboard.text;
        }

        public static string SetActive(bool active)
        {
            s_Keyboard.active = active;
            return "set";
        }

        // What the finalizer does, then every member on the emptied object.
        public static string DestroyThenUse()
        {
            MethodInfo destroy =
                typeof(TouchScreenKeyboard).GetMethod("Destroy", BindingFlags.NonPublic | BindingFlags.Instance);
            destroy.Invoke(s_Keyboard, null);
            destroy.Invoke(s_Keyboard, null);
            s_Keyboard.text = "ignored";
            s_Keyboard.active = true;
            return Probe.Join("[" + s_Keyboard.text + "]", s_Keyboard.done);
        }

        public static string DestroyOlderKeyboard()
        {
            iPhoneKeyboard older = new iPhoneKeyboard();
            MethodInfo destroy =
                typeof(iPhoneKeyboard).GetMethod("Destroy", BindingFlags.NonPublic | BindingFlags.Instance);
            destroy.Invoke(older, null);
            return "destroyed";
        }
    }
}
