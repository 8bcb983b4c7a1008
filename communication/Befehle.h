// The command bytes of the card protocol and the bytes that frame values.
// The PC sends each of them (block requests and 0xA8 excepted) and the
// card echoes it.
#pragma once

// Answers and prefixes of the card.
inline constexpr int RESYNC_ANTWORT = 0x11;     // the card's answer to 0xF0 during resynchronisation
inline constexpr int PRAEFIX_NETZ = 0x12;       // network status changed (before a command echo)
inline constexpr int PRAEFIX_KARTE = 0x13;      // card status changed
inline constexpr int PRAEFIX_NETZ_KARTE = 0x14; // both
inline constexpr int ERSTER_BYTE_CODE = 0x20;   // byte code of the first value of a frame
inline constexpr int BYTE_CODE_VERSATZ = 0x1F;  // value text p travels under byte code 0x1F + p
inline constexpr int TEXT_ENDE = 0x09;          // TAB: ends every text and every written element

// Block requests of the measured-value mode: no echo, answered by texts.
inline constexpr int BLOCK_AUFZ_NAECHSTE = 0x33; // recording: next row
inline constexpr int BLOCK_AUFZ_START = 0x34;    // recording: (re)start with the first pending row
inline constexpr int BLOCK_ANALYSE = 0x35;       // analysis values
inline constexpr int BLOCK_BUS_PZD = 0x36;       // fieldbus process data
inline constexpr int BLOCK_BUS_ZUSTAND = 0x37;   // fieldbus state texts
inline constexpr int BLOCK_GLEICHLAUF = 0x39;    // network synchronism values

// Descriptor reads.
inline constexpr int BUS_PZD_CONFIG_TO_PC = 0x90;
inline constexpr int BUS_ZUSTAND_CONFIG_TO_PC = 0x91;
inline constexpr int BUS_ADR_CONFIG_TO_PC = 0x92;
inline constexpr int BUS_BAUDRATE_CONFIG_TO_PC = 0x93;
inline constexpr int BUS_TELEGRAMM_CONFIG_TO_PC = 0x94;

// Link and card commands.
inline constexpr int RESYNC_LEERLAUF = 0xA0; // resynchronisation: back to the idle state
inline constexpr int MC_ON = 0xA2;           // opens a transfer
inline constexpr int MC_OFF = 0xA3;          // closes a transfer; the probe of the short link test
inline constexpr int SAVE_TO_EEPROM = 0xA4;
inline constexpr int LOAD_FROM_EEPROM = 0xA5;
inline constexpr int EEPROM_RESERVE = 0xA6; // never sent; covered by the EEPROM time-out
inline constexpr int RESYNC_ABBRUCH = 0xA8; // resynchronisation: breaks any frame, not echoed
inline constexpr int GOTO_POS1 = 0xAF;
inline constexpr int GOTO_POS2 = 0xB0;
inline constexpr int SW_DOWNLOAD = 0xB1;

// Special reads and writes.
inline constexpr int PRESET_TO_MC = 0xB4;
inline constexpr int CONFIG_TO_PC = 0xB5;
inline constexpr int VERSION_TO_PC = 0xB6;
inline constexpr int DATA_EINZEL_TO_PC = 0xB8;
inline constexpr int PARAM_INFO_TO_PC = 0xB9;
inline constexpr int PARAM_INFO_TO_MC = 0xBA;
inline constexpr int BUS_INFO_TO_PC = 0xBB;
inline constexpr int BUS_INFO_TO_MC = 0xBC;
inline constexpr int VERSION_TO_MC = 0xBD;
inline constexpr int ANALYSE_CONFIG_TO_PC = 0xBE;

// Parameter groups A..Q (no J): group k is written with 0xC0 + k and read with 0xD0 + k.
inline constexpr int PARA_GRP_A_TO_MC = 0xC0;
inline constexpr int PARA_GRP_B_TO_MC = 0xC1;
inline constexpr int PARA_GRP_C_TO_MC = 0xC2;
inline constexpr int PARA_GRP_D_TO_MC = 0xC3;
inline constexpr int PARA_GRP_E_TO_MC = 0xC4;
inline constexpr int PARA_GRP_F_TO_MC = 0xC5;
inline constexpr int PARA_GRP_G_TO_MC = 0xC6;
inline constexpr int PARA_GRP_H_TO_MC = 0xC7;
inline constexpr int PARA_GRP_I_TO_MC = 0xC8;
inline constexpr int PARA_GRP_K_TO_MC = 0xC9;
inline constexpr int PARA_GRP_L_TO_MC = 0xCA;
inline constexpr int PARA_GRP_M_TO_MC = 0xCB;
inline constexpr int PARA_GRP_N_TO_MC = 0xCC;
inline constexpr int PARA_GRP_O_TO_MC = 0xCD; // also the recording group
inline constexpr int PARA_GRP_P_TO_MC = 0xCE; // also a profile sequence
inline constexpr int PARA_GRP_Q_TO_MC = 0xCF;
inline constexpr int PARA_GRP_A_TO_PC = 0xD0;
inline constexpr int PARA_GRP_B_TO_PC = 0xD1;
inline constexpr int PARA_GRP_C_TO_PC = 0xD2;
inline constexpr int PARA_GRP_D_TO_PC = 0xD3;
inline constexpr int PARA_GRP_E_TO_PC = 0xD4;
inline constexpr int PARA_GRP_F_TO_PC = 0xD5;
inline constexpr int PARA_GRP_G_TO_PC = 0xD6;
inline constexpr int PARA_GRP_H_TO_PC = 0xD7;
inline constexpr int PARA_GRP_I_TO_PC = 0xD8;
inline constexpr int PARA_GRP_K_TO_PC = 0xD9;
inline constexpr int PARA_GRP_L_TO_PC = 0xDA;
inline constexpr int PARA_GRP_M_TO_PC = 0xDB;
inline constexpr int PARA_GRP_N_TO_PC = 0xDC;
inline constexpr int PARA_GRP_O_TO_PC = 0xDD;
inline constexpr int PARA_GRP_P_TO_PC = 0xDE;
inline constexpr int PARA_GRP_Q_TO_PC = 0xDF;

// Measured values.
inline constexpr int DATEN_MESSWERTE = 0xE0;
inline constexpr int DATEN_DIAGNOSE = 0xE1;

// Frame bytes.
inline constexpr int WERT_ANFORDERN = 0xF0; // asks for the value text inside a read frame
inline constexpr int WERT_MARKE = 0xF1;     // value marker of read and write frames
inline constexpr int RAHMEN_ENDE = 0xF2;    // end of a frame
