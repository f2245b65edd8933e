using System.Collections.Generic;
using System.Xml;

namespace GameTutorial.Benchmarks
{
    // The managed halves of the tutorial tick benchmark. The steps are
    // repeatable and fired once already, so every frame checks them and none
    // fires or retires: the steady state of a scene waiting for the player.
    public static class TutorialStepBenchmarks
    {
        public const int StepCount = 100;
        private const int RecordId = 10759990;

        private static readonly BaseScene s_First = new BaseScene();
        private static readonly BaseScene s_Second = new BaseScene();
        private static List<IGuideStep> s_Steps;

        private static void Prepare()
        {
            if (s_Steps != null)
                return;
            XmlDocument document = new XmlDocument();
            document.LoadXml("<R Once=\"0\"/>");
            TriggerPrototype record = new TriggerPrototype();
            record.Id = RecordId;
            record.Parse(document.DocumentElement);
            PrototypeManager.Instance.RecordsById[RecordId] = record;
            TutorialManager manager = TutorialManager.Instance;
            for (int i = 0; i < StepCount; i++)
                manager.CreateStep(RecordId, (i & 1) == 0 ? s_First : s_Second, null);
            manager.UpdateSteps(0f, s_First);
            manager.UpdateSteps(0f, s_Second);
            s_Steps = new List<IGuideStep>(manager.ActiveSteps);
        }

        public static float UpdateStepsFrames(int count)
        {
            Prepare();
            TutorialManager manager = TutorialManager.Instance;
            for (int i = 0; i < count; i++)
            {
                manager.UpdateSteps(0.016f, s_First);
                manager.UpdateSteps(0.016f, s_Second);
            }
            return manager.ActiveSteps.Count;
        }

        public static float PlainTriggerFrames(int count)
        {
            Prepare();
            int fired = 0;
            for (int i = 0; i < count; i++)
            {
                for (int j = 0; j < s_Steps.Count; j++)
                {
                    if (s_Steps[j].TryTrigger(0.016f))
                        fired++;
                }
            }
            return s_Steps.Count + fired;
        }
    }
}
