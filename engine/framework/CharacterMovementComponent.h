#pragma once

// UCharacterMovementComponent lives in the movement layer.
#include "movement/CharacterMovementComponent.h"
