#pragma once

#include "core/Math.h"
#include "object/Object.h"

#include <vector>

// A named place on a skeletal mesh, relative to the mesh component.
struct FMeshSocket
{
    FName SocketName;
    FTransform RelativeTransform;
};

// A skeletal mesh asset as the game sees it: its sockets.
class USkeletalMesh : public UObject
{
    DECLARE_CLASS(USkeletalMesh, UObject)
  public:
    // Adds a socket, or replaces the transform of the socket of that name.
    void AddSocket(FName SocketName, const FTransform& RelativeTransform);
    // Null when the mesh has no socket of that name.
    const FMeshSocket* FindSocket(FName SocketName) const;
    const std::vector<FMeshSocket>& GetSockets() const { return Sockets; }

  private:
    std::vector<FMeshSocket> Sockets;
};
