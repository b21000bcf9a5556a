/*
 * Holds the fixed set of key names that input code accepts and tells buttons from axes. Both
 * queries go through Keys(), which builds one table on first use and never changes it afterwards.
 * A key missing from the table is invalid everywhere these queries are used, so a new key has to
 * be added to the list of its sort here.
 */
#include "framework/InputKeys.h"

#include <unordered_map>

namespace
{
struct FKeyTable
{
    // A name's presence makes the key valid; the value is true for an axis and false for a button.
    std::unordered_map<FName, bool> IsAxis;

    FKeyTable()
    {
        // Adds 26 one-letter button names, "A" to "Z". Stepping a char this way relies on the
        // letters having consecutive codes, as they do in ASCII.
        for (char C = 'A'; C <= 'Z'; ++C)
        {
            IsAxis.emplace(FName(std::string(1, C)), false);
        }
        // Digits go by their English names, so "One" is a key and "1" is not. The triggers listed
        // here are buttons; their analogue values have separate names in the axis list below.
        for (const char* Button : {"Zero",
                                   "One",
                                   "Two",
                                   "Three",
                                   "Four",
                                   "Five",
                                   "Six",
                                   "Seven",
                                   "Eight",
                                   "Nine",
                                   "SpaceBar",
                                   "Enter",
                                   "Escape",
                                   "Tab",
                                   "BackSpace",
                                   "CapsLock",
                                   "LeftShift",
                                   "RightShift",
                                   "LeftControl",
                                   "RightControl",
                                   "LeftAlt",
                                   "RightAlt",
                                   "Up",
                                   "Down",
                                   "Left",
                                   "Right",
                                   "F1",
                                   "F2",
                                   "F3",
                                   "F4",
                                   "F5",
                                   "F6",
                                   "F7",
                                   "F8",
                                   "F9",
                                   "F10",
                                   "F11",
                                   "F12",
                                   "LeftMouseButton",
                                   "RightMouseButton",
                                   "MiddleMouseButton",
                                   "ThumbMouseButton",
                                   "ThumbMouseButton2",
                                   "MouseScrollUp",
                                   "MouseScrollDown",
                                   "Gamepad_FaceButton_Bottom",
                                   "Gamepad_FaceButton_Right",
                                   "Gamepad_FaceButton_Left",
                                   "Gamepad_FaceButton_Top",
                                   "Gamepad_LeftShoulder",
                                   "Gamepad_RightShoulder",
                                   "Gamepad_LeftTrigger",
                                   "Gamepad_RightTrigger",
                                   "Gamepad_LeftThumbstick",
                                   "Gamepad_RightThumbstick",
                                   "Gamepad_Special_Left",
                                   "Gamepad_Special_Right",
                                   "Gamepad_DPad_Up",
                                   "Gamepad_DPad_Down",
                                   "Gamepad_DPad_Left",
                                   "Gamepad_DPad_Right"})
        {
            IsAxis.emplace(FName(Button), false);
        }
        for (const char* Axis :
             {"MouseX", "MouseY", "MouseWheelAxis", "Gamepad_LeftX", "Gamepad_LeftY", "Gamepad_RightX",
              "Gamepad_RightY", "Gamepad_LeftTriggerAxis", "Gamepad_RightTriggerAxis"})
        {
            // emplace keeps an entry that already exists, so a name put in both lists would stay a
            // button.
            IsAxis.emplace(FName(Axis), true);
        }
    }
};

const FKeyTable& Keys()
{
    // Built on the first call rather than at program start, so a caller that runs during static
    // initialisation still finds a filled table. Being const, it can be read without a lock once
    // built.
    static const FKeyTable Table;
    return Table;
}
} // namespace

namespace EKeys
{
bool IsValidKey(FName Key)
{
    return Keys().IsAxis.count(Key) != 0;
}

bool IsAxisKey(FName Key)
{
    // Uses find because the value matters as well as the presence, and the const table has no
    // operator[]. "MouseX" is found with true and gives true; "W" is found with false and gives
    // false; an unknown name also gives false, so a false result alone does not prove that the key
    // is a button.
    auto Found = Keys().IsAxis.find(Key);
    return Found != Keys().IsAxis.end() && Found->second;
}
} // namespace EKeys
