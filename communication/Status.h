// The seven status characters through which the link layer, the
// transfers and the two timer polls coordinate, and the wait for
// finished polls.
#pragma once

#include <array>
#include <string_view>

// Positions of `statusZeichen`.
inline constexpr int SZ_ABFRAGE_ERLAUBT = 0; // '1' the timer polls may run
inline constexpr int SZ_PHASE = 1;           // '0' idle, '1' transfer, '2' just ended, '3' poll running
inline constexpr int SZ_NETZ_MELDUNG = 2;    // network status announced: '0', '1', '2' latched
inline constexpr int SZ_KARTEN_MELDUNG = 3;  // card status announced: as position 2
inline constexpr int SZ_NETZ_ABFRAGE = 4;    // '1' while the network poll runs
inline constexpr int SZ_KARTEN_ABFRAGE = 5;  // '1' while the card poll runs
inline constexpr int SZ_INKONSISTENZ = 6;    // '1' note shown, card commands held; '0'; '2' none pending

inline constexpr std::string_view statusZeichenStart = "0200002";

// Seven characters and a terminator; written only character by character.
inline std::array<char, 8> statusZeichen = {'0', '2', '0', '0', '0', '0', '2', '\0'};

// Sets a status flag (position 2 or 3) to '1' unless it holds the latch '2'.
void STATUS_FLAG_SETZEN(int position);
// Clears a status flag (position 2 or 3) to '0' unless it holds the latch '2'.
void STATUS_FLAG_LOESCHEN(int position);
// Records a status-change prefix received before an echo: 0x12 network,
// 0x13 card, 0x14 both. 1 when byte was such a prefix (the next byte is
// the echo), else 0 and nothing changes.
int STATUS_PRAEFIX_MERKEN(int byte);
// Sets the transfer phase ('1' at MC_ON, '2' after MC_OFF) unless a poll
// holds the link (phase '3').
void TRANSFER_PHASE_SETZEN(char phase);

// Result of the poll wait when a status poll is still marked running.
// There is one thread, so such a poll sits below the caller on the call
// stack, suspended in one of its own message windows, and cannot finish
// before the caller returns: the caller must not start its exchange.
inline constexpr int ABFRAGE_WARTEN_ABGELEHNT = -1;

// on != 0: does nothing and returns on. on == 0: 0 when neither poll is
// marked running (positions 4 and 5 not '1'), else
// ABFRAGE_WARTEN_ABGELEHNT at once, without spinning.
int NETZ_UND_STATUS_ABFRAGE_EIN_AUS(int on);

// The running mark of a poll (position 4 or 5) for the lifetime of the
// object: '1' on entry, the former character again on every way out, so a
// poll re-entered from its own message window leaves the outer poll's mark
// alone. freigeben() clears the mark early, before a poll hands the link
// to the abort choice (which itself waits for both marks).
class AbfrageLaeuft
{
  public:
    explicit AbfrageLaeuft(int position);
    ~AbfrageLaeuft();
    AbfrageLaeuft(const AbfrageLaeuft &) = delete;
    AbfrageLaeuft &operator=(const AbfrageLaeuft &) = delete;
    void freigeben();

  private:
    int position_;
    char vorher_;
};
