// Puts the card data, the network and the selection of every slot back to
// a known start for tests of code that walks slots and axes.
#pragma once

// Single-card operation on slot 0, every selector 0, no axes taken yet
// (anzHwAchsen and achsAktiv 0), no card on line, no card type, version
// class ';', the default hardware configuration on every slot, controller
// type '0', resolutions 0.001, an empty profile store; the tables rebuilt.
void AUSGANGSLAGE();
