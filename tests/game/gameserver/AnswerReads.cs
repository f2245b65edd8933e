using System.Collections;
using System.Collections.Generic;

// An answer copied into dictionaries that note every member a receiver
// looks up: each object of the answer, at every depth, is a dictionary
// whose key comparer writes down the keys it is asked to hash once the
// copy is made. After the receiver has read the answer, the keys it asked
// for that the object does not hold are the members it missed.
internal sealed class AnswerReads
{
    private sealed class NotingComparer : IEqualityComparer<string>
    {
        public readonly string place;
        public readonly HashSet<string> asked = new HashSet<string>();
        public bool noting;

        public NotingComparer(string place)
        {
            this.place = place;
        }

        public bool Equals(string x, string y)
        {
            return string.Equals(x, y);
        }

        public int GetHashCode(string key)
        {
            if (noting && key != null)
                asked.Add(key);
            return key == null ? 0 : key.GetHashCode();
        }
    }

    private readonly List<KeyValuePair<NotingComparer, Dictionary<string, object>>> m_Objects =
        new List<KeyValuePair<NotingComparer, Dictionary<string, object>>>();

    public readonly Dictionary<string, object> answer;

    public AnswerReads(Dictionary<string, object> document)
    {
        answer = (Dictionary<string, object>)Copy(document, "answer");
        foreach (KeyValuePair<NotingComparer, Dictionary<string, object>> copied in m_Objects)
            copied.Key.noting = true;
    }

    private object Copy(object value, string place)
    {
        Dictionary<string, object> dictionary = value as Dictionary<string, object>;
        if (dictionary != null)
        {
            NotingComparer comparer = new NotingComparer(place);
            Dictionary<string, object> copy = new Dictionary<string, object>(comparer);
            foreach (KeyValuePair<string, object> entry in dictionary)
                copy[entry.Key] = Copy(entry.Value, place + "." + entry.Key);
            m_Objects.Add(new KeyValuePair<NotingComparer, Dictionary<string, object>>(comparer, copy));
            return copy;
        }
        IList list = value as IList;
        if (list != null)
        {
            List<object> copy = new List<object>(list.Count);
            for (int i = 0; i < list.Count; i++)
                copy.Add(Copy(list[i], place + "[]"));
            return copy;
        }
        return value;
    }

    // "place.key" for every member asked for that was not there, each place
    // once (the elements of a list share theirs).
    public SortedSet<string> Missed()
    {
        SortedSet<string> missed = new SortedSet<string>();
        foreach (KeyValuePair<NotingComparer, Dictionary<string, object>> copied in m_Objects)
            copied.Key.noting = false;
        foreach (KeyValuePair<NotingComparer, Dictionary<string, object>> copied in m_Objects)
        {
            foreach (string key in copied.Key.asked)
            {
                if (!copied.Value.ContainsKey(key))
                    missed.Add(copied.Key.place + "." + key);
            }
        }
        return missed;
    }
}
