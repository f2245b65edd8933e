using System;
using NexilEngine;

// What the windows' framework needs of the UI toolkit, of the windows that
// come later (the message box and the two tips) and of the effect manager.
// Each entry is null until its part installs it and goes
// away when the framework can call that part directly; the null behaviour is
// stated per entry.
public static class UIHooks
{
    // Gives the message box on the object its kind (0 one OK button, 1 OK and
    // cancel), its text and the handlers of its OK and cancel buttons, which
    // it wires with the extra object as their first argument. Null: the box
    // shows nothing and answers nothing.
    public static Action<GameObject, int, string, ButtonHandler, ButtonHandler, object> SetUpMessageBox;

    // Shows the text in the floating tip on the object. Null: nothing shows.
    public static Action<GameObject, string> ShowTipText;

    // Fills the floating item-list tip on the object from its two lists.
    // Null: nothing shows.
    public static Action<GameObject, object, object> ShowTipItems;

    // Shows the named sprite (atlas and sprite in one name) in the toolkit's
    // sprite widget. Null: sprites stay as they are.
    public static Action<Component, string> SetSprite;
}
