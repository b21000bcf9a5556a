#pragma once

#include "object/Class.h"

#include <string>

// Classes made by content at run time. A content class derives from a native class or another content class,
// constructs its objects with its native parent's constructor, then applies its initializers and property
// defaults; its event implementations override the parent's events by name.
//
// ObjectPath is the generated class's path, "/Game/Path/BP_Name.BP_Name_C"; a path without a dot is completed to
// "<path>.<text after the last slash>_C". Returns null, and logs, when the path is taken or the parent is missing.
UClass* CreateContentClass(const std::string& ObjectPath, UClass* Parent);

// Completes a content path without a dot: "/Game/A/BP_X" becomes "/Game/A/BP_X.BP_X_C".
std::string CompleteContentClassPath(const std::string& Path);

// Gives a content class the body of one of its events (a function of its parent with that name), or a new
// function of its own without parameters when the parent has none. Returns the function, or null when the name
// belongs to a native function with a body (content cannot replace native code).
UFunction* SetContentFunctionBody(UClass* ContentClass, FName FunctionName, FScriptBody Body);
