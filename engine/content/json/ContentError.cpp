/*
 * Puts an error into one line, preferring line and column to the JSON pointer when a line is set.
 */
#include "content/json/ContentError.h"

std::string FContentError::ToString() const
{
    if (Line > 0)
    {
        return File + ": line " + std::to_string(Line) + ", column " + std::to_string(Column) + ": " + Message;
    }
    if (Pointer.empty())
    {
        return File + ": " + Message;
    }
    return File + ": " + Pointer + ": " + Message;
}
