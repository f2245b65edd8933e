using System;
using System.Globalization;
using System.Text;
using NexilEngine;

// The game's clock: the last server time (milliseconds since 1970-01-01) and
// the milliseconds of game time counted since it arrived, so that every part
// of the game reads one consistent server time without asking the device.
// Also the date conversions and the countdown, date and day texts of the
// windows. Main thread only.
public class TimeHelper
{
    // The server's wall clock runs in UTC+8.
    private const int kServerZoneHours = 8;
    private const long kTicksPerMs = 10000;
    private const long kTicksPerDay = 864000000000L;

    // Posted once a second, after the clock's tick (the main behaviour's
    // OnSecondTick); no data.
    public const string SecondTickNotification = "OneSecond";

    public const string ZeroCountdownText = "00:00:00";
    public const string ClockSeparator = ":";
    public const string DateSeparator = "-";
    // The date's marks in the game's own language (the game's fonts hold no
    // glyphs for year, month and day characters: with those a date read as
    // one run of digits, "20231114").
    public const string YearMark = DateSeparator;
    public const string MonthMark = DateSeparator;
    public const string DayMark = " ";
    public const string DayTimeMark = ", ";
    public const string ZeroUnitText = "00";
    public const string LeadText = "0";
    public const string ZeroDaysText = "今天";
    public const string DaysAgoSuffix = "天前";
    public const string ServerTimeLogText = "Server time: ";

    private static TimeHelper s_Instance;

