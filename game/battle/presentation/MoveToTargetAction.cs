using NexilEngine;

// Runs the caster up to the first unit of the runner's list, to stand in
// front of it along its facing: one unit away, or further when the two
// bodies (their controllers' radii and centres) need more room. A caster
// with no one else to run to finishes at once.
public class MoveToTargetAction : CasterMoveAction
{
    public const float MoveSpeed = 20f;
    public const float PlainGap = 1f;
    public const float BodyMargin = 0.7f;

    public GameObject targetModel;
    public Vector3 destination;

    protected override float Speed
    {
        get { return MoveSpeed; }
    }

    protected override Vector3 Destination
    {
        get { return destination; }
    }

    protected override void OnStart()
    {
        if (targetList != null && targetList.Count > 0 && targetList[0] != null)
            targetModel = targetList[0].GameObject;
        if (targetModel == null || caster == null || caster.GameObject == null || targetModel == caster.GameObject)
        {
            Finish();
            return;
        }
        Transform target = targetModel.transform;
        caster.Transform.LookAt(target);
        float gap = BodyDepth(targetModel) + BodyDepth(caster.GameObject) + BodyMargin;
        destination = target.position + target.forward * (gap > PlainGap ? gap : PlainGap);
        PlayMoveClip();
        base.OnStart();
    }

    // A model without a controller takes no room of its own.
    private static float BodyDepth(GameObject model)
    {
        CharacterController body = model != null ? model.GetComponent<CharacterController>() : null;
        return body != null ? body.radius + body.center.z : 0f;
    }

    protected override void OnArrived()
    {
        if (targetModel != null)
            caster.Transform.LookAt(targetModel.transform);
    }
}
