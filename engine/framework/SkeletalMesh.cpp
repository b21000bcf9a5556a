/*
 * Keeps a mesh's sockets in a flat list searched by name, where adding under an existing name
 * overwrites the transform in place, so names stay unique.
 */
#include "framework/SkeletalMesh.h"

void USkeletalMesh::AddSocket(FName SocketName, const FTransform& RelativeTransform)
{
    for (FMeshSocket& Socket : Sockets)
    {
        if (Socket.SocketName == SocketName)
        {
            Socket.RelativeTransform = RelativeTransform;
            return;
        }
    }
    Sockets.push_back({SocketName, RelativeTransform});
}

const FMeshSocket* USkeletalMesh::FindSocket(FName SocketName) const
{
    if (SocketName.IsNone())
    {
        return nullptr;
    }
    for (const FMeshSocket& Socket : Sockets)
    {
        if (Socket.SocketName == SocketName)
        {
            // Points into the vector, so an AddSocket that reallocates it invalidates the pointer.
            return &Socket;
        }
    }
    return nullptr;
}

IMPLEMENT_CLASS(USkeletalMesh, "/Script/Engine", nullptr, CLASS_None) {}
