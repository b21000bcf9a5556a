/*
 * Turns JSON text into checked engine values, with error messages that point at the place in the
 * content. A file is parsed into an FJsonFile, and syntax faults are turned from byte offsets into
 * lines and columns. FJsonNode then walks the document without copying it, growing a JSON pointer
 * at each step, and FContentReader reads typed values through such nodes. The reader holds one
 * error shared by its checks: the first failure stays, no method clears it, and later reads return
 * false at once, so calls can be chained.
 */
#include "content/json/JsonReader.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace
{
// '/' separates the steps of a JSON pointer and '~' starts an escape, so both must be replaced
// inside a key. A single pass keeps the escapes themselves from being escaped again: "a/b~c"
// becomes "a~1b~0c".
std::string EscapePointerToken(std::string_view Token)
{
    std::string Out;
    for (char C : Token)
    {
        if (C == '~')
        {
            Out += "~0";
        }
        else if (C == '/')
        {
            Out += "~1";
        }
        else
        {
            Out += C;
        }
    }
    return Out;
}

// The line and column (both from 1) of byte Offset, counting columns in bytes.
void LineAndColumn(std::string_view Text, size_t Offset, int& OutLine, int& OutColumn)
{
    OutLine = 1;
    OutColumn = 1;
    for (size_t I = 0; I < Offset && I < Text.size(); ++I)
    {
        if (Text[I] == '\n')
        {
            ++OutLine;
            OutColumn = 1;
        }
        else
        {
            ++OutColumn;
        }
    }
}

// Where the token that broke the parse starts. The parser reports the byte after the token's end: a string is
// found back to its opening quote, a literal or number back to its first character.
size_t TokenStart(std::string_view Text, size_t ByteAfter)
{
    // Zero leaves no byte to step back to, and an offset past the end, as when the input stops too
    // early, gives the end of the text.
    if (ByteAfter == 0 || ByteAfter > Text.size())
    {
        return ByteAfter > Text.size() ? Text.size() : 0;
    }
    size_t At = ByteAfter - 1;
    auto IsLiteral = [](char C)
    { return std::isalnum(static_cast<unsigned char>(C)) || C == '.' || C == '+' || C == '-'; };
    if (Text[At] == '"')
    {
        // At begins on the closing quote and moves back until the byte before it is a quote
        // without a backslash in front. For {"a" "b"} and ByteAfter 8, At goes from 7 to 6 and the
        // result is 5, where "b" opens.
        while (At > 0 && !(Text[At - 1] == '"' && (At < 2 || Text[At - 2] != '\\')))
        {
            --At;
        }
        return At > 0 ? At - 1 : 0;
    }
    // Both bytes must belong to a literal, so a punctuation mark is reported where it stands. For
    // [1 23] and ByteAfter 5, At moves from the 3 to the 2, stops at the space and gives 3.
    while (At > 0 && IsLiteral(Text[At]) && IsLiteral(Text[At - 1]))
    {
        --At;
    }
    return At;
}

// nlohmann's message without its "[json.exception...] " tag and "parse error at line L, column C: " prefix.
std::string SyntaxMessage(const std::string& What)
{
    std::string Message = What;
    if (!Message.empty() && Message.front() == '[')
    {
        const size_t Tag = Message.find("] ");
        Message = Tag == std::string::npos ? Message : Message.substr(Tag + 2);
    }
    // The position in this prefix is dropped because ParseJsonFile works out its own, at the start
    // of the token.
    if (Message.rfind("parse error", 0) == 0)
    {
        const size_t Colon = Message.find(": ");
        Message = Colon == std::string::npos ? std::string() : Message.substr(Colon + 2);
    }
    return Message.empty() ? std::string("syntax error") : Message;
}
} // namespace

