// Buffered line reads; a line of any length costs only its kept width.
#include "parameter/Zeilenquelle.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace
{
constexpr std::size_t BLOCK = 64 * 1024;
}

// More bytes of the file into the buffer; false at its end or on an error.
bool ZeilenQuelle::fuellen()
{
    // A read error is permanent for this object. A text in memory has neither descriptor nor
    // stream, so the view set by the constructor is all it ever delivers.
    if (fehler_ || (fd_ < 0 && datei_ == nullptr)) {
        return false;
    }
    std::size_t n = 0;
    if (fd_ >= 0) {
        ssize_t r;
        do {
            r = ::read(fd_, block_.data(), block_.size());
        } while (r < 0 && errno == EINTR);
        fehler_ = r < 0;
        n = r > 0 ? static_cast<std::size_t>(r) : 0;
        text_ = std::string_view(block_.data(), n);
    } else {
        if (!puffer_) {
            puffer_ = std::make_unique_for_overwrite<char[]>(BLOCK);
        }
        n = std::fread(puffer_.get(), 1, BLOCK, datei_);
        text_ = std::string_view(puffer_.get(), n);
        // Bytes that arrive together with an error are still handed out; the error counts only
        // when a read brings nothing.
        fehler_ = n == 0 && std::ferror(datei_);
    }
    pos_ = 0;
    return n > 0;
}

int ZeilenQuelle::lesen(std::string &zeile, std::size_t breite)
{
    zeile.clear();
    bool etwas = false;
    char letztes = 0;
    std::size_t laenge = 0;
    for (;;) {
        if (pos_ >= text_.size() && !fuellen()) {
            if (fehler_) {
                // The part of a line read before the error is not counted as a line, though zeile
                // may still hold it.
                return ZEILE_FEHLER;
            }
            break;
        }
        // Set even for an empty line, which thus returns 0 and not ZEILE_ENDE. A last line without
        // a newline counts too.
        etwas = true;
        const char *anfang = text_.data() + pos_;
        const std::size_t rest = text_.size() - pos_;
        const void *nl = std::memchr(anfang, '\n', rest);
        const std::size_t stueck = nl ? static_cast<const char *>(nl) - anfang : rest;
        // One byte beyond breite is kept so that a CR just after the full width is seen. With
        // breite 3, "abc\r" is held whole and loses its CR, while "abcd\r" is held as "abcd" and
        // then cut to "abc".
        if (zeile.size() < breite + 1) {
            zeile.append(anfang, std::min(stueck, breite + 1 - zeile.size()));
        }
        if (stueck > 0) {
            // Kept across refills: when the newline opens the next block, stueck is 0 there and
            // the CR from the block before is still remembered.
            letztes = anfang[stueck - 1];
        }
        laenge += stueck;
        pos_ += stueck;
        if (nl) {
            ++pos_;
            break;
        }
    }
    if (!etwas) {
        return ZEILE_ENDE;
    }
    ++zeilen_;
    // Equal sizes mean that nothing was skipped, so the last byte of zeile is that CR and not
    // text.
    if (letztes == '\r' && zeile.size() == laenge) {
        zeile.pop_back();
    }
    if (zeile.size() > breite) {
        zeile.resize(breite);
    }
    return static_cast<int>(zeile.size());
}
