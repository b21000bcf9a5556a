#include "plugins/fmod/FMODEvent.h"

#include "framework/AssetKinds.h"

namespace
{
// Content packs declare the plug-in's events as assets of this kind.
const AssetKinds::FRegistrant AudioEventKind("AudioEvent", &UFMODEvent::StaticClass);
} // namespace

IMPLEMENT_CLASS(UFMODEvent, "/Script/FMODStudio", nullptr, CLASS_None) {}
