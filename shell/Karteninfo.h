// The card's own record of its parameters: when they were last stored and
// from which file.
#pragma once

// Shows the record of the current slot's card; reads it from the card when
// the card type is not known yet or the network is connected (a failed
// read empties it). 1.
int MC_INFORM();
