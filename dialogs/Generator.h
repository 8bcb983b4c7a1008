// The profile generator: the 16 motion profiles of the current card edited
// sequence by sequence, live on the card, drawn, and tried out on it.
#pragma once

// 1 after a refusal (the window never opened), else the result of the
// final axis change.
int PROFIL_GENERATOR();
