#pragma once

// Starts the engine's object layer: loads the statically linked modules and builds every pending registration.
// Safe to call more than once.
void InitEngine();
