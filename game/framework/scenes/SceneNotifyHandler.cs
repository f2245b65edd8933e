// A listener of a scene's notifications (BaseScene.SceneNotify).
public delegate void SceneNotifyHandler(BaseScene scene, EnumSceneNotifyType type, object data);
