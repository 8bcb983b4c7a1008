// The accelerator letters of a window's captions ("__X"): Alt and the
// letter of a caption above a field, ring, list, table or slider brings
// the focus to its control; a button's, check box's or option's letter
// is Qt's, and a caption that has one of theirs never gets the key.
#pragma once

#include <string>
#include <vector>

namespace uitest
{

// The captions of the panel whose letter, pressed with Alt as the user
// presses it, does not bring the focus to their control: each with its
// key and where the focus went instead, or the button, check box or
// option of the panel whose letter it is. A letter of several captions
// is pressed until it comes to each. The focus is put back where it was.
std::vector<std::string> buchstabenFehler(int panel);

} // namespace uitest
