// The profile graph of the generator on its graph control: the plot handles
// of every sequence and stop cross, the drawing from the point arrays and
// shapes of profiles/Profilgraph.h, and the diagram-type popup.
#pragma once

#include "profiles/Profilgraph.h"

#include <vector>

struct ProfilGraphFenster {
    int panel = 0;
    int ctrl = 0;
    int typ = DIAGRAMM_V_S;
    ProfilGraphPuffer g;
    // Plot handles by sequence j (0 the start record, anzahl + 1 the end marker).
    std::vector<std::vector<int>> kurven, stops;
    int vorher = -1, vorherKette = -1; // the current sequence and its chain at the last drawing
    int neuGezeichnet = 0;             // sequences drawn by the last call (for tests and the benchmark)
};

// mode -1 deletes everything (0); 0 rebuilds the arrays of profile
// profilNr and redraws all with scaling; 1 redraws only what the change of
// the current sequence (seqNr) touches. -1 when the profile has too many
// moves to be drawn (nothing drawn), 1 for type 1, -1 for another unknown
// type.
int GRAPH_PROFIL(ProfilGraphFenster &f, int modus);

// The popup of the two diagram types with the labels for setpoint kind
// art (profiles/Generator.h), over the generator (a popup of its own);
// 1 when *typ changed.
int GRAPH_KONTEXT_MENU(int parent, int art, int *typ);
