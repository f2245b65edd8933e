using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Campaign
{
    // Records the campaign's windows and confirm boxes ("window:<type>:<arg>",
    // "confirm:<text>"), keeping the box's buttons for the test to press.
    internal sealed class RecordingCampaignWindows : ICampaignWindows
    {
        public readonly List<string> calls = new List<string>();
        public Action ok;
        public Action cancel;

        public void OpenWindow(int windowType, object argument)
        {
            calls.Add("window:" + windowType + ":" + argument);
        }

        public void ShowConfirmBox(string text, Action okButton, Action cancelButton)
        {
            calls.Add("confirm:" + text);
            ok = okButton;
            cancel = cancelButton;
        }
    }

    // Stands in for the tutorial progress manager: what the campaign told it.
    internal sealed class StandInTutorialProgress : ICampaignTutorialProgress
    {
        public readonly List<int> serverValues = new List<int>();
        public bool? thirdFlag;
        public bool firstFlag;

        public bool FirstFlag
        {
            get { return firstFlag; }
        }

        public void SetServerValue(int value)
        {
            serverValues.Add(value);
        }

        public void SetThirdFlag(bool value)
        {
            thirdFlag = value;
        }
    }

    // One test's campaign: the player model's world, a started campaign
    // manager and hero manager, and the recording stand-ins behind the hooks.
    internal sealed class CampaignWorld : IDisposable
    {
        public const string ActClass = "DungeonPrototype";
        public const string EliteClass = "DungeonElitePrototype";

        public readonly PlayerModelWorld model = new PlayerModelWorld();
        public readonly RecordingCampaignWindows windows = new RecordingCampaignWindows();
        public readonly StandInTutorialProgress tutorial = new StandInTutorialProgress();
        public readonly List<string> posts = new List<string>();
        public HeroManager heroes;
        public FeatureManager468 campaign;
        private readonly NotificationHandler m_Changed;
        private readonly NotificationHandler m_Abandoned;

        public CampaignWorld()
        {
            CampaignHooks.Reset();
            m_Changed = n => posts.Add("changed");
            m_Abandoned = n => posts.Add("abandoned");
            NotificationCenter.Instance.AddObserver(CampaignKeys.CampaignChanged, m_Changed);
            NotificationCenter.Instance.AddObserver(CampaignKeys.BattleAbandoned, m_Abandoned);
            heroes = new HeroManager();
            heroes.Start();
            campaign = Made();
            campaign.Start();
        }

        // A campaign that opens its windows and keeps its tutorial progress
        // in the world's stand-ins.
        public FeatureManager468 Made()
        {
            FeatureManager468 made = new FeatureManager468();
            made.windows = windows;
            made.tutorial = tutorial;
            return made;
        }

        public void Dispose()
        {
            NotificationCenter.Instance.RemoveObserver(CampaignKeys.CampaignChanged, m_Changed);
            NotificationCenter.Instance.RemoveObserver(CampaignKeys.BattleAbandoned, m_Abandoned);
            ManagerRegistry.Instance.RemoveAll();
            CampaignHooks.Reset();
            model.Dispose();
        }

        // An act record: its stage list, required level and final progress.
        public static string Act(int id, int requiredLevel, int finalProgress, params int[] stageIds)
        {
            return "Id=\"" + id + "\" OptionA=\"" + requiredLevel + "\" OptionC=\"" + finalProgress + "\" IdsC=\"" +
                   string.Join(",", Array.ConvertAll(stageIds, s => s.ToString())) + "\"";
        }

        // An elite record linked to an act configuration.
        public static string Elite(int id, int linkedActConfig)
        {
            return "Id=\"" + id + "\" OptionD=\"" + linkedActConfig + "\"";
        }

        public static Dictionary<string, object> Entry(params object[] pairs)
        {
            Dictionary<string, object> entry = new Dictionary<string, object>();
            for (int i = 0; i + 1 < pairs.Length; i += 2)
                entry[(string)pairs[i]] = pairs[i + 1];
            return entry;
        }

        public static Dictionary<string, object> StageEntry(int id, int grade, int remaining)
        {
            return Entry(CampaignKeys.Id, id.ToString(), CampaignKeys.Grade, grade.ToString(),
                         CampaignKeys.Remaining, remaining.ToString());
        }

        public static Dictionary<string, object> ActEntry(int id, int progress)
        {
            return Entry(CampaignKeys.Id, id.ToString(), CampaignKeys.Progress, progress.ToString(),
                         CampaignKeys.RewardList, new List<object>());
        }

        // An answer as the response queue delivers it: its data and context.
        public static void Answer(string name, object data, object context)
        {
            Notification answer = new Notification(name, null, data);
            if (context != null)
                answer.SetParam(Notification.ContextKey, context);
            NotificationCenter.Instance.Dispatch(answer, false);
        }

        public static void SetLevel(int level)
        {
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, level.ToString());
        }
    }
}
