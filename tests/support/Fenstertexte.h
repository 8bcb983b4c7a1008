// The texts a user reads in a window, to compare one language's with
// another's.
#pragma once

#include <map>
#include <string>

namespace uitest
{

// The window's title ("title"), the caption of each control in sight and
// each tab's label ("NAME tab N"), with the same of the page each tab
// shows ("PAGE.NAME"); a control's copies are counted on ("NAME#2").
// Texts without a letter (numbers, marks) are in no language and left
// out; so are the texts of text messages, which show values and units.
std::map<std::string, std::string> fenstertexte(int panel);

} // namespace uitest