bool ParseJsonFile(std::string Name, std::string_view Text, FJsonFile& Out, FContentError& OutError)
{
    // Set before parsing, as the error paths below take the file name from Out.
    Out.Name = std::move(Name);
    try
    {
        Out.Document = FJson::parse(Text.begin(), Text.end());
        // The parser takes a NUL byte for the end of the input; whatever follows the document must still be
        // whitespace, and a NUL byte is not.
        const size_t Nul = Text.find('\0');
        if (Nul != std::string_view::npos)
        {
            OutError = FContentError();
            OutError.File = Out.Name;
            LineAndColumn(Text, Nul, OutError.Line, OutError.Column);
            OutError.Message = "syntax error: unexpected NUL byte after the document; expected end of input";
            // The parse itself succeeded, so the document is reset to null here; otherwise a
            // refused file would leave its content in Out.
            Out.Document = FJson();
            return false;
        }
        return true;
    }
    catch (const FJson::parse_error& Error)
    {
        // parse_error derives from FJson::exception, so this handler must come before the general
        // one. It carries the byte offset that TokenStart needs.
        OutError = FContentError();
        OutError.File = Out.Name;
        LineAndColumn(Text, TokenStart(Text, Error.byte), OutError.Line, OutError.Column);
        OutError.Message = SyntaxMessage(Error.what());
        return false;
    }
    catch (const FJson::exception& Error)
    {
        // A number too large for any number type: the message quotes it, which finds its place.
        OutError = FContentError();
        OutError.File = Out.Name;
        const std::string What = Error.what();
        const size_t Open = What.find('\'');
        const size_t Close = Open == std::string::npos ? std::string::npos : What.find('\'', Open + 1);
        // For a message that quotes '1e999' the text is searched for 1e999. Without a pair of
        // quotes or a match, Line and Column keep the values FContentError starts with.
        const size_t At = Close == std::string::npos
                              ? std::string_view::npos
                              : Text.find(std::string_view(What).substr(Open + 1, Close - Open - 1));
        if (At != std::string_view::npos)
        {
            LineAndColumn(Text, At, OutError.Line, OutError.Column);
        }
        OutError.Message = SyntaxMessage(What);
        return false;
    }
}

bool LoadJsonFile(const std::string& Path, std::string DisplayName, FJsonFile& Out, FContentError& OutError)
{
    // The error_code overload does not throw: a path that does not exist counts as no folder and
    // fails at the open below. Folders are caught first because some platforms let one be opened
    // as a stream.
    std::error_code FolderError;
    if (std::filesystem::is_directory(Path, FolderError))
    {
        OutError = FContentError();
        OutError.File = DisplayName;
        OutError.Message = "is a folder, not a JSON file";
        return false;
    }
    // Binary mode keeps the bytes as they are on disk, so line and column are counted over the
    // file's own bytes.
    std::ifstream Stream(Path, std::ios::binary);
    std::ostringstream Text;
    if (Stream)
    {
        Text << Stream.rdbuf();
    }
    if (!Stream || Stream.bad())
    {
        OutError = FContentError();
        OutError.File = DisplayName;
        OutError.Message = "cannot be read";
        return false;
    }
    return ParseJsonFile(std::move(DisplayName), Text.str(), Out, OutError);
}

bool FJsonNode::Has(std::string_view Key) const
{
    // False for anything but an object, so callers may ask without checking the type. A key whose
    // value is null counts as present.
    return Value->is_object() && Value->contains(Key);
}

FJsonNode FJsonNode::operator[](std::string_view Key) const
{
    // The key must exist, since the end iterator has no value to refer to. A member "a/b" of the
    // root gets the pointer "/a~1b".
    return FJsonNode(FileName, &Value->find(Key).value(), Pointer + "/" + EscapePointerToken(Key));
}

FJsonNode FJsonNode::operator[](size_t Index) const
{
    // Index must be below Size(), as nothing checks it here. Index 2 under "/actors" gives
    // "/actors/2".
    return FJsonNode(FileName, &(*Value)[Index], Pointer + "/" + std::to_string(Index));
}

std::string FJsonNode::DescribeType() const
{
    switch (Value->type())
    {
    case FJson::value_t::null: return "null";
    case FJson::value_t::boolean: return "a boolean";
    case FJson::value_t::number_integer:
    case FJson::value_t::number_unsigned: return "an integer";
    case FJson::value_t::number_float: return "a number";
    case FJson::value_t::string: return "a string";
    case FJson::value_t::array: return "an array";
    case FJson::value_t::object: return "an object";
    default: return "a value";
    }
}

std::string Quote(std::string_view Text)
{
    // Invalid UTF-8 is replaced, where the default handler would throw in the middle of building
    // an error message.
    return FJson(std::string(Text)).dump(-1, ' ', false, FJson::error_handler_t::replace);
}

std::string WithArticle(std::string_view TypeName)
{
    // Prefix letters are read as letters: "an ACharacter", "an FVector", "a UCurveFloat".
    const bool bAn = !TypeName.empty() && std::string_view("AEFIO").find(TypeName.front()) != std::string_view::npos;
    return (bAn ? "an " : "a ") + std::string(TypeName);
}

bool FContentReader::Fail(const FJsonNode& At, std::string Message)
{
    FContentError NewError;
    NewError.File = At.GetFile();
    // The root's pointer is empty and would show as nothing in a message.
    NewError.Pointer = At.GetPointer().empty() ? "/" : At.GetPointer();
    NewError.Message = std::move(Message);
    return SetError(std::move(NewError));
}

bool FContentReader::FailFile(const std::string& File, std::string Message)
{
    FContentError NewError;
    NewError.File = File;
    NewError.Message = std::move(Message);
    return SetError(std::move(NewError));
}

bool FContentReader::SetError(FContentError NewError)
{
    // Keeping the first error means that a follow-up failure cannot hide its cause. The false
    // returned lets callers fail and return in one statement.
    if (!Error.IsSet())
    {
        Error = std::move(NewError);
    }
    return false;
}

