using System.Collections.Generic;
using System.Xml;
using NexilEngine;

namespace GameTests.Battle
{
    // Units on the ground with clips, skill scripts made from XML text, and
    // the started battle skill manager, for the skill pipeline's tests. Frames
    // are engine frames on a test clock: the clips and the main behaviour's
    // list of skill actions move by the same fixed frame time.
    internal sealed class SkillTestKit : System.IDisposable
    {
        public const float FrameTime = 0.05f;
        public readonly BattleTestScope Scope = new BattleTestScope();
        public readonly BattleSkillManager Manager = new BattleSkillManager();
        public readonly List<SpriteAnimator> Animators = new List<SpriteAnimator>();
        private readonly List<GameObject> m_Models = new List<GameObject>();
        private readonly List<int> m_Records = new List<int>();
        private readonly MainBehaviourScope m_Main;

        public SkillTestKit()
        {
            TestFrames.Begin();
            m_Main = new MainBehaviourScope(false);
            m_Main.Main.gameState = GameMain.StateRunning;
            BattleHooks.LoadModel = info =>
            {
                GameObject model = new GameObject("unit" + info.side + info.index);
                model.transform.position = info.position;
                SpriteAnimator animator = model.AddComponent<SpriteAnimator>();
                animator.ClipPlayer = new FakeClipPlayer().With(FightSprite.IdleClip, 1f).With("attack", 0.6f)
                                                          .With(HitReaction.HitClip, 0.4f)
                                                          .With(FightSprite.DyingClip, 1.2f);
                m_Models.Add(model);
                Animators.Add(animator);
                return model;
            };
            Manager.Start();
        }

        public void Dispose()
        {
            Manager.StopAll();
            Manager.Release();
            Scope.Dispose();
            SkillActionHooks.Reset();
            foreach (int id in m_Records)
                PrototypeManager.Instance.RecordsById.Remove(id);
            foreach (GameObject model in m_Models)
                Object.DestroyImmediate(model);
            m_Main.Dispose();
            TestFrames.End();
        }

        public void AddRecord(BasePrototype record)
        {
            PrototypeManager.Instance.RecordsById[record.Id] = record;
            m_Records.Add(record.Id);
        }

        // A unit on the ground at a side's place, facing +z, with the hit clip.
        public FightSprite Unit(int side, int index)
        {
            TableUnitInfo info = BattleTestScope.Info(side, index, BattleTestScope.Hero(600 + side * 10 + index));
            info.position = new Vector3(index, 0f, side * 10f);
            FightSprite unit = new FightSprite();
            unit.unitInfo = info;
            unit.Start();
            return unit;
        }

        // A script record from the children of <Script Type="endKind">.
        public ActionListPrototype Script(int id, int endKind, string actions)
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml("<Script Type=\"" + endKind + "\">" + actions + "</Script>");
            ActionListPrototype script = new ActionListPrototype();
            script.Parse(document.DocumentElement);
            script.Id = id;
            AddRecord(script);
            return script;
        }

        // One action record of a game class, with its own attributes.
        public static ActionEntry Entry(string actionClass, string attributes)
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml("<Script><A ClassType=\"" + actionClass + "\" " + attributes + "/></Script>");
            ActionListPrototype script = new ActionListPrototype();
            script.Parse(document.DocumentElement);
            return script.Entries[0];
        }

        // A skill item of a skill record whose levels name the scripts and
        // carry the parameter sets ("a:1;b:2" per level).
        public SkillItem Skill(int id, int[] scriptIds, params string[] paramSets)
        {
            SkillPrototype record = new SkillPrototype();
            record.Id = id;
            record.Times.AddRange(scriptIds);
            foreach (string text in paramSets)
            {
                SkillParamMap set = new SkillParamMap();
                set.Parse(text);
                record.ParamMaps.Add(set);
            }
            AddRecord(record);
            return new SkillItem(id);
        }

        public void Frame()
        {
            TestFrames.Run(FrameTime);
        }

        public void Frames(int count)
        {
            for (int i = 0; i < count; i++)
                Frame();
        }
    }
}
