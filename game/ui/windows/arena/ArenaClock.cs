using System;

// The arena's daily settlement on the server clock: from 22:00 to 22:59
// challenges are closed, and outside that hour the arena counts down to the
// next 22:00. Worked out from the clock each time, so a window left open
// across the settlement hour or midnight never drifts from it.
public static class ArenaClock
{
    public const int SettlementHour = 22;
    public const long SecondsPerDay = 86400;

    public static bool IsSettlementHour(DateTime now)
    {
        return now.Hour == SettlementHour;
    }

    // 0 during the settlement hour itself.
    public static long SecondsToSettlement(DateTime now)
    {
        if (IsSettlementHour(now))
            return 0;
        long sinceMidnight = (long)(now - now.Date).TotalSeconds;
        long settlement = SettlementHour * 3600L;
        long left = settlement - sinceMidnight;
        return left > 0 ? left : left + SecondsPerDay;
    }

    public static DateTime ServerNow()
    {
        return TimeHelper.Instance.ToServerDateTime(TimeHelper.Instance.ServerTimeMs);
    }
}
