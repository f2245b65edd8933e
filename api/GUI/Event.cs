using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // One immediate-mode GUI event: a handle of an engine event record, whose
    // fields the members read and write. The object owns its record and frees
    // it when finalized. Event.current is what GUI code reads; the engine
    // points it at the master event before it runs GUI code.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Event
    {
        // The engine record; written by Init, InitCopy or InitPtr.
        internal IntPtr m_Ptr;

        private static Event s_Current;
        private static Event s_MasterEvent;
        // Key names to their entry in ApplyNamedKey.
        private static Dictionary<string, int> s_NamedKeys;

        public Event()
        {
            Init();
        }

        public Event(Event other)
        {
            if (other == null)
                throw new ArgumentException("Event to copy from is null.");
            InitCopy(other);
        }

        // Takes the record as its own.
        private Event(IntPtr ptr)
        {
            InitPtr(ptr);
        }

        ~Event()
        {
            Cleanup();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitCopy(Event other);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitPtr(IntPtr ptr);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();

        // The stored kind, unfiltered.
        public extern EventKind rawType
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The kind as the GUI lets the current code see it.
        public extern EventKind type
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The kind as the control must see it: pointer and key events of another control read as Ignored.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern EventKind GetTypeForControl(int controlID);

        public Vector2 mousePosition
        {
            get
            {
                Vector2 value;
                Internal_GetMousePosition(out value);
                return value;
            }
            set { INTERNAL_CALL_Internal_SetMousePosition(this, ref value); }
        }

        public Vector2 mouseDelta
        {
            get
            {
                Vector2 value;
                Internal_GetMouseDelta(out value);
                return value;
            }
            set { INTERNAL_CALL_Internal_SetMouseDelta(this, ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_GetMousePosition(out Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_SetMousePosition(Event self, ref Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_GetMouseDelta(out Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_SetMouseDelta(Event self, ref Vector2 value);

        // The screen has no pointer ray here: always up from (0, 1, 0).
        public Ray pointerRay
        {
            get { return new Ray(Vector3.up, Vector3.up); }
            set { }
        }

        public extern int button
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern EventModifierFlags modifiers
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern float pressure
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int clickCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern char character
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern KeyCode keyCode
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The empty string when the event names no command.
        public extern string commandName
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public bool hasShift
        {
            get { return HasModifier(EventModifierFlags.ModShift); }
            set { SetModifier(EventModifierFlags.ModShift, value); }
        }

        public bool hasControl
        {
            get { return HasModifier(EventModifierFlags.ModControl); }
            set { SetModifier(EventModifierFlags.ModControl, value); }
        }

        public bool hasAlt
        {
            get { return HasModifier(EventModifierFlags.ModAlt); }
            set { SetModifier(EventModifierFlags.ModAlt, value); }
        }

        public bool hasCommand
        {
            get { return HasModifier(EventModifierFlags.ModCommand); }
            set { SetModifier(EventModifierFlags.ModCommand, value); }
        }

        public bool hasCapsLock
        {
            get { return HasModifier(EventModifierFlags.ModCapsLock); }
            set { SetModifier(EventModifierFlags.ModCapsLock, value); }
        }

        public bool hasNumericPad
        {
            get { return HasModifier(EventModifierFlags.ModNumericPad); }
            set { SetModifier(EventModifierFlags.ModNumericPad, value); }
        }

        public bool hasFunctionKey
        {
            get { return HasModifier(EventModifierFlags.ModFunctionKey); }
        }

        private bool HasModifier(EventModifierFlags flag)
        {
            return (modifiers & flag) != 0;
        }

        private void SetModifier(EventModifierFlags flag, bool on)
        {
            if (on)
                modifiers |= flag;
            else
                modifiers &= ~flag;
        }

        public bool isKey
        {
            get
            {
                EventKind kind = type;
                return kind == EventKind.KeyPress || kind == EventKind.KeyRelease;
            }
        }

        public bool isMouse
        {
            get
            {
                EventKind kind = type;
                return kind == EventKind.PointerDown || kind == EventKind.PointerUp || kind == EventKind.PointerMove ||
                       kind == EventKind.PointerDrag;
            }
        }

        // The event is used: later controls ignore it.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Use();

        // Moves the oldest queued input event into the given event; false when there is none.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool PopEvent(Event outEvent);

        // The event GUI code reads; null selects the master event.
        public static Event current
        {
            get { return s_Current; }
            set
            {
                s_Current = value ?? s_MasterEvent;
                if (s_Current != null)
                    Internal_SetNativeEvent(s_Current.m_Ptr);
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SetNativeEvent(IntPtr ptr);

        // The engine's call before it runs GUI code.
        private static void Internal_MakeMasterEventCurrent()
        {
            if (s_MasterEvent == null)
                s_MasterEvent = new Event();
            s_Current = s_MasterEvent;
            Internal_SetNativeEvent(s_MasterEvent.m_Ptr);
        }

        // A key event from a description: modifier prefixes ("&" alt, "^"
        // control, "%" command, "#" shift), then a key name, one character or
        // a key code's name.
        public static Event EventFromKeyDescription(string description)
        {
            Event result = new Event();
            result.type = EventKind.KeyPress;
            if (string.IsNullOrEmpty(description))
                return result;
            EventModifierFlags modifiers = 0;
            int start = 0;
            for (; start < description.Length; ++start)
            {
                char c = description[start];
                if (c == '&')
                    modifiers |= EventModifierFlags.ModAlt;
                else if (c == '^')
                    modifiers |= EventModifierFlags.ModControl;
                else if (c == '%')
                    modifiers |= EventModifierFlags.ModCommand;
                else if (c == '#')
                    modifiers |= EventModifierFlags.ModShift;
                else
                    break;
            }
            result.modifiers = modifiers;
            string rest = description.Substring(start).ToLowerInvariant();
            int entry;
            if (NamedKeys().TryGetValue(rest, out entry))
            {
                ApplyNamedKey(result, entry);
                return result;
            }
            if (rest.Length == 1)
            {
                result.character = rest[0];
                result.keyCode = (KeyCode)rest[0];
                if (modifiers != 0)
                    result.character = '\0';
                return result;
            }
            // Raises ArgumentException for a name that is no key code (the empty one too).
            result.keyCode = (KeyCode)Enum.Parse(typeof(KeyCode), rest, true);
            return result;
        }

        private const int kNamedKeyCount = 49;
        private const int kKeypad0 = 256;
        private const int kF1 = 282;

        // Entries: 0-9 keypad digits, 10-13 keypad . / - +, 14 keypad equals,
        // 15 keypad enter, 16-19 arrows up down right left, 20-22 insert home
        // end, 23 page up, 24 page down, 25 backspace, 26 delete, 27-41 F1 to
        // F15, 42 tab, 43 escape, 44 return, 45 space.
        private static Dictionary<string, int> NamedKeys()
        {
            if (s_NamedKeys != null)
                return s_NamedKeys;
            Dictionary<string, int> keys = new Dictionary<string, int>(kNamedKeyCount);
            for (int i = 0; i < 10; ++i)
                keys.Add("[" + i.ToString() + "]", i);
            keys.Add("[.]", 10);
            keys.Add("[/]", 11);
            keys.Add("[-]", 12);
            keys.Add("[+]", 13);
            keys.Add("[=]", 14);
            keys.Add("[equals]", 14);
            keys.Add("[enter]", 15);
            keys.Add("up", 16);
            keys.Add("down", 17);
            keys.Add("right", 18);
            keys.Add("left", 19);
            keys.Add("insert", 20);
            keys.Add("home", 21);
            keys.Add("end", 22);
            keys.Add("pgup", 23);
            keys.Add("page up", 23);
            keys.Add("pgdown", 24);
            keys.Add("page down", 24);
            keys.Add("backspace", 25);
            keys.Add("delete", 26);
            for (int i = 0; i < 15; ++i)
                keys.Add("f" + (i + 1).ToString(), 27 + i);
            keys.Add("tab", 42);
            keys.Add("escape", 43);
            keys.Add("return", 44);
            keys.Add("space", 45);
            s_NamedKeys = keys;
            return keys;
        }

        private static readonly char[] kKeypadCharacters = { '.', '/', '-', '+', '=' };
        private static readonly int[] kKeypadCodes = { 266, 267, 269, 270, 272 };
        private static readonly int[] kEditingCodes = { 273, 274, 275, 276, 277, 278, 279, 280, 281, 8, 127 };

        private static void ApplyNamedKey(Event e, int entry)
        {
            if (entry < 10)
            {
                e.character = (char)('0' + entry);
                e.keyCode = (KeyCode)(kKeypad0 + entry);
            }
            else if (entry < 15)
            {
                e.character = kKeypadCharacters[entry - 10];
                e.keyCode = (KeyCode)kKeypadCodes[entry - 10];
            }
            else if (entry == 15)
            {
                e.character = '\n';
                e.keyCode = KeyCode.KeypadEnter;
            }
            else if (entry < 27)
            {
                e.keyCode = (KeyCode)kEditingCodes[entry - 16];
                e.modifiers |= EventModifierFlags.ModFunctionKey;
            }
            else if (entry < 42)
            {
                e.keyCode = (KeyCode)(kF1 + entry - 27);
                e.modifiers |= EventModifierFlags.ModFunctionKey;
            }
            else if (entry == 42)
            {
                e.keyCode = KeyCode.Tab;
            }
            else if (entry == 43)
            {
                e.keyCode = KeyCode.Escape;
            }
            else if (entry == 44)
            {
                e.character = '\n';
                e.keyCode = KeyCode.Return;
                e.modifiers &= ~EventModifierFlags.ModFunctionKey;
            }
            else
            {
                e.character = ' ';
                e.keyCode = KeyCode.Space;
                e.modifiers &= ~EventModifierFlags.ModFunctionKey;
            }
        }

        public override bool Equals(object obj)
        {
            if (obj == null)
                return false;
            if (ReferenceEquals(this, obj))
                return true;
            Event other = obj as Event;
            if (other == null || type != other.type || modifiers != other.modifiers)
                return false;
            if (isKey)
                return keyCode == other.keyCode;
            if (isMouse)
                return mousePosition == other.mousePosition;
            return false;
        }

        public override int GetHashCode()
        {
            int hash = 1;
            if (isKey)
                hash = (int)keyCode;
            if (isMouse)
                hash = mousePosition.GetHashCode();
            return (hash * 37) | (int)modifiers;
        }

        public override string ToString()
        {
            EventKind kind = type;
            if (isKey)
            {
                if (character == '\0')
                    return FormatHelper.Format("Event:{0}   Character:\\0   Modifiers:{1}   KeyCode:{2}", kind, modifiers,
                                               keyCode);
                return "Event:" + kind + "   Character:" + ((int)character).ToString() + "   Modifiers:" + modifiers +
                       "   KeyCode:" + keyCode;
            }
            if (isMouse)
                return FormatHelper.Format("Event: {0}   Position: {1} Modifiers: {2}", kind, mousePosition, modifiers);
            if (kind == EventKind.CommandQuery || kind == EventKind.CommandRun)
                return FormatHelper.Format("Event: {0}  \"{1}\"", kind, commandName);
            return kind.ToString();
        }
    }
}
