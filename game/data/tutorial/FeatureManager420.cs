using System;
using System.Collections.Generic;
using System.Globalization;

// The player's place in the guided tutorial: a tutorial group and a step of
// it, taken from the login data, moved on step by step or by a jump, and
// saved on the game server after every change. It also keeps the tutorial
// trigger lists of each scene for the tutorial scripting. Main thread only.
public class FeatureManager420 : BaseObject, ILoginDataHook, IGameProgress, ICampaignTutorialProgress
{
    public const int FirstGroup = 10741;
    public const string FirstStep = "1074101";
    public const int IgnoredServerValue = 10101;
    public const int SkipStep = -999;
    public const string EndMarker = "end";

    public const string LoginKey = "guide";
    public const string FinishedKey = "finished";
    public const string GroupKey = "groupId";
    public const string StepKey = "step";
    public const string ServerValueKey = "progress";
    // The server's switch of the hidden levels ("true" once it has opened
    // them for the player); optional, off without it.
    public const string HiddenLevelsKey = "hiddenLevels";
    public const string SaveRequest = "GuideSave";
    public const string ReportRequest = "GameReport";
    public const string ReportKindParam = "kind";
    public const string ReportDataParam = "data";
    public const string ReportKind = "guide";
    public const string ReportValueKey = "value";
    public const string FirstSpecialStep = "1074105";
    public const string SecondSpecialStep = "1074201";
    private const string kNoGroupText = "No tutorial group record: ";
    private const string kSceneTakenText = "The scene has tutorial triggers already: ";

    private static Dictionary<string, int> s_SpecialSteps;

    private string m_Step = FirstStep;
    private Dictionary<int, Dictionary<int, List<string>>> m_Triggers = new Dictionary<int, Dictionary<int, List<string>>>();
    private int m_Group = FirstGroup;
    private bool m_Finished;
    private int m_ServerValue;
    private byte m_Flag1;
    private byte m_Flag2;
    private byte m_Flag3 = 1;
    private byte m_Flag4 = 1;

    // Guide steps that show the guide window wait until this is set.
    public bool guideReady;
    // Set by a guide script that opens a window for the player.
    public bool secondSwitch;
    // The switch of the hidden levels: none is offered while it is off.
    private bool m_SwitchFlag;
    // The operations a guide step lets through, by guide id, then by step.
    private readonly Dictionary<int, Dictionary<int, List<string>>> m_GuideLocks =
        new Dictionary<int, Dictionary<int, List<string>>>();
    private const string kGuideLockTakenText = "A guide lock is registered already for the guide ";

    public FeatureManager420()
    {
        SetEnabled(true);
    }

    // A guide id holds one lock at a time: a second is refused and logged.
    public void RegisterGuideLock(int guideId, int step, List<string> targets)
    {
        if (m_GuideLocks.ContainsKey(guideId))
        {
            LogUtil.LogError(kGuideLockTakenText + guideId.ToString(CultureInfo.InvariantCulture));
            return;
        }
        m_GuideLocks[guideId] = new Dictionary<int, List<string>> { { step, new List<string>(targets) } };
    }

    public void ClearGuideLocks()
    {
        m_GuideLocks.Clear();
    }

    // The targets the step of the guide lets through, or null when it has no lock.
    public List<string> GetGuideLock(int guideId, int step)
    {
        Dictionary<int, List<string>> steps;
        List<string> targets;
        if (m_GuideLocks.TryGetValue(guideId, out steps) && steps.TryGetValue(step, out targets))
            return targets;
        return null;
    }

    // A guide step reports that the player reached it: the progress is saved.
    public void ReportGuideProgress()
    {
        SaveProgress();
    }

    public void ReportGuideStep(int stepId)
    {
        ReportStep(stepId);
    }

    public string Step { get { return m_Step; } }
    public int GroupId { get { return m_Group; } }
    public bool Finished { get { return m_Finished; } }
    public int ServerValue { get { return m_ServerValue; } set { m_ServerValue = value; } }
    public bool SwitchFlag { get { return m_SwitchFlag; } set { m_SwitchFlag = value; } }
    public byte Flag1 { get { return m_Flag1; } set { m_Flag1 = value; } }
    public byte Flag2 { get { return m_Flag2; } set { m_Flag2 = value; } }
    public byte Flag3 { get { return m_Flag3; } set { m_Flag3 = value; } }
    public byte Flag4 { get { return m_Flag4; } set { m_Flag4 = value; } }

