// The card link: connecting to the card and reading it.
#pragma once

// Goes on line with the card wired to the PC; 0 on success, else non-zero
// (already reported to the user).
int VERBINDUNG_HERSTELLEN();

// verbinden 1 connects first, 0 reads the card already connected. 0 read
// and validated; otherwise the code of the step that failed, the card then
// off line.
int ACHSREGLER_LESEN(int verbinden);
