// The two status polls of the main panel's timer: the network status word
// (measured-value slot 20) and the card status word (slot 21), read when
// the card announced a change or the caller forces it; and the handling of
// a network error found in them.
//
// Both polls share the link phase (`statusZeichen` position 1): one that
// works leaves '2', and the next call that finds '2' only sets '0'. So on
// each timer tick (network poll first) exactly one of them works. A timer
// call with nothing to ask (no network, no card on line that reports the
// word) leaves the phase at '0': the other poll then works on that tick
// or the next.
#pragma once

// '1' the note about a network error reported by a single card may be
// shown; '0' it has been shown in this connection.
inline char netzFehlerHinweis = '1';

// The network poll. force 0 from the timer; 1 from the transfers after the
// card announced a network change (no link test then, and the status word
// is read whatever was announced). On a connected network the master's
// status word is read with the master addressed, and the axis found is
// addressed again afterwards.
void NETZ_STATUS_ABFRAGE(int force);

// The card poll (cards of version class 11 and up). force 0 from the
// timer; 1 from the card read and the programming. Always 0.
int QM4_STATUS_ABFRAGE(int force);

// code -1 (start-up, every break-off) and 0 re-arm the note; any other code
// handles `data_netzstatus`: in network operation a non-zero status is
// fatal and takes the link off line, a single card gets the note once per
// connection. Further announcements are ignored until a break-off. Always 0.
int NETZWERK_FEHLER(int code);