    // What the enter-game sequence decides the first scene by.
    public int Progress { get { return m_ServerValue; } }

    bool ICampaignTutorialProgress.FirstFlag { get { return m_Flag1 != 0; } }

    void ICampaignTutorialProgress.SetServerValue(int value)
    {
        ServerValue = value;
    }

    void ICampaignTutorialProgress.SetThirdFlag(bool value)
    {
        m_Flag3 = (byte)(value ? 1 : 0);
    }

    // The tutorial container is a required part of the login data.
    public void OnLoginData(Dictionary<string, object> data)
    {
        ApplyLoginData((Dictionary<string, object>)data[LoginKey]);
    }

    public void ApplyLoginData(Dictionary<string, object> container)
    {
        object value;
        if (container.TryGetValue(FinishedKey, out value))
            m_Finished = ParseBool(Text(value));
        if (container.TryGetValue(GroupKey, out value))
            m_Group = PlayerDataKeys.ParseInt(Text(value));
        if (container.TryGetValue(StepKey, out value))
            m_Step = Text(value);
        if (container.TryGetValue(HiddenLevelsKey, out value))
            m_SwitchFlag = ParseBool(Text(value));
        if (container.TryGetValue(ServerValueKey, out value))
        {
            int server = PlayerDataKeys.ParseInt(Text(value));
            if (server != IgnoredServerValue)
                m_ServerValue = server;
        }
    }

    public bool Advance()
    {
        if (m_Finished)
            return false;
        int group;
        string step;
        if (FindNext(m_Group, m_Step, out group, out step))
        {
            m_Group = group;
            m_Step = step;
            return true;
        }
        m_Step = EndMarker;
        m_Finished = true;
        SaveProgress();
        return false;
    }

    public bool JumpTo(int stepId)
    {
        if (stepId == SkipStep)
        {
            m_Finished = true;
            foreach (TutorialPrototype record in Groups())
            {
                if (record.NextTutorialId != 0 || record.StepIds == null || record.StepIds.Count == 0)
                    continue;
                m_Group = record.Id;
                m_Step = record.StepIds[record.StepIds.Count - 1];
                StepEnded(PlayerDataKeys.ParseInt(m_Step));
                break;
            }
            SaveProgress();
            return false;
        }
        if (!PrototypeManager.Instance.RecordsById.ContainsKey(stepId))
            return false;
        foreach (TutorialPrototype record in Groups())
        {
            if (record.StepIds == null)
                continue;
            foreach (string text in record.StepIds)
            {
                if (PlayerDataKeys.ParseInt(text) != stepId)
                    continue;
                StepEnded(PlayerDataKeys.ParseInt(m_Step));
                m_Group = record.Id;
                m_Step = stepId.ToString(CultureInfo.InvariantCulture);
                return true;
            }
        }
        return false;
    }

    public void SaveProgress()
    {
        SendSave(m_Group, m_Finished, m_Step);
    }

    public void SaveNextProgress()
    {
        if (m_Finished)
        {
            SaveProgress();
            return;
        }
        int group;
        string step;
        if (FindNext(m_Group, m_Step, out group, out step))
            SendSave(group, false, step);
        else
            SendSave(m_Group, true, EndMarker);
    }

    public void ReportStep(int extra)
    {
        if (LoginData.Instance.endMarkerText == EndMarker)
            return;
        Dictionary<string, object> report = new Dictionary<string, object>
        {
            { GroupKey, m_Group },
            { StepKey, m_Step },
            { ReportValueKey, extra },
        };
        Notification request = new Notification(ReportRequest, this, null);
        request.SetParam(ReportKindParam, ReportKind);
        request.SetParam(ReportDataParam, report);
        request.Send(true);
    }

