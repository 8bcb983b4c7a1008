// Stand-in: the bus lists themselves come with the descriptor-list reader;
// until then there is nothing to install the defaults into.
#include "analysis/Busstandard.h"

void SetDefaultBusConfigValues() {}
