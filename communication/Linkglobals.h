// Process-wide link state that the error texts read before the modules
// that own it exist. Declared here: `modemVerbindung` (modem link).
// Further link globals (`comPort`, `baudrate`, `kommTimeout`,
// `netzOnline`...) belong here too until their own modules take them over.
#pragma once

// -1 no modem, 0 modem present without a line, 1 line connected.
inline int modemVerbindung = -1;
