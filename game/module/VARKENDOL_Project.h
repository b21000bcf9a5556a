#pragma once

// The package of every reflected type of the game module.
#define VARKENDOL_PACKAGE "/Script/VARKENDOL_Project"
