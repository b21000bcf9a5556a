// The game module: its project name, which the engine reads.
char GInternalProjectName[64] = "VARKENDOL_Project";
