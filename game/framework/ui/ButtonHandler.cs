// A button event: the button that raised it, the event's value (null for
// most events) and the two arguments stored with the handler.
public delegate void ButtonHandler(ButtonScript sender, object value, object arg1, object arg2);
