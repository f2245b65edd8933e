using System.Collections.Generic;

// Each test assembly sets only the fields its tests need.
#pragma warning disable 649

namespace GameTests
{
    // A logic object that records its hooks: what each state change saw of the
    // registry, and what the release hook saw of the registry and the update list.
    internal class RecordingObject : BaseObject
    {
        public bool callBaseStart = true;
        public int startHooks;
        public int releaseHooks;
        public readonly List<string> stateChanges = new List<string>();
        public bool inRegistryAtRelease;
        public bool updatingAtRelease;

        protected override void OnStart()
        {
            startHooks++;
            if (callBaseStart)
                base.OnStart();
        }

        protected override void OnRelease()
        {
            releaseHooks++;
            inRegistryAtRelease = ReferenceEquals(ManagerRegistry.Instance.GetManager(GetType().ToString()), this);
            GameMain main = GameMain.Instance;
            updatingAtRelease = (object)main != null && this is IUpdate && main.IsUpdating((IUpdate)this);
        }

        protected override void OnStateChanged(EnumObjectState newState, EnumObjectState oldState)
        {
            stateChanges.Add(oldState + ">" + newState);
        }
    }

    // The same, on the main behaviour's update list while it is registered.
    internal class RecordingUpdatable : RecordingObject, IUpdate
    {
        public int priority;
        public string label;
        // Where OnUpdate writes the label, and what it then runs.
        public List<string> updates;
        public System.Action onUpdate;
        public float lastDeltaTime = -1.0f;

        public int GetPriority()
        {
            return priority;
        }

        public void OnUpdate(float deltaTime)
        {
            lastDeltaTime = deltaTime;
            if (updates != null)
                updates.Add(label);
            if (onUpdate != null)
                onUpdate();
        }

        public void OnLateUpdate(float deltaTime)
        {
        }

        public void OnFixedUpdate(float deltaTime)
        {
        }
    }

    // A second class, registered under a key of its own.
    internal class OtherRecordingObject : RecordingObject
    {
    }
}
