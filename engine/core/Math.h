#pragma once

// Everything of the engine's math in one include.
#include "core/MathUtility.h"
#include "core/Quat.h"
#include "core/Rotator.h"
#include "core/Transform.h"
#include "core/Vector.h"
#include "core/Vector2D.h"
