// Network axis numbering: which card slot and which axis on it each
// network axis 0..31 stands for, and the labels and lists of axes the
// dialogs offer.
//
// Single-card operation (`netzBetrieb` 0): only the current slot takes part
// and owns network axes 0 and 1. Network operation: every slot whose role
// in `netzKonfig` is '1', '2' or '3' takes the next two network axes, in
// ascending slot order. An axis whose bit is clear in `achsAktiv` keeps its
// number but is absent. The tables follow their inputs only after a
// rebuild (INIT_NETZ_ACHSEN).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Network operation selected (the cards are numbered by their network
// roles), and connected through the master card; netzOnline implies
// netzBetrieb.
inline int netzBetrieb = 0;
inline int netzOnline = 0;

// The tables, as characters ('0' + n) so that a trace can print them.
// By network axis: '0' + slot of the owning card, '.' not assigned.
inline std::array<char, 32> netzachseKarte = [] {
    std::array<char, 32> a{};
    a.fill('.');
    return a;
}();
// By network axis: '0'/'1' the axis on the card when in use, '/' assigned
// but not in use, '.' not assigned.
inline std::array<char, 32> netzachseTeilachse = netzachseKarte;
// By slot: '0' + first network axis of the card, '/' none. The first is
// built with the per-axis tables, the second derived from them.
inline std::array<char, 16> karteErsteNetzachse = [] {
    std::array<char, 16> a{};
    a.fill('/');
    return a;
}();
inline std::array<char, 16> karteNetzachse = karteErsteNetzachse;

// With neuBauen non-zero rebuilds the per-axis tables and returns the
// number of present network axes. Otherwise looks up netzAchse: -1 (nothing
// written) when it is outside 0..31 or not assigned; else *karte and
// *ersteNetzachse are set, and for a present axis *achseAufKarte too
// (result 1); an absent axis gives 0 and leaves *achseAufKarte alone. Any
// pointer may be null.
int QM4_NR_ACHS_NR(int *karte, int *achseAufKarte, short *ersteNetzachse, int netzAchse, int neuBauen);

// With neuBauen non-zero rebuilds `karteNetzachse` from the per-axis
// tables and returns 0. Otherwise the network axis of axis achseAufKarte
// (0 or 1) of slot karte; -1 when the slot has no network axes, has no
// hardware axes (`anzHwAchsen` below 1), or either argument is out of range.
int NR_NETZ_ACHSE(int karte, int achseAufKarte, int neuBauen);

// Rebuilds both tables and the parameter pointer cache; the cache's result.
// Run after any change of network mode, network configuration, axis masks
// or axis counts.
int INIT_NETZ_ACHSEN();

// Makes network axis `nrAktA` the current one in the model: `QM4_nummer`
// and `nrAktiveAchse` from it (an axis not in use keeps its place on the
// card). -1 nrAktA has no card (nothing changed), else 0. The link's
// ACHS_WECHSEL also sends the selection to the card.
int ACHSE_ADRESSIEREN();

// First network axis of the master card, *masterKarte its slot. -1 not in
// network operation; -2 no master in `netzKonfig` (a warning is shown each
// time); -3 the master has no consistent network axis.
int NR_MASTER_ACHSE_0(int *masterKarte);

// The display label of a network axis (at most 29 characters). The name is
// the first 19 characters of achsName, or the default name for
// "<<DEFAULT>>". Mode 0, or single-card operation: the name; mode 1: card
// state, network role and name; other modes: "#", slot, blank and name.
// 0 done; 1 the axis is not assigned (out is the plain name).
int ACHSNAMEN_DARST(std::string &out, std::string_view achsName, int netzAchse, int modus);

// One item of an axis list: its label and the network axis as its value.
struct AchsListenEintrag {
    std::string text;
    int netzAchse;
};

// The present axes in ascending order with their labels in labelModus.
// Absent and unassigned axes are not listed, so an item's place and its
// network axis differ as soon as one is absent: use the value.
std::vector<AchsListenEintrag> ACHSLISTE_EINTRAEGE(int labelModus);
