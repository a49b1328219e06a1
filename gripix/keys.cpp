/*
 * Tells whether a configured key is held.
 */
#include <gripix/keys_p.h>

#include <gripix/platform/input_p.h>

namespace gripix {

bool KeyPressed(int Key)
{
    if (Key == -1)
        return true;
    if (Key == 0)
        return false;
    // The high bit marks a held key, making the state negative.
    return platform::GetKeyState(Key) < 0;
}

} // namespace gripix
