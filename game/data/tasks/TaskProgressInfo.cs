using System.Collections;
using System.Collections.Generic;

// One task of the progress-reward feature and its current count.
public class TaskProgressEntry
{
    public const string ConfigKey = "taskId";

    private TaskProgressPrototype m_Config;
    private bool m_Looked;

    public int ConfigId { get; set; }
    public int Count { get; set; }

    public TaskProgressEntry()
    {
    }

    public TaskProgressEntry(Dictionary<string, object> entry)
    {
        ConfigId = PlayerDataKeys.ReadInt(entry, ConfigKey);
        Count = PlayerDataKeys.ReadInt(entry, PlayerDataKeys.ShardCount);
    }

    // Looked up on first use and kept, also when there is none.
    public TaskProgressPrototype GetConfig()
    {
        if (!m_Looked)
        {
            m_Looked = true;
            m_Config = PrototypeManager.Instance.GetPrototype<BasePrototype>(ConfigId) as TaskProgressPrototype;
        }
        return m_Config;
    }

    public bool IsFinished()
    {
        TaskProgressPrototype config = GetConfig();
        return Count >= (config != null ? config.RequiredCount : 0);
    }
}

// The feature's state: the tasks, unfinished ones first, the claimed reward
// ids, the overall progress and the total of the tasks' values.
public class TaskProgressInfo
{
    public const string ProgressKey = "progress";
    public const string TaskListKey = "tasks";
    public const string ClaimedKey = "claimed";

    public readonly List<TaskProgressEntry> tasks = new List<TaskProgressEntry>();
    public readonly List<int> claimed = new List<int>();

    public int Progress { get; set; }
    public int Total { get; set; }

    public TaskProgressInfo()
    {
    }

    public TaskProgressInfo(Dictionary<string, object> data)
    {
        Parse(data);
    }

    // Without the progress key the answer is malformed: nothing changes.
    public void Parse(Dictionary<string, object> data)
    {
        if (data == null || !data.ContainsKey(ProgressKey))
            throw new System.FormatException("The task state has no " + ProgressKey);
        int progress = PlayerDataKeys.ReadInt(data, ProgressKey);
        List<TaskProgressEntry> unfinished = new List<TaskProgressEntry>();
        List<TaskProgressEntry> finished = new List<TaskProgressEntry>();
        object list;
        if (data.TryGetValue(TaskListKey, out list) && list is IList)
        {
            foreach (object element in (IList)list)
            {
                Dictionary<string, object> entry = element as Dictionary<string, object>;
                if (entry == null)
                    continue;
                TaskProgressEntry task = new TaskProgressEntry(entry);
                (task.IsFinished() ? finished : unfinished).Add(task);
            }
        }
        Progress = progress;
        tasks.Clear();
        tasks.AddRange(unfinished);
        tasks.AddRange(finished);
        ParseClaimed(data);
        RecomputeTotal();
    }

    public void ParseClaimed(Dictionary<string, object> data)
    {
        claimed.Clear();
        object list;
        if (data != null && data.TryGetValue(ClaimedKey, out list) && list is IList)
            foreach (object element in (IList)list)
                claimed.Add(PlayerDataKeys.ParseInt(System.Convert.ToString(element, System.Globalization.CultureInfo.InvariantCulture)));
    }

    public void RecomputeTotal()
    {
        int total = 0;
        foreach (TaskProgressEntry task in tasks)
        {
            TaskProgressPrototype config = task.GetConfig();
            if (config != null)
                total += config.ProgressValue;
        }
        Total = total;
    }

    public float GetRatio()
    {
        return (float)Progress / Total;
    }

    public bool IsClaimed(int id)
    {
        return claimed.Count > 0 && claimed.Contains(id);
    }
}
