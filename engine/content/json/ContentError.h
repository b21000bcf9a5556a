#pragma once

#include <string>

// What is wrong with a content file, and where: the JSON pointer of the value ("/classes/2/defaults/hp", "/" for
// the whole document), the line and column of a syntax error, or nothing for a file that cannot be read.
struct FContentError
{
    std::string File;
    std::string Pointer;
    int Line = 0; // set for syntax errors, with Column
    int Column = 0;
    std::string Message;

    bool IsSet() const { return !Message.empty(); }
    // "FILE: /json/pointer: what is wrong", "FILE: line L, column C: what is wrong" or "FILE: what is wrong".
    std::string ToString() const;
};