bool FContentReader::ExpectObject(const FJsonNode& Node, std::initializer_list<std::string_view> Keys)
{
    // Building the vector explicitly selects the other overload; passing Keys on as it is would
    // call this one again.
    return ExpectObject(Node, std::vector<std::string_view>(Keys));
}

bool FContentReader::ExpectObject(const FJsonNode& Node, const std::vector<std::string_view>& Keys)
{
    if (HasFailed())
    {
        return false;
    }
    if (!Node->is_object())
    {
        return Fail(Node, "expected an object, got " + Node.DescribeType());
    }
    for (auto It = Node->begin(); It != Node->end(); ++It)
    {
        bool bKnown = false;
        for (std::string_view Key : Keys)
        {
            bKnown = bKnown || Key == It.key();
        }
        if (!bKnown)
        {
            // Fails at the member and not at the object, so an unknown "colour" in the root is
            // reported at "/colour".
            return Fail(Node[It.key()], "unknown key " + Quote(It.key()));
        }
    }
    return true;
}

bool FContentReader::ExpectArray(const FJsonNode& Node)
{
    if (HasFailed())
    {
        return false;
    }
    return Node->is_array() || Fail(Node, "expected an array, got " + Node.DescribeType());
}

bool FContentReader::Require(const FJsonNode& Object, std::string_view Key)
{
    if (HasFailed())
    {
        return false;
    }
    return Object.Has(Key) || Fail(Object, "missing " + Quote(Key));
}

bool FContentReader::ReadString(const FJsonNode& Node, std::string& Out)
{
    if (HasFailed())
    {
        return false;
    }
    if (!Node->is_string())
    {
        return Fail(Node, "expected a string, got " + Node.DescribeType());
    }
    const std::string& Text = Node->get_ref<const std::string&>();
    // An optional string given as "" is therefore an error, not the same as a missing one.
    // MapReader relies on this when it takes an empty AttachActor to mean no attachment.
    if (Text.empty())
    {
        return Fail(Node, "expected a non-empty string");
    }
    Out = Text;
    return true;
}

bool FContentReader::ReadNumber(const FJsonNode& Node, double& Out)
{
    // The lower bound is -max(), as min() of a double is its smallest positive normal value.
    return ReadNumber(Node, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), Out);
}

bool FContentReader::ReadNumber(const FJsonNode& Node, double Min, double Max, double& Out)
{
    if (HasFailed())
    {
        return false;
    }
    if (!Node->is_number())
    {
        return Fail(Node, "expected a number, got " + Node.DescribeType());
    }
    const double Value = Node->get<double>();
    if (!std::isfinite(Value) || Value < Min || Value > Max)
    {
        // Bounds at the limits of a float or double are the type's, not content's.
        const bool bNoMin = Min <= -FLT_MAX;
        const bool bNoMax = Max >= FLT_MAX;
        std::ostringstream Message;
        Message << Node->dump();
        if (bNoMin && bNoMax)
        {
            Message << " is out of range";
        }
        else if (bNoMax)
        {
            // With Min 0 and the greatest double as Max, -1 gives "-1 is below the least value,
            // 0".
            Message << " is below the least value, " << Min;
        }
        else if (bNoMin)
        {
            Message << " is above the greatest value, " << Max;
        }
        else
        {
            Message << " is out of range (" << Min << " to " << Max << ")";
        }
        return Fail(Node, Message.str());
    }
    Out = Value;
    return true;
}

bool FContentReader::ReadInteger(const FJsonNode& Node, int64_t Min, int64_t Max, int64_t& Out)
{
    if (HasFailed())
    {
        return false;
    }
    // 1.0 is refused too, because nlohmann stores it as a float; the message then shows the number
    // itself.
    if (!Node->is_number_integer())
    {
        return Fail(Node, "expected an integer, got " + (Node->is_number() ? Node->dump() : Node.DescribeType()));
    }
    // An unsigned value above the int64_t maximum would turn negative when converted:
    // 18446744073709551615 would become -1 and could pass the range check. The 0 below is a
    // filler, as bTooLarge fails on its own.
    const bool bTooLarge =
        Node->is_number_unsigned() && Node->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max());
    const int64_t Value = bTooLarge ? 0 : Node->get<int64_t>();
    if (bTooLarge || Value < Min || Value > Max)
    {
        return Fail(Node,
                    Node->dump() + " is out of range (" + std::to_string(Min) + " to " + std::to_string(Max) + ")");
    }
    Out = Value;
    return true;
}

bool FContentReader::ReadBool(const FJsonNode& Node, bool& Out)
{
    if (HasFailed())
    {
        return false;
    }
    if (!Node->is_boolean())
    {
        return Fail(Node, "expected true or false, got " + Node.DescribeType());
    }
    Out = Node->get<bool>();
    return true;
}

