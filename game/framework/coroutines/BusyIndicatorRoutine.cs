using System.Collections;
using NexilEngine;

// The waiting window's busy indicator appears only when the wait lasts: a
// waiting window that closes sooner never shows it. The routine runs on the
// main behaviour, so it outlives the window; the indicator is then gone.
public static class BusyIndicatorRoutine
{
    public const float Delay = 0.1f;

    public static IEnumerator ShowLater(GameObject indicator)
    {
        yield return new WaitForSeconds(Delay);
        if (indicator != null)
            indicator.SetActive(true);
    }
}