    public int GetSpecialStep()
    {
        if (m_Step == null)
            return 0;
        if (s_SpecialSteps == null)
            s_SpecialSteps = new Dictionary<string, int>(2) { { FirstSpecialStep, 0 }, { SecondSpecialStep, 1 } };
        int code;
        if (!s_SpecialSteps.TryGetValue(m_Step, out code))
            return 0;
        if (code == 1)
            return 2;
        Action<int, int> window = TutorialProgressHooks.SetGuideWindowValues;
        if (window != null)
            window(0, 1);
        return 1;
    }

    public void AddTriggers(int sceneId, int triggerKey, List<string> texts)
    {
        if (triggerKey == 0)
            return;
        if (m_Triggers.ContainsKey(sceneId))
        {
            LogUtil.LogError(kSceneTakenText + sceneId.ToString(CultureInfo.InvariantCulture));
            return;
        }
        m_Triggers.Add(sceneId, new Dictionary<int, List<string>> { { triggerKey, new List<string>(texts) } });
    }

    public List<string> GetFlagEntry(int triggerKey)
    {
        IGameHost main = GameHost.Current;
        Dictionary<int, List<string>> scene;
        List<string> texts;
        if (main == null || !m_Triggers.TryGetValue(main.SceneId, out scene) || !scene.TryGetValue(triggerKey, out texts))
            return null;
        return texts;
    }

    public void ClearTriggers()
    {
        m_Triggers.Clear();
    }

    // The position after (group, step): the next step of the group, else the
    // first step of the following group.
    public bool FindNext(int groupId, string stepText, out int nextGroup, out string nextStep)
    {
        nextGroup = groupId;
        nextStep = null;
        TutorialPrototype group = FindGroup(groupId);
        if (group == null)
        {
            LogUtil.LogError(kNoGroupText + groupId.ToString(CultureInfo.InvariantCulture));
            return false;
        }
        List<string> steps = group.StepIds ?? new List<string>();
        int current;
        if (int.TryParse(stepText, NumberStyles.Integer, CultureInfo.InvariantCulture, out current))
        {
            for (int i = 0; i < steps.Count - 1; i++)
            {
                if (PlayerDataKeys.ParseInt(steps[i]) == current)
                {
                    nextStep = steps[i + 1];
                    return true;
                }
            }
        }
        if (group.NextTutorialId == 0)
            return false;
        TutorialPrototype following = FindGroup(group.NextTutorialId);
        if (following == null || following.StepIds == null || following.StepIds.Count == 0)
            return false;
        nextGroup = following.Id;
        nextStep = following.StepIds[0];
        return true;
    }

    private void SendSave(int group, bool finished, string step)
    {
        Notification request = new Notification(SaveRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(GroupKey, group);
        request.SetParam(FinishedKey, finished);
        request.SetParam(StepKey, step);
        request.SendWithRetry(true, true, null);
    }

    private static void StepEnded(int stepId)
    {
        Action<int> ended = TutorialProgressHooks.StepEnded;
        if (ended != null)
            ended(stepId);
    }

    private static TutorialPrototype FindGroup(int id)
    {
        BasePrototype record;
        if (!PrototypeManager.Instance.RecordsById.TryGetValue(id, out record))
            return null;
        return record as TutorialPrototype;
    }

    private static List<TutorialPrototype> Groups()
    {
        return PrototypeManager.Instance.GetList<TutorialPrototype>(TutorialPrototype.TableNumber);
    }

    private static string Text(object value)
    {
        return value != null ? Convert.ToString(value, CultureInfo.InvariantCulture) : string.Empty;
    }

    private static bool ParseBool(string text)
    {
        bool flag;
        if (bool.TryParse(text, out flag))
            return flag;
        int number;
        return int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out number) && number != 0;
    }
}

// What the tutorial progress reaches of the tutorial scripting and of the
// guide window. Null until those features install them: nothing happens.
public static class TutorialProgressHooks
{
    // The tutorial scripting is told that the step of that id has ended.
    public static Action<int> StepEnded;

    // The guide window's two static values.
    public static Action<int, int> SetGuideWindowValues;

    public static void Reset()
    {
        StepEnded = null;
        SetGuideWindowValues = null;
    }
}
