using System;

namespace NexilEngine
{
    // What an immediate-mode GUI event is.
    public enum EventKind
    {
        PointerDown = 0,
        PointerUp = 1,
        PointerMove = 2,
        PointerDrag = 3,
        KeyPress = 4,
        KeyRelease = 5,
        Wheel = 6,
        // Controls draw only in this event.
        Paint = 7,
        // Automatic layout measures and arranges in this event.
        LayoutPass = 8,
        PointerExtra1 = 9,
        PointerExtra2 = 10,
        // No event, or one the asking control must ignore.
        Ignored = 11,
        // An event a control has used.
        Consumed = 12,
        CommandQuery = 13,
        CommandRun = 14,
    }

    // The modifier keys of an event.
    [Flags]
    public enum EventModifierFlags
    {
        None = 0,
        ModShift = 0x01,
        ModControl = 0x02,
        ModAlt = 0x04,
        ModCommand = 0x08,
        ModCapsLock = 0x10,
        // A key of the numeric keypad.
        ModNumericPad = 0x20,
        // Function, arrow and editing keys.
        ModFunctionKey = 0x40,
    }
}
