using NexilEngine;

// The ground of a battle scene: it builds the visible ground from its
// prefabs, carries the formation from one numbered battle point to the next
// and walks the player's units there between waves with the main camera
// riding along; or, as a spinning ground, turns for ever and recycles its
// pieces from behind to the front. It is the battle scene's view: the
// formation's places are the units' anchors, its centre is where the camera
// starts, the end of a walk is the units' arrival, and its dressing is what
// the close-ups change. Main thread only.
public class BattleGround : MonoBehaviour, IBattleStageView, IBattleDressing
{
    public const string PointPrefix = "Point";
    public const string WalkEntry = "StartWalk";
    public const float WalkSpeed = 6f;
    public const float WalkDelay = 1f;
    public const float FirstWalkTime = 2f;
    public const float NextWalkTime = 1.5f;
    public const int WalkSound = 103186;

    public GameObject root;
    public GameObject[] pieces;
    public Vector3[] piecePositions;
    public Vector3[] pieceRotations;
    public Vector3[] segmentAngles;
    public GameObject formation;
    public FormationPoints formationPoints;
    public Transform currentPoint;
    public Transform previousPoint;
    public FightSprite[] walkers;
    public CharacterController[] controllers;
    public System.Action onWalkFinished;
    public bool usePieces;
    public Vector3 accumulatedSpin;
    public bool spinning;
    public float walkDelay;
    public int segmentCount;
    public int pieceIndex;
    public Vector3 spinRate;
    public bool walking;
    public float walkTime;
    public int pointNumber;
    // Prefab: the object a guide step's ground scaling works on.
    public GameObject scaledObject;
    // The dressing the close-ups change: where their backdrop goes and the
    // stage's further objects; the normal backdrop is the ground itself.
    public GameObject backdropAnchor;
    public GameObject[] stageObjects;
    private GameObject m_CloseUpBackdrop;
    private bool m_Built;

    public BattleGround()
    {
        walkDelay = WalkDelay;
        walkTime = FirstWalkTime;
        controllers = new CharacterController[6];
    }

    public void Start()
    {
        BuildGround();
    }

    // Once: the ground, its pieces (batched) and the formation become copies.
    public void BuildGround()
    {
        if (m_Built)
            return;
        m_Built = true;
        if (root != null)
            root = Object.Instantiate(root) as GameObject;
        if (usePieces && pieces != null && root != null)
        {
            for (int i = 0; i < pieces.Length; i++)
            {
                if (pieces[i] == null)
                    continue;
                pieces[i] = Object.Instantiate(pieces[i]) as GameObject;
                StaticBatchingUtility.Combine(pieces[i]);
                Transform piece = pieces[i].transform;
                piece.parent = root.transform;
                if (piecePositions != null && i < piecePositions.Length)
                    piece.localPosition = piecePositions[i];
                if (pieceRotations != null && i < pieceRotations.Length)
                    piece.localRotation = Quaternion.Euler(pieceRotations[i]);
            }
        }
        else if (root != null)
        {
            StaticBatchingUtility.Combine(root);
        }
        if (formation != null)
            formation = Object.Instantiate(formation) as GameObject;
    }

    // The formation on the next numbered point, the camera over its centre.
    public void AdvanceToNextPoint()
    {
        BuildGround();
        previousPoint = currentPoint;
        pointNumber++;
        currentPoint = root != null
                           ? root.transform.Find(PointPrefix + pointNumber.ToString(System.Globalization.CultureInfo.InvariantCulture))
                           : null;
        if (formation == null)
            return;
        if (currentPoint != null)
            formation.transform.position = currentPoint.position;
        formationPoints = formation.GetComponent<FormationPoints>();
        if (formationPoints != null && formationPoints.centre != null)
            CameraManager.Instance.SetCameraTransform(formationPoints.GetCentrePosition(),
                                                      formationPoints.GetCentreEulerAngles());
    }

    // The walk from the point before to this one, at walking speed, after the delay.
    public void AdvanceWalk()
    {
        if (spinning)
            return;
        if (previousPoint != null && currentPoint != null)
            walkTime = Vector3.Distance(currentPoint.position, previousPoint.position) / WalkSpeed;
        Invoke(WalkEntry, walkDelay);
    }

    // The last living walker leads, and the camera rides on it.
    public void StartWalk()
    {
        if (spinning)
            return;
        walking = true;
        FightSprite leader = null;
        if (walkers != null)
        {
            for (int i = 0; i < walkers.Length && i < controllers.Length; i++)
            {
                FightSprite unit = walkers[i];
                if (unit == null || unit.GameObject == null)
                    continue;
                controllers[i] = unit.GameObject.GetComponent<CharacterController>();
                unit.PlayAnimation(FightSprite.RunClip, 0f, SpriteAnimator.WrapLoop, false);
                if (!unit.IsDefeated())
                    leader = unit;
            }
        }
        if (leader != null)
            CameraManager.Instance.SetParent(leader.GameObject);
        SoundManager.Instance.PlaySound(WalkSound);
    }

