// The write frames among the bytes a card received: each write command
// (0xB4, 0xBA, 0xBC, 0xBD, 0xC0..0xCF) with the byte codes and value texts
// it carried, so that a test can say what went on the wire.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Schreibrahmen {
    int befehl = 0;
    std::vector<std::pair<int, std::string>> werte; // byte code, value text
    // "C3 20=1 21=2": the command and its values.
    std::string text() const;
};

std::vector<Schreibrahmen> SCHREIBRAHMEN(std::string_view fromPc);
// The frames of commands von..bis as their texts, joined by " | ".
std::string SCHREIBRAHMEN_TEXT(std::string_view fromPc, int von = 0xB4, int bis = 0xCF);

// In a network: each write of byte code `code` by command `befehl`, with
// the node the master relayed it to, "2:1 0:1" (node 2 got "1", then the
// master). The node is the one `knoten` addressed at the start, then the
// one each node selection (0xC1, byte code 0x20) chose.
std::string NETZ_SCHREIBUNGEN(std::string_view fromPc, int knoten, int befehl, int code);