    // The numerals 0 to 9, one character each.
    private readonly string[] m_DigitTexts = { "零", "一", "二", "三", "四", "五", "六", "七", "八", "九" };
    // The place words of 10^1 to 10^9, one per position (no grouping).
    private readonly string[] m_PlaceTexts = { "十", "百", "千", "万", "十万", "百万", "千万", "亿", "十亿" };
    private readonly DateTime m_Epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Unspecified);
    private long m_ServerTime;
    // Milliseconds of game time since the server time was stored.
    private float m_Elapsed;

    public static TimeHelper Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new TimeHelper();
            return s_Instance;
        }
    }

    // The next Instance is a fresh clock at server time 0.
    public static void Release()
    {
        s_Instance = null;
    }

    public float Elapsed
    {
        get { return m_Elapsed; }
    }

    // Called once per second of scaled game time, so the clock advances by
    // about 1000 per real second at any time scale.
    public void Tick()
    {
        m_Elapsed += 1000f / Time.timeScale;
    }

    // The clock never goes back; an equal time is taken and restarts the count.
    public void SetServerTime(long ms)
    {
        if (ms < m_ServerTime)
            return;
        LogUtil.Log(ServerTimeLogText + ToDateTime(ms).ToString(CultureInfo.InvariantCulture));
        m_ServerTime = ms;
        m_Elapsed = 0f;
    }

    // Added in 64-bit integers: a float sum would round a present-day time
    // to about two minutes.
    public long ServerTimeMs
    {
        get { return m_ServerTime + (long)m_Elapsed; }
    }

    public long ServerTimeSeconds
    {
        get { return ServerTimeMs / 1000; }
    }

    public long LocalTimeMs
    {
        get { return (DateTime.UtcNow.Ticks - m_Epoch.Ticks) / kTicksPerMs; }
    }

    public long LocalTimeSeconds
    {
        get { return LocalTimeMs / 1000; }
    }

    public DateTime ToDateTime(long ms)
    {
        DateTime epochUtc = DateTime.SpecifyKind(m_Epoch, DateTimeKind.Utc);
        return TimeZoneInfo.ConvertTimeFromUtc(epochUtc, TimeZoneInfo.Local).AddTicks(ms * kTicksPerMs);
    }

    public string GetDateText()
    {
        DateTime now = ToDateTime(ServerTimeMs);
        return Number(now.Year) + DateSeparator + Number(now.Month) + DateSeparator + Number(now.Day);
    }

    public long SecondsSinceMidnight()
    {
        DateTime now = ToDateTime(ServerTimeMs);
        return (long)(now - now.Date).TotalSeconds;
    }

    public long SecondsUntilMidnight()
    {
        DateTime now = ToDateTime(ServerTimeMs);
        return (long)(now.AddDays(1).Date - now).TotalSeconds;
    }

    public string FormatDate(long ms)
    {
        DateTime date = ToDateTime(ms);
        return Number(date.Year) + YearMark + Number(date.Month) + MonthMark + Number(date.Day) + DayMark;
    }

    public string FormatDateTime(long ms)
    {
        DateTime date = ToDateTime(ms);
        return Number(date.Year) + YearMark + Number(date.Month) + MonthMark + Number(date.Day) + DayTimeMark +
               Number(date.Hour) + ClockSeparator + Number(date.Minute) + ClockSeparator + Number(date.Second);
    }

    // Hours are not wrapped at a day: two days and three hours read 51.
    public string FormatCountdown(long seconds)
    {
        if (seconds <= 0)
            return ZeroCountdownText;
        long hours = seconds / 3600;
        long minutes = seconds % 3600 / 60;
        long rest = seconds % 60;
        return CountdownUnit(hours) + ClockSeparator + CountdownUnit(minutes) + ClockSeparator + CountdownUnit(rest);
    }

    // The calendar days between the time's local date and today; a time
    // later than now counts one day less than the calendar difference.
    public int DaysSince(long ms)
    {
        DateTime now = ToDateTime(ServerTimeMs);
        DateTime dayStart = ToDateTime(ms).Date;
        TimeSpan span = now - dayStart;
        int days = (int)(span.Ticks / kTicksPerDay);
        Debug.Log("Days since: " + span.TotalDays.ToString(CultureInfo.InvariantCulture) + " whole days: " +
                  Number(days));
        return Math.Abs(days);
    }

    public string FormatDaysAgo(long ms)
    {
        return NumberToText(DaysSince(ms));
    }

    // The number in the game's words, one place word per digit and runs of
    // zeros read as one zero, followed by the days-ago suffix.
    public string NumberToText(int n)
    {
        if (n == 0)
            return ZeroDaysText;
        if (n < 0)
            return string.Empty;
        string digits = Number(n);
        int length = digits.Length;
        string zero = m_DigitTexts[0];
        StringBuilder text = new StringBuilder();
        for (int i = 1; i <= length; i++)
        {
            int digit = digits[i - 1] - '0';
            int place = length - i - 1;
            if (i == length)
            {
                if (digit != 0)
                    text.Append(m_DigitTexts[digit]);
            }
            else if (digit == 0)
            {
                if (!EndsWith(text, zero))
                    text.Append(zero);
            }
            else if (i == length - 1 && digit == 1 && length == 2)
            {
                text.Append(m_PlaceTexts[0]);
            }
            else
            {
                text.Append(m_DigitTexts[digit]).Append(m_PlaceTexts[place]);
            }
        }
        if (EndsWith(text, zero))
            text.Length -= zero.Length;
        return text.Append(DaysAgoSuffix).ToString();
    }

    // The server's wall-clock time of the milliseconds, whatever zone the
    // device is set to: the inverse of ToServerMs.
    public DateTime ToServerDateTime(long ms)
    {
        return m_Epoch.AddHours(kServerZoneHours).AddTicks(ms * kTicksPerMs);
    }

    // The date-time read as a wall-clock time of the server's zone.
    public long ToServerMs(DateTime dateTime)
    {
        return (long)(dateTime.AddHours(-kServerZoneHours) - m_Epoch).TotalSeconds * 1000;
    }

    public long SecondsBetween(DateTime a, DateTime b)
    {
        return (long)(b - a).TotalSeconds;
    }

    private static string CountdownUnit(long value)
    {
        if (value == 0)
            return ZeroUnitText;
        if (value < 10)
            return LeadText + Number(value);
        return Number(value);
    }

    private static string Number(long value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private static bool EndsWith(StringBuilder text, string tail)
    {
        if (text.Length < tail.Length)
            return false;
        for (int i = 0; i < tail.Length; i++)
            if (text[text.Length - tail.Length + i] != tail[i])
                return false;
        return true;
    }
}
