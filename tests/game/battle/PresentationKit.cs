using System.Collections.Generic;
using System.Xml;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A battle ground with its dressing for the close-ups: side 1 stands at
    // z 0 and side 0 at z 8, two units apart along x.
    internal sealed class DressedStageView : IBattleStageView, IBattleDressing
    {
        public event System.Action Arrived
        {
            add { }
            remove { }
        }

        public Vector3 GetAnchor(int side, int position)
        {
            return new Vector3(position * 2f, 0f, side == 1 ? 0f : 8f);
        }

        public void GetStartAnchor(out Vector3 position, out Vector3 target)
        {
            position = new Vector3(2f, 6f, -8f);
            target = new Vector3(2f, 0f, 4f);
        }

        public void PrepareWave() { }
        public void AdvanceWave() { }
        public void SetSideOne(FightSprite[] units) { }
        public void UpdateView(float deltaTime) { }
        public void ResetView() { }

        public GameObject Centre { get; set; }
        public GameObject Backdrop { get; set; }
        public GameObject BackdropAnchor { get; set; }
        public GameObject[] StageObjects { get; set; }
        public GameObject CloseUpBackdrop { get; set; }
    }

    // Whether an action reported its end.
    internal sealed class ActionWatch
    {
        public bool Finished;

        public ActionWatch(IAction action)
        {
            action.StateChanged += (sender, state) =>
            {
                if (state == EnumActionState.Finished)
                    Finished = true;
            };
        }
    }

    // A battle on the ground for the presentation actions: a scene of idle
    // units on both sides (side 1 at z 0, side 0 at z 8, facing each other),
    // its models with clips, the stage's dressing, the main camera and the
    // close-up camera's prefab, the battle's layers and an effect prefab in
    // the default pool. The scene is the main behaviour's current scene, so
    // the actions find it as they do in a battle; frames run on the test clock.
    internal sealed class PresentationKit : System.IDisposable
    {
        public const float FrameTime = 0.05f;
        public const string EffectPath = "Effects/Spark";
        public const int UnitLayer = 22, CloseUpLayer = 23, PoolLayer = 24;
        public readonly BattleSceneWorld World = new BattleSceneWorld();
        public readonly DressedStageView View = new DressedStageView();
        public readonly BattleScene Scene;
        public readonly Camera MainCamera;
        public readonly List<GameObject> Made = new List<GameObject>();
        private readonly MainBehaviourScope m_Main;
        private readonly BaseScene m_SceneBefore;

        public PresentationKit() : this(3, null)
        {
        }

        // Units at places 0 to perSide - 1 of both sides; dress sets up each
        // new model before its unit takes it.
        public PresentationKit(int perSide, System.Action<GameObject> dress)
        {
            TestFrames.Begin();
            m_Main = new MainBehaviourScope(false);
            m_Main.Main.gameState = GameMain.StateRunning;
            m_SceneBefore = GameMain.Instance.SceneObject;
            TestLayers.Register(UnitLayer, CloseUpView.UnitLayerName);
            TestLayers.Register(CloseUpLayer, CloseUpView.CloseUpLayerName);
            TestLayers.Register(PoolLayer, EffectSpawnAction.PoolLayerName);
            EffectSpawner.Destroy();
            BattleHooks.LoadModel = info =>
            {
                GameObject model = Keep(new GameObject("model" + info.side + info.index));
                model.transform.position = info.position;
                model.transform.rotation = Quaternion.Euler(info.rotation);
                SpriteAnimator animator = model.AddComponent<SpriteAnimator>();
                animator.ClipPlayer = new FakeClipPlayer().With(FightSprite.IdleClip, 1f).With("attack", 0.6f)
                                                          .With(FightSprite.RunClip, 0.5f)
                                                          .With(HitReaction.HitClip, 0.4f)
                                                          .With(FightSprite.DyingClip, 1.2f);
                if (dress != null)
                    dress(model);
                return model;
            };
            WaveInfo wave = World.AddWave();
            for (int i = 0; i < perSide; i++)
            {
                wave.units.Add(Facing(BattleSceneWorld.Idler(0, i), 180f));
                World.Source.SideOne.Add(Facing(BattleSceneWorld.Idler(1, i), 0f));
            }
            View.Centre = Keep(new GameObject("centre"));
            View.Centre.transform.position = new Vector3(2f, 0f, 4f);
            View.Backdrop = Keep(new GameObject("backdrop"));
            View.BackdropAnchor = Keep(new GameObject("backdrop anchor"));
            View.BackdropAnchor.transform.position = new Vector3(0f, 1f, 30f);
            View.StageObjects = new[] { Keep(new GameObject("rocks")), null, Keep(new GameObject("trees")) };

            MainCamera = Keep(new GameObject("main camera")).AddComponent<Camera>();
            MainCamera.transform.position = new Vector3(2f, 6f, -8f);
            MainCamera.transform.rotation = Quaternion.Euler(new Vector3(30f, 0f, 0f));
            MainCamera.depth = 3f;
            MainCamera.fieldOfView = 40f;
            CameraManager.Clear();
            CameraManager.Instance.Register();
            CameraManager.Instance.RemoveCamera(CameraType.Extra);
            CameraManager.Instance.SetMainCamera(MainCamera);
            TestPrefabs.Register(CameraManager.ExtraCameraPrefab, TestPrefabs.New<Camera>("close-up camera").gameObject);
            TestPrefabs.Register(EffectPath, TestPrefabs.New<ParticleSystem>("Spark").gameObject);
            ObjectPoolHelper.Instance.RegisterPrefab(EffectPath, 0);
            TestPrefabs.Register(BattleScene.BattlePrefabPath, TestPrefabs.New<BattleCutInWindow>("overlay").gameObject);

            BattleScene scene = new BattleScene();
            scene.View = View;
            Scene = World.Start(scene);
            GameMain.Instance.SceneObject = Scene;
        }

        private static BaseUnitInfo Facing(BaseUnitInfo info, float yaw)
        {
            info.rotation = new Vector3(0f, yaw, 0f);
            return info;
        }

        public GameObject Keep(GameObject made)
        {
            Made.Add(made);
            return made;
        }

        public FightSprite Unit(int side, int index)
        {
            return Scene.GetUnit(side, index);
        }

        public List<FightSprite> Units(params FightSprite[] units)
        {
            return new List<FightSprite>(units);
        }

        // An action of the class made from its record's attributes, given its
        // caster and the runner's list, not started yet.
        public T Action<T>(string attributes, FightSprite caster, List<FightSprite> targets, SkillItem skill)
            where T : BaseSkillAction
        {
            T action = (T)SkillTestKit.Entry(typeof(T).Name, attributes).CreateAction();
            action.SetTargets(caster, targets, skill);
            return action;
        }

        public void Frame()
        {
            TestFrames.Run(FrameTime);
        }

        // Starts the action, watching for its end: an action may finish inside
        // its own start, after which the start still reports it running.
        public ActionWatch Start(IAction action)
        {
            ActionWatch watch = new ActionWatch(action);
            action.Start();
            return watch;
        }

        // Frames until the watched action finished; the frames it took (the
        // limit when it did not).
        public int RunUntilFinished(ActionWatch watch, int limit)
        {
            int frames = 0;
            while (!watch.Finished && frames < limit)
            {
                Frame();
                frames++;
            }
            return frames;
        }

        public static int LayerOf(FightSprite unit)
        {
            return unit.GameObject.layer;
        }

        public void Dispose()
        {
            GameMain.Instance.SceneObject = m_SceneBefore;
            World.Dispose();
            CameraManager.Clear();
            CameraManager.Instance.RemoveCamera(CameraType.Extra);
            Tweener.DestroyScreenFade();
            ObjectPoolHelper.Instance.DespawnAll();
            foreach (GameObject made in Made)
                if (made != null)
                    Object.DestroyImmediate(made);
            EffectSpawner.Destroy();
            TestPrefabs.Clear();
            m_Main.Dispose();
            TestFrames.End();
        }
    }
}
