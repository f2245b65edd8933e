using NexilEngine;

// The game's object helpers: switching an object, and prefabs, models and
// labels placed under a parent with their layer, scale and materials fixed,
// over the resource loader.
public static partial class GameUtil
{
    // The shader models are shown with in the windows.
    public const string ModelShaderName = "Game/Model";
    // The child of a model whose material alone takes the model shader when
    // not every renderer does.
    public const string ModelChildName = "Model";
    // The layer whose models are fitted to a size by their collider's bounds.
    public const int FittedModelLayer = 8;
    // A scale factor's z of exactly this value is the model's z scale itself.
    public const float FlatDepth = 0.5f;
    public const string MissingModelShaderMessage = "No shader is named " + ModelShaderName;
    // The prefab every label made in code is a copy of.
    public const string LabelPrefabPath = "UI/Label";
    // The depth of a label made without one.
    public const int DefaultLabelDepth = 3;

    // Nothing for a missing or destroyed object.
    public static void SetActive(GameObject target, bool active)
    {
        if (target != null)
            target.SetActive(active);
    }

    // The object and every active object below it; an inactive branch keeps
    // its layer, as the engine's child search skips it.
    public static void SetLayerRecursively(GameObject target, int layer)
    {
        if (target == null)
            return;
        foreach (Transform child in target.GetComponentsInChildren<Transform>())
            child.gameObject.layer = layer;
    }

    // A copy of the prefab under the parent at the local scale, its collider
    // off, on the layer with everything active below it, its materials on the
    // model shader (every material of every renderer, or only the model
    // child's), then handed to the windows' model helper.
    public static GameObject AddChild(int layer, GameObject parent, string path, Vector3 scale, bool allRenderers)
    {
        GameObject model = ResourceLoader.Instance.LoadGameObject(path);
        Transform placed = model.transform;
        placed.parent = parent.transform;
        placed.localScale = scale;
        DisableCollider(model);
        SetLayerRecursively(model, layer);
        if (allRenderers)
            SetModelShader(model);
        else
            ReplaceModelChildMaterial(model);
        ScreenAdapter.AdaptModel(model);
        return model;
    }

    // A copy of the prefab under the parent at the local position, turned to
    // the angles, sized when it has a collider: on the fitted layer to the fit
    // size times the x scale of the parent's parent, by the collider's larger
    // side; on any other layer by the factors. Then its collider is off, the
    // layer set and the materials moved to the model shader, each renderer's
    // first on a new material, or only the model child's.
    public static GameObject LoadModel(int layer, GameObject parent, string path, Vector3 position, Vector3 angles,
                                       Vector2 fitSize, Vector3 factors, bool allRenderers)
    {
        GameObject model = ResourceLoader.Instance.LoadGameObject(path);
        Transform placed = model.transform;
        placed.parent = parent.transform;
        placed.localPosition = position;
        placed.rotation = Quaternion.Euler(angles);
        float k = parent.transform.parent.localScale.x;
        Vector2 targetSize = fitSize * k;
        Collider collider = model.collider as Collider;
        if (collider != null)
        {
            Vector3 scale = placed.localScale;
            if (layer == FittedModelLayer)
            {
                Vector3 size = collider.bounds.size;
                float ratio = size.y >= size.x ? targetSize.y / size.y : targetSize.x / size.x;
                scale *= ratio;
                if (factors.z == FlatDepth)
                    scale.z = FlatDepth;
            }
            else
            {
                scale = new Vector3(scale.x * factors.x, scale.y * factors.y,
                                    factors.z == FlatDepth ? FlatDepth : scale.z * factors.z);
            }
            placed.localScale = scale;
            collider.enabled = false;
        }
        SetLayerRecursively(model, layer);
        if (allRenderers)
            GiveEveryRendererAModelMaterial(model);
        else
            ReplaceModelChildMaterial(model);
        return model;
    }

    // The prefab's copy at the position, turned to the Euler angles in degrees.
    public static GameObject LoadGameObjectAt(string path, Vector3 position, Vector3 angles)
    {
        return ResourceLoader.Instance.LoadGameObjectAt(path, position, Quaternion.Euler(angles));
    }

    // A copy of the label prefab under the parent at the local position and
    // scale; its label takes the line width, the line count and the depth, in
    // that order. A prefab without a label gives null (and its copy stays).
    public static UITextWidget CreateLabel(GameObject parent, Vector3 position, Vector3 scale, int lineWidth,
                                           int maxLines, int depth)
    {
        GameObject made = ResourceLoader.Instance.LoadGameObject(LabelPrefabPath);
        if (made == null)
            return null;
        Transform placed = made.transform;
        placed.parent = parent.transform;
        placed.localPosition = position;
        placed.localScale = scale;
        UITextWidget label = made.GetComponent<UITextWidget>();
        if (label == null)
            return null;
        label.lineWidth = lineWidth;
        label.maxLines = maxLines;
        label.depth = depth;
        return label;
    }

    public static UITextWidget CreateLabel(GameObject parent, Vector3 position, Vector3 scale, int lineWidth,
                                           int maxLines)
    {
        return CreateLabel(parent, position, scale, lineWidth, maxLines, DefaultLabelDepth);
    }

    private static void DisableCollider(GameObject model)
    {
        Collider collider = model.collider as Collider;
        if (collider != null)
            collider.enabled = false;
    }

    // Null, logged, when the build has no model shader.
    private static Shader ModelShader()
    {
        Shader shader = Shader.Find(ModelShaderName);
        if (shader == null)
            LogUtil.LogError(MissingModelShaderMessage);
        return shader;
    }

    // Each renderer's own copy of every material it draws with; a renderer
    // without a material is left alone.
    private static void SetModelShader(GameObject model)
    {
        Shader shader = ModelShader();
        if (shader == null)
            return;
        foreach (Renderer renderer in model.GetComponentsInChildren<Renderer>())
        {
            if (renderer.sharedMaterial == null)
                continue;
            foreach (Material material in renderer.materials)
                material.shader = shader;
        }
    }

    private static void GiveEveryRendererAModelMaterial(GameObject model)
    {
        Shader shader = ModelShader();
        if (shader == null)
            return;
        foreach (Renderer renderer in model.GetComponentsInChildren<Renderer>())
            GiveModelMaterial(renderer, shader);
    }

    // A missing child, or one without a renderer or a material, is left alone.
    private static void ReplaceModelChildMaterial(GameObject model)
    {
        Transform child = model.transform.FindChild(ModelChildName);
        if (child == null)
            return;
        Renderer renderer = child.renderer;
        if (renderer == null || renderer.sharedMaterial == null)
            return;
        Shader shader = ModelShader();
        if (shader != null)
            GiveModelMaterial(renderer, shader);
    }

    // A new material of the model shader that shows the renderer's main texture.
    private static void GiveModelMaterial(Renderer renderer, Shader shader)
    {
        Material current = renderer.sharedMaterial;
        if (current == null)
            return;
        Material model = new Material(shader);
        model.mainTexture = current.mainTexture;
        renderer.material = model;
    }
}
