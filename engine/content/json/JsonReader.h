#pragma once

#include "content/json/ContentError.h"
#include "core/Math.h"

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// Content keeps the order its authors wrote (defaults are applied, actions run, in that order).
using FJson = nlohmann::ordered_json;

// A content file as read: its name, as messages show it, and its document.
struct FJsonFile
{
    std::string Name;
    FJson Document;
};

// Parses Text. False, with the line and column of the fault in OutError, for a syntax error.
bool ParseJsonFile(std::string Name, std::string_view Text, FJsonFile& Out, FContentError& OutError);
// Reads Path from disk and parses it; DisplayName is the name messages give the file.
bool LoadJsonFile(const std::string& Path, std::string DisplayName, FJsonFile& Out, FContentError& OutError);

// A value in a content file, with its JSON pointer. Refers to the file, which must outlive it.
class FJsonNode
{
  public:
    explicit FJsonNode(const FJsonFile& File) : FileName(&File.Name), Value(&File.Document) {}

    const FJson& operator*() const { return *Value; }
    const FJson* operator->() const { return Value; }
    const std::string& GetFile() const { return *FileName; }
    // "" for the document itself.
    const std::string& GetPointer() const { return Pointer; }

    // Whether this is an object with that key.
    bool Has(std::string_view Key) const;
    // A member of an object (which must have it: see Has) or an element of an array.
    FJsonNode operator[](std::string_view Key) const;
    FJsonNode operator[](size_t Index) const;
    size_t Size() const { return Value->size(); }

    // "a string", "an integer", "an object" ...: for messages.
    std::string DescribeType() const;

  private:
    FJsonNode(const std::string* InFile, const FJson* InValue, std::string InPointer)
        : FileName(InFile), Value(InValue), Pointer(std::move(InPointer))
    {
    }
    const std::string* FileName;
    const FJson* Value;
    std::string Pointer;
};

// Reads values out of content files and keeps the first thing found wrong. Each check returns false when it fails
// (or an earlier one did), so that readers can stop at once: `if (!R.ReadString(N, S)) return false;`.
class FContentReader
{
  public:
    // Records an error at a value (the first one only) and returns false.
    bool Fail(const FJsonNode& At, std::string Message);
    // Records an error that concerns a whole file.
    bool FailFile(const std::string& File, std::string Message);
    bool SetError(FContentError Error);
    bool HasFailed() const { return Error.IsSet(); }
    const FContentError& GetError() const { return Error; }

    // An object whose keys are all among Keys; an unknown key fails at that key.
    bool ExpectObject(const FJsonNode& Node, std::initializer_list<std::string_view> Keys);
    bool ExpectObject(const FJsonNode& Node, const std::vector<std::string_view>& Keys);
    bool ExpectArray(const FJsonNode& Node);
    // Fails at the object when Key is missing.
    bool Require(const FJsonNode& Object, std::string_view Key);

    // A non-empty string.
    bool ReadString(const FJsonNode& Node, std::string& Out);
    // Any finite number.
    bool ReadNumber(const FJsonNode& Node, double& Out);
    // A number within [Min, Max] (inclusive).
    bool ReadNumber(const FJsonNode& Node, double Min, double Max, double& Out);
    // An integer within [Min, Max].
    bool ReadInteger(const FJsonNode& Node, int64_t Min, int64_t Max, int64_t& Out);
    bool ReadBool(const FJsonNode& Node, bool& Out);
    // [X, Y, Z] or {"X": .., "Y": .., "Z": ..}.
    bool ReadVector(const FJsonNode& Node, FVector& Out);
    // [Pitch, Yaw, Roll] or {"Pitch": .., "Yaw": .., "Roll": ..}, in degrees.
    bool ReadRotator(const FJsonNode& Node, FRotator& Out);
    // [X, Y] or {"X": .., "Y": ..}.
    bool ReadVector2D(const FJsonNode& Node, FVector2D& Out);
    // {"location": [..], "rotation": [..], "scale": [..]}, each optional.
    bool ReadTransform(const FJsonNode& Node, FTransform& Out);
    // The same three members of an object that has others besides.
    bool ReadPlacement(const FJsonNode& Object, FTransform& Out);

    // Members that may be missing: Out is left alone when the key is absent.
    bool ReadOptionalString(const FJsonNode& Object, std::string_view Key, std::string& Out);
    bool ReadOptionalNumber(const FJsonNode& Object, std::string_view Key, double Min, double Max, double& Out);
    bool ReadOptionalBool(const FJsonNode& Object, std::string_view Key, bool& Out);

  private:
    // Reads N numbers given as an array or as an object with the named members.
    bool ReadFields(const FJsonNode& Node, std::initializer_list<const char*> Names, double* Out);

    FContentError Error;
};

// "\"text\"" with JSON escapes, for messages that quote what content wrote.
std::string Quote(std::string_view Text);
// "a UCurveFloat", "an AActor": a native type name with the article it is read with.
std::string WithArticle(std::string_view TypeName);
