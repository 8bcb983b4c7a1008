// The save of a parameter set behind WERTE_SPEICHERN (parameter/Parfile.h):
// the file dialog and header, the file written safely, the title and the
// card told to store the set.
#pragma once

int PARDATEI_SPEICHERN(int gleicherName);
