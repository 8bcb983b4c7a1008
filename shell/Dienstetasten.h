// The main panel's hidden keys of the service staff: service mode, the
// trace of the link, the trace of measured values, and the status polls.
#pragma once

// Process-wide switches of the trace: unlocked by the service code in this
// run, and on.
inline int testAusgabeFrei = 0;
inline int testAusgabeEin = 0;

// Control callbacks of the hidden keys (on the commit event; on getting the
// focus they pass it on).
int HWEnable(int panel, int control, int event, void *data, int eventData1, int eventData2);
int TEST_PRINT(int panel, int control, int event, void *data, int eventData1, int eventData2);
int TEST_PRINT_DATA(int panel, int control, int event, void *data, int eventData1, int eventData2);
int STATUS_ABFRAGE_EIN_AUS(int panel, int control, int event, void *data, int eventData1, int eventData2);
