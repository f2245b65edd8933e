using System;
using NexilEngine;

// What the windows' framework reaches of the UI toolkit. Each entry is null
// until its part installs it; the null behaviour is stated per entry.
public static class UIHooks
{
    // The text that opens a name in the colour of that grade (the grade
    // records'). Null: no colour.
    public static Func<int, string> GradeText;
}
