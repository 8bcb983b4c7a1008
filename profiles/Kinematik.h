// Sequence kinematics: the ramp points, speeds and times of a sequence
// and of a whole profile, the arrival speed of a record, and the warning
// about the current sequence. Plain numbers in, plain numbers out; only
// the warning shows a message.
//
// A sequence's geometry is four points: x[0], v[0] its start (the previous
// target and its arrival speed), x[1] the end of the first ramp, x[2] the
// start of the final ramp, x[3] its target. Decelerations are carried as
// negative numbers; the routines leave the effective signed ramps behind.
#pragma once

#include "profiles/Profilspeicher.h"

#include <span>

// Results of CALC_SEQUENZ_V_S.
inline constexpr int KIN_WIE_PROGRAMMIERT = 0; // trapezoid, or a triangle that passes vmax
inline constexpr int KIN_DREIECK = 1;          // triangle: vmax is missed
inline constexpr int KIN_BESCHL_HOEHER = 2;    // acceleration raised to reach the end speed
inline constexpr int KIN_BESCHL_NIEDRIGER = 3;
inline constexpr int KIN_VERZ_HOEHER = 4; // final ramp raised
inline constexpr int KIN_VERZ_NIEDRIGER = 5;
inline constexpr int KIN_OHNE_WEG = 6; // zero length

// A constant-speed piece slower than this has no finite time ...
inline constexpr double KIN_STILLSTAND = 1e-15;
// ... and makes the time jump to this (seconds, absolute).
inline constexpr double KIN_ZEIT_UNENDLICH = 29999999.9;

// End point x of a ramp a (negated in place when vFrom > vTo) from xStart
// changing the speed from vFrom to vTo. 0; 1 when a is 0 and the speed
// must change (x = xStart).
int CALC_X1_X2(double &a, double xStart, double &x, double vFrom, double vTo);

// Cut of the ramp a out of (x[0], v[0]) with the ramp b into (x[3], v[3]):
// 0 cut written to points 1 and 2; 1 the cut lies outside the sequence;
// 2 parallel ramps; 3 no real cut; 4 a ramp is 0.
int CALC_SCHNITT_PARABOL(std::span<double, 4> x, std::span<double, 4> v, double a, double b);

// One straight ramp from point 0 to point 3; a becomes the ramp it needs.
// 0 a unchanged (or no length), 1 the need is steeper than a, -1 flatter.
int SEQUENZ_ANPASSEN(std::span<double, 4> x, std::span<double, 4> v, double &a);

// Points 1 and 2 (and the speeds) of one sequence with top speed vmax; acc
// and dec become the effective ramps. Reverse moves come back with
// negative speeds. KIN_... result.
int CALC_SEQUENZ_V_S(std::span<double, 4> x, std::span<double, 4> v, double vmax, double &acc, double &dec);

// Duration of one sequence over its five points (point 4 the next start);
// with store the speeds s[0..3] are replaced by the times at those points,
// counted from t0.
double CALC_SEQUENZ_ZEIT(std::span<double, 5> s, std::span<const double, 5> x, double acc, double dec, double t0,
                         bool store);

// Stroke-Time of a profile of n + 1 points: V becomes the time of every
// point (stops included), T[j] the travel time of sequence j. 0.
int CALC_PROFIL_S_T(std::span<double> V, std::span<const double> X, std::span<double> T,
                    std::span<const double> stop, std::span<const double> acc, std::span<const double> dec, int n);

// Direction of a move into a target from x: 1 forward, 0 reverse, dir when equal.
int RICHTUNG(double x, double ziel, int dir);

// Speed with which the move into record arrives at its target x; dir the
// direction of that move (1 forward, 0 reverse, -1 not known).
double ZIEL_GESCHW(const Sequenz &record, double x, int dir);

// The code of the warning about the edit buffer `sequenz` on network axis
// achse, after the limit overrides (effAcc, effDec: effective ramps as
// whole numbers); 0 none.
int SEQUENZ_WARNCODE(int code, int achse, int effAcc, int effDec);

// Shows the warning of SEQUENZ_WARNCODE: 1 shown, 0 nothing to warn.
int SEQUENZ_WARNUNG(int code, int achse, int effAcc, int effDec);
