/*
 * Keeps the table that finds a checkpoint by name, ignoring the case of A to Z. Registering adds
 * or replaces an entry and GetCp looks it up. Hash and comparison must fold letters alike, or
 * "Hall" and "hall" could become two entries.
 */
#include "rooms/CheckpointsWSSystem.h"

#include "module/VARKENDOL_Project.h"
#include "rooms/Checkpoint.h"

namespace
{
// Only A to Z fold: bytes of other letters (UTF-8 sequences included) stay as they are.
constexpr unsigned char FoldAscii(char C)
{
    // Where char is signed, bytes above 127 would be negative and upset both the range test and
    // the hash.
    const auto Byte = static_cast<unsigned char>(C);
    return Byte >= 'A' && Byte <= 'Z' ? static_cast<unsigned char>(Byte + ('a' - 'A')) : Byte;
}

// FNV-1a, 64 bits.
constexpr uint64 HashOffsetBasis = 14695981039346656037ull;
constexpr uint64 HashPrime = 1099511628211ull;
} // namespace

size_t UCheckpointsWSSystem::FNameHash::operator()(std::string_view Name) const
{
    uint64 Hash = HashOffsetBasis;
    for (char C : Name)
    {
        // The product wraps modulo 2^64, as the algorithm intends.
        Hash = (Hash ^ FoldAscii(C)) * HashPrime;
    }
    return size_t(Hash);
}

bool UCheckpointsWSSystem::FNameEqual::operator()(std::string_view A, std::string_view B) const
{
    // Folding keeps the length, so different lengths cannot match; this also keeps B[I] in range.
    if (A.size() != B.size())
    {
        return false;
    }
    for (size_t I = 0; I < A.size(); ++I)
    {
        if (FoldAscii(A[I]) != FoldAscii(B[I]))
        {
            return false;
        }
    }
    return true;
}

ACheckpoint* UCheckpointsWSSystem::GetCp(FString cpname)
{
    const auto Found = Checkpoints.find(cpname);
    if (Found == Checkpoints.end())
    {
        return nullptr;
    }
    ACheckpoint* Checkpoint = Found->second.Get();
    // A destroyed checkpoint gives null, though its entry remains.
    return IsValid(Checkpoint) ? Checkpoint : nullptr;
}

void UCheckpointsWSSystem::RegisterCheckpoint(ACheckpoint* cp)
{
    if (!IsValid(cp))
    {
        return;
    }
    const auto Found = Checkpoints.find(cp->cpName);
    if (Found == Checkpoints.end())
    {
        Checkpoints.emplace(cp->cpName, cp);
        return;
    }
    // The entry takes the new spelling of the key as well as the new checkpoint.
    auto Entry = Checkpoints.extract(Found);
    // Keys are constant inside the map, so the node is taken out to change it.
    Entry.key() = cp->cpName;
    Entry.mapped() = cp;
    Checkpoints.insert(std::move(Entry));
}

IMPLEMENT_CLASS(UCheckpointsWSSystem, VARKENDOL_PACKAGE, nullptr, CLASS_RequiredAPI)
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable | FUNC_Public | FUNC_Final;
    Builder.Function<&UCheckpointsWSSystem::GetCp>("GetCp", Callable, {"cpname"})
        .Function<&UCheckpointsWSSystem::RegisterCheckpoint>("RegisterCheckpoint", Callable, {"cp"})
        .Property<&UCheckpointsWSSystem::currentCP>("currentCP", CPF_BlueprintVisible);
}
