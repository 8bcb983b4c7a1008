// Mouse events on the graphs of the profile generator and the joystick
// characteristic, turned into the two values the profile generator reads.
#pragma once

// Last mouse event on a graph: 1 commit, 3 left click, 4 left double
// click, 5 right click, 6 right double click.
inline int mausEvent = 0;
// The graph action for editing: the click code, 0 when Ctrl or Alt was
// held, 1 a plain commit, 1000 a commit after a left double click.
inline int mausKlick = 0;

// Stores the event; tasten are the keys held (GraphKeys of the platform).
void MAUS_EVENTS(int event, int tasten);

// The graph callback of those panels ("Grafik" in the resources).
int Grafik(int panel, int control, int event, void *callbackData, int eventData1, int eventData2);
