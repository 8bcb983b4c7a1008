// The link side of the controller's test travel: watching the card's
// digital outputs while it moves, and stopping it with its stop input.
#pragma once

// Digital output whose character 1 ('1') tells that the move has ended.
inline constexpr int TESTFAHRT_AUSGANG = 1;

// One turn of the live reading of a moving axis: opens the measured-value
// transfer (liveLesen 0; without einzeln the display axis is addressed
// first when its card is not the current one) or reads again on it
// (liveLesen 1), value 10, the digital outputs. A failed read counts as
// the end. true when the move has ended.
bool TESTFAHRT_LESEN(int *liveLesen, bool einzeln, int anzeigeAchse, int anzeigeKarte);

// Closes the live reading; modes 0, 1 and 2 then put the stop on (input 4
// '0') for 0.2 s, mode 0 switching it off again (a stop pulse), 1 and 2
// leaving it on; mode 3 only closes. Finally network axis `achse` is
// addressed again. 0, or the failed image write's result.
int TEST_FAHREN_STOP(int mode, int *liveLesen, int achse);
