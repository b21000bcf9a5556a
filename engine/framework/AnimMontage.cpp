/*
 * Registers the montage asset's length and rate scale with reflection; only the scale is
 * Blueprint-visible.
 */
#include "framework/AnimMontage.h"

IMPLEMENT_CLASS(UAnimMontage, "/Script/Engine", nullptr, CLASS_None)
{
    Builder.Property<&UAnimMontage::SequenceLength>("SequenceLength", CPF_Edit)
        .Property<&UAnimMontage::RateScale>("RateScale", CPF_Edit | CPF_BlueprintVisible);
}
