// Scripted steps that dialog tests share: letting a field rest, the turn
// after a message closed, waiting until the window shows something, and
// the texts of the messages shown.
#pragma once

#include "tests/support/UiHarness.h"

#include <functional>
#include <string>
#include <vector>

namespace uitest
{

// Lets a field that was left rest, so that the dialog has taken its value
// before the next answer (give it twice: the field's first look counts as
// its last change).
Answer ruhen();
// The turn after a message closed: the dialog is on top again.
Answer weiter();
// Looks at the popup on top each turn until bedingung holds for it, then
// hands over to the answers dann scripts; on a turn where it does not
// hold, zwischendurch (when given) acts on that popup first, e.g. answers
// a message. After TESTFRIST(sekunden) it fails the test and hands over.
// Each turn schedules a copy of itself: nothing keeps itself alive.
Answer wartenBis(std::function<bool(int)> bedingung, std::function<void()> dann, double sekunden = 30.0,
                 std::function<void(int)> zwischendurch = {});
// The texts of the message windows shown, in order.
std::vector<std::string> meldungen();

// The keys that answer a question window: yes (and OK of an OK/Cancel
// question), no (and its Cancel).
inline constexpr const char *JA = "TASTE_JA";
inline constexpr const char *NEIN = "TASTE_NEIN";
inline constexpr const char *FRAGE_OK = JA;
inline constexpr const char *FRAGE_ABBR = NEIN;

} // namespace uitest
