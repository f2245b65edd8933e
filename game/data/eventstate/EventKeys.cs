// The texts of the event data: the keys of the event sections, shared by the
// event records and the managers that read them. Every key that two records
// share is one text here.
public static class EventKeys
{
    public const string Begin = "beginTime";
    public const string End = "endTime";
    public const string IdList = "ids";
    public const string EventIds = "eventIds";
    // The progress of claim lists A and B, and the value of an id list.
    public const string Progress = "progress";
    public const string ProgressC = "progressC";
    public const string State = "state";

    public const string FirstFlag = "noonClaimed";
    public const string SecondFlag = "eveningClaimed";

    public const string First = "first";
    public const string Second = "second";
    public const string Third = "third";
    public const string Fourth = "fourth";

    public const string Count = "count";
    // The second value of a count state, and the first value of a triple.
    public const string SecondCount = "secondCount";
    public const string TripleB = "tripleB";
    public const string TripleC = "tripleC";

    public const string Label = "label";
    public const string TaskValue = "value";
    public const string Fifth = "fifth";
    public const string ConfigId = "configId";
    public const string Sixth = "sixth";

    public const string Goods = "goods";
    public const string GoodsList = "goodsList";
    public const string Entries = "entries";
    public const string Total = "total";

    public const string Title = "title";
    public const string SecondText = "text";
    public const string ThirdText = "detail";

    public const string Time = "time";
    public const string Flag = "flag";
}