// Out needs room for as many numbers as there are Names and is filled in their order in both
// forms. A failure may leave it partly written, which is why the callers read into a local array.
bool FContentReader::ReadFields(const FJsonNode& Node, std::initializer_list<const char*> Names, double* Out)
{
    if (HasFailed())
    {
        return false;
    }
    std::string Expected = "[";
    for (const char* Name : Names)
    {
        // The size is 1 while only the bracket is there, so no comma precedes the first name: "[X,
        // Y, Z]".
        Expected += std::string(Expected.size() > 1 ? ", " : "") + Name;
    }
    Expected += "]";
    if (Node->is_array())
    {
        if (Node.Size() != Names.size())
        {
            return Fail(Node, "expected " + std::to_string(Names.size()) + " numbers " + Expected + ", got " +
                                  std::to_string(Node.Size()));
        }
        for (size_t I = 0; I < Names.size(); ++I)
        {
            if (!ReadNumber(Node[I], Out[I]))
            {
                return false;
            }
        }
        return true;
    }
    if (!Node->is_object())
    {
        return Fail(Node, "expected " + Expected + " or an object with those members, got " + Node.DescribeType());
    }
    // Unknown keys are looked for before missing ones, so {"x": 1} is reported for its "x" and not
    // for a missing "X".
    for (auto It = Node->begin(); It != Node->end(); ++It)
    {
        bool bKnown = false;
        for (const char* Name : Names)
        {
            bKnown = bKnown || It.key() == Name;
        }
        if (!bKnown)
        {
            return Fail(Node[It.key()], "unknown key " + Quote(It.key()) + " (expected " + Expected + ")");
        }
    }
    size_t I = 0;
    for (const char* Name : Names)
    {
        // Require goes first because Node[Name] needs the key to exist. The loop follows Names, so
        // the order of the object's members does not matter.
        if (!Require(Node, Name) || !ReadNumber(Node[Name], Out[I++]))
        {
            return false;
        }
    }
    return true;
}

bool FContentReader::ReadVector(const FJsonNode& Node, FVector& Out)
{
    double V[3];
    if (!ReadFields(Node, {"X", "Y", "Z"}, V))
    {
        return false;
    }
    Out = FVector(V[0], V[1], V[2]);
    return true;
}

bool FContentReader::ReadRotator(const FJsonNode& Node, FRotator& Out)
{
    double V[3];
    if (!ReadFields(Node, {"Pitch", "Yaw", "Roll"}, V))
    {
        return false;
    }
    // The names, the array positions and the constructor's arguments share one order and have to
    // change together.
    Out = FRotator(V[0], V[1], V[2]);
    return true;
}

bool FContentReader::ReadVector2D(const FJsonNode& Node, FVector2D& Out)
{
    double V[2];
    if (!ReadFields(Node, {"X", "Y"}, V))
    {
        return false;
    }
    Out = FVector2D(V[0], V[1]);
    return true;
}

bool FContentReader::ReadTransform(const FJsonNode& Node, FTransform& Out)
{
    // ReadPlacement ignores other keys, so the strict check is made here; ReadActor in MapReader
    // makes its own with a longer list.
    return ExpectObject(Node, {"location", "rotation", "scale"}) && ReadPlacement(Node, Out);
}

bool FContentReader::ReadPlacement(const FJsonNode& Object, FTransform& Out)
{
    // Missing members keep these values, which together make the identity transform. Out is
    // written only once all the members present have been read.
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    FVector Scale = FVector::OneVector;
    if (HasFailed() || (Object.Has("location") && !ReadVector(Object["location"], Location)) ||
        (Object.Has("rotation") && !ReadRotator(Object["rotation"], Rotation)) ||
        (Object.Has("scale") && !ReadVector(Object["scale"], Scale)))
    {
        return false;
    }
    Out = FTransform(Rotation, Location, Scale);
    return true;
}

bool FContentReader::ReadOptionalString(const FJsonNode& Object, std::string_view Key, std::string& Out)
{
    // False after an earlier error, otherwise true for an absent key, otherwise the result of the
    // read. A null member is present and fails with "expected a string, got null". The two methods
    // below work the same way.
    return HasFailed() ? false : !Object.Has(Key) || ReadString(Object[Key], Out);
}

bool FContentReader::ReadOptionalNumber(const FJsonNode& Object, std::string_view Key, double Min, double Max,
                                        double& Out)
{
    return HasFailed() ? false : !Object.Has(Key) || ReadNumber(Object[Key], Min, Max, Out);
}

bool FContentReader::ReadOptionalBool(const FJsonNode& Object, std::string_view Key, bool& Out)
{
    return HasFailed() ? false : !Object.Has(Key) || ReadBool(Object[Key], Out);
}
