using System;

// One event of a button: its handler and the two arguments handed to it.
public class ButtonEventSlot
{
    public object Arg1;
    public object Arg2;
    private ButtonHandler handler;

    public event ButtonHandler Handler
    {
        add { handler = (ButtonHandler)Delegate.Combine(handler, value); }
        remove { handler = (ButtonHandler)Delegate.Remove(handler, value); }
    }

    public bool HasHandler
    {
        get { return handler != null; }
    }

    public void Clear()
    {
        if (handler != null)
            handler = null;
    }

    // Replaces the handler and both arguments; never adds to them.
    public void Set(ButtonHandler newHandler, object arg1, object arg2)
    {
        Clear();
        Handler += newHandler;
        Arg1 = arg1;
        Arg2 = arg2;
    }

    public void Invoke(ButtonScript sender, object value)
    {
        if (handler != null)
            handler(sender, value, Arg1, Arg2);
    }
}
