// The command/actual signal dialog, the panel companions that lay it out
// and fill it, the measuring-system warning and the actual-value scaling
// aid it opens.
#pragma once

// The modal dialog of the main menu: signal types, inputs, resolutions,
// offsets and units of the axes of the cards, edited live.
void SOLLISTKONF();

// Caption set-up of the signal panel: mode 0 captions and the kind ring
// (*art takes the first kind); 1 the layout, heading, unit and type rings
// for *art; 2 the input ring; 3 enabling and unit texts by the type shown.
void SOLLISTKONF_BESCHR(int panel, int modus, int *art);
// Value refresh of the signal panel for kind *art and axis `nrAktA`,
// entered at step modus (0, 1 rings; 2 inputs; 3 inversion, resolution and
// offset; 4 measuring mode): rings narrowed to what the card allows and
// stored values they cannot show replaced. 1 when a replacement on this
// card axis is to be noticed (once per card axis by *marker), else 0.
int SOLLISTKONF_AKTUAL(int panel, int modus, int *marker, int *art);

// The warning before a measuring-system type from alt (-1 none) to neu:
// 2 no warning needed (also off line), 1 accepted, 0 declined.
int TYPWARNUNG(int alt, int neu);

// The two-point scaling of the actual value of axis `nrAktA` in open
// loop: 0 resolution and offset computed and written, -1 refused or
// cancelled (entry values written back), else the failed transfer's result.
// The axis is back in automatic on every way out.
int SKALIERUNGSHILFE();
