using NexilEngine;

// How a speed rate scales an effect's timing: durations and delays are
// divided by it, speeds multiplied. A zero duration stays 0 (rather than the
// NaN of 0/0, which would fire every frame); a rate of 0 freezes (durations
// become endless); negative and NaN rates are refused with a warning.
public static class KxSpeedRate
{
    public const string RefusedMessage = "An effect speed rate must be 0 or more; ignored: ";

    public static bool IsUsable(float rate)
    {
        if (rate >= 0f)
            return true;
        Debug.LogWarning(RefusedMessage + rate.ToString(System.Globalization.CultureInfo.InvariantCulture));
        return false;
    }

    public static float Duration(float duration, float rate)
    {
        return duration == 0f ? 0f : duration / rate;
    }

    public static float Speed(float speed, float rate)
    {
        return speed * rate;
    }
}
