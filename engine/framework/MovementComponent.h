#pragma once

// UMovementComponent lives in the movement layer.
#include "movement/MovementComponent.h"
