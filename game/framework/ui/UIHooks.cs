using System;
using NexilEngine;

// What the windows' framework reaches of the UI toolkit, and where a test
// stands in for the message box and the two tips. Each entry is null until
// its part installs it; the null behaviour is stated per entry.
public static class UIHooks
{
    // Gives the message box on the object its kind (0 one OK button, 1 OK and
    // cancel), its text and the handlers of its OK and cancel buttons, which
    // it wires with the extra object as their first argument. Null: the box's
    // own view does.
    public static Action<GameObject, int, string, ButtonHandler, ButtonHandler, object> SetUpMessageBox;

    // Shows the text in the floating tip on the object. Null: the tip's view does.
    public static Action<GameObject, string> ShowTipText;

    // Fills the floating item-list tip on the object from its two lists.
    // Null: the result popup on it does.
    public static Action<GameObject, object, object> ShowTipItems;

    // The text that opens a name in the colour of that grade (the grade
    // records'). Null: no colour.
    public static Func<int, string> GradeText;
}
