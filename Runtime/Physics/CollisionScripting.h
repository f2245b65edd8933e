#pragma once

#include <mono/metadata/object.h>

struct CollisionRecord;

// The managed Collision a script message carries, built from the record for
// the side that receives it (the record's receiverSide): that side's view of
// the other body and collider, the relative velocity and the contacts. Null
// when the managed API has no Collision or ContactPoint class.
MonoObject* ConvertCollisionToScripting(const CollisionRecord& record);

// Installs the conversion as the script behaviours' collision hook.
void InstallCollisionScripting();
