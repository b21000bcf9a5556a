/*
 * Registers the collision shape kinds and exposes the mesh's shape and its dimensions as editable
 * properties. Setting a dimension does not select its shape; CollisionShape does.
 */
#include "framework/StaticMesh.h"

IMPLEMENT_ENUM(EStaticMeshCollisionShape, "/Script/Engine")

IMPLEMENT_CLASS(UStaticMesh, "/Script/Engine", nullptr, CLASS_None)
{
    Builder.Property<&UStaticMesh::CollisionShape>("CollisionShape", CPF_Edit)
        .Property<&UStaticMesh::BoxExtent>("BoxExtent", CPF_Edit)
        .Property<&UStaticMesh::SphereRadius>("SphereRadius", CPF_Edit)
        .Property<&UStaticMesh::CapsuleRadius>("CapsuleRadius", CPF_Edit)
        .Property<&UStaticMesh::CapsuleHalfHeight>("CapsuleHalfHeight", CPF_Edit);
}
