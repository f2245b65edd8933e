using System.Globalization;
using NexilEngine;

// The battle cut-in window (type 25): over the battle, the model of one hero
// from the object pool, enlarged and turned toward the viewer, beside a
// sprite (the skill's name), with the prefab's entry tweens. The close-up
// of a skill opens it with [hero id, sprite name or null]; a replay restarts
// it with new data; the model goes back to the pool when it is over.
public class BattleCutInWindow : BaseWindow, IBattleCutIn
{
    public const EnumUIType WindowType = EnumUIType.Window25;
    public const string AnchorName = "CutInAnchor";
    public const string ShaderName = GameUtil.ModelShaderName;
    public const string LayerName = "UI";
    public const string EmptySpriteName = "";
    public const string BadDataText = "The cut-in window's open data is not [hero id, sprite name]: ";
    public const int SideViewMode = 11;
    public const float SideViewX = -268f;
    public static readonly Vector3 ModelScale = new Vector3(1.5f, 1.5f, 1.5f);
    public static readonly Vector3 ModelAngles = new Vector3(0f, 154f, 0f);
    public static readonly Vector3 ReplayRootPosition = new Vector3(0f, 71.73114f, 0f);

    public Transform modelParent;
    public Component tweenPart1;
    public UISpriteWidget sprite;
    public Component tweenPart2;
    public string spriteName = EmptySpriteName;
    public GameObject model;
    public Transform spritePanel;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void SetShown(object data)
    {
        object[] values = data as object[];
        if (values != null && values.Length > 0)
            ShowHero(values);
        base.SetShown(data);
    }

    // The hero's model from the pool, under the model parent and centred on
    // it by its anchor, moved by its own display offset.
    private void ShowHero(object[] values)
    {
        int id;
        string text = System.Convert.ToString(values[0], CultureInfo.InvariantCulture);
        if (values.Length < 2 || (values[1] != null && !(values[1] is string)) ||
            !int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out id))
        {
            LogUtil.LogWarning(BadDataText + text);
            return;
        }
        if (values[1] != null)
            spriteName = (string)values[1];
        HeroPrototype hero = PrototypeManager.Instance.GetPrototype<HeroPrototype>(id);
        string modelName = hero != null ? hero.ModelName : null;
        if (string.IsNullOrEmpty(modelName) || ResourceLoader.Instance.Load(modelName) == null)
        {
            LogUtil.LogWarning(BadDataText + text);
            return;
        }
        ReleaseModel();
        model = ObjectPoolHelper.Instance.SpawnAt(modelName, Vector3.zero, Quaternion.identity);
        if (model == null)
            return;
        Transform placed = model.transform;
        placed.localScale = ModelScale;
        if (modelParent != null)
            placed.parent = modelParent;
        placed.localPosition = Vector3.zero;
        placed.localRotation = Quaternion.Euler(ModelAngles);
        Transform anchor = placed.FindChild(AnchorName);
        if (anchor != null && modelParent != null)
            placed.localPosition -= anchor.position - modelParent.position;
        SpriteMountPoints points = model.GetComponent<SpriteMountPoints>();
        if (points != null)
            placed.localPosition += points.offset;
        Shader shader = Shader.Find(ShaderName);
        if (shader != null)
            foreach (Renderer renderer in model.GetComponentsInChildren<Renderer>())
            {
                if (renderer.sharedMaterial == null)
                    continue;
                foreach (Material material in renderer.materials)
                    material.shader = shader;
            }
        GameUtil.SetLayerRecursively(model, LayerMask.NameToLayer(LayerName));
    }

    public override void Show()
    {
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (rootWidget != null && heroes != null && heroes.entryMode == SideViewMode)
        {
            Vector3 at = rootWidget.transform.localPosition;
            rootWidget.transform.localPosition = new Vector3(SideViewX, at.y, at.z);
        }
        base.Show();
    }

    // The sprite named in the open data; the prefab's without one.
    public override void AdaptScreen()
    {
        if (spriteName != EmptySpriteName)
            AtlasHelper.SetSprite(sprite, spriteName);
    }

    // A close is the end of the cut-in: the model must go back to the pool
    // before the window, its parent, is destroyed.
    public override void Hide()
    {
        ReleaseModel();
        base.Hide();
    }

    public void PlayCutIn(object values)
    {
        gameObject.SetActive(true);
        Replay(values);
    }

    public void StopCutIn()
    {
        gameObject.SetActive(false);
        ReleaseModel();
    }

    public void ReleaseModel()
    {
        if (model != null)
        {
            model.transform.parent = null;
            ObjectPoolHelper.Instance.Despawn(model);
        }
        model = null;
    }

    public void AttachPanel(object ignored)
    {
        if (sprite != null && rootWidget != null)
            sprite.transform.parent = rootWidget.transform;
    }

    // The cut-in again with new data: the prefab's tweens from their start,
    // the sprite from nothing.
    public void Replay(object data)
    {
        if (sprite != null && spritePanel != null)
            sprite.transform.parent = spritePanel;
        if (rootWidget != null)
        {
            rootWidget.transform.localPosition = ReplayRootPosition;
            Restart<UIPositionTween>(rootWidget);
        }
        if (sprite != null)
        {
            UIScaleTween grow = sprite.GetComponent<UIScaleTween>();
            if (grow != null)
                grow.Reset();
            sprite.transform.localScale = new Vector3(0f, 0f, 1f);
            if (grow != null)
                grow.enabled = true;
            Restart<UIPositionTween>(sprite);
        }
        Restart<UIPositionTween>(tweenPart2);
        Restart<UIPositionTween>(tweenPart1);
        Restart<UIAlphaTween>(tweenPart1);
        Show();
        SetShown(data);
        AdaptScreen();
    }

    private static void Restart<T>(Component part) where T : UITweener
    {
        T tween = part != null ? part.GetComponent<T>() : null;
        if (tween == null)
            return;
        tween.Reset();
        tween.enabled = true;
    }
}
