#include "MovementTestTypes.h"

IMPLEMENT_CLASS(URecordingCharacterMovement, MOVEMENT_TEST_PACKAGE, nullptr, CLASS_None) {}
IMPLEMENT_CLASS(AMovementTestCharacter, MOVEMENT_TEST_PACKAGE, nullptr, CLASS_None) {}