    public void UpdateGround(float deltaTime)
    {
        if (root == null)
            return;
        if (spinning)
            Spin(deltaTime);
        else if (walking)
            Walk(deltaTime);
    }

    private void Spin(float deltaTime)
    {
        if (segmentAngles == null || segmentCount <= 0 || segmentAngles.Length < segmentCount)
            return;
        Vector3 step = spinRate * deltaTime;
        accumulatedSpin += step;
        root.transform.Rotate(step, Space.Self);
        int next = (pointNumber + 1) % segmentCount;
        Vector3 middle = (segmentAngles[pointNumber] + segmentAngles[next]) * 0.5f;
        if (!(accumulatedSpin.x > middle.x || accumulatedSpin.z > middle.z || accumulatedSpin.y > middle.y))
            return;
        Vector3 whole = Vector3.zero;
        for (int i = 0; i < segmentCount; i++)
            whole += segmentAngles[i];
        if (pieces != null && pieceIndex < pieces.Length && pieces[pieceIndex] != null)
            pieces[pieceIndex].transform.Rotate(-whole, Space.Self);
        pieceIndex = (pieceIndex + 1) % segmentCount;
        pointNumber = (pointNumber + 1) % segmentCount;
        accumulatedSpin = Vector3.zero;
    }

    // A walker with a controller moves through it, one without by its
    // transform; at the end every walker stands on its place of the new
    // point, which becomes its home.
    private void Walk(float deltaTime)
    {
        if (walkers != null)
        {
            for (int i = 0; i < walkers.Length && i < controllers.Length; i++)
            {
                FightSprite unit = walkers[i];
                if (unit == null || unit.GameObject == null)
                    continue;
                Vector3 motion = unit.Transform.forward * (WalkSpeed * deltaTime);
                if (controllers[i] != null)
                    controllers[i].Move(motion);
                else
                    unit.Transform.position = unit.Transform.position + motion;
            }
        }
        walkTime -= deltaTime;
        if (walkTime > 0f)
            return;
        if (onWalkFinished != null)
            onWalkFinished();
        walking = false;
        walkTime = NextWalkTime;
        if (walkers != null)
        {
            foreach (FightSprite unit in walkers)
            {
                if (unit == null || unit.GameObject == null)
                    continue;
                Vector3 stand = formationPoints != null ? formationPoints.GetStandPosition(unit.Side, unit.unitIndex)
                                                        : unit.Transform.position;
                unit.Transform.position = stand;
                unit.GetProperty(BattleUnitKeys.HomePosition).SetValue(stand);
            }
        }
        CameraManager.Instance.SetParent(null);
        SoundManager.Instance.StopSound(WalkSound);
    }

    public void Release()
    {
        walkers = null;
        if (controllers != null)
            for (int i = 0; i < controllers.Length; i++)
                controllers[i] = null;
        controllers = null;
    }

    public void OnDisable()
    {
        CancelInvoke();
    }

    // ---- the battle scene's view ----

    // The first anchor asked for puts the formation on the first point.
    private FormationPoints Formation
    {
        get
        {
            if (pointNumber == 0 && !spinning)
                AdvanceToNextPoint();
            else if (formationPoints == null && formation != null)
                formationPoints = formation.GetComponent<FormationPoints>();
            return formationPoints;
        }
    }

    public Vector3 GetAnchor(int side, int position)
    {
        FormationPoints points = Formation;
        return points != null ? points.GetStandPosition(side, position) : FormationPoints.StandRaise;
    }

    // From the formation's centre, facing as the centre faces.
    public void GetStartAnchor(out Vector3 position, out Vector3 target)
    {
        FormationPoints points = Formation;
        if (points == null || points.centre == null)
        {
            position = Vector3.zero;
            target = Vector3.forward;
            return;
        }
        position = points.GetCentrePosition();
        target = position + points.centre.transform.forward;
    }

    public void PrepareWave()
    {
        AdvanceToNextPoint();
    }

    public void AdvanceWave()
    {
        AdvanceWalk();
    }

    public void SetSideOne(FightSprite[] units)
    {
        walkers = units;
    }

    public event System.Action Arrived
    {
        add { onWalkFinished += value; }
        remove { onWalkFinished -= value; }
    }

    public void UpdateView(float deltaTime)
    {
        UpdateGround(deltaTime);
    }

    public void ResetView()
    {
        Release();
    }

    public GameObject Centre
    {
        get
        {
            FormationPoints points = Formation;
            return points != null ? points.centre : null;
        }
    }

    public GameObject Backdrop
    {
        get { return root; }
    }

    public GameObject BackdropAnchor
    {
        get { return backdropAnchor; }
    }

    public GameObject[] StageObjects
    {
        get { return stageObjects; }
    }

    public GameObject CloseUpBackdrop
    {
        get { return m_CloseUpBackdrop; }
        set { m_CloseUpBackdrop = value; }
    }
}
