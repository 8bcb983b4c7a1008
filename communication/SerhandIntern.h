// Pieces that the files of the byte protocol share; not for other modules.
#pragma once

#include <string>
#include <string_view>

namespace serhand
{

// Three tries of each echoed byte.
inline constexpr int VERSUCHE = 3;
// Characters of a value text; a longer one is a failed try.
inline constexpr std::size_t WERT_MAX = 29;

// Hands seconds to the port as its time-out.
void zeitSetzen(double seconds);

// Reads the echo of byte. With praefix a status-change prefix before it
// is noted. A few bytes before the echo (a stray byte, an echo that came
// late) are passed over when the echo follows them closely, as within one
// answer of the card: the result is byte when it came, else
// the first byte read (the last error then 0) or the serial layer's code.
int echoErwarten(int byte, bool praefix);
// Up to three tries of writing byte and reading antwort, without pause;
// false when none succeeded.
bool mitAntwort(int byte, int antwort, bool praefix);
// The same with the echo of byte as its answer.
inline bool mitEcho(int byte, bool praefix)
{
    return mitAntwort(byte, byte, praefix);
}
// The last error, made 1 when it is 0; the result of a failed step.
int fehlerEins();

// How the read of one value text ended.
enum class TextErgebnis {
    Gelesen,        // up to its TAB, at most 29 characters
    Nichts,         // no byte within the time-out
    Unvollstaendig, // the TAB did not come within the time-out
    Ueberlang,      // more than 29 characters
    Fehler,         // the serial layer failed (its code is the last error)
};
// Reads a value text up to its TAB; text holds what came.
TextErgebnis textLesen(std::string &text);

// Empties the input queue. While a modem line is up, what it held is
// looked at first: true when the modem said there that its line is gone
// (then in command mode it echoes every byte, as the card would).
bool eingangVerwerfen();

// The card of the current slot is off line (no slot, -1, is never off line).
bool karteOffline();
// The network skip rule: on a connected network with a network change
// pending, a slave card's values are not exchanged.
bool netzUeberspringen();

// Trace of a value text while flag is set.
void spur(int flag, int index, std::string_view text);

} // namespace serhand
