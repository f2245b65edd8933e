#pragma once

class Component;
class MonoBehaviour;

// Script behaviours as their camera's image filters: a behaviour with
// "OnRenderImage" joins the camera's filters when it becomes active and
// leaves them when it is deactivated; its two method attributes mark it as
// an opaque filter and as one that hands on a low dynamic range picture.
void AddScriptImageFilter(MonoBehaviour& behaviour, Component& camera);
void RemoveScriptImageFilter(MonoBehaviour& behaviour, Component& camera);
