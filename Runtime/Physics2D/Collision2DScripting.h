#pragma once

#include <mono/metadata/object.h>

struct ContactRecord2D;

// The managed Collision2D a 2D collision message carries, for the side the
// report is being sent to: that side sees the other side's body and
// collider, a normal pointing towards itself and its own velocity relative
// to the other, and each contact as (the other's collider, its own). Null
// when the managed API has no Collision2D or ContactPoint2D class.
MonoObject* ConvertCollision2DToScripting(const ContactRecord2D& report);

// Fills the conversion into the script behaviours' table (the application builds it).
struct MonoBehaviourHooks;
void AddCollision2DScripting(MonoBehaviourHooks& hooks);
