// Texts a window cannot show whole: the visible check boxes, option
// buttons, buttons, text messages and tab rows of a panel whose caption,
// in the fonts the window really draws with, needs more width (or, for a
// text message, more lines) than the control has; and captions, check
// boxes and option buttons drawn over one another.
#pragma once

#include <string>
#include <vector>

namespace uitest
{

// The names of the cut controls, each with the width it needs and has.
std::vector<std::string> abgeschnitteneTexte(int panel);

// The pairs of visible texts (captions and text messages) whose drawn
// lines overlap, as "A over B".
std::vector<std::string> ueberdeckteTexte(int panel);

// Both: every cut text, then every overlap.
std::vector<std::string> textFehler(int panel);

// A screenshot of the panel saved to datei, and what one looks at it for:
// every text whole and apart (textFehler); "not saved" when it could not
// be written. Empty when the picture is right.
std::vector<std::string> screenshotFehler(int panel, const std::string &datei);

// The visible controls and captions that reach out of the panel's area.
std::vector<std::string> ausserhalbTexte(int panel);

// The visible rings an item of which is wider than the ring can show.
std::vector<std::string> abgeschnitteneRinge(int panel);

} // namespace uitest
