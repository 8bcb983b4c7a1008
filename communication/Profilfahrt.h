// The test travel of a profile on the card: the card runs profiles on its
// own and is steered through its digital-input image (1 enable, 3 whole
// profile, 4 start pulse, 5 run/pause, 6..9 profile number) and the
// profile group P, and watched through two measured values (19 sequence
// ended, 10 the digital outputs: 3 on after a whole profile).
#pragma once

// Run modes of the generator's travel: running and paused in pairs.
inline constexpr int FAHRT_PROFIL = 6;  // 6/7 whole profile
inline constexpr int FAHRT_KETTE = 8;   // 8/9 a chain of sequences
inline constexpr int FAHRT_HOME = 10;   // 10/11 to the start of a chain

// What a travel keeps between calls (the generator window owns it).
struct ProfilFahrtZustand {
    int strom = 0;          // the measured-value stream is open
    int gestoppt = 2;       // 0 a move was commanded, 1 re-armed, 2 disabled
    int stopZeitFlag = 0;   // the first record is on the card with a temporary stop time
};

// 1 test travel allowed on network axis achse (the card off line, or its
// setpoint type "Profile"); 0 refused with the message.
int TEST_SOLLW_TYP(int achse);

// mode 1 puts profilNr on inputs 6..9, 0 sets input 1 off; then sends the
// image when it changed (not for card-type digit '4'). The send's result.
int DIGEIN_SETZEN(int modus);

// Ends a run: closes the stream; kinds 0..2 switch input 1 off (0 arms it
// again, 1 leaves the drive disabled); kinds 3 and up only close the
// stream. The first record is restored whenever the temporary stop time
// is on the card, whatever became of the sends before. 0, a send's error,
// or -1 when the restore failed (the flag then stays set).
int PROFIL_STOP(int art, ProfilFahrtZustand &z, int ganzesProfil);

// cmd 0 pause, 1 resume, 2 start (modes 6, 8, 10; group P 182..184 for 8
// and 10), 3 the start pulse alone. The last send's result; -1 for a start
// outside the running modes.
int PROFIL_KOMMANDO(int &modus, int cmd);

// The run status for the mode: 1 the run ended, 0 not yet, -1 other
// failure, -2 a read failed in the open stream, -3 the card is off line.
int PROFDATA_LESEN(int modus, ProfilFahrtZustand &z);

// Mode 1 sends the first record of profilNr with a stop time of 0.1 s
// (only when its own is 0 and the flag is clear), 0 sends it back as it is
// (only when the flag is set); only for a card on line. 1 sent, -1 the send
// failed, 0 nothing done. The flag is set by a mode 1 that was tried and
// cleared only by a mode 0 that was sent.
int SEQ_1_STOP_TEMP(int modus, ProfilFahrtZustand &z);
