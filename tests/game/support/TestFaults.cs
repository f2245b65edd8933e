using System;

// The exception an action throws, or null: for tests that hold two ways of
// doing one thing to the same outcome, fault for fault.
internal static class TestFaults
{
    public static Exception Of(Action action)
    {
        try
        {
            action();
            return null;
        }
        catch (Exception exception)
        {
            return exception;
        }
    }
}
