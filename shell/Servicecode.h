// The service-code entry that locks the service functions.
#pragma once

// Asks for the service code of the service function named by zweck
// ("testausgabe", "identifikation", "download"); 1 when the entered word is
// that function's code, 0 when it was not entered (cancelled, or no code
// configured).
int KENNWORT_EINGABE(const char *zweck, int caseSensitive);
